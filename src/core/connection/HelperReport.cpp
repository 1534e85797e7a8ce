#include "core/connection/HelperReport.h"

namespace varnholt {

bool HelperReport::append(QByteArrayView chunk)
{
    bool changed = false;
    while (!chunk.isEmpty()) {
        const qsizetype end = chunk.indexOf('\n');
        const QByteArrayView piece = end < 0 ? chunk : chunk.first(end);
        if (!m_skipping)
            m_partial.append(piece);
        if (m_partial.size() > kMaxLineBytes) {
            m_partial.clear();
            m_skipping = true;
        }
        if (end < 0)
            break;
        if (!m_skipping)
            changed = line(m_partial) || changed;
        m_partial.clear();
        m_skipping = false;
        chunk = chunk.sliced(end + 1);
    }
    return changed;
}

bool HelperReport::line(QByteArrayView text)
{
    if (text.endsWith('\r'))
        text.chop(1);
    QString dns;
    if (text.startsWith("DNS: "))
        dns = QString::fromUtf8(text.sliced(5)).trimmed();
    else if (text.startsWith("DNS not applied: "))
        dns = QString::fromUtf8(text).trimmed();
    else
        return false;
    if (dns == m_dns)
        return false;
    m_dns = dns;
    return true;
}

} // namespace varnholt
