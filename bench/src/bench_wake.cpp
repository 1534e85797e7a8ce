// The machine's sleep: from logind's announcement of the wake to the Connected state again,
// with the real VPN client against the loopback demo server, which is ended unheard and
// started anew while the machine "sleeps", as a server that has long dropped the client; and
// the same wake without the announcement, where only the configuration's own ping-restart
// (keepalive 10 60) brings the client back. logind is the benchmark itself, on a bus of its own in the place of the
// system bus.

#include "harness.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/SleepWatcher.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>

namespace bench {

using namespace varnholt;
using Phase = ConnectionState::Phase;

namespace {

constexpr int kConnectDeadlineMs = 60'000;
// The client's own ping-restart acts within a minute of the last packet it heard.
constexpr int kByItselfDeadlineMs = 180'000;

// A dbus-daemon of the benchmark's own; stopped when this goes, and when the benchmark breaks.
class PrivateBus
{
public:
    explicit PrivateBus(const QString &dir)
    {
        const QString config = dir + QStringLiteral("/bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            broke(QStringLiteral("cannot write %1").arg(config));
        file.write("<busconfig>\n  <listen>unix:path=" + QFile::encodeName(dir) + "/system_bus_socket</listen>\n"
                   "  <auth>EXTERNAL</auth>\n  <policy context=\"default\">\n    <allow send_destination=\"*\"/>\n"
                   "    <allow receive_sender=\"*\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n");
        file.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        onBreak([this] { m_daemon.kill(); });
        if (!waitUntil([this] { return m_daemon.canReadLine() || m_daemon.state() == QProcess::NotRunning; }, 20'000)
            || !m_daemon.canReadLine())
            broke(QStringLiteral("dbus-daemon did not start: %1").arg(QString::fromLocal8Bit(m_daemon.readAllStandardError())));
        m_address = m_daemon.readLine().trimmed();
    }
    ~PrivateBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(10'000);
    }
    PrivateBus(const PrivateBus &) = delete;
    PrivateBus &operator=(const PrivateBus &) = delete;

    QByteArray address() const { return m_address; }

private:
    QProcess m_daemon;
    QByteArray m_address;
};

void prepareForSleep(QDBusConnection &logind, bool start)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << start;
    if (!logind.send(signal))
        broke(QStringLiteral("could not send PrepareForSleep"));
}

// Runs the event loop until the connection has left the Connected state and come back to it;
// returns when it was back (CLOCK_MONOTONIC ns).
qint64 waitForReturn(CVarnholtDoc *doc, int deadlineMs)
{
    bool left = doc->connectionState().phase() != Phase::Connected;
    qint64 back = 0;
    const auto watch = QObject::connect(doc, &Document::stateChanged, doc, [doc, &left, &back] {
        const bool connected = doc->connectionState().phase() == Phase::Connected;
        if (!connected)
            left = true;
        else if (left && !back)
            back = monotonicNs();
    });
    waitUntil([&back, doc] { return back != 0 || !doc->isActive(); }, deadlineMs, 20);
    QObject::disconnect(watch);
    if (!back) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(doc->connectionState().summary()), doc->log().text().right(4000).constData());
        broke(QStringLiteral("the connection did not come back"));
    }
    return back;
}

} // namespace

int benchWake(const Options &options, const Environment &env)
{
    const qint64 pairs = options.integer(QStringLiteral("--pairs"), 3);
    if (!DemoServers::available())
        return 77;
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
        std::fprintf(stderr, "skipped: no dbus-daemon\n");
        return 77;
    }
    const PrivateBus bus(env.configDir());
    // The program reaches for the system bus at its start and finds this one.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", bus.address());
    QDBusConnection logind = QDBusConnection::connectToBus(QString::fromUtf8(bus.address()), QStringLiteral("logind"));
    if (!logind.registerService(QStringLiteral("org.freedesktop.login1")))
        broke(QStringLiteral("could not take logind's name on the private bus"));
    const DemoServers server(env, 1);
    env.registerRunCommand(DemoServers::openvpn(), {QStringLiteral("--config")});
    Program program;
    if (!program.app().sleepWatcher()->isWatching())
        broke(QStringLiteral("the program does not listen for logind"));
    CVarnholtDoc *doc = program.open(server.configuration(0));
    if (waitForReturn(doc, kConnectDeadlineMs) == 0)
        broke(QStringLiteral("the client did not connect"));

    QList<double> toldMs, byItselfMs;
    for (qint64 i = 0; i < pairs; ++i) {
        // Alternating which goes first.
        for (int turn = 0; turn < 2; ++turn) {
            const bool told = (turn == 0) == (i % 2 == 0);
            prepareForSleep(logind, true);
            server.restartUnheard(0);
            const qint64 wake = monotonicNs();
            if (told)
                prepareForSleep(logind, false);
            const qint64 back = waitForReturn(doc, told ? kConnectDeadlineMs : kByItselfDeadlineMs);
            (told ? toldMs : byItselfMs).append(nsToMs(back - wake));
        }
    }
    figure("wake_p50_ms", median(toldMs));
    figure("wake_max_ms", *std::max_element(toldMs.cbegin(), toldMs.cend()));
    figure("wake_ref_ms", median(byItselfMs));
    figure("wake_ratio", median(toldMs) / median(byItselfMs));
    QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
    return 0;
}

} // namespace bench
