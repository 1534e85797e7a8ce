#include "../component/MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

// Varnholt's side of the way a user meets the root helper: the whole main window with no
// run command of the user's own, so that the package's registration (pkexec, then the
// helper) starts the client, as a user of the test's own. tst_pkexec.sh runs it inside the
// client's network namespace, with polkitd on a private system bus and a real openvpn
// server at the other end, and names the case to run and what it expects in the
// environment.
class TestPkexec : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void connectsResolvesAndCloses();
    void refusesTheConfiguration();

private:
    QMdiSubWindow *window() const { return m_main->frame()->mdiArea()->activeSubWindow(); }
    QString stateLine() const;
    static QString pane(const CVarnholtDoc *doc);

    QString m_configuration;
    std::unique_ptr<MainWindowFixture> m_main;
};

void TestPkexec::initTestCase()
{
    m_configuration = qEnvironmentVariable("VARNHOLT_PKEXEC_CONFIG");
    QVERIFY2(!m_configuration.isEmpty() && !qEnvironmentVariable("VARNHOLT_PKEXEC_RUNTIME").isEmpty(),
             "run through tst_pkexec.sh, which makes the namespaces, the users, polkit and the server this test needs");
}

void TestPkexec::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    // The fixture registers a stand-in client as the user's own; the package's registration
    // in XDG_CONFIG_DIRS is the one under test.
    MainWindowFixture::unregister();
    // The helper takes only a channel in the user's own runtime folder under /run/user.
    qputenv("XDG_RUNTIME_DIR", qgetenv("VARNHOLT_PKEXEC_RUNTIME"));
    QVERIFY(m_main->start());
}

void TestPkexec::cleanup()
{
    m_main->finish();
    m_main.reset();
}

QString TestPkexec::stateLine() const
{
    QMdiSubWindow *active = window();
    auto *line = active ? active->findChild<QLabel *>(QStringLiteral("frameStatus")) : nullptr;
    return line ? line->text() : QString();
}

QString TestPkexec::pane(const CVarnholtDoc *doc)
{
    return QString::fromUtf8(doc->log().lines().join('\n'));
}

void TestPkexec::connectsResolvesAndCloses()
{
    const QString name = qEnvironmentVariable("VARNHOLT_PKEXEC_NAME");
    const QString address = qEnvironmentVariable("VARNHOLT_PKEXEC_ADDRESS");
    const QString dns = qEnvironmentVariable("VARNHOLT_PKEXEC_DNS");
    QVERIFY(!name.isEmpty() && !address.isEmpty() && !dns.isEmpty());

    CVarnholtDoc *doc = m_main->open(m_configuration);
    QVERIFY(doc);
    QVERIFY2(reaches(doc, ConnectionState::Phase::Connected, 90000), qPrintable(pane(doc)));
    QTRY_VERIFY2_WITH_TIMEOUT(stateLine().contains(dns), qPrintable(stateLine()), 15000);

    // The name only the tunnel's DNS server knows, looked up as any program of the user's
    // does: through the C library, which reads /etc/resolv.conf.
    QString answer;
    QTRY_VERIFY2_WITH_TIMEOUT(
        [&] {
            QProcess getent;
            getent.start(QStringLiteral("getent"), {QStringLiteral("hosts"), name});
            getent.waitForFinished(30000);
            answer = QString::fromUtf8(getent.readAllStandardOutput()).simplified();
            return answer.startsWith(address + QLatin1Char(' ')) && answer.split(QLatin1Char(' ')).contains(name);
        }(),
        qPrintable(QStringLiteral("getent hosts %1: \"%2\"").arg(name, answer)), 30000);

    m_main->trigger("ID_FILE_CLOSE");
    QTRY_VERIFY_WITH_TIMEOUT(m_main->app().clients().count() == 0, 15000);
}

// The helper or pkexec says no: the connection ends and the window says why, in the text
// that VARNHOLT_PKEXEC_REFUSAL holds.
void TestPkexec::refusesTheConfiguration()
{
    const QString refusal = qEnvironmentVariable("VARNHOLT_PKEXEC_REFUSAL");
    QVERIFY(!refusal.isEmpty());

    CVarnholtDoc *doc = m_main->open(m_configuration);
    QVERIFY(doc);
    QTRY_VERIFY2_WITH_TIMEOUT(doc->connectionState().hasEnded(), qPrintable(pane(doc)), 60000);
    QTRY_VERIFY2_WITH_TIMEOUT(pane(doc).contains(refusal), qPrintable(pane(doc)), 10000);
    qInfo().noquote() << "state line:" << stateLine();
    qInfo().noquote() << "pane:" << pane(doc);

    m_main->trigger("ID_FILE_CLOSE");
    QTRY_VERIFY_WITH_TIMEOUT(m_main->app().clients().count() == 0, 15000);
}

QTEST_MAIN(TestPkexec)
#include "tst_pkexec.moc"
