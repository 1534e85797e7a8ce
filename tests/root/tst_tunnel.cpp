#include "../component/MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/TrayIcon.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

constexpr char kOpenvpn[] = "/usr/sbin/openvpn";

struct Outcome
{
    int status = -1;
    QByteArray output;
};

Outcome run(const QStringList &command)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(command.constFirst(), command.mid(1));
    Outcome outcome;
    if (process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit)
        outcome.status = process.exitCode();
    outcome.output = process.readAll();
    return outcome;
}

} // namespace

// A connection over a real tunnel device. tst_tunnel.sh runs this inside the client's network
// namespace, with a real openvpn server in a namespace of its own at the other end of a veth
// pair, and tells it where things are in the environment.
class TestTunnel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void connectsThroughTheTunnelAndRemovesItOnClose();

private:
    QStringList tunDevices() const;
    bool pingsServer(int waitSeconds) const;

    QString m_namespace;
    QString m_configuration;
    QString m_serverLog;
    QString m_localAddress;
    QString m_serverAddress;
    QString m_ip;
    std::unique_ptr<MainWindowFixture> m_main;
};

void TestTunnel::initTestCase()
{
    m_namespace = qEnvironmentVariable("VARNHOLT_TUNNEL_NAMESPACE");
    m_configuration = qEnvironmentVariable("VARNHOLT_TUNNEL_CONFIG");
    m_serverLog = qEnvironmentVariable("VARNHOLT_TUNNEL_SERVER_LOG");
    m_localAddress = qEnvironmentVariable("VARNHOLT_TUNNEL_LOCAL");
    m_serverAddress = qEnvironmentVariable("VARNHOLT_TUNNEL_REMOTE");
    QVERIFY2(!m_namespace.isEmpty() && !m_configuration.isEmpty() && !m_serverLog.isEmpty() && !m_localAddress.isEmpty()
                 && !m_serverAddress.isEmpty(),
             "run through tst_tunnel.sh, which makes the namespaces and the server this test needs");
    QVERIFY2(QFileInfo(QString::fromLatin1(kOpenvpn)).isExecutable(), "the openvpn client is not installed");
    m_ip = QStandardPaths::findExecutable(QStringLiteral("ip"));
    QVERIFY2(!m_ip.isEmpty(), "the ip command (iproute2) is not installed");
}

void TestTunnel::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerRunCommand(QByteArray(kOpenvpn) + " --config \"%1\"");
    QVERIFY(m_main->start());
}

void TestTunnel::cleanup()
{
    m_main->finish();
    m_main.reset();
    MainWindowFixture::unregister();
}

QStringList TestTunnel::tunDevices() const
{
    // One line per device: "7: tun0: <POINTOPOINT,...> ...".
    QStringList devices;
    const Outcome listed = run({m_ip, QStringLiteral("-n"), m_namespace, QStringLiteral("-o"), QStringLiteral("link"),
                                QStringLiteral("show"), QStringLiteral("type"), QStringLiteral("tun")});
    if (listed.status != 0) {
        qWarning("ip link: %s", listed.output.constData());
        return {QStringLiteral("(ip link failed)")};
    }
    for (const QByteArray &line : listed.output.split('\n')) {
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() > 2)
            devices.append(QString::fromUtf8(fields.at(1).trimmed()));
    }
    return devices;
}

bool TestTunnel::pingsServer(int waitSeconds) const
{
    return run({m_ip, QStringLiteral("netns"), QStringLiteral("exec"), m_namespace, QStringLiteral("ping"),
                QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"), QString::number(waitSeconds), m_serverAddress})
               .status
        == 0;
}

void TestTunnel::connectsThroughTheTunnelAndRemovesItOnClose()
{
    // Nothing leads to the server's end of the tunnel before the connection, so a ping that is
    // answered later went through the tunnel.
    QCOMPARE(tunDevices(), QStringList());
    QVERIFY2(!pingsServer(1), "the server's tunnel address answers before the client has connected");

    CVarnholtDoc *doc = m_main->open(m_configuration);
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, 60000));

    // The state tells the address the tunnel got, under the page, in the status bar and in
    // the icon's tooltip.
    const QString address = QStringLiteral("address ") + m_localAddress;
    QMdiSubWindow *window = m_main->frame()->mdiArea()->activeSubWindow();
    QVERIFY(window);
    auto *line = window->findChild<QLabel *>(QStringLiteral("frameStatus"));
    QVERIFY(line);
    QTRY_VERIFY2(line->text().contains(address), qPrintable(line->text()));
    QVERIFY2(line->text().startsWith(QLatin1String("Connected since ")), qPrintable(line->text()));
    auto *status = m_main->frame()->statusBar()->findChild<QLabel *>(QStringLiteral("documentStatus"));
    QVERIFY(status);
    QTRY_COMPARE(status->text(), line->text());
    const QString name = QFileInfo(m_configuration).fileName();
    const QString tip = m_main->frame()->trayIcon()->systemTrayIcon()->toolTip();
    QVERIFY2(tip.contains(QLatin1Char('\n') + name + QStringLiteral(": Connected for ")), qPrintable(tip));

    // The client made one tun device here, with the configured addresses, and traffic
    // passes through it.
    const QStringList devices = tunDevices();
    QCOMPARE(devices.size(), 1);
    const Outcome addresses = run({m_ip, QStringLiteral("-n"), m_namespace, QStringLiteral("-o"), QStringLiteral("-4"),
                                   QStringLiteral("address"), QStringLiteral("show"), QStringLiteral("dev"), devices.constFirst()});
    QVERIFY2(addresses.output.contains(QStringLiteral("inet %1 peer %2").arg(m_localAddress, m_serverAddress).toUtf8()),
             addresses.output.constData());
    // The server's end of a point-to-point pair comes up to a second after the client's, and
    // drops data until then ("Key ... not initialized (yet), dropping packet").
    QTRY_VERIFY_WITH_TIMEOUT(readAll(m_serverLog).contains("Initialization Sequence Completed"), 30000);
    QVERIFY2(pingsServer(5), "no answer from the server's tunnel address while connected");
    QCOMPARE(doc->connectionState().phase(), Phase::Connected);

    QElapsedTimer sinceClose;
    sinceClose.start();
    m_main->trigger("ID_FILE_CLOSE");
    QTRY_VERIFY2_WITH_TIMEOUT(!tunDevices().contains(devices.constFirst()),
                              qPrintable(QStringLiteral("%1 is still there after Close").arg(devices.constFirst())), 15000);
    qInfo("Close to the removal of %s: %lld ms", qPrintable(devices.constFirst()), static_cast<long long>(sinceClose.elapsed()));
    QTRY_VERIFY_WITH_TIMEOUT(m_main->app().clients().count() == 0, 10000);
    // Asked to stop through the channel, the client told the server that it was leaving.
    QTRY_VERIFY_WITH_TIMEOUT(readAll(m_serverLog).contains("exit message received by peer"), 10000);
    QVERIFY2(!pingsServer(1), "the server's tunnel address still answers after Close");
}

QTEST_MAIN(TestTunnel)
#include "tst_tunnel.moc"
