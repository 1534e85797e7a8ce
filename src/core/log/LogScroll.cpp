#include "core/log/LogScroll.h"

#include "core/log/LineLog.h"

#include <algorithm>

namespace varnholt {

qint64 LogScroll::lastTop(int rows) const
{
    // The partial line is shown once it holds something.
    const qint64 end = m_log.endLineNumber();
    const qint64 last = m_log.line(end).isEmpty() ? end - 1 : end;
    return std::max(m_log.firstLineNumber(), last - rows + 1);
}

bool LogScroll::scrollTo(qint64 top, int rows)
{
    const std::optional<qint64> before = m_top;
    top = std::max(top, m_log.firstLineNumber());
    if (top >= lastTop(rows))
        m_top.reset();
    else
        m_top = top;
    // Leaving the live page, nothing waits below yet.
    if (m_top && !before)
        m_newLinesWaiting = false;
    return m_top != before;
}

bool LogScroll::goLive()
{
    const bool wasBack = m_top.has_value();
    m_top.reset();
    return wasBack;
}

void LogScroll::logChanged()
{
    if (!m_top)
        return;
    m_newLinesWaiting = true;
    m_top = std::max(*m_top, m_log.firstLineNumber());
}

} // namespace varnholt
