#pragma once

#include "gui/view/PageLayout.h"

#include <QByteArray>
#include <QList>

namespace varnholt {

class LineLog;

// The rows the pane shows, each tied to the part of a log line it draws, so that a point on
// the pane names a place in the log and a place in the log a point on the pane.
struct PaneRow
{
    int y = 0;
    // The line's number in the log; below LineLog::firstLineNumber() when the log no longer
    // keeps it (a log smaller than a page).
    qint64 line = 0;
    // The bytes of the line the row draws.
    qsizetype start = 0;
    qsizetype length = 0;
    // A continuation row draws its bytes after the indent.
    bool continuation = false;
    QByteArray bytes;

    qsizetype indent() const { return continuation ? PageLayout::kContinuationIndent : 0; }
};

namespace PaneRows {

// The rows of the live page, tied to the newest lines of the log.
QList<PaneRow> live(const PageLayout::Page &page, const LineLog &log);
// Rows from line top down, laid out as the page lays them out, as many as height holds
// (a line is never cut between its rows).
QList<PaneRow> history(const LineLog &log, qint64 top, int height);
// How many rows a line of the log takes.
int rowsOf(const LineLog &log, qint64 line);
PageLayout::Page page(const QList<PaneRow> &rows, bool showHeader);

} // namespace PaneRows

} // namespace varnholt
