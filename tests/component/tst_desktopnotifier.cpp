#include "gui/framework/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

using namespace varnholt;

namespace {

constexpr int kTimeoutMs = 20000;
const QString kServerConnection = QStringLiteral("notification server");

// A bus of the test's own: no service is started on demand, so only what the test starts is
// there.
const char kBusConfiguration[] =
    "<busconfig>\n"
    "  <type>session</type>\n"
    "  <listen>unix:path=%1</listen>\n"
    "  <auth>EXTERNAL</auth>\n"
    "  <policy context=\"default\">\n"
    "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
    "    <allow eavesdrop=\"true\"/>\n"
    "    <allow own=\"*\"/>\n"
    "  </policy>\n"
    "</busconfig>\n";

// A notification server that answers a call only when the test lets it, as slowly as it
// likes: what the program sends meanwhile waits on the program's side.
class SlowServer final : public QDBusVirtualObject
{
public:
    // The summary and body of every notification received, in order.
    QStringList received;

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &) override
    {
        if (message.member() != QLatin1String("Notify"))
            return false;
        const QList<QVariant> arguments = message.arguments();
        received.append(arguments.value(3).toString() + QLatin1Char(' ') + arguments.value(4).toString());
        m_unanswered.append(message);
        return true;
    }
    QString introspect(const QString &) const override { return {}; }

    // Answers every call received so far.
    void answer()
    {
        QDBusConnection bus(kServerConnection);
        for (const QDBusMessage &call : std::exchange(m_unanswered, {}))
            bus.send(call.createReply(QVariant::fromValue(++m_lastId)));
    }

private:
    QList<QDBusMessage> m_unanswered;
    uint m_lastId = 0;
};

} // namespace

// Desktop notifications against a notification server of the test's own on a private session
// bus.
class TestDesktopNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void onlyTheNewestNewsWaits_data();
    void onlyTheNewestNewsWaits();

private:
    QTemporaryDir m_busDir;
    qint64 m_busPid = 0;
    QString m_busAddress;
    std::unique_ptr<SlowServer> m_server;
};

void TestDesktopNotifier::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        QSKIP("dbus-daemon is not installed (scripts/install-deps.sh test installs it)");
    QVERIFY(m_busDir.isValid());
    const QString socket = m_busDir.filePath(QStringLiteral("bus"));
    const QString configuration = m_busDir.filePath(QStringLiteral("bus.conf"));
    QFile file(configuration);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QString::fromLatin1(kBusConfiguration).arg(socket).toUtf8());
    file.close();
    QProcess daemon;
    daemon.setProgram(QStringLiteral("dbus-daemon"));
    daemon.setArguments({QStringLiteral("--config-file=") + configuration, QStringLiteral("--nofork")});
    daemon.setStandardInputFile(QProcess::nullDevice());
    QVERIFY(daemon.startDetached(&m_busPid));
    m_busAddress = QStringLiteral("unix:path=") + socket;
    // The notifier uses this bus, never the desktop's.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), kTimeoutMs);
}

void TestDesktopNotifier::cleanupTestCase()
{
    if (m_busPid > 0)
        ::kill(pid_t(m_busPid), SIGTERM);
}

void TestDesktopNotifier::init()
{
    m_server = std::make_unique<SlowServer>();
    QDBusConnection bus = QDBusConnection::connectToBus(m_busAddress, kServerConnection);
    QVERIFY(bus.isConnected());
    QVERIFY(bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), m_server.get()));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
}

void TestDesktopNotifier::cleanup()
{
    QDBusConnection::disconnectFromBus(kServerConnection);
    m_server.reset();
}

void TestDesktopNotifier::onlyTheNewestNewsWaits_data()
{
    QTest::addColumn<int>("configurations");
    QTest::newRow("one configuration") << 1;
    QTest::newRow("three configurations") << 3;
}

void TestDesktopNotifier::onlyTheNewestNewsWaits()
{
    QFETCH(int, configurations);
    DesktopNotifier notifier(QStringLiteral("Varnholt"), QStringLiteral("varnholt"));
    const auto key = [](int configuration) { return QStringLiteral("vpn%1.ovpn").arg(configuration); };
    // A hundred times up and lost while the server has not answered the first.
    for (int flap = 0; flap < 100; ++flap) {
        for (int configuration = 0; configuration < configurations; ++configuration) {
            notifier.notify(key(configuration), QStringLiteral("Connected"), QString::number(flap));
            notifier.notify(key(configuration), QStringLiteral("Lost"), QString::number(flap));
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received.size(), configurations, kTimeoutMs);
    m_server->answer();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received.size(), 2 * configurations, kTimeoutMs);
    m_server->answer();
    // Whatever came next would come before news sent now: nothing was left waiting.
    notifier.notify(key(0), QStringLiteral("Connected"), QStringLiteral("again"));
    QTRY_COMPARE_WITH_TIMEOUT(m_server->received.size(), 2 * configurations + 1, kTimeoutMs);
    QStringList expected(configurations, QStringLiteral("Connected 0"));
    expected += QStringList(configurations, QStringLiteral("Lost 99"));
    expected += QStringLiteral("Connected again");
    QCOMPARE(m_server->received, expected);
}

QTEST_GUILESS_MAIN(TestDesktopNotifier)
#include "tst_desktopnotifier.moc"
