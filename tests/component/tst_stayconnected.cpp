#include "DemoServer.h"
#include "MainWindowFixture.h"
#include "PrivateSystemBus.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/connection/NetworkWatcher.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/SleepWatcher.h"

#include <QDBusConnection>
#include <QFile>
#include <QNetworkInformation>
#include <QStandardPaths>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

constexpr int kTimeoutMs = 30000;

qsizetype restartsIn(const CVarnholtDoc *doc)
{
    return doc->log().text().count("SIGUSR1[hard,] received, process restarting");
}

} // namespace

// Connections that come back by themselves when the machine wakes from sleep and when its
// network comes back or changes, with the real openvpn client against the loopback demo
// server, and logind and NetworkManager stood in for on a bus of the test's own in the place
// of the system bus (Qt's network information reads NetworkManager there for real).
class TestStayConnected : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void wakeRestartsTheClient_data();
    void wakeRestartsTheClient();
    void nothingWaitsWithoutASystemBus();
    void networkChangeRestartsTheClient_data();
    void networkChangeRestartsTheClient();
    void theTunnelIsNoNetworkChange();

private:
    CVarnholtDoc *connect(const QString &configuration);
    std::unique_ptr<PrivateSystemBus> m_bus;
    std::unique_ptr<MainWindowFixture> m_main;
    std::unique_ptr<DemoServer> m_server;
    QList<Phase> m_phases;
};

void TestStayConnected::initTestCase()
{
    if (openvpnProgram().isEmpty())
        QSKIP("the openvpn client is not installed (scripts/install-deps.sh installs it)");
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        QSKIP("dbus-daemon is not installed (scripts/install-deps.sh installs it)");
    m_bus = std::make_unique<PrivateSystemBus>();
    const QString failure = m_bus->start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Whatever in the program reaches for the system bus finds the test's.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_bus->address().toUtf8());
    QVERIFY(m_bus->tell("login1"));
    // NetworkManager: online through Ethernet.
    QVERIFY(m_bus->tell("network 70 1"));
}

void TestStayConnected::init()
{
    // Each case starts online through Ethernet, as Qt's network information has heard once
    // it has been loaded by a case before.
    QVERIFY(m_bus->tell("network 70 1"));
    if (QNetworkInformation *information = QNetworkInformation::instance()) {
        QTRY_VERIFY(information->reachability() == QNetworkInformation::Reachability::Online
                    && information->transportMedium() == QNetworkInformation::TransportMedium::Ethernet);
    }
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerRunCommand(QFile::encodeName(openvpnProgram()) + " --config \"%1\"");
    m_server = std::make_unique<DemoServer>(m_main->dir() + QStringLiteral("/demo"));
    QVERIFY(m_server->run(QStringLiteral("start")));
    m_phases.clear();
}

void TestStayConnected::cleanup()
{
    m_main->finish();
    m_server.reset();
    m_main.reset();
    MainWindowFixture::unregister();
}

CVarnholtDoc *TestStayConnected::connect(const QString &configuration)
{
    return m_main->openRecording(configuration, m_phases);
}

void TestStayConnected::wakeRestartsTheClient_data()
{
    QTest::addColumn<bool>("impostorFirst");
    QTest::newRow("logind") << false;
    // Only logind's own name speaks for the machine.
    QTest::newRow("another sender's wake is ignored") << true;
}

void TestStayConnected::wakeRestartsTheClient()
{
    QFETCH(bool, impostorFirst);

    QVERIFY(m_main->start());
    QVERIFY(m_main->app().sleepWatcher()->isWatching());
    CVarnholtDoc *doc = connect(m_server->configuration());
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    const qint64 pid = doc->clientProcessId();

    QVERIFY(m_bus->tell("sleep"));
    QTRY_VERIFY2(doc->connectionState().summary().contains(QLatin1String("the computer is going to sleep")),
                 qPrintable(doc->connectionState().summary()));
    QCOMPARE(doc->connectionState().phase(), Phase::Connected);
    if (impostorFirst)
        QVERIFY(m_bus->tell("impostor-wake"));
    QVERIFY(m_bus->tell("wake"));

    // Told at once: Reconnecting after sleep, then back, with the same client; the demo's
    // own ping-restart would have waited a minute.
    QVERIFY(reaches(doc, Phase::Reconnecting, kTimeoutMs));
    QCOMPARE(doc->connectionState().reason(), QStringLiteral("after sleep"));
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QCOMPARE(m_phases, QList<Phase>({Phase::Connecting, Phase::Connected, Phase::Reconnecting, Phase::Connected}));
    QVERIFY(!doc->connectionState().summary().contains(QLatin1String("sleep")));
    QCOMPARE(doc->clientProcessId(), pid);
    QCOMPARE(restartsIn(doc), 1);
    QCOMPARE(doc->log().text().count("Varnholt told the VPN client to reconnect (after sleep)."), 1);
    QVERIFY(!doc->log().text().contains("ping-restart] received"));
}

