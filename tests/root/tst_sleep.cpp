#include "../component/MainWindowFixture.h"
#include "../component/PrivateSystemBus.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/SleepWatcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

constexpr char kOpenvpn[] = "/usr/sbin/openvpn";
constexpr int kTimeoutMs = 60000;

int run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (process.exitCode() != 0)
        qWarning("%s: %s", qPrintable(program), process.readAll().constData());
    return process.exitCode();
}

} // namespace

// A connection over a real tunnel through the machine's sleep: tst_sleep.sh runs this inside
// the client's network namespace, with a real openvpn server in a namespace of its own at the
// other end of a veth pair, and tells it where things are in the environment. logind is stood
// in for on a bus of the test's own.
class TestSleep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void comesBackAtTheWakeWithTheLinkRestored();

private:
    bool setLink(bool up) const;
    bool pingsServer(int waitSeconds) const;

    QString m_namespace;
    QString m_configuration;
    QString m_link;
    QString m_serverAddress;
    QString m_ip;
    std::unique_ptr<PrivateSystemBus> m_bus;
    std::unique_ptr<MainWindowFixture> m_main;
};

void TestSleep::initTestCase()
{
    m_namespace = qEnvironmentVariable("VARNHOLT_SLEEP_NAMESPACE");
    m_configuration = qEnvironmentVariable("VARNHOLT_SLEEP_CONFIG");
    m_link = qEnvironmentVariable("VARNHOLT_SLEEP_LINK");
    m_serverAddress = qEnvironmentVariable("VARNHOLT_SLEEP_REMOTE");
    QVERIFY2(!m_namespace.isEmpty() && !m_configuration.isEmpty() && !m_link.isEmpty() && !m_serverAddress.isEmpty(),
             "run through tst_sleep.sh, which makes the namespaces and the server this test needs");
    QVERIFY2(QFileInfo(QString::fromLatin1(kOpenvpn)).isExecutable(), "the openvpn client is not installed");
    m_ip = QStandardPaths::findExecutable(QStringLiteral("ip"));
    QVERIFY2(!m_ip.isEmpty(), "the ip command (iproute2) is not installed");
    m_bus = std::make_unique<PrivateSystemBus>();
    const QString failure = m_bus->start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_bus->address().toUtf8());
    QVERIFY(m_bus->tell("login1"));
}

void TestSleep::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerRunCommand(QByteArray(kOpenvpn) + " --config \"%1\"");
    QVERIFY(m_main->start());
}

void TestSleep::cleanup()
{
    setLink(true);
    m_main->finish();
    m_main.reset();
    MainWindowFixture::unregister();
}

bool TestSleep::setLink(bool up) const
{
    return run(m_ip, {QStringLiteral("-n"), m_namespace, QStringLiteral("link"), QStringLiteral("set"), m_link,
                      up ? QStringLiteral("up") : QStringLiteral("down")})
        == 0;
}

bool TestSleep::pingsServer(int waitSeconds) const
{
    return run(m_ip, {QStringLiteral("netns"), QStringLiteral("exec"), m_namespace, QStringLiteral("ping"), QStringLiteral("-c"),
                      QStringLiteral("1"), QStringLiteral("-W"), QString::number(waitSeconds), m_serverAddress})
        == 0;
}

void TestSleep::comesBackAtTheWakeWithTheLinkRestored()
{
    QVERIFY(m_main->app().sleepWatcher()->isWatching());
    CVarnholtDoc *doc = m_main->open(m_configuration);
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    // The client says it is connected once its own side is up; the server may take a moment
    // more before the first packet comes back.
    QTRY_VERIFY_WITH_TIMEOUT(pingsServer(2), kTimeoutMs);
    const qint64 pid = doc->clientProcessId();

    // Asleep, and meanwhile the link is gone: nothing goes through the tunnel.
    QVERIFY(m_bus->tell("sleep"));
    QTRY_VERIFY(doc->connectionState().summary().contains(QLatin1String("the computer is going to sleep")));
    QVERIFY(setLink(false));
    QVERIFY(!pingsServer(1));

    // Awake on a restored link: the client is told at once instead of waiting for its own
    // ping-restart a minute on, and the tunnel carries traffic again.
    QVERIFY(setLink(true));
    QVERIFY(m_bus->tell("wake"));
    QVERIFY(reaches(doc, Phase::Reconnecting, kTimeoutMs));
    QCOMPARE(doc->connectionState().reason(), QStringLiteral("after sleep"));
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(pingsServer(2), kTimeoutMs);
    QCOMPARE(doc->clientProcessId(), pid);
    const QByteArray log = doc->log().text();
    QCOMPARE(log.count("SIGUSR1[hard,] received, process restarting"), 1);
    QVERIFY2(!log.contains("ping-restart] received"), log.constData());
}

QTEST_MAIN(TestSleep)
#include "tst_sleep.moc"
