#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/SignInDialog.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <sys/prctl.h>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

constexpr int kTimeoutMs = 20000;

// What the user types into the sign-in dialog; a field absent from the dialog must be left
// empty here.
struct Typed
{
    QString user;
    QString password;
    QString response;
};

} // namespace

// Sign-in questions of a client (our own stand-in for openvpn on its control channel), put to
// the user in the program's dialog and answered through the channel.
class TestSignInDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void answersReachTheClientQuotedAndStayHidden();
    void refusedPasswordIsAskedAgainWithTheReason();
    void askingAgainIsAnsweredWithoutADialog();
    void onlyTheFieldsAskedFor_data();
    void onlyTheFieldsAskedFor();
    void cancelClosesTheConnection();
    void overlongValueIsRefusedInTheDialog();
    void refusedAnswerIsToldWithoutItsSecret();
    void passwordLeavesNoCopyInMemoryAfterClose();

private:
    CVarnholtDoc *openAsking(const QByteArray &script);
    // Answers the next dialogs in turn: fills what is given, keeps what each showed.
    void answerWith(QList<Typed> answers);
    QByteArray told() const { return m_main->reportFile(QStringLiteral(".channel")); }

    std::unique_ptr<MainWindowFixture> m_main;
    QStringList m_messages;
    QStringList m_usersShown;
    QList<QStringList> m_fieldsShown;
};

void TestSignInDialog::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerRunCommand(QFile::encodeName(MainWindowFixture::clientPath("channel/openvpn"))
                                          + " --config \"%1\"");
    QVERIFY(m_main->start());
    m_messages.clear();
    m_usersShown.clear();
    m_fieldsShown.clear();
}

void TestSignInDialog::cleanup()
{
    m_main->finish();
    m_main.reset();
    MainWindowFixture::unregister();
}

CVarnholtDoc *TestSignInDialog::openAsking(const QByteArray &script)
{
    return m_main->open(m_main->makeConfiguration(QStringLiteral("vpn.ovpn"), script));
}

void TestSignInDialog::answerWith(QList<Typed> answers)
{
    m_main->dialogs().answerDialog = [this, answers](QDialog &dialog) mutable {
        if (answers.isEmpty())
            return int(QDialog::Rejected);
        const Typed typed = answers.takeFirst();
        m_messages.append(dialog.findChild<QLabel *>(QStringLiteral("signInMessage"))->text());
        QStringList fields;
        const std::pair<const char *, QString> values[] = {
            {"signInUser", typed.user}, {"signInPassword", typed.password}, {"signInResponse", typed.response}};
        for (const auto &[name, value] : values) {
            auto *field = dialog.findChild<QLineEdit *>(QLatin1String(name));
            if (!field)
                continue;
            // The field as the user sees it: its label, then its name.
            const auto *form = dialog.findChild<QFormLayout *>();
            const auto *label = form ? qobject_cast<QLabel *>(form->labelForField(field)) : nullptr;
            fields.append((label ? label->text() : QStringLiteral("(no label)")) + QLatin1Char(' ') + QLatin1String(name));
            if (field->objectName() == QLatin1String("signInUser"))
                m_usersShown.append(field->text());
            if (!value.isEmpty())
                field->setText(value);
        }
        m_fieldsShown.append(fields);
        dialog.accept();
        return dialog.result();
    };
}

void TestSignInDialog::answersReachTheClientQuotedAndStayHidden()
{
    const QString password = QStringLiteral("p a\"s\\s wörd");
    answerWith({{QStringLiteral("ålice"), password, {}}});
    CVarnholtDoc *doc = openAsking("ask >PASSWORD:Need 'Auth' username/password\n");
    QVERIFY(doc);
    QTRY_COMPARE_WITH_TIMEOUT(doc->connectionState().phase(), Phase::Connected, kTimeoutMs);
    QVERIFY2(told().contains("username \"Auth\" \"ålice\"\npassword \"Auth\" \"p a\\\"s\\\\s wörd\"\n"), told().constData());
    QCOMPARE(m_main->dialogs().dialogsShown, 1);

    // Nowhere but on the channel: not in the pane, nor in any file of the settings.
    QVERIFY(!doc->log().text().contains(password.toUtf8()));
    m_main->app().ExitInstance();
    QDirIterator files(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QVERIFY2(!readAll(file).contains("wörd"), qPrintable(file));
    }
}

