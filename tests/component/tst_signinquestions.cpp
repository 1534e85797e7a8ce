/*
 * Runs the whole program against a scripted client and checks what the user is asked and what goes
 * back on the channel. A test hands openAsking() a script, waits until dialogOf() finds a visible
 * dialog, fills it in or leaves it alone, and then reads told(), the record of what the client
 * received. In the scripts "ask" goes on once it is answered, while "pause" holds the client until
 * resume(). The fixture in m_main is made anew for each test and each data row, so the counts of
 * dialogs and answers start from nothing.
 */
#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/SignInController.h"
#include "gui/app/SignInDialog.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <signal.h>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

// An upper limit, not a delay: the waits end as soon as their condition holds.
constexpr int kTimeoutMs = 20000;

// Gives null for a missing dialog as well as for a missing field, so it can be polled while a
// dialog changes or may be gone, and tests can check that a field is absent.
QLineEdit *field(QDialog *dialog, const char *name)
{
    return dialog ? dialog->findChild<QLineEdit *>(QLatin1String(name)) : nullptr;
}

// Without a dialog or label the text is empty, so a comparison fails with a message instead of a
// crash.
QString messageOf(QDialog *dialog)
{
    const auto *label = dialog ? dialog->findChild<QLabel *>(QStringLiteral("signInMessage")) : nullptr;
    return label ? label->text() : QString();
}

} // namespace

// Lets a phase be a column of a data table, for addColumn() and QFETCH. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Phase)

// How the questions of a connection's client reach the user, against our stand-in for openvpn
// on its control channel: at most one question and one dialog per connection, none holding
// the program or another connection, each gone when the client no longer asks it.
class TestSignInQuestions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void questionNoLongerAskedClosesItsDialog_data();
    void questionNoLongerAskedClosesItsDialog();
    void pendingSignInStaysSigningIn();
    void questionsPilingUpAreOneQuestion_data();
    void questionsPilingUpAreOneQuestion();
    void newerQuestionTakesTheSameDialog();
    void confirmationsAndTextsAreAsked_data();
    void confirmationsAndTextsAreAsked();
    void questionThatCannotBeReadIsRefused();
    void connectionsAskSideBySide();
    void closingWhileAQuestionArrives();
    void longTextsStayOnTheScreen_data();
    void longTextsStayOnTheScreen();
    void reconnectAnswersFromWhatWasTyped();

private:
    CVarnholtDoc *openAsking(const QByteArray &script, const QString &name = QStringLiteral("vpn.ovpn"));
    // The sign-in dialog open for the document's connection, once there is one.
    SignInDialog *dialogOf(const CVarnholtDoc *doc) const;
    // Asked for anew at each call, so a waiting check sees what the client has recorded in the
    // meantime.
    QByteArray told() const { return m_main->reportFile(QStringLiteral(".channel")); }
    // Lets the stand-in client go on with its script after a pause.
    static void resume(const CVarnholtDoc *doc) { ::kill(static_cast<pid_t>(doc->clientProcessId()), SIGUSR1); }

    std::unique_ptr<MainWindowFixture> m_main;
};

void TestSignInQuestions::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerRunCommand(QFile::encodeName(MainWindowFixture::clientPath("channel/openvpn"))
                                          + " --config \"%1\"");
    QVERIFY(m_main->start());
}

// The registration is static and does not go away with the fixture, so it is undone separately,
// after the program has finished.
void TestSignInQuestions::cleanup()
{
    m_main->finish();
    m_main.reset();
    MainWindowFixture::unregister();
}

// The script travels inside the configuration that is opened. The name matters when two
// connections are open, because the dialog's title shows it. Callers check the result for null
// before using it.
CVarnholtDoc *TestSignInQuestions::openAsking(const QByteArray &script, const QString &name)
{
    return m_main->open(m_main->makeConfiguration(name, script));
}

// Looked up by the address of the connection at each call and not kept, because a dialog can go
// away between two checks.
SignInDialog *TestSignInQuestions::dialogOf(const CVarnholtDoc *doc) const
{
    return m_main->app().signIn()->dialogOf(&doc->connection());
}

// In each row the question ends without the user answering it. The phase is the one the connection
// reaches after resume().
void TestSignInQuestions::questionNoLongerAskedClosesItsDialog_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<Phase>("phase");

    // The user signs in at the address in a browser; the client connects meanwhile.
    QTest::newRow("signed in elsewhere") << QByteArray("tell >INFOMSG:WEB_AUTH::https://sso.example/sign-in\npause\n")
                                         << Phase::Connected;
    QTest::newRow("code answered elsewhere") << QByteArray("tell >INFOMSG:CR_TEXT:R,E:Your code?\npause\n")
                                             << Phase::Connected;
    QTest::newRow("the client ends") << QByteArray("tell >INFOMSG:CR_TEXT:R,E:Your code?\npause\nend\n")
                                     << Phase::Failed;
}

