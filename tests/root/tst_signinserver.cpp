#include "../component/MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CVarnholtApp.h"

#include <QByteArrayList>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <signal.h>

#include <utility>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

constexpr char kOpenvpn[] = "/usr/sbin/openvpn";
constexpr int kTimeoutMs = 60000;

const QString kUser = QStringLiteral("signInUser");
const QString kPassword = QStringLiteral("signInPassword");
const QString kResponse = QStringLiteral("signInResponse");

// What the user does at one sign-in dialog: fills what is given and signs in, or cancels.
struct Typed
{
    QString user;
    QString password;
    QString response;
    bool cancel = false;
};

// What one sign-in dialog showed: its fields, the user name already in it, whether the
// response is shown as typed, and its text.
struct Shown
{
    QStringList fields;
    QString user;
    bool responseEchoed = false;
    QString message;
};

// What a dialog is expected to show: the fields, the user name and the echo as Shown, and
// parts of the text.
struct Expected
{
    QStringList fields;
    QString user;
    bool responseEchoed = false;
    QStringList messageParts;
};

const Typed kCancel{{}, {}, {}, true};
const QStringList kUserPassword{kUser, kPassword};
const QStringList kWithResponse{kUser, kPassword, kResponse};
const QStringList kResponseOnly{kResponse};
const QString kAskedToSignIn = QStringLiteral("asks for your user name and password");
const QString kServerAsks = QStringLiteral("The VPN server asks for your user name and password:");
const QString kProxyAsks = QStringLiteral("The HTTP proxy asks for your user name and password:");

QByteArray staticChallenge(bool echo)
{
    return QByteArray("static-challenge \"Enter the PIN from the token\" ") + (echo ? "1" : "0") + '\n';
}

} // namespace

Q_DECLARE_METATYPE(Typed)
Q_DECLARE_METATYPE(Phase)
Q_DECLARE_METATYPE(Expected)

// Signing in to a real openvpn server in "mode server", whose own scripts check the answers.
// tst_signinserver.sh runs this inside the client's network namespace, with the server in a
// namespace of its own, and tells it where things are in the environment; the comment at its
// top lists the users the server knows.
class TestSignInServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void signsIn_data();
    void signsIn();
    void typedPasswordReachesTheServerAsTypedAndNothingElse();
    void cancelEndsTheClient_data();
    void cancelEndsTheClient();
    void reconnectionAsksOnlyForTheChallenge_data();
    void reconnectionAsksOnlyForTheChallenge();
    void proxyAndServerGetTheirOwnPasswords_data();
    void proxyAndServerGetTheirOwnPasswords();

private:
    CVarnholtDoc *openWith(const QByteArray &lines, const QByteArray &base = {});
    // Answers the next dialogs in turn; keeps what each showed, and the client's process id.
    void answerWith(QList<Typed> answers);
    // Answers each dialog with the next answer meant for the first of these texts that it
    // shows, and cancels one that shows none of them or has no answer left; keeps what each
    // showed.
    void answerByText(QList<std::pair<QString, QList<Typed>>> answers);
    // Fills the dialog's fields with what is typed; returns what it showed.
    static Shown fillIn(QDialog &dialog, const Typed &typed);
    // Signs in, or cancels, as typed; the dialog's result.
    static int signInOrCancel(QDialog &dialog, const Typed &typed);
    void compareShown(const QList<Expected> &expected) const;
    QByteArray record(const QString &name) const { return readAll(m_records + QLatin1Char('/') + name); }
    qsizetype signInsChecked(const QByteArray &user) const;

    QByteArray m_baseConfiguration;
    // Over TCP to the second server; the test adds the http-proxy line with m_proxyPort.
    QByteArray m_proxyConfiguration;
    QByteArray m_proxyPort;
    QString m_records;
    qint64 m_serverPid = 0;
    std::unique_ptr<MainWindowFixture> m_main;
    QPointer<CVarnholtDoc> m_doc;
    QList<Shown> m_shown;
    QList<qint64> m_clientPids;
};

