/*
 * Replays sign-in conversations against a SignInSession and checks what comes out. Each client
 * line passes through ManagementProtocol::parse and SignIn::parse into the session's handle, while
 * user actions go to answer or cancel with the number of the question they mean. The table tests
 * build a fresh session per row; the last test puts several questions to one session. Results are
 * read from three places: the commands taken after each step, the question still open, and the
 * return values that report a change.
 */
#include "core/connection/ManagementProtocol.h"
#include "core/connection/SignInSession.h"

#include <QTest>

using namespace varnholt;

namespace {

using Kind = SignIn::Request::Kind;

// One thing that happens to a connection's sign-in: a line of the client's, its connection or
// end, or what the user does with a question (by the question's number).
struct Step
{
    // Line uses only the text, Answer the number and the answer, Cancel the number alone;
    // Connected and Ended use none of them.
    enum class What { Line, Connected, Ended, Answer, Cancel };
    What what;
    QByteArray line;
    quint64 number = 0;
    SignInSession::Answer answer;
};

Step line(const char *text)
{
    return {Step::What::Line, text, 0, {}};
}

// The response comes last and defaults to empty, so rows answering with user and password can
// leave it out.
Step answer(quint64 number, const char *user, const char *password, const char *response = "")
{
    return {Step::What::Answer, {}, number, {user, password, response}};
}

Step cancel(quint64 number)
{
    return {Step::What::Cancel, {}, number, {}};
}

const Step kConnected{Step::What::Connected, {}, 0, {}};
const Step kEnded{Step::What::Ended, {}, 0, {}};

// The open question in a few words: "3 Auth user,password", or "none".
QString describe(const std::optional<SignInSession::Question> &question)
{
    // Lists which fields the question wants, not their values. With no field wanted, the text ends
    // in the space after the type.
    if (!question)
        return QStringLiteral("none");
    QStringList fields;
    if (question->user)
        fields.append(QStringLiteral("user"));
    if (question->password)
        fields.append(QStringLiteral("password"));
    if (question->response)
        fields.append(QStringLiteral("response"));
    // Type and fields go into one arg call, so a percent sign in the type cannot be taken for a
    // placeholder.
    return QStringLiteral("%1 %2 %3").arg(question->number).arg(question->request.type, fields.join(QLatin1Char(',')));
}

} // namespace

// Lets the step list travel through the test table as a QVariant. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Step>)

// The sign-in conversation of one connection, from the client's lines and the user's answers
// to the commands sent and the question left open.
class TestSignInSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs each test with its rows by the _data suffix, so both names must change
    // together.
    void conversation_data();
    void conversation();
    void questionText_data();
    void questionText();
    void rememberableOnlyForTheServer();
};

