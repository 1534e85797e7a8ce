#pragma once

#include "MainWindowFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace varnholt::test {

// The loopback demo server of examples/, in a folder of the test's own. The test's target
// defines VARNHOLT_SOURCE_DIR.
class DemoServer final
{
public:
    explicit DemoServer(const QString &dir)
        : m_dir(dir)
    {
    }
    ~DemoServer() { run(QStringLiteral("stop")); }
    DemoServer(const DemoServer &) = delete;
    DemoServer &operator=(const DemoServer &) = delete;

    bool run(const QString &action)
    {
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QStringLiteral(VARNHOLT_SOURCE_DIR "/examples/loopback-demo.sh"), {action, m_dir});
        const bool ok = script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
        if (!ok)
            qWarning("loopback-demo.sh %s: %s", qPrintable(action), script.readAll().constData());
        return ok;
    }
    QString configuration() const { return m_dir + QStringLiteral("/demo.ovpn"); }
    QByteArray log() const { return readAll(m_dir + QStringLiteral("/server.log")); }

private:
    QString m_dir;
};

// Debian's openvpn client; empty when it is not installed.
inline QString openvpnProgram()
{
    for (const QString &path : {QStringLiteral("/usr/sbin/openvpn"), QStringLiteral("/sbin/openvpn")}) {
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

} // namespace varnholt::test
