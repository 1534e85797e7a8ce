#include "../component/MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/TrayIcon.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTest>

#include <algorithm>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

bool succeeds(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// Varnholt's side of a connection through the root helper: the whole main window with the
// run command the package registers (pkexec, here a stand-in, then the helper), as an
// ordinary user of the test's own. tst_roothelper.sh runs it inside the client's network
// namespace with a real openvpn server at the other end, and tells it where things are in
// the environment.
class TestRootHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void connectsReconnectsAndCloses();
    void holdsTheConnectionUntilKilled();

private:
    bool pingsServer(int waitSeconds) const;
    CVarnholtDoc *connect();

    QString m_configuration;
    QString m_serverAddress;
    QString m_holdMarker;
    QString m_endedLine;
    std::unique_ptr<MainWindowFixture> m_main;
};

void TestRootHelper::initTestCase()
{
    m_configuration = qEnvironmentVariable("VARNHOLT_HELPER_CONFIG");
    m_serverAddress = qEnvironmentVariable("VARNHOLT_HELPER_REMOTE");
    m_holdMarker = qEnvironmentVariable("VARNHOLT_HELPER_HOLD");
    m_endedLine = qEnvironmentVariable("VARNHOLT_HELPER_ENDED_LINE");
    QVERIFY2(!m_configuration.isEmpty() && !m_serverAddress.isEmpty() && !qEnvironmentVariable("VARNHOLT_HELPER_RUN").isEmpty()
                 && !qEnvironmentVariable("VARNHOLT_HELPER_RUNTIME").isEmpty()
                 && !qEnvironmentVariable("VARNHOLT_HELPER_DNS").isEmpty(),
             "run through tst_roothelper.sh, which makes the namespaces, the user and the server this test needs");
}

void TestRootHelper::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    // The helper takes only a channel in the user's own runtime folder under /run/user.
    qputenv("XDG_RUNTIME_DIR", qgetenv("VARNHOLT_HELPER_RUNTIME"));
    MainWindowFixture::registerRunCommand(qEnvironmentVariable("VARNHOLT_HELPER_RUN").toUtf8() + " --config \"%1\"");
    QVERIFY(m_main->start());
}

void TestRootHelper::cleanup()
{
    m_main->finish();
    m_main.reset();
    MainWindowFixture::unregister();
}

bool TestRootHelper::pingsServer(int waitSeconds) const
{
    return succeeds(QStringLiteral("ping"), {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"),
                                             QString::number(waitSeconds), m_serverAddress});
}

CVarnholtDoc *TestRootHelper::connect()
{
    CVarnholtDoc *doc = m_main->open(m_configuration);
    if (!doc || !reaches(doc, Phase::Connected, 60000))
        return nullptr;
    return doc;
}

void TestRootHelper::connectsReconnectsAndCloses()
{
    if (!m_holdMarker.isEmpty())
        QSKIP("this run holds a connection for the script to kill");
    QVERIFY2(!pingsServer(1), "the server's tunnel address answers before the client has connected");
    CVarnholtDoc *doc = connect();
    QVERIFY(doc);

    // The helper's word on the DNS it applied reached the state line and the icon's tooltip.
    QMdiSubWindow *window = m_main->frame()->mdiArea()->activeSubWindow();
    QVERIFY(window);
    auto *line = window->findChild<QLabel *>(QStringLiteral("frameStatus"));
    QVERIFY(line);
    const QString dns = qEnvironmentVariable("VARNHOLT_HELPER_DNS");
    QTRY_VERIFY2_WITH_TIMEOUT(line->text().contains(dns), qPrintable(line->text()), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(m_main->frame()->trayIcon()->systemTrayIcon()->toolTip().contains(dns), 10000);

    // Traffic passes the tunnel that the root client made; the first packets may go before
    // the server's end is ready.
    QTRY_VERIFY_WITH_TIMEOUT(pingsServer(2), 30000);

    // A restart through the channel (SIGUSR1 to the client) passes the helper and comes back.
    QVERIFY(doc->connection().reconnect(QStringLiteral("the test asked")));
    QVERIFY(reaches(doc, Phase::Reconnecting, 10000));
    QVERIFY(reaches(doc, Phase::Connected, 60000));
    QTRY_VERIFY_WITH_TIMEOUT(pingsServer(2), 30000);

    m_main->trigger("ID_FILE_CLOSE");
    QTRY_VERIFY_WITH_TIMEOUT(m_main->app().clients().count() == 0, 15000);
    QVERIFY2(!pingsServer(1), "the server's tunnel address still answers after Close");
}

void TestRootHelper::holdsTheConnectionUntilKilled()
{
    if (m_holdMarker.isEmpty())
        QSKIP("only when the script kills this process or the helper");
    CVarnholtDoc *doc = connect();
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(pingsServer(2), 30000);
    QFile marker(m_holdMarker);
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    // The script kills this process here, the helper or the client, whose end ends the connection.
    QVERIFY(QTest::qWaitFor([doc] { return doc->connectionState().hasEnded(); }, 300000));
    // What the helper said on its way out reached the connection's log, a line of its own.
    if (!m_endedLine.isEmpty()) {
        const QList<QByteArray> lines = doc->connection().log().lines();
        QVERIFY2(std::any_of(lines.begin(), lines.end(), [this](const QByteArray &line) { return line.trimmed() == m_endedLine.toUtf8(); }),
                 qPrintable(QString::fromUtf8(lines.join('\n'))));
    }
}

QTEST_MAIN(TestRootHelper)
#include "tst_roothelper.moc"