void TestSignInServer::initTestCase()
{
    const QString base = qEnvironmentVariable("VARNHOLT_SIGNIN_CLIENT_CONFIG");
    m_records = qEnvironmentVariable("VARNHOLT_SIGNIN_RECORDS");
    m_serverPid = qEnvironmentVariable("VARNHOLT_SIGNIN_SERVER_PID").toLongLong();
    QVERIFY2(!base.isEmpty() && !m_records.isEmpty() && m_serverPid > 0,
             "run through tst_signinserver.sh, which makes the namespaces and the server this test needs");
    m_baseConfiguration = readAll(base);
    QVERIFY2(!m_baseConfiguration.isEmpty(), qPrintable(base));
    const QString proxied = qEnvironmentVariable("VARNHOLT_SIGNIN_PROXY_CLIENT_CONFIG");
    m_proxyPort = qgetenv("VARNHOLT_SIGNIN_PROXY_PORT");
    QVERIFY2(!proxied.isEmpty() && !m_proxyPort.isEmpty(), "the script tells where the proxy and its configuration are");
    m_proxyConfiguration = readAll(proxied);
    QVERIFY2(!m_proxyConfiguration.isEmpty(), qPrintable(proxied));
    QVERIFY2(QFileInfo(QString::fromLatin1(kOpenvpn)).isExecutable(), "the openvpn client is not installed");
}

void TestSignInServer::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerRunCommand(QByteArray(kOpenvpn) + " --config \"%1\"");
    QVERIFY(m_main->start());
    m_doc.clear();
    m_shown.clear();
    m_clientPids.clear();
}

void TestSignInServer::cleanup()
{
    m_main->finish();
    m_main.reset();
    MainWindowFixture::unregister();
}

CVarnholtDoc *TestSignInServer::openWith(const QByteArray &lines, const QByteArray &base)
{
    m_doc = m_main->open(
        m_main->makeConfiguration(QStringLiteral("vpn.ovpn"), (base.isEmpty() ? m_baseConfiguration : base) + lines));
    return m_doc;
}

Shown TestSignInServer::fillIn(QDialog &dialog, const Typed &typed)
{
    Shown shown;
    shown.message = dialog.findChild<QLabel *>(QStringLiteral("signInMessage"))->text();
    const std::pair<QString, QString> values[] = {{kUser, typed.user}, {kPassword, typed.password}, {kResponse, typed.response}};
    for (const auto &[name, value] : values) {
        auto *field = dialog.findChild<QLineEdit *>(name);
        if (!field)
            continue;
        shown.fields.append(name);
        if (name == kUser)
            shown.user = field->text();
        if (name == kResponse)
            shown.responseEchoed = field->echoMode() == QLineEdit::Normal;
        if (!value.isEmpty())
            field->setText(value);
    }
    return shown;
}

int TestSignInServer::signInOrCancel(QDialog &dialog, const Typed &typed)
{
    if (typed.cancel)
        return int(QDialog::Rejected);
    dialog.accept();
    return dialog.result();
}

void TestSignInServer::answerWith(QList<Typed> answers)
{
    m_main->dialogs().answerDialog = [this, answers](QDialog &dialog) mutable {
        if (m_doc)
            m_clientPids.append(m_doc->clientProcessId());
        const Typed typed = answers.isEmpty() ? kCancel : answers.takeFirst();
        m_shown.append(fillIn(dialog, typed));
        return signInOrCancel(dialog, typed);
    };
}

void TestSignInServer::answerByText(QList<std::pair<QString, QList<Typed>>> answers)
{
    m_main->dialogs().answerDialog = [this, answers](QDialog &dialog) mutable {
        if (m_doc)
            m_clientPids.append(m_doc->clientProcessId());
        const QString message = dialog.findChild<QLabel *>(QStringLiteral("signInMessage"))->text();
        Typed typed = kCancel;
        for (auto &[text, left] : answers) {
            if (message.contains(text)) {
                if (!left.isEmpty())
                    typed = left.takeFirst();
                break;
            }
        }
        m_shown.append(fillIn(dialog, typed));
        return signInOrCancel(dialog, typed);
    };
}

