#pragma once

#include <QtGlobal>

#include <algorithm>
#include <optional>

namespace varnholt {

class LineLog;

// Which line of a log a pane shows at its top. Without a top the pane follows the log's end
// (the live page); with one it names a line by its number, so it stays on that line as lines
// arrive, and marks that new lines wait below. Lines the log lets go move the top to the first
// line kept. The pane's height in rows is passed to each move, since what the pane holds (a
// find bar, its size) may change it between two.
class LogScroll final
{
public:
    explicit LogScroll(const LineLog &log)
        : m_log(log)
    {
    }

    bool isLive() const { return !m_top.has_value(); }
    std::optional<qint64> top() const { return m_top; }
    // Whether lines have arrived while the pane was scrolled back.
    bool newLinesWaiting() const { return m_top && m_newLinesWaiting; }

    // The top of the last page, which ends with the newest line: a top at or past it is live.
    qint64 lastTop(int rows) const;
    // The first line shown, live or not.
    qint64 shownTop(int rows) const { return m_top ? *m_top : lastTop(rows); }
    // A page is one row less than the pane holds, so that a line of the last page stays in sight.
    static qint64 pageLines(int rows) { return std::max(1, rows - 1); }

    // Each move says whether the top changed. At or past the last page the pane is live.
    bool scrollTo(qint64 top, int rows);
    bool scrollBy(qint64 lines, int rows) { return scrollTo(shownTop(rows) + lines, rows); }
    bool goLive();

    // To be called when the log has changed: lines arrived, or the cap let some go.
    void logChanged();

private:
    const LineLog &m_log;
    std::optional<qint64> m_top;
    bool m_newLinesWaiting = false;
};

} // namespace varnholt