void TestSignInSession::conversation_data()
{
    // Question numbers in the rows start at 1 in each session and rise by one with each new
    // question.
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<QList<QByteArray>>("sent");
    QTest::addColumn<QString>("open");
    // How often the open question changed: asked, replaced or withdrawn.
    QTest::addColumn<int>("changes");

    const char *auth = ">PASSWORD:Need 'Auth' username/password";
    const char *proxy = ">PASSWORD:Need 'HTTP Proxy' username/password";
    const char *key = ">PASSWORD:Need 'Private Key' password";

    // The four changes are two questions asked and two answered. The last two lines send four more
    // commands but open nothing, so they add no change.
    QTest::newRow("proxy and server keep their own passwords")
        << QList<Step>{line(proxy), answer(1, "pu", "proxy-secret"), line(auth), answer(2, "alice", "vpn-secret"),
                       // A reconnection asks both again: each answered with its own.
                       line(proxy), line(auth)}
        << QList<QByteArray>{R"(username "HTTP Proxy" "pu")", R"(password "HTTP Proxy" "proxy-secret")",
                             R"(username "Auth" "alice")", R"(password "Auth" "vpn-secret")",
                             R"(username "HTTP Proxy" "pu")", R"(password "HTTP Proxy" "proxy-secret")",
                             R"(username "Auth" "alice")", R"(password "Auth" "vpn-secret")"}
        << QStringLiteral("none") << 4;
    // Fifty equal lines keep number 1 and count once, so a repeat must not report a change.
    QTest::newRow("a repeated question is the same question")
        << QList<Step>(50, line(auth)) << QList<QByteArray>{} << QStringLiteral("1 Auth user,password") << 1;
    // Replacing counts as one change, not as a withdrawal plus a new question: 1 + 1 = 2.
    QTest::newRow("a newer question takes the place of the open one")
        << QList<Step>{line(auth), line(key)} << QList<QByteArray>{} << QStringLiteral("2 Private Key password") << 2;
    // Number 1 is stale once question 2 is open, so neither the answer nor the cancel sends a
    // command, adds a change or touches question 2.
    QTest::newRow("an answer to a replaced question is dropped")
        << QList<Step>{line(auth), line(key), answer(1, "alice", "vpn-secret"), cancel(1)} << QList<QByteArray>{}
        << QStringLiteral("2 Private Key password") << 2;
    QTest::newRow("connected: an address to visit is no longer asked")
        << QList<Step>{line(">INFOMSG:WEB_AUTH::https://sso.example/login"), kConnected, cancel(1)}
        << QList<QByteArray>{} << QStringLiteral("none") << 2;
    QTest::newRow("ended: nothing is asked, nothing answered")
        << QList<Step>{line(">INFOMSG:CR_TEXT:R,E:Code?"), kEnded, answer(1, "", "", "123456")} << QList<QByteArray>{}
        << QStringLiteral("none") << 2;
    QTest::newRow("a refused answer withdraws the pending question")
        << QList<Step>{line(">INFOMSG:CR_TEXT:R:Code?"), line(">PASSWORD:Verification Failed: 'Auth'")}
        << QList<QByteArray>{} << QStringLiteral("none") << 2;
    QTest::newRow("a reconnection is answered from memory")
        << QList<Step>{line(auth), answer(1, "alice", "vpn-secret"), line(auth)}
        << QList<QByteArray>{R"(username "Auth" "alice")", R"(password "Auth" "vpn-secret")",
                             R"(username "Auth" "alice")", R"(password "Auth" "vpn-secret")"}
        << QStringLiteral("none") << 2;
    // The refusal must drop the remembered password, or the last line would send "wrong" again.
    // The refusal itself changes nothing, since no question is open then: asked, answered, asked
    // again makes 3.
    QTest::newRow("a refused password is asked again")
        << QList<Step>{line(auth), answer(1, "alice", "wrong"), line(">PASSWORD:Verification Failed: 'Auth'"),
                       line(auth)}
        << QList<QByteArray>{R"(username "Auth" "alice")", R"(password "Auth" "wrong")"}
        << QStringLiteral("2 Auth user,password") << 3;
    // An answer with all fields empty is enough to confirm.
    QTest::newRow("a token to insert, confirmed")
        << QList<Step>{line(">NEED-OK:Need 'token-insertion-request' confirmation MSG:Insert your token"),
                       answer(1, "", "")}
        << QList<QByteArray>{R"(needok "token-insertion-request" ok)"} << QStringLiteral("none") << 2;
    // Declining sends a command to the client, where cancelling other questions closes the
    // connection.
    QTest::newRow("a token to insert, declined")
        << QList<Step>{line(">NEED-OK:Need 'token-insertion-request' confirmation MSG:Insert your token"), cancel(1)}
        << QList<QByteArray>{R"(needok "token-insertion-request" cancel)"} << QStringLiteral("none") << 2;
    QTest::newRow("a plugin's question for text")
        << QList<Step>{line(">NEED-STR:Need 'name' input MSG:Your name"), answer(1, "", "", "John")}
        << QList<QByteArray>{R"(needstr "name" "John")"} << QStringLiteral("none") << 2;
    QTest::newRow("a question that cannot be read opens nothing")
        << QList<Step>{line(">PASSWORD:Need 'Auth' fingerprint")} << QList<QByteArray>{} << QStringLiteral("none") << 0;
}

