/*
 * Gives a test its own message bus, with a helper process on it that plays the system services.
 * start() runs the two in order, because the helper needs the address that the daemon prints, and
 * tell() then drives the helper one line at a time over its standard input and output. Both
 * processes are given to keepChild(), so the fixture's check for leftover clients passes over
 * them.
 */
#pragma once

#include "MainWindowFixture.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace varnholt::test {

// A bus of the test's own in the place of the system bus, with the test's stand-ins for the
// system services on it (tests/component/standin; its path is VARNHOLT_STANDIN).
class PrivateSystemBus final
{
public:
    PrivateSystemBus() = default;
    ~PrivateSystemBus()
    {
        // The end of its input makes the helper quit by itself. It goes before the daemon, so that
        // it does not lose its bus while running.
        m_services.closeWriteChannel();
        m_services.waitForFinished(10000);
        m_daemon.terminate();
        m_daemon.waitForFinished(10000);
    }
    PrivateSystemBus(const PrivateSystemBus &) = delete;
    PrivateSystemBus &operator=(const PrivateSystemBus &) = delete;

    // Starts the bus and the stand-ins; empty, or why not.
    QString start()
    {
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write %1").arg(config);
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig>\n  <listen>unix:path="
                   + QFile::encodeName(m_dir.filePath(QStringLiteral("system_bus_socket")))
                   + "</listen>\n  <auth>EXTERNAL</auth>\n"
                     "  <policy context=\"default\">\n    <allow send_destination=\"*\"/>\n    <allow receive_sender=\"*\"/>\n"
                     "    <allow own=\"*\"/>\n"
                     "  </policy>\n</busconfig>\n");
        // Writes out the buffered text before the daemon reads it.
        file.close();
        // Without a fork the daemon stays the process that m_daemon started, so its pid and
        // terminate() apply to it. The address comes on standard output.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        // The wait also ends when the process does, so a missing daemon fails at once and not
        // after 20 seconds; the second test tells the two endings apart.
        if (!QTest::qWaitFor([this] { return m_daemon.canReadLine() || m_daemon.state() == QProcess::NotRunning; }, 20000)
            || !m_daemon.canReadLine())
            return QStringLiteral("dbus-daemon did not start: %1").arg(QString::fromLocal8Bit(m_daemon.readAllStandardError()));
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        keepChild(m_daemon.processId());
        m_services.start(QStringLiteral(VARNHOLT_STANDIN), {m_address});
        keepChild(m_services.processId());
        // The helper prints "ready" only once both its connections stand; if it has exited, the
        // line read is empty.
        if (!QTest::qWaitFor([this] { return m_services.canReadLine() || m_services.state() == QProcess::NotRunning; }, 20000)
            || m_services.readLine().trimmed() != "ready")
            return QStringLiteral("the stand-ins did not start: %1").arg(QString::fromLocal8Bit(m_services.readAllStandardError()));
        return {};
    }

    QString address() const { return m_address; }

    // Sends a command to the stand-ins and waits until the bus has routed what it sent.
    bool tell(const QByteArray &command)
    {
        // The command must be a single line: each line gets its own answer, and a spare one would
        // be taken for the answer to the next command.
        m_services.write(command + '\n');
        if (!QTest::qWaitFor([this] { return m_services.canReadLine() || m_services.state() == QProcess::NotRunning; }, 20000))
            return false;
        const QByteArray answer = m_services.readLine().trimmed();
        if (answer != "ok")
            qWarning("stand-in, %s: %s", command.constData(), answer.constData());
        return answer == "ok";
    }

private:
    // Declared first and so destroyed last, after the processes that use the socket in it.
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_services;
    QString m_address;
};

} // namespace varnholt::test