void TestSignInServer::compareShown(const QList<Expected> &expected) const
{
    QCOMPARE(m_shown.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const Shown &shown = m_shown.at(i);
        const Expected &wanted = expected.at(i);
        QCOMPARE(shown.fields, wanted.fields);
        QCOMPARE(shown.user, wanted.user);
        if (wanted.fields.contains(kResponse))
            QCOMPARE(shown.responseEchoed, wanted.responseEchoed);
        for (const QString &part : wanted.messageParts)
            QVERIFY2(shown.message.contains(part), qPrintable(QStringLiteral("dialog %1: %2").arg(i + 1).arg(shown.message)));
    }
}

qsizetype TestSignInServer::signInsChecked(const QByteArray &user) const
{
    return record(QStringLiteral("verify.log")).split('\n').count(user);
}

void TestSignInServer::signsIn_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QList<Typed>>("typed");
    QTest::addColumn<QList<Expected>>("shown");
    QTest::addColumn<Phase>("phase");
    QTest::addColumn<QString>("reason");

    const QString alice = QStringLiteral("alice");
    const QString right = QStringLiteral("right horse");
    const QString refusal = QStringLiteral("the password of alice is not right");
    QTest::newRow("right password") << QByteArray() << QList<Typed>{{alice, right, {}}}
                                    << QList<Expected>{{kUserPassword, {}, false, {kAskedToSignIn}}} << Phase::Connected
                                    << QString();
    // The reason is told, the user name stays.
    QTest::newRow("wrong, then right password")
        << QByteArray() << QList<Typed>{{alice, QStringLiteral("wrong"), {}}, {{}, right, {}}}
        << QList<Expected>{{kUserPassword, {}, false, {kAskedToSignIn}}, {kUserPassword, alice, false, {refusal, kAskedToSignIn}}}
        << Phase::Connected << QString();
    // The configuration asks the client to end on a refusal.
    QTest::newRow("wrong password, auth-retry none")
        << QByteArray("auth-retry none\n") << QList<Typed>{{alice, QStringLiteral("wrong"), {}}}
        << QList<Expected>{{kUserPassword, {}, false, {kAskedToSignIn}}} << Phase::Failed << QStringLiteral("sign-in refused");

    const QString pin = QStringLiteral("Enter the PIN from the token");
    const QString staticUser = QStringLiteral("static");
    const QString staticPass = QStringLiteral("static pass");
    const QString staticResponse = QStringLiteral("424242");
    QTest::newRow("static challenge, echoed")
        << staticChallenge(true) << QList<Typed>{{staticUser, staticPass, staticResponse}}
        << QList<Expected>{{kWithResponse, {}, true, {pin}}} << Phase::Connected << QString();
    QTest::newRow("static challenge, hidden")
        << staticChallenge(false) << QList<Typed>{{staticUser, staticPass, staticResponse}}
        << QList<Expected>{{kWithResponse, {}, false, {pin}}} << Phase::Connected << QString();
    QTest::newRow("static challenge, wrong then right response")
        << staticChallenge(false)
        << QList<Typed>{{staticUser, staticPass, QStringLiteral("111111")}, {{}, staticPass, staticResponse}}
        << QList<Expected>{{kWithResponse, {}, false, {pin}},
                           {kWithResponse, staticUser, false, {QStringLiteral("the PIN is not right"), pin}}}
        << Phase::Connected << QString();

    // The server refuses the password with a challenge, whose response may be shown (E).
    QTest::newRow("dynamic challenge")
        << QByteArray()
        << QList<Typed>{{QStringLiteral("dynamic"), QStringLiteral("dyn pass"), {}}, {{}, {}, QStringLiteral("letter code")}}
        << QList<Expected>{{kUserPassword, {}, false, {kAskedToSignIn}},
                           {kResponseOnly, {}, true, {QStringLiteral("Type the code from the letter")}}}
        << Phase::Connected << QString();

    // The server keeps the sign-in pending for 300 seconds and asks for a code (E,R).
    QTest::newRow("pending text")
        << QByteArray()
        << QList<Typed>{{QStringLiteral("pending"), QStringLiteral("pend pass"), {}}, {{}, {}, QStringLiteral("phone code")}}
        << QList<Expected>{{kUserPassword, {}, false, {kAskedToSignIn}},
                           {kResponseOnly,
                            {},
                            true,
                            {QStringLiteral("Enter the code from your phone"), QStringLiteral("Answer within 300 seconds.")}}}
        << Phase::Connected << QString();
}