void TestSignInDialog::refusedPasswordIsAskedAgainWithTheReason()
{
    answerWith({{QStringLiteral("alice"), QStringLiteral("wrong"), {}}, {{}, QStringLiteral("right"), {}}});
    CVarnholtDoc *doc = openAsking("ask >PASSWORD:Need 'Auth' username/password\n"
                                   "refuse >PASSWORD:Verification Failed: 'Auth' ['password expired']\n"
                                   "ask >PASSWORD:Need 'Auth' username/password\n");
    QVERIFY(doc);
    QTRY_COMPARE_WITH_TIMEOUT(doc->connectionState().phase(), Phase::Connected, kTimeoutMs);
    QCOMPARE(m_main->dialogs().dialogsShown, 2);
    // The user name stays; the reason is told.
    QCOMPARE(m_usersShown, QStringList({QString(), QStringLiteral("alice")}));
    QVERIFY2(m_messages.at(1).contains(QLatin1String("password expired")), qPrintable(m_messages.at(1)));
    QVERIFY(told().endsWith("username \"Auth\" \"alice\"\npassword \"Auth\" \"right\"\n"));
}

void TestSignInDialog::askingAgainIsAnsweredWithoutADialog()
{
    // A reconnection that asks again, as with auth-nocache, is answered from memory.
    answerWith({{QStringLiteral("alice"), QStringLiteral("secret"), {}}});
    CVarnholtDoc *doc = openAsking("ask >PASSWORD:Need 'Auth' username/password\n"
                                   "ask >PASSWORD:Need 'Auth' username/password\n");
    QVERIFY(doc);
    QTRY_COMPARE_WITH_TIMEOUT(doc->connectionState().phase(), Phase::Connected, kTimeoutMs);
    QCOMPARE(m_main->dialogs().dialogsShown, 1);
    QCOMPARE(told().count("password \"Auth\" \"secret\""), 2);
}

void TestSignInDialog::onlyTheFieldsAskedFor_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("private key") << QByteArray("ask >PASSWORD:Need 'Private Key' password\n")
                                 << QStringList{QStringLiteral("Passphrase: signInPassword")}
                                 << QStringLiteral("The passphrase of the configuration's private key:")
                                 << QByteArray("password \"Private Key\" \"pw\"\n");
    QTest::newRow("static challenge") << QByteArray("ask >PASSWORD:Need 'Auth' username/password SC:1,Enter your PIN\n")
                                      << QStringList{QStringLiteral("User name: signInUser"),
                                                     QStringLiteral("Password: signInPassword"),
                                                     QStringLiteral("Response: signInResponse")}
                                      << QStringLiteral("Enter your PIN")
                                      << QByteArray("password \"Auth\" \"SCRV1:cHc=:MTIzNDU2\"\n");
    // The state line before the text says how long the client waits for the answer.
    QTest::newRow("pending text") << QByteArray("refuse >STATE:1797358932,AUTH_PENDING,timeout 120,,,,,\n"
                                                "ask >INFOMSG:CR_TEXT:R,E:Enter the code from your phone\n")
                                  << QStringList{QStringLiteral("Response: signInResponse")}
                                  << QStringLiteral("Enter the code from your phone Answer within 120 seconds.")
                                  << QByteArray("cr-response MTIzNDU2\n");
}

void TestSignInDialog::onlyTheFieldsAskedFor()
{
    QFETCH(QByteArray, script);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    QFETCH(QByteArray, answer);
    answerWith({{QStringLiteral("alice"), QStringLiteral("pw"), QStringLiteral("123456")}});
    CVarnholtDoc *doc = openAsking(script);
    QVERIFY(doc);
    QTRY_COMPARE_WITH_TIMEOUT(doc->connectionState().phase(), Phase::Connected, kTimeoutMs);
    QCOMPARE(m_fieldsShown, QList<QStringList>{fields});
    QCOMPARE(m_messages, QStringList{message});
    QVERIFY2(told().endsWith(answer), told().constData());
}

void TestSignInDialog::cancelClosesTheConnection()
{
    m_main->dialogs().answerDialog = [](QDialog &) { return int(QDialog::Rejected); };
    CVarnholtDoc *doc = openAsking("ask >PASSWORD:Need 'Auth' username/password\n");
    QVERIFY(doc);
    QTRY_COMPARE_WITH_TIMEOUT(m_main->dialogs().dialogsShown, 1, kTimeoutMs);
    QTRY_COMPARE(doc->connectionState().phase(), Phase::Disconnected);
    QCOMPARE(doc->connectionState().reason(), QStringLiteral("closed by the user"));
    // The client was asked to stop, not left waiting for an answer.
    QTRY_VERIFY_WITH_TIMEOUT(m_main->app().clients().count() == 0, kTimeoutMs);
    QVERIFY(told().endsWith("signal SIGTERM\n"));
}