void TestStayConnected::nothingWaitsWithoutASystemBus()
{
    // A bus address where nothing listens, as on a machine without a system bus.
    m_main->useSystemBus(QDBusConnection::connectToBus(QStringLiteral("unix:path=%1/none").arg(m_main->dir()),
                                                       QStringLiteral("nowhere")));
    QVERIFY(m_main->start());
    QVERIFY(!m_main->app().sleepWatcher()->isWatching());
    CVarnholtDoc *doc = connect(m_server->configuration());
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QVERIFY(m_bus->tell("sleep"));
    QVERIFY(m_bus->tell("wake"));
    // Still a plain connection: Reconnect works as ever.
    m_main->frame()->updateCommandUI();
    m_main->trigger("ID_CONNECTION_RECONNECT");
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QCOMPARE(m_phases, QList<Phase>({Phase::Connecting, Phase::Connected, Phase::Reconnecting, Phase::Connected}));
    QCOMPARE(doc->log().text().count("Varnholt told the VPN client to reconnect (asked by the user)."), 1);
    QVERIFY(!doc->log().text().contains("after sleep"));
    QVERIFY(!doc->connectionState().summary().contains(QLatin1String("sleep")));
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

void TestStayConnected::networkChangeRestartsTheClient_data()
{
    // NetworkManager's states (20 disconnected, 40 connecting, 50 local, 60 site, 70 online)
    // and the primary connection's device type (1 Ethernet, 2 Wi-Fi).
    QTest::addColumn<QByteArrayList>("reports");
    QTest::newRow("lost and back") << QByteArrayList{"network 20 1", "network 70 1"};
    QTest::newRow("back by steps") << QByteArrayList{"network 20 1", "network 40 1", "network 50 1", "network 60 1", "network 70 1"};
    QTest::newRow("another network") << QByteArrayList{"network 70 2"};
}

void TestStayConnected::networkChangeRestartsTheClient()
{
    QFETCH(QByteArrayList, reports);

    QVERIFY(m_main->start());
    NetworkWatcher *network = m_main->app().networkWatcher();
    QVERIFY(network->isWatching());
    CVarnholtDoc *doc = connect(m_server->configuration());
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    const qint64 pid = doc->clientProcessId();

    for (const QByteArray &report : std::as_const(reports)) {
        QVERIFY(m_bus->tell(report));
        if (report.startsWith("network 20")) {
            // Gone: the connection waits for the network instead of showing the client's tries.
            QVERIFY(reaches(doc, Phase::Reconnecting, kTimeoutMs));
            QCOMPARE(doc->connectionState().reason(), QStringLiteral("waiting for the network"));
        }
    }
    QVERIFY(reaches(doc, Phase::Reconnecting, kTimeoutMs));
    QTRY_COMPARE_WITH_TIMEOUT(doc->connectionState().reason(), QStringLiteral("the network changed"), kTimeoutMs);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(!network->isSettling(), kTimeoutMs);
    // Restarted once, the same client, and that is the end of it.
    QCOMPARE(doc->clientProcessId(), pid);
    QCOMPARE(m_phases, QList<Phase>({Phase::Connecting, Phase::Connected, Phase::Reconnecting, Phase::Connected}));
    QCOMPARE(doc->log().text().count("Varnholt told the VPN client to reconnect (the network changed)."), 1);
    QCOMPARE(restartsIn(doc), 1);
}

void TestStayConnected::theTunnelIsNoNetworkChange()
{
    QVERIFY(m_main->start());
    NetworkWatcher *network = m_main->app().networkWatcher();
    CVarnholtDoc *doc = connect(m_server->configuration());
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    // A tunnel (device type 16) becomes the primary connection, as a VPN's may, and goes.
    for (const QByteArray &report : {QByteArray("network 70 16"), QByteArray("network 70 1")}) {
        QVERIFY(m_bus->tell(report));
        const auto medium = report.endsWith(" 16") ? QNetworkInformation::TransportMedium::Unknown
                                                   : QNetworkInformation::TransportMedium::Ethernet;
        // Heard by the program, which handles it at once.
        QTRY_COMPARE(QNetworkInformation::instance()->transportMedium(), medium);
        QVERIFY(!network->isSettling());
    }
    QCOMPARE(doc->connectionState().phase(), Phase::Connected);
    QCOMPARE(restartsIn(doc), 0);
}

QTEST_MAIN(TestStayConnected)
#include "tst_stayconnected.moc"