void TestSignInServer::signsIn()
{
    QFETCH(QByteArray, lines);
    QFETCH(QList<Typed>, typed);
    QFETCH(QList<Expected>, shown);
    QFETCH(Phase, phase);
    QFETCH(QString, reason);
    answerWith(typed);
    CVarnholtDoc *doc = openWith(lines);
    QVERIFY(doc);
    QVERIFY(reaches(doc, phase, kTimeoutMs));
    QCOMPARE(doc->connectionState().reason(), reason);
    compareShown(shown);
    if (QTest::currentTestFailed())
        return;
    // A client that ended on a refusal is gone, not waiting for another answer.
    if (phase != Phase::Connected) {
        QVERIFY(!m_clientPids.isEmpty() && m_clientPids.constLast() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!processExists(m_clientPids.constLast()), kTimeoutMs);
    }
}

void TestSignInServer::typedPasswordReachesTheServerAsTypedAndNothingElse()
{
    const QString password = QStringLiteral("p a\"s\\s w\u00f6rd 'x' \u00e9\u4e2d \\\" end");
    const QByteArray secret = password.toUtf8();
    answerWith({{QStringLiteral("quoter"), password, {}}});
    CVarnholtDoc *doc = openWith({});
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QCOMPARE(record(QStringLiteral("quoter.password")), secret);

    // Nowhere on our side: not in the pane or the saved log, nor in the program's or the
    // client's command line or environment, nor in the settings.
    QVERIFY(!doc->log().text().isEmpty());
    QVERIFY2(!doc->log().text().contains(secret), doc->log().text().constData());
    const QString saved = m_main->dir() + QStringLiteral("/saved.log");
    QCOMPARE(doc->saveLog(saved), QString());
    QVERIFY(!readAll(saved).isEmpty());
    QVERIFY(!readAll(saved).contains(secret));
    const qint64 client = doc->clientProcessId();
    QVERIFY(client > 0);
    const QStringList procFiles{QStringLiteral("/proc/self/environ"), QStringLiteral("/proc/self/cmdline"),
                                QStringLiteral("/proc/%1/environ").arg(client), QStringLiteral("/proc/%1/cmdline").arg(client)};
    for (const QString &file : procFiles) {
        const QByteArray bytes = readAll(file);
        QVERIFY2(!bytes.isEmpty(), qPrintable(file));
        QVERIFY2(!bytes.contains(secret), qPrintable(file));
    }
    // The client's command line is the one the program made, with the control channel.
    QVERIFY(readAll(procFiles.at(3)).contains("--management-query-passwords"));
    m_main->app().ExitInstance();
    QDirIterator files(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    int filesRead = 0;
    while (files.hasNext()) {
        const QString file = files.next();
        QVERIFY2(!readAll(file).contains(secret), qPrintable(file));
        ++filesRead;
    }
    QVERIFY(filesRead > 0);
}

void TestSignInServer::cancelEndsTheClient_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QList<Typed>>("typed");

    QTest::newRow("user name and password") << QByteArray() << QList<Typed>{kCancel};
    QTest::newRow("static challenge") << staticChallenge(true) << QList<Typed>{kCancel};
    QTest::newRow("dynamic challenge") << QByteArray()
                                       << QList<Typed>{{QStringLiteral("dynamic"), QStringLiteral("dyn pass"), {}}, kCancel};
    QTest::newRow("pending text") << QByteArray()
                                  << QList<Typed>{{QStringLiteral("pending"), QStringLiteral("pend pass"), {}}, kCancel};
}

void TestSignInServer::cancelEndsTheClient()
{
    QFETCH(QByteArray, lines);
    QFETCH(QList<Typed>, typed);
    answerWith(typed);
    CVarnholtDoc *doc = openWith(lines);
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Disconnected, kTimeoutMs));
    QCOMPARE(doc->connectionState().reason(), QStringLiteral("closed by the user"));
    QCOMPARE(m_shown.size(), typed.size());
    // The client that asked is gone, not left waiting for an answer.
    QCOMPARE(m_clientPids.size(), typed.size());
    QVERIFY(m_clientPids.constLast() > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(m_clientPids.constLast()), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(m_main->app().clients().count() == 0, kTimeoutMs);
}

