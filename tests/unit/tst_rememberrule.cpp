#include "core/connection/RememberRule.h"

#include <QTest>

using namespace varnholt;

using Status = RememberRule::Status;
using Keep = RememberRule::Keep;

Q_DECLARE_METATYPE(Status)
Q_DECLARE_METATYPE(Keep)

namespace {

const QString kOffice = QStringLiteral("/home/u/office.ovpn");

// The questions a client asks, by a word for each.
SignInSession::Question question(const QString &what)
{
    SignInSession::Question question;
    question.request.kind = SignIn::Request::Kind::UserPassword;
    question.request.type = QStringLiteral("Auth");
    question.user = true;
    question.password = true;
    question.number = 1;
    if (what == QLatin1String("challenge")) {
        question.response = true;
    } else if (what == QLatin1String("proxy")) {
        question.request.type = QStringLiteral("HTTP Proxy");
    } else if (what == QLatin1String("passphrase")) {
        question.request.kind = SignIn::Request::Kind::Secret;
        question.request.type = QStringLiteral("Private Key");
        question.user = false;
    } else if (what == QLatin1String("asked again")) {
        question.refused = true;
    }
    return question;
}

} // namespace

// One question and its answer, from the lookup to what the store is told, as a table:
// which question, whether a store is at hand, what it keeps, what came before, and whether the
// user ticks Remember; then what the rule decides at each step.
class TestRememberRule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneQuestion_data();
    void oneQuestion();
    void refusalsThatConcernTheKeptPassword();
};

void TestRememberRule::oneQuestion_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("store");
    QTest::addColumn<bool>("dialogOpen");
    // "server refused": the server refused the kept password of the configuration before.
    QTest::addColumn<QString>("before");
    QTest::addColumn<Status>("kept");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("answerForIt"); // the answer is for the question still asked

    QTest::addColumn<bool>("looksUp");
    QTest::addColumn<bool>("mayAnswer");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("offeredTicked");
    QTest::addColumn<Keep>("keep");
    QTest::addColumn<bool>("mayAnswerNext"); // a kept password answers the next question

    const QString none;
    const QString serverRefused = QStringLiteral("server refused");
    const QString auth = QStringLiteral("auth");
    QTest::newRow("kept, answers by itself") << auth << true << false << none << Status::Found << true << true
                                             << true << true << true << true << Keep::Store << true;
    QTest::newRow("nothing kept, ticked: kept from now on") << auth << true << false << none << Status::NotFound << true << true
                                                            << true << true << true << false << Keep::Store << true;
    QTest::newRow("nothing kept, not ticked: nothing") << auth << true << false << none << Status::NotFound << false << true
                                                       << true << true << true << false << Keep::Nothing << true;
    QTest::newRow("kept, unticked: forgotten") << auth << true << false << none << Status::Found << false << true
                                               << true << true << true << true << Keep::Forget << true;
    QTest::newRow("the store does not answer: no box") << auth << true << false << none << Status::Unavailable << true << true
                                                       << true << true << false << false << Keep::Nothing << true;
    QTest::newRow("no store at hand") << auth << false << false << none << Status::Unavailable << true << true
                                      << false << true << false << false << Keep::Nothing << true;
    // The dialog already shown keeps what was typed: the store is not asked again.
    QTest::newRow("a dialog open") << auth << true << true << none << Status::Found << true << true
                                   << false << true << true << true << Keep::Store << true;
    QTest::newRow("a challenge's response is asked each time") << QStringLiteral("challenge") << true << false << none
                                                               << Status::Found << true << true
                                                               << false << true << false << true << Keep::Nothing << true;
    QTest::newRow("a proxy's password is not the server's") << QStringLiteral("proxy") << true << false << none << Status::Found
                                                            << true << true << false << true << false << true << Keep::Nothing << true;
    QTest::newRow("a key's passphrase") << QStringLiteral("passphrase") << true << false << none << Status::NotFound << true << true
                                        << false << true << false << false << Keep::Nothing << true;
    // Refused, the kept password is the refused one: asked for until the user gives another.
    QTest::newRow("asked again after a refusal") << QStringLiteral("asked again") << true << false << none << Status::Found << true
                                                 << true << true << false << true << true << Keep::Store << true;
    QTest::newRow("the server refused it, the user gives another")
        << auth << true << false << serverRefused << Status::Found << true << true << true << false << true << true << Keep::Store << true;
    QTest::newRow("the server refused it, the user cancels the box")
        << auth << true << false << serverRefused << Status::Found << false << true << true << false << true << true << Keep::Forget << true;
    QTest::newRow("the server refused it, nothing offered")
        << auth << true << false << serverRefused << Status::Unavailable << true << true << true << false << false << false
        << Keep::Nothing << false;
    // The connection moved on to another question meanwhile: the answer keeps nothing.
    QTest::newRow("the answer came too late") << auth << true << false << serverRefused << Status::Found << true << false
                                              << true << false << true << true << Keep::Nothing << false;
}

void TestRememberRule::oneQuestion()
{
    QFETCH(QString, asked);
    QFETCH(bool, store);
    QFETCH(bool, dialogOpen);
    QFETCH(QString, before);
    QFETCH(Status, kept);
    QFETCH(bool, ticked);
    QFETCH(bool, answerForIt);

    RememberRule rule(store);
    if (before == QLatin1String("server refused"))
        rule.refused(kOffice);
    const SignInSession::Question q = question(asked);
    QTEST(rule.looksUp(q, dialogOpen), "looksUp");
    QTEST(rule.mayAnswer(kOffice, q), "mayAnswer");
    const RememberRule::Offer offer = RememberRule::offer(q, kept);
    QTEST(offer.offered, "offered");
    QTEST(offer.ticked, "offeredTicked");
    QTEST(rule.answered(kOffice, answerForIt ? &q : nullptr, kept, ticked), "keep");
    QTEST(rule.mayAnswer(kOffice, question(QStringLiteral("auth"))), "mayAnswerNext");
    // What is said of one configuration says nothing of another.
    QVERIFY(rule.mayAnswer(QStringLiteral("/home/u/home.ovpn"), question(QStringLiteral("auth"))));
}

void TestRememberRule::refusalsThatConcernTheKeptPassword()
{
    QVERIFY(RememberRule::concernsKept(QStringLiteral("Auth")));
    QVERIFY(!RememberRule::concernsKept(QStringLiteral("HTTP Proxy")));
    QVERIFY(!RememberRule::concernsKept(QStringLiteral("Private Key")));
}

QTEST_GUILESS_MAIN(TestRememberRule)
#include "tst_rememberrule.moc"
