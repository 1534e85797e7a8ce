#include "core/log/LineLog.h"

#include <utility>

namespace varnholt {

namespace {

// Where a line longer than the limit is cut: at the limit, moved back so that no UTF-8
// character is split, as the page's wrap does. Bytes that are not UTF-8 are cut at the limit.
qsizetype longLineCut(QByteArrayView line)
{
    const auto continuation = [&](qsizetype at) { return (static_cast<uchar>(line[at]) & 0xC0) == 0x80; };
    qsizetype cut = LineLog::kMaxLineBytes;
    while (cut > LineLog::kMaxLineBytes - 3 && continuation(cut))
        --cut;
    return continuation(cut) ? LineLog::kMaxLineBytes : cut;
}

} // namespace

LineLog::LineLog(qsizetype capacityBytes, QObject* parent)
    : QObject(parent)
    , m_capacityBytes(capacityBytes)
{
}

void LineLog::append(QByteArrayView chunk)
{
    bool changedAnything = false;
    for (qsizetype start = 0; start < chunk.size();) {
        const qsizetype lineFeed = chunk.indexOf('\n', start);
        const qsizetype end = lineFeed < 0 ? chunk.size() : lineFeed;
        m_partialLine.append(chunk.sliced(start, end - start));
        changedAnything = changedAnything || end > start;
        // Cut as the bytes come, before the line feed is looked at, so that where a long line
        // is cut never depends on how the output was split into chunks.
        while (m_partialLine.size() > kMaxLineBytes) {
            const qsizetype cut = longLineCut(m_partialLine);
            addLine(m_partialLine.left(cut));
            m_partialLine.remove(0, cut);
        }
        if (lineFeed >= 0 && !m_partialLine.isEmpty()) {
            addLine(std::exchange(m_partialLine, {}));
            changedAnything = true;
        }
        start = end + 1;
    }
    if (changedAnything)
        Q_EMIT changed();
}

void LineLog::addLine(QByteArray line)
{
    if (m_lineSink)
        m_lineSink(line);
    m_keptBytes += line.size() + 1;
    m_lines.push_back(std::move(line));
    while (m_keptBytes > m_capacityBytes && m_lines.size() > 1) {
        m_keptBytes -= m_lines.front().size() + 1;
        m_lines.pop_front();
        ++m_droppedLines;
    }
}

QList<QByteArray> LineLog::lines() const
{
    return QList<QByteArray>(m_lines.begin(), m_lines.end());
}

QByteArrayView LineLog::line(qint64 number) const
{
    if (number == endLineNumber())
        return m_partialLine;
    if (number < m_droppedLines || number > endLineNumber())
        return {};
    return m_lines[static_cast<std::size_t>(number - m_droppedLines)];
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

} // namespace varnholt