void TestSignInServer::reconnectionAsksOnlyForTheChallenge_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QList<Typed>>("typed");
    QTest::addColumn<QList<Expected>>("shown");

    // auth-nocache: the client forgets the password once sent, and asks again to reconnect.
    QTest::newRow("user name and password")
        << QByteArray("auth-nocache\n") << QByteArray("alice")
        << QList<Typed>{{QStringLiteral("alice"), QStringLiteral("right horse"), {}}}
        << QList<Expected>{{kUserPassword, {}, false, {kAskedToSignIn}}};
    const QString pin = QStringLiteral("Enter the PIN from the token");
    QTest::newRow("static challenge")
        << QByteArray("auth-nocache\n" + staticChallenge(true)) << QByteArray("static")
        << QList<Typed>{{QStringLiteral("static"), QStringLiteral("static pass"), QStringLiteral("424242")},
                        {{}, {}, QStringLiteral("424242")}}
        << QList<Expected>{{kWithResponse, {}, true, {pin}}, {kResponseOnly, {}, true, {pin}}};
}

void TestSignInServer::reconnectionAsksOnlyForTheChallenge()
{
    QFETCH(QByteArray, lines);
    QFETCH(QByteArray, user);
    QFETCH(QList<Typed>, typed);
    QFETCH(QList<Expected>, shown);
    answerWith(typed);
    CVarnholtDoc *doc = openWith(lines);
    QVERIFY(doc);
    QList<Phase> phases;
    // Goes with this function, and its connection with it.
    const QObject watcher;
    connect(doc, &Document::stateChanged, &watcher, [doc, &phases] {
        const Phase phase = doc->connectionState().phase();
        if (phases.isEmpty() || phases.constLast() != phase)
            phases.append(phase);
    });
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    const qsizetype checked = signInsChecked(user);
    QCOMPARE(m_shown.size(), 1);

    // A restarted server tells its clients to reconnect; the server checks the sign-in again.
    phases.clear();
    QCOMPARE(::kill(pid_t(m_serverPid), SIGUSR1), 0);
    QTRY_COMPARE_WITH_TIMEOUT(signInsChecked(user), checked + 1, kTimeoutMs);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QVERIFY2(phases.contains(Phase::Reconnecting), doc->log().text().constData());
    compareShown(shown);
    if (QTest::currentTestFailed())
        return;
}

void TestSignInServer::proxyAndServerGetTheirOwnPasswords_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QStringList>("vpnPasswords");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QByteArrayList>("proxyReceived");
    QTest::addColumn<QByteArrayList>("serverReceived");

    // Each dialog shown: its text, and the user name in it in brackets.
    const QString proxy = kProxyAsks + QStringLiteral(" []");
    const QString server = kServerAsks + QStringLiteral(" []");
    const QString serverAgain =
        QStringLiteral("The last answer was refused: the password of vera is not right. ") + kServerAsks + QStringLiteral(" [vera]");
    const QString right = QStringLiteral("vpn secret");
    const QString wrong = QStringLiteral("wrong horse");
    const QByteArray proxyCredentials = "basic pat:proxy secret";

    // The client sends the proxy's credentials with its first request.
    QTest::newRow("stdin basic") << QByteArray("stdin basic") << QStringList{right} << QStringList{proxy, server}
                                 << QByteArrayList{proxyCredentials} << QByteArrayList{"vera:vpn secret"};
    // The client asks the proxy without, learns Basic from the 407, and asks the user then.
    QTest::newRow("auto") << QByteArray("auto") << QStringList{right} << QStringList{proxy, server}
                          << QByteArrayList{"none", proxyCredentials} << QByteArrayList{"vera:vpn secret"};
    // The server refuses the first password: the client connects again through the proxy with
    // the proxy's credentials it has, and asks the user for the server's password alone.
    QTest::newRow("stdin basic, VPN password refused once")
        << QByteArray("stdin basic") << QStringList{wrong, right} << QStringList{proxy, server, serverAgain}
        << QByteArrayList{proxyCredentials, proxyCredentials} << QByteArrayList{"vera:wrong horse", "vera:vpn secret"};
    QTest::newRow("auto, VPN password refused once")
        << QByteArray("auto") << QStringList{wrong, right} << QStringList{proxy, server, serverAgain}
        << QByteArrayList{"none", proxyCredentials, "none", proxyCredentials}
        << QByteArrayList{"vera:wrong horse", "vera:vpn secret"};
}