void TestSignInDialog::overlongValueIsRefusedInTheDialog()
{
    bool refusedShown = false;
    m_main->dialogs().answerDialog = [&refusedShown](QDialog &dialog) {
        auto *password = dialog.findChild<QLineEdit *>(QStringLiteral("signInPassword"));
        dialog.findChild<QLineEdit *>(QStringLiteral("signInUser"))->setText(QStringLiteral("alice"));
        password->setText(QString(256, QLatin1Char('x')));
        dialog.accept();
        refusedShown = dialog.result() != QDialog::Accepted
                       && !dialog.findChild<QLabel *>(QStringLiteral("signInRefusal"))->isHidden();
        password->setText(QString(255, QLatin1Char('x')));
        dialog.accept();
        return dialog.result();
    };
    CVarnholtDoc *doc = openAsking("ask >PASSWORD:Need 'Auth' username/password\n");
    QVERIFY(doc);
    QTRY_COMPARE_WITH_TIMEOUT(doc->connectionState().phase(), Phase::Connected, kTimeoutMs);
    QVERIFY(refusedShown);
    QVERIFY(told().contains("password \"Auth\" \"" + QByteArray(255, 'x') + "\"\n"));
}

void TestSignInDialog::refusedAnswerIsToldWithoutItsSecret()
{
    // The client refuses the answer itself (not the server): the window says so, and the
    // code typed is not in what it says.
    answerWith({{{}, {}, QStringLiteral("271828")}});
    CVarnholtDoc *doc = openAsking("error cr-response\n"
                                   "ask >INFOMSG:CR_TEXT:R,E:Enter the code from your phone\n");
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(
        doc->log().text().contains("The VPN client refused “cr-response [...]”: cr-response refused"), kTimeoutMs);
    QVERIFY(told().contains("cr-response MjcxODI4\n"));
    QVERIFY(!doc->log().text().contains("MjcxODI4"));
    QVERIFY(!doc->log().text().contains("271828"));
}

void TestSignInDialog::passwordLeavesNoCopyInMemoryAfterClose()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("A core of a process under AddressSanitizer would hold its shadow memory; the normal build takes it");
#endif
    if (QStandardPaths::findExecutable(QStringLiteral("gcore")).isEmpty())
        QSKIP("gcore (gdb) is not installed (scripts/install-deps.sh test installs it)");
    // Made at run time, and held only as the dialog's field holds it (UTF-16), so that no
    // UTF-8 copy of it is the test's own; the channel carries it in UTF-8.
    const QString password = QStringLiteral("made-up-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    answerWith({{QStringLiteral("alice"), password, {}}});
    CVarnholtDoc *doc = openAsking("ask >PASSWORD:Need 'Auth' username/password\n");
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    m_main->trigger("ID_FILE_CLOSE");
    QTRY_COMPARE_WITH_TIMEOUT(m_main->app().clients().count(), 0, kTimeoutMs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QByteArray marker = "heap-marker-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    // gdb stops this process while it takes the core; where Yama restricts who may, it may
    // although it is no parent (without Yama the call fails, and nothing needs it).
    ::prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    const QString prefix = m_main->dir() + QStringLiteral("/core");
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QProcess gcore;
    gcore.setProcessChannelMode(QProcess::MergedChannels);
    gcore.start(QStringLiteral("gcore"), {QStringLiteral("-o"), prefix, pid});
    QVERIFY(gcore.waitForFinished(240000));
    QFile core(prefix + QLatin1Char('.') + pid);
    QVERIFY2(gcore.exitCode() == 0 && core.open(QIODevice::ReadOnly), gcore.readAll().constData());
    const auto removeCore = qScopeGuard([&] { core.remove(); });
    const uchar *bytes = core.map(0, core.size());
    QVERIFY(bytes);
    const QByteArrayView image(bytes, core.size());
    // The secret in UTF-8 exists in this process only from here on, after the core was taken.
    QByteArray secret = password.toUtf8();
    QVERIFY(!image.contains(secret));
    // The core holds the heap: a value that lives there is found.
    QVERIFY(image.contains(marker));
    secret.fill('\0');
}

QTEST_MAIN(TestSignInDialog)
#include "tst_signindialog.moc"
