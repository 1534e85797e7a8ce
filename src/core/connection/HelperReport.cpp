/*
 * Picks the DNS result and pkexec's refusals out of output that arrives in arbitrary chunks.
 * append() rebuilds the lines, keeping an unfinished one between calls, and hands those within the
 * size limit to line(), which sets the texts that dns() and refusal() return. A line is judged
 * only once its newline has come.
 */
#include "core/connection/HelperReport.h"

namespace varnholt {

namespace {

// pkexec's own words when it cannot ask for a password: with its text agent turned off, and
// without a terminal for it.
constexpr QByteArrayView kNoAgent = "Error executing command as another user: No authentication agent found";
constexpr QByteArrayView kNoTextAgent = "Error creating textual authentication agent:";
// ... and when polkit said no, or the password was wrong.
constexpr QByteArrayView kNotAuthorized = "Error executing command as another user: Not authorized";

} // namespace

bool HelperReport::append(QByteArrayView chunk)
{
    bool changed = false;
    while (!chunk.isEmpty()) {
        const qsizetype end = chunk.indexOf('\n');
        const QByteArrayView piece = end < 0 ? chunk : chunk.first(end);
        if (!m_skipping)
            m_partial.append(piece);
        // Checked even when the newline is already here, so an overlong line is dropped whole, and
        // skipping lasts until its newline.
        if (m_partial.size() > kMaxLineBytes) {
            m_partial.clear();
            m_skipping = true;
        }
        if (end < 0)
            break;
        // line() stands first in the || so that it runs even after an earlier line has changed the
        // text.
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
    if (text.startsWith(kNoAgent) || text.startsWith(kNoTextAgent)) {
        m_refusal = tr("No polkit authentication agent is running, so the administrator's password cannot be asked for.");
        return false;
    }
    if (text.startsWith(kNotAuthorized)) {
        m_refusal = tr("polkit did not allow the VPN helper to start: an administrator's password is needed, or membership of the group varnholt.");
        return false;
    }
    // Cuts off only the five characters of "DNS: "; a "DNS not applied: " line is kept whole, so
    // the text still tells of the failure.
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