// Two parties ask for a user name and password on one connection, the HTTP proxy on the way
// and the VPN server (tst_signinserver.sh's proxy and TCP server): each question has a dialog
// of its own that names who asks, and each party receives what was typed for it, whatever
// order the client asks in.
void TestSignInServer::proxyAndServerGetTheirOwnPasswords()
{
    QFETCH(QByteArray, method);
    QFETCH(QStringList, vpnPasswords);
    QFETCH(QStringList, shown);
    QFETCH(QByteArrayList, proxyReceived);
    QFETCH(QByteArrayList, serverReceived);
    const QString proxyRecord = QStringLiteral("proxy.received");
    const QString serverRecord = QStringLiteral("tcp-server.received");
    // What an earlier row left there.
    for (const QString &name : {proxyRecord, serverRecord}) {
        QFile::remove(m_records + QLatin1Char('/') + name);
        QVERIFY(!QFileInfo::exists(m_records + QLatin1Char('/') + name));
    }
    const QString proxyUser = QStringLiteral("pat");
    const QString proxyPassword = QStringLiteral("proxy secret");
    const QString vpnUser = QStringLiteral("vera");
    QList<Typed> vpnTyped;
    for (const QString &password : std::as_const(vpnPasswords))
        vpnTyped.append({vpnUser, password, {}});
    answerByText({{kProxyAsks, {{proxyUser, proxyPassword, {}}}}, {kServerAsks, vpnTyped}});
    CVarnholtDoc *doc = openWith("http-proxy 127.0.0.1 " + m_proxyPort + ' ' + method + '\n', m_proxyConfiguration);
    QVERIFY(doc);
    // A password sent to the wrong party keeps the client from connecting: what each party
    // received is checked first, as it says more.
    const bool connected = reaches(doc, Phase::Connected, kTimeoutMs);

    // Each party received its own and only its own.
    const QByteArray proxyGot = record(proxyRecord);
    const QByteArray serverGot = record(serverRecord);
    QVERIFY2(!proxyGot.contains(vpnUser.toUtf8()), proxyGot.constData());
    for (const QString &password : std::as_const(vpnPasswords))
        QVERIFY2(!proxyGot.contains(password.toUtf8()), proxyGot.constData());
    QVERIFY2(!serverGot.contains(proxyUser.toUtf8()) && !serverGot.contains(proxyPassword.toUtf8()), serverGot.constData());
    QCOMPARE(proxyGot, proxyReceived.join('\n') + '\n');
    QCOMPARE(serverGot, serverReceived.join('\n') + '\n');
    QVERIFY(connected);

    // One dialog for each question, naming the party that asks, whichever the client asked
    // first; none offers the user name typed for the other party.
    QStringList dialogs;
    for (const Shown &one : std::as_const(m_shown)) {
        QCOMPARE(one.fields, kUserPassword);
        dialogs.append(one.message + QStringLiteral(" [") + one.user + QLatin1Char(']'));
    }
    dialogs.sort();
    shown.sort();
    QCOMPARE(dialogs, shown);

    // The client went through the proxy, and no password is in its log.
    const QByteArray log = doc->log().text();
    QVERIFY2(log.contains("TCP connection established with [AF_INET]127.0.0.1:" + m_proxyPort), log.constData());
    for (const QString &secret : vpnPasswords + QStringList{proxyPassword})
        QVERIFY2(!log.contains(secret.toUtf8()), log.constData());
}

QTEST_MAIN(TestSignInServer)
#include "tst_signinserver.moc"
