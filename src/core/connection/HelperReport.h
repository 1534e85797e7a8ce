#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>

namespace varnholt {

// What the root helper (varnholt-openvpn) tells about the connection on its output, among
// the client's lines: how the server's DNS settings were applied. Its lines are
// "DNS: <servers and domains>" and "DNS not applied: <why>". Before the helper runs, pkexec
// says on the same output when polkit did not let it start. The helper's other lines, such
// as "Routes: <what it put back after a killed client>", are for the pane alone.
class HelperReport final
{
    Q_DECLARE_TR_FUNCTIONS(varnholt::HelperReport)

public:
    // Longest line kept while it is incomplete; the rest of a longer one is not read.
    static constexpr qsizetype kMaxLineBytes = 4096;

    // Reads the output as it comes; true when the DNS text changed.
    bool append(QByteArrayView chunk);
    // For the state line: "DNS 10.8.0.1; domains corp.example", "the server pushed no DNS
    // settings", or "DNS not applied: why"; empty before the helper has said anything.
    QString dns() const { return m_dns; }
    // One sentence when pkexec did not start the helper; empty otherwise.
    QString refusal() const { return m_refusal; }

private:
    bool line(QByteArrayView text);

    QByteArray m_partial;
    bool m_skipping = false;
    QString m_dns;
    QString m_refusal;
};

} // namespace varnholt