void TestSignInQuestions::questionNoLongerAskedClosesItsDialog()
{
    QFETCH(QByteArray, script);
    QFETCH(Phase, phase);
    CVarnholtDoc *doc = openAsking(script);
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(dialogOf(doc) && dialogOf(doc)->isVisible(), kTimeoutMs);
    // Guarded, since the dialog may be deleted while the test waits for it to go.
    const QPointer<SignInDialog> dialog = dialogOf(doc);
    // Taken while the question still stands: once the client goes on there is no question to read
    // it from, and the late calls below need its number.
    const quint64 number = doc->connection().question()->number;
    resume(doc);
    QVERIFY(reaches(doc, phase, kTimeoutMs));
    // Either way of going is accepted, deleted or merely hidden.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isVisible(), kTimeoutMs);
    QVERIFY(!dialogOf(doc));
    // What the user does in a question that is gone reaches nobody: no stop, no answer.
    doc->connection().cancel(number);
    doc->connection().answer(number, {"alice", "made-up", "123456"});
    // A late cancel that got through would have ended the connection, so the phase must be the one
    // reached before.
    QCOMPARE(doc->connectionState().phase(), phase);
    QVERIFY2(!told().contains("signal SIGTERM") && !told().contains("cr-response"), told().constData());
}

void TestSignInQuestions::pendingSignInStaysSigningIn()
{
    // The client passes through GET_CONFIG while it waits for the code.
    CVarnholtDoc *doc = openAsking("tell >STATE:1797358930,AUTH_PENDING,timeout 60,,,,,\n"
                                   "tell >INFOMSG:CR_TEXT:R,E:Your code?\n"
                                   "tell >STATE:1797358931,GET_CONFIG,,,,,,\n"
                                   "pause\n");
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(dialogOf(doc) && dialogOf(doc)->isVisible(), kTimeoutMs);
    // GET_CONFIG alone would mean that the connection is being set up, but an open question takes
    // precedence over it.
    QCOMPARE(doc->connectionState().phase(), Phase::SigningIn);
    // The 60 comes from "timeout 60" in the AUTH_PENDING line, which arrived before the question
    // itself.
    QVERIFY(messageOf(dialogOf(doc)).contains(QStringLiteral("Answer within 60 seconds.")));
    field(dialogOf(doc), "signInResponse")->setText(QStringLiteral("4711"));
    dialogOf(doc)->accept();
    // The code goes out in Base64: "4711" becomes "NDcxMQ==".
    QTRY_VERIFY_WITH_TIMEOUT(told().contains("cr-response NDcxMQ==\n"), kTimeoutMs);
    // With the question answered, the state the client reported shows again. The script is still
    // paused, so the connection gets no further than this.
    QCOMPARE(doc->connectionState().phase(), Phase::Connecting);
    // The client's log of the command it got shows in the window without the code.
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().text().contains("MANAGEMENT: CMD 'cr-response [...]'"), kTimeoutMs);
    // Checked after the wait above, because before the client's line is in the log its absence
    // would prove nothing.
    QVERIFY2(!doc->log().text().contains("NDcxMQ=="), doc->log().text().constData());
}

void TestSignInQuestions::questionsPilingUpAreOneQuestion_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("50") << 50;
    // At 40 bytes a line this is about 120 KB of questions, sent without waiting for an answer in
    // between.
    QTest::newRow("3,000") << 3000;
}

void TestSignInQuestions::questionsPilingUpAreOneQuestion()
{
    QFETCH(int, count);
    // Set before the connection is opened, so that it is in place when the first question arrives.
    // It fills in and accepts the dialog without the test's help.
    m_main->dialogs().answerDialog = [](QDialog &dialog) {
        field(&dialog, "signInUser")->setText(QStringLiteral("alice"));
        field(&dialog, "signInPassword")->setText(QStringLiteral("made-up"));
        dialog.accept();
        return int(QDialog::Accepted);
    };
    CVarnholtDoc *doc = openAsking(QByteArray("burst ") + QByteArray::number(count)
                                   + " >PASSWORD:Need 'Auth' username/password\n");
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QCOMPARE(m_main->dialogs().dialogsShown, 1);
    // One answer serves the whole burst. Counting is meaningful only once the client has
    // connected, when no further answer is due.
    QCOMPARE(told().count("password \"Auth\""), 1);
}

