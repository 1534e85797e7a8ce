/*
 * Cuts a byte stream that comes in chunks of any size into lines and keeps the newest ones within
 * a byte budget. An unfinished line waits in m_partialLine until a later chunk brings its line
 * feed.
 */
#include "connection/LineLog.h"

#include <utility>

namespace varnholt {

LineLog::LineLog(qsizetype capacityBytes, QObject* parent)
    : QObject(parent)
    , m_capacityBytes(capacityBytes)
{
}

void LineLog::append(QByteArrayView chunk)
{
    bool changedAnything = false;
    qsizetype start = 0;
    for (qsizetype end = chunk.indexOf('\n'); end >= 0; end = chunk.indexOf('\n', start)) {
        // Only the first line of a chunk takes the waiting part: with "x" waiting, "ab\ncd" gives
        // the line "xab" and leaves "cd".
        QByteArray line = std::exchange(m_partialLine, {});
        line.append(chunk.sliced(start, end - start));
        start = end + 1;
        if (line.isEmpty())
            continue;
        addLine(std::move(line));
        changedAnything = true;
    }
    if (start < chunk.size()) {
        m_partialLine.append(chunk.sliced(start));
        changedAnything = true;
    }
    if (changedAnything)
        Q_EMIT changed();
}

void LineLog::addLine(QByteArray line)
{
    // The layout needs the line before it is moved into m_lines.
    m_layout.addLine(line);
    m_keptBytes += line.size() + 1;
    m_lines.push_back(std::move(line));
    // The newest line stays even when it alone exceeds the capacity.
    while (m_keptBytes > m_capacityBytes && m_lines.size() > 1) {
        m_keptBytes -= m_lines.front().size() + 1;
        m_lines.pop_front();
    }
}

QList<QByteArray> LineLog::lines() const
{
    return QList<QByteArray>(m_lines.begin(), m_lines.end());
}

QByteArray LineLog::partialLine() const
{
    return m_partialLine;
}

QByteArray LineLog::text() const
{
    QByteArray result;
    result.reserve(m_keptBytes + m_partialLine.size());
    for (const QByteArray& line : m_lines) {
        result.append(line);
        result.append('\n');
    }
    result.append(m_partialLine);
    return result;
}

PageLayout::Page LineLog::currentPage() const
{
    return m_layout.page(m_partialLine);
}

} // namespace varnholt
