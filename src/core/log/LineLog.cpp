#include "core/log/LineLog.h"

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
    while (m_partialLine.size() > kMaxLineBytes) {
        // The cut goes before a character that would be split, as the page's wrap does.
        qsizetype cut = kMaxLineBytes;
        while (cut > kMaxLineBytes - 4 && (static_cast<uchar>(m_partialLine.at(cut)) & 0xC0) == 0x80)
            --cut;
        addLine(m_partialLine.left(cut));
        m_partialLine.remove(0, cut);
    }
    if (changedAnything)
        Q_EMIT changed();
}

void LineLog::addLine(QByteArray line)
{
    m_layout.addLine(line);
    m_keptBytes += line.size() + 1;
    m_lines.push_back(std::move(line));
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