void TestSignInSession::conversation()
{
    QFETCH(QList<Step>, steps);
    QFETCH(QList<QByteArray>, sent);
    QFETCH(QString, open);
    QFETCH(int, changes);

    SignInSession session;
    QList<QByteArray> commands;
    int changed = 0;
    // Steps are taken by non-const reference so that the answer can be moved out; the list is the
    // test's own copy of the row.
    for (Step &step : steps) {
        switch (step.what) {
        case Step::What::Line:
            changed += session.handle(SignIn::parse(ManagementProtocol::parse(step.line)));
            break;
        case Step::What::Connected:
            changed += session.connected();
            break;
        case Step::What::Ended:
            changed += session.ended();
            break;
        case Step::What::Answer:
            changed += session.answer(step.number, std::move(step.answer));
            break;
        case Step::What::Cancel: {
            // Copied before cancel, which may withdraw the question that the checks below still
            // need.
            const auto question = session.question();
            const bool wasOpen = question && question->number == step.number;
            // The connection closes unless a confirmation was declined to the client.
            const bool closes = session.cancel(step.number);
            QCOMPARE(closes, wasOpen && question->request.kind != Kind::Confirmation);
            // The result of cancel tells whether to close, not whether anything changed, so the
            // change is counted from wasOpen. A declined token gives closes = false and still
            // counts 1.
            changed += wasOpen;
            break;
        }
        }
        // Collected after every step into one list, so a command handed out twice would show up as
        // a duplicate.
        commands += session.takeCommands();
    }
    QCOMPARE(commands, sent);
    QCOMPARE(describe(session.question()), open);
    QCOMPARE(changed, changes);
}

void TestSignInSession::questionText_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QString>("text");

    QTest::newRow("the server") << QList<QByteArray>{">PASSWORD:Need 'Auth' username/password"}
                                << QStringLiteral("The VPN server asks for your user name and password:");
    QTest::newRow("the proxy") << QList<QByteArray>{">PASSWORD:Need 'HTTP Proxy' username/password"}
                               << QStringLiteral("The HTTP proxy asks for your user name and password:");
    QTest::newRow("the key") << QList<QByteArray>{">PASSWORD:Need 'Private Key' password"}
                             << QStringLiteral("The passphrase of the configuration's private key:");
    // The refusal arrives while no question is open; its reason is kept and put in front of the
    // next question's text.
    QTest::newRow("a wrong passphrase")
        << QList<QByteArray>{">PASSWORD:Verification Failed: 'Private Key'", ">PASSWORD:Need 'Private Key' password"}
        << QStringLiteral("The last answer was refused: the passphrase did not unlock the private key. "
                          "The passphrase of the configuration's private key:");
    // The timeout comes in an earlier line than the question, so the session has to hold the 120
    // until the code is asked for.
    QTest::newRow("a pending code with its time")
        << QList<QByteArray>{">STATE:1797358930,AUTH_PENDING,timeout 120,,,,,", ">INFOMSG:CR_TEXT:R:Your code?"}
        << QStringLiteral("Your code? Answer within 120 seconds.");
    // Without a MSG part the text is built from the token's name.
    QTest::newRow("a token without a message") << QList<QByteArray>{">NEED-OK:Need 'token' confirmation"}
                                               << QStringLiteral("The VPN client asks you to confirm “token”.");
}

void TestSignInSession::questionText()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QString, text);
    SignInSession session;
    for (const QByteArray &clientLine : lines)
        session.handle(SignIn::parse(ManagementProtocol::parse(clientLine)));
    // Stops the test here if nothing is open, before the next line dereferences the optional.
    QVERIFY(session.question());
    QCOMPARE(session.question()->text, text);
}

void TestSignInSession::rememberableOnlyForTheServer()
{
    SignInSession session;
    // Asks on the same session each time, the newer question replacing the older. None is
    // answered, so no remembered answer can settle the second 'Auth' line before it is checked.
    const auto ask = [&session](const char *clientLine) {
        session.handle(SignIn::parse(ManagementProtocol::parse(clientLine)));
        return session.question() && session.question()->isRememberable();
    };
    QVERIFY(ask(">PASSWORD:Need 'Auth' username/password"));
    QVERIFY(!ask(">PASSWORD:Need 'HTTP Proxy' username/password"));
    // Same 'Auth' type as the first line, but with a challenge added: the type alone does not make
    // a question rememberable.
    QVERIFY(!ask(">PASSWORD:Need 'Auth' username/password SC:1,PIN"));
    QVERIFY(!ask(">PASSWORD:Need 'Private Key' password"));
}

// Runs without a GUI application, so no display is needed. The moc include follows because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSignInSession)
#include "tst_signinsession.moc"
