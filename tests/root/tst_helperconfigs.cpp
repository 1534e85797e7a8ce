#include "../component/MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CVarnholtApp.h"

#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

// The one account that the servers of tst_helperconfigs.sh know.
const QString kUser = QStringLiteral("vera");
const QString kPassword = QStringLiteral("tunnel secret");

bool pings(const QString &address)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("ping"),
                  {QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-W"), QStringLiteral("2"), address});
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

// Varnholt's side of one provider's configuration through the root helper: the
// whole main window with the package's run command (pkexec, here a stand-in,
// then the helper), as an ordinary user of the test's own. tst_helperconfigs.sh
// runs it in the client's network namespace once for each configuration, with a
// server made to match it.
class TestHelperConfigs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void connectsPingsAndCloses();

private:
    std::unique_ptr<MainWindowFixture> m_main;
};

void TestHelperConfigs::init()
{
    QVERIFY2(
        !qEnvironmentVariable("VARNHOLT_HELPER_CONFIG").isEmpty() && !qEnvironmentVariable("VARNHOLT_HELPER_REMOTE").isEmpty() &&
            !qEnvironmentVariable("VARNHOLT_HELPER_RUN").isEmpty() && !qEnvironmentVariable("VARNHOLT_HELPER_RUNTIME").isEmpty(),
        "run through tst_helperconfigs.sh, which makes the namespaces, the "
        "user and the server this test needs");
    m_main = std::make_unique<MainWindowFixture>();
    // The helper takes only a channel in the user's own runtime folder under
    // /run/user.
    qputenv("XDG_RUNTIME_DIR", qgetenv("VARNHOLT_HELPER_RUNTIME"));
    MainWindowFixture::registerRunCommand(qEnvironmentVariable("VARNHOLT_HELPER_RUN").toUtf8() + " --config \"%1\"");
    QVERIFY(m_main->start());
}

void TestHelperConfigs::cleanup()
{
    m_main->finish();
    m_main.reset();
    MainWindowFixture::unregister();
}

void TestHelperConfigs::connectsPingsAndCloses()
{
    const QString remote = qEnvironmentVariable("VARNHOLT_HELPER_REMOTE");
    int asked = 0;
    m_main->dialogs().answerDialog = [&asked](QDialog &dialog) {
        ++asked;
        auto *user = dialog.findChild<QLineEdit *>(QStringLiteral("signInUser"));
        auto *password = dialog.findChild<QLineEdit *>(QStringLiteral("signInPassword"));
        if (!user || !password)
            return int(QDialog::Rejected);
        user->setText(kUser);
        password->setText(kPassword);
        dialog.accept();
        return dialog.result();
    };
    QVERIFY2(!pings(remote), "the server's tunnel address answers before the client has connected");
    CVarnholtDoc *doc = m_main->open(qEnvironmentVariable("VARNHOLT_HELPER_CONFIG"));
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, 120000));
    QCOMPARE(asked, qEnvironmentVariableIsSet("VARNHOLT_HELPER_SIGN_IN") ? 1 : 0);
    // What the server pushed and the helper has the client leave out.
    if (const QByteArray filtered = qgetenv("VARNHOLT_HELPER_FILTERED_PUSH"); !filtered.isEmpty()) {
        const QByteArray told = "Pushed option removed by filter: '" + filtered + "'";
        QTRY_VERIFY2_WITH_TIMEOUT(doc->connection().log().lines().join('\n').contains(told),
                                  qPrintable(QString::fromUtf8(doc->connection().log().lines().join('\n'))), 10000);
    }
    // The first packets may go before the server's end is ready.
    QTRY_VERIFY_WITH_TIMEOUT(pings(remote), 30000);

    m_main->trigger("ID_FILE_CLOSE");
    QTRY_VERIFY_WITH_TIMEOUT(m_main->app().clients().count() == 0, 15000);
    QVERIFY2(!pings(remote), "the server's tunnel address still answers after Close");
}

QTEST_MAIN(TestHelperConfigs)
#include "tst_helperconfigs.moc"
