/*
 * Ties the pane's rows to lines and byte ranges of the log. live() walks a finished page back from
 * the newest line, while history() lays lines out forward from a chosen one; both wrap through
 * PageLayout::firstRowBytes, as the page itself does. page() turns such rows back into a page to
 * draw.
 */
#include "gui/view/PaneRows.h"

#include "core/log/LineLog.h"
#include "core/log/LogSelection.h"

namespace varnholt::PaneRows {

int rowsOf(const LineLog &log, qint64 line)
{
    const QByteArrayView shown = LogSelection::shown(log.line(line));
    return PageLayout::firstRowBytes(shown) < shown.size() ? 2 : 1;
}

QList<PaneRow> live(const PageLayout::Page &page, const LineLog &log)
{
    QList<PaneRow> rows(page.rows.size());
    // An empty line at the end number has no row on the page, so matching starts one line earlier.
    qint64 line = log.line(log.endLineNumber()).isEmpty() ? log.endLineNumber() - 1 : log.endLineNumber();
    // From the newest row up: the page ends with the newest line.
    for (qsizetype i = page.rows.size() - 1; i >= 0; --line) {
        const QByteArrayView shown = LogSelection::shown(log.line(line));
        const qsizetype cut = PageLayout::firstRowBytes(shown);
        // A 130-byte ASCII line fills two rows: the lower gets bytes 100 to 129, the upper 0 to
        // 99.
        if (cut < shown.size() && i > 0) {
            rows[i] = {page.rows[i].y, line, cut, shown.size() - cut, true, page.rows[i].bytes};
            --i;
        }
        rows[i] = {page.rows[i].y, line, 0, cut, false, page.rows[i].bytes};
        --i;
    }
    return rows;
}

QList<PaneRow> history(const LineLog &log, qint64 top, int height)
{
    QList<PaneRow> rows;
    // Rows start at 0 here, while a live page puts its first at 17.
    int y = 0;
    for (qint64 line = std::max(top, log.firstLineNumber()); line <= log.endLineNumber(); ++line) {
        const QByteArrayView shown = LogSelection::shown(log.line(line));
        if (shown.isEmpty() && line == log.endLineNumber())
            break;
        const qsizetype cut = PageLayout::firstRowBytes(shown);
        const int needed = cut < shown.size() ? 2 : 1;
        // The first line is taken whatever the height. Later, at y 221 and height 250, one row
        // still fits (238) but a wrapped line does not (255).
        if (!rows.isEmpty() && y + needed * PageLayout::kPitch > height)
            break;
        rows.append({y, line, 0, cut, false, shown.first(cut).toByteArray()});
        y += PageLayout::kPitch;
        if (cut < shown.size()) {
            QByteArray continuation(PageLayout::kContinuationIndent, ' ');
            continuation.append(shown.sliced(cut));
            rows.append({y, line, cut, shown.size() - cut, true, continuation});
            y += PageLayout::kPitch;
        }
    }
    return rows;
}

PageLayout::Page page(const QList<PaneRow> &rows, bool showHeader)
{
    PageLayout::Page result;
    result.showHeader = showHeader;
    result.rows.reserve(rows.size());
    for (const PaneRow &row : rows)
        result.rows.append({row.y, row.bytes});
    return result;
}

} // namespace varnholt::PaneRows