void TestSignInQuestions::newerQuestionTakesTheSameDialog()
{
    // A second question comes while the first is on screen: the same dialog asks it, with what
    // the user has typed so far.
    CVarnholtDoc *doc = openAsking("tell >PASSWORD:Need 'Auth' username/password\n"
                                   "pause\n"
                                   "ask >PASSWORD:Need 'Auth' username/password SC:1,The PIN from the token\n");
    QVERIFY(doc);
    // The script is paused behind the first question, so the user name is typed before the second
    // one can arrive.
    QTRY_VERIFY_WITH_TIMEOUT(dialogOf(doc) && dialogOf(doc)->isVisible(), kTimeoutMs);
    const QPointer<SignInDialog> dialog = dialogOf(doc);
    field(dialog, "signInUser")->setText(QStringLiteral("alice"));
    resume(doc);
    // The first question has no response field, so its appearance shows that the second question
    // has reached the dialog.
    QTRY_VERIFY_WITH_TIMEOUT(field(dialog, "signInResponse"), kTimeoutMs);
    QCOMPARE(dialogOf(doc), dialog.data());
    QVERIFY(messageOf(dialog).contains(QStringLiteral("The PIN from the token")));
    // Changing the fields must not lose the text that was already there.
    QCOMPARE(field(dialog, "signInUser")->text(), QStringLiteral("alice"));
    field(dialog, "signInPassword")->setText(QStringLiteral("made-up"));
    field(dialog, "signInResponse")->setText(QStringLiteral("1234"));
    dialog->accept();
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    // For a static challenge the password and the response go out together, each in Base64:
    // "made-up" becomes "bWFkZS11cA==" and "1234" becomes "MTIzNA==".
    QVERIFY2(told().contains("username \"Auth\" \"alice\"\npassword \"Auth\" \"SCRV1:bWFkZS11cA==:MTIzNA==\"\n"),
             told().constData());
    // Taking over the open dialog does not count as showing another one.
    QCOMPARE(m_main->dialogs().dialogsShown, 1);
}

void TestSignInQuestions::confirmationsAndTextsAreAsked_data()
{
    QTest::addColumn<QByteArray>("question");
    QTest::addColumn<QString>("message");
    // Empty means that the question is a mere confirmation and its dialog must have no text field.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QByteArray>("answer");

    const QByteArray token(">NEED-OK:Need 'token-insertion-request' confirmation MSG:Please insert your token");
    QTest::newRow("a token inserted") << token << QStringLiteral("Please insert your token") << QString() << true
                                      << QByteArray("needok \"token-insertion-request\" ok\n");
    // The same question as above, but declined: the client is told "cancel" instead of "ok".
    QTest::newRow("a token declined") << token << QStringLiteral("Please insert your token") << QString() << false
                                      << QByteArray("needok \"token-insertion-request\" cancel\n");
    // Quotes in the answer are escaped with a backslash, so that John "Q" stays one quoted
    // argument on the channel.
    QTest::newRow("a plugin's question")
        << QByteArray(">NEED-STR:Need 'name' input MSG:Please specify your name") << QStringLiteral("Please specify your name")
        << QStringLiteral("John \"Q\"") << true << QByteArray("needstr \"name\" \"John \\\"Q\\\"\"\n");
}

void TestSignInQuestions::confirmationsAndTextsAreAsked()
{
    QFETCH(QByteArray, question);
    QFETCH(QString, message);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QByteArray, answer);
    CVarnholtDoc *doc = openAsking("ask " + question + '\n');
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(dialogOf(doc) && dialogOf(doc)->isVisible(), kTimeoutMs);
    SignInDialog *dialog = dialogOf(doc);
    QCOMPARE(messageOf(dialog), message);
    QCOMPARE(doc->connectionState().phase(), Phase::SigningIn);
    // The field must be there exactly when the question wants a text: a confirmation with a field
    // to fill in would be wrong too.
    QCOMPARE(field(dialog, "signInResponse") != nullptr, !typed.isEmpty());
    if (!typed.isEmpty())
        field(dialog, "signInResponse")->setText(typed);
    if (accept)
        dialog->accept();
    else
        dialog->reject();
    // Declining a confirmation is an answer too: the client goes on.
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QVERIFY2(told().contains(answer), told().constData());
}

// "fingerprint" is no form of sign-in the program knows. It gives up at once instead of leaving
// the client waiting, and says why in both the reason and the log.
void TestSignInQuestions::questionThatCannotBeReadIsRefused()
{
    CVarnholtDoc *doc = openAsking("ask >PASSWORD:Need 'Auth' fingerprint\n");
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Failed, kTimeoutMs));
    QCOMPARE(doc->connectionState().reason(), QStringLiteral("the client asked a question Varnholt cannot answer"));
    QVERIFY(doc->log().text().contains("The VPN client asks “Need 'Auth' fingerprint”, which Varnholt cannot answer"));
    // The user is not bothered with a question that has no usable answer.
    QCOMPARE(m_main->dialogs().dialogsShown, 0);
    // The program closed the channel, which ends the client.
    QTRY_VERIFY_WITH_TIMEOUT(told().endsWith("closed\n"), kTimeoutMs);
}

void TestSignInQuestions::connectionsAskSideBySide()
{
    const QByteArray script("ask >PASSWORD:Need 'Auth' username/password\n");
    CVarnholtDoc *office = openAsking(script, QStringLiteral("office.ovpn"));
    CVarnholtDoc *home = openAsking(script, QStringLiteral("home.ovpn"));
    QVERIFY(office && home);
    // Both wait for the user at once; neither holds the other.
    QTRY_VERIFY_WITH_TIMEOUT(dialogOf(office) && dialogOf(office)->isVisible(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(dialogOf(home) && dialogOf(home)->isVisible(), kTimeoutMs);
    // Had both questions shared one dialog, the checks above would pass as well.
    QVERIFY(dialogOf(office) != dialogOf(home));
    QCOMPARE(dialogOf(home)->windowTitle(), QStringLiteral("home.ovpn"));
    SignInDialog *second = dialogOf(home);
    field(second, "signInUser")->setText(QStringLiteral("bob"));
    field(second, "signInPassword")->setText(QStringLiteral("made-up"));
    second->accept();
    QVERIFY(reaches(home, Phase::Connected, kTimeoutMs));
    // Answering one connection leaves the other where it was, with its dialog still open.
    QCOMPARE(office->connectionState().phase(), Phase::SigningIn);
    QVERIFY(dialogOf(office)->isVisible());
    // Rejecting a sign-in ends its connection, unlike declining a confirmation. The other
    // connection must not notice.
    dialogOf(office)->reject();
    QVERIFY(reaches(office, Phase::Disconnected, kTimeoutMs));
    QCOMPARE(home->connectionState().phase(), Phase::Connected);
}

void TestSignInQuestions::closingWhileAQuestionArrives()
{
    // The window closes in the same turn of the event loop as the question arrives: nothing
    // may reach the connection once it is gone (AddressSanitizer watches), and no dialog stays.
    CVarnholtDoc *doc = openAsking("ask >PASSWORD:Need 'Auth' username/password\n");
    QVERIFY(doc);
    // The document is deleted by closing, so from here on its end is seen through this pointer and
    // doc is not used again.
    const QPointer<CVarnholtDoc> watched(doc);
    // Hooked to the signal that announces the question, so the close begins while the question is
    // still being passed on.
    connect(&doc->connection(), &Connection::questionChanged, doc, &Document::closeDocument);
    QTRY_VERIFY_WITH_TIMEOUT(watched.isNull(), kTimeoutMs);
    // The list holds guarded pointers, so a deleted dialog counts as gone, just like a hidden one.
    QTRY_VERIFY_WITH_TIMEOUT(std::none_of(m_main->dialogs().open.cbegin(), m_main->dialogs().open.cend(),
                                          [](const QPointer<QDialog> &dialog) { return dialog && dialog->isVisible(); }),
                             kTimeoutMs);
    // Closing the window must also end the client that was waiting for the answer.
    QTRY_COMPARE_WITH_TIMEOUT(m_main->app().clients().count(), 0, kTimeoutMs);
}

void TestSignInQuestions::longTextsStayOnTheScreen_data()
{
    QTest::addColumn<QByteArray>("question");
    // Empty for the challenges, which have no link to check.
    QTest::addColumn<QByteArray>("address");

    // The longest address the client passes on is 233 characters.
    const QByteArray within = "https://sso.example/sign-in?session=" + QByteArray(233 - 36, 'a');
    // The fixed part is 36 characters long: with 197 more the address above has exactly 233, while
    // this one comes to 61,476.
    const QByteArray huge = "https://sso.example/sign-in?session=" + QByteArray(60 * 1024, 'b');
    QTest::newRow("address within the client's limit") << ">INFOMSG:WEB_AUTH::" + within << within;
    QTest::newRow("address of 60 KB") << ">INFOMSG:WEB_AUTH::" + huge << huge;
    // A single word gives ordinary line breaking no place to break, so wrapping at spaces would
    // not keep this dialog narrow.
    QTest::newRow("challenge of one 60 KB word") << ">INFOMSG:CR_TEXT:R,E:" + QByteArray(60 * 1024, 'c') << QByteArray();
    // 61,440 / 11 gives 5,585 repeats. This text can be wrapped, so here it is the height that
    // threatens to outgrow the screen.
    QTest::newRow("challenge of 60 KB of words")
        << ">INFOMSG:CR_TEXT:R,E:" + QByteArray("Your code? ").repeated(60 * 1024 / 11) << QByteArray();
}

void TestSignInQuestions::longTextsStayOnTheScreen()
{
    QFETCH(QByteArray, question);
    QFETCH(QByteArray, address);
    CVarnholtDoc *doc = openAsking("tell " + question + "\npause\n");
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(dialogOf(doc) && dialogOf(doc)->isVisible(), kTimeoutMs);
    SignInDialog *dialog = dialogOf(doc);
    // The usable part of the screen the dialog is on, without panels or docks.
    const QRect screen = dialog->screen()->availableGeometry();
    // The frame counts too, since a window whose contents just fit could still stick out with its
    // title bar and borders.
    QVERIFY2(dialog->frameGeometry().width() <= screen.width() && dialog->frameGeometry().height() <= screen.height(),
             qPrintable(QStringLiteral("%1x%2").arg(dialog->frameGeometry().width()).arg(dialog->frameGeometry().height())));
    // Every button can be reached.
    const QList<QPushButton *> buttons = dialog->findChild<QDialogButtonBox *>()->findChildren<QPushButton *>();
    QVERIFY(!buttons.isEmpty());
    // The buttons sit inside the button box, so their corners are mapped to the dialog's
    // coordinates before comparing. A button pushed past the edge fails here even if the dialog
    // itself fits.
    for (const QPushButton *button : buttons)
        QVERIFY(dialog->rect().contains(QRect(button->mapTo(dialog, QPoint()), button->size())));
    // A shortened address still leads to the whole of it.
    if (!address.isEmpty()) {
        const auto *shown = dialog->findChild<QLabel *>(QStringLiteral("signInAddress"));
        QVERIFY(shown);
        // The visible text may be shortened, but the link has to carry the full address. The test
        // addresses hold no character that HTML would escape, so they can be compared as they are.
        QVERIFY(shown->text().contains(QStringLiteral("href=\"%1\"").arg(QString::fromLatin1(address))));
    }
}

void TestSignInQuestions::reconnectAnswersFromWhatWasTyped()
{
    CVarnholtDoc *doc = openAsking("ask >PASSWORD:Need 'Auth' username/password\n");
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(dialogOf(doc) && dialogOf(doc)->isVisible(), kTimeoutMs);
    field(dialogOf(doc), "signInUser")->setText(QStringLiteral("bob"));
    field(dialogOf(doc), "signInPassword")->setText(QStringLiteral("made-up"));
    dialogOf(doc)->accept();
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    // Noted before the reconnection, so that the check at the end shows no further dialog came up.
    const int shown = m_main->dialogs().dialogsShown;
    // Kept to show that the reconnection restarts the running client and does not launch a new
    // one.
    const qint64 pid = doc->clientProcessId();

    // Restarted, the client asks again, and the connection answers without a dialog.
    m_main->frame()->updateCommandUI();
    m_main->trigger("ID_CONNECTION_RECONNECT");
    QCOMPARE(doc->connectionState().phase(), Phase::Reconnecting);
    // The record spans both rounds: the first answer came from the dialog, the second from what
    // the connection remembered.
    QTRY_VERIFY_WITH_TIMEOUT(told().count("password \"Auth\"") == 2, kTimeoutMs);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QCOMPARE(told().count("username \"Auth\" \"bob\""), 2);
    // This is the command the program sent over the channel, not the process signal that resume()
    // uses.
    QVERIFY(told().contains("signal SIGUSR1"));
    QCOMPARE(m_main->dialogs().dialogsShown, shown);
    QVERIFY(!dialogOf(doc) || !dialogOf(doc)->isVisible());
    QCOMPARE(doc->clientProcessId(), pid);
}

// The test class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(TestSignInQuestions)
#include "tst_signinquestions.moc"
