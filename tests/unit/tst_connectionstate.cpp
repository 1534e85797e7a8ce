/*
 * Checks how a ConnectionState follows a client from its start to its end, and what texts and news
 * come of it. The tests script events and feed them one at a time with a clock they advance
 * themselves. Channel lines are parsed and then applied, the other events are calls on the state,
 * and a returned true means that something shown has changed. Order matters, since refusals,
 * requests to close and network losses are remembered and may show only at a later event. The
 * default locale is shared by the process and is put back before each test.
 */
#include "core/connection/ConnectionNews.h"
#include "core/connection/ConnectionState.h"

#include <QLocale>
#include <QTest>
#include <QTranslator>

using namespace varnholt;
using Phase = ConnectionState::Phase;

namespace {

// Something that happens to a connection: a line on its channel, or one of the other things
// the program tells the state.
struct Event
{
    // Line carries text from the client's channel, and the other types become calls on the state.
    // A new type needs its own case in feed, which otherwise returns false without touching the
    // state.
    enum class Type { Line, Answered, Refused, CloseRequested, ChannelClosed, ClientEnded, Restart, Sleep, NetworkDown, NetworkUp };
    Type type = Type::Line;
    QByteArray line;
    // How the client ended, why the program refused it, or why it restarted the client.
    QString how;
    // Read for ClientEnded alone. It does not decide the phase by itself: a clean exit still
    // counts as a failure after a refused sign-in, and an unclean one is a plain end after the
    // user's request to close.
    bool cleanExit = false;
};

Event line(const QByteArray &text)
{
    return {Event::Type::Line, text, {}, false};
}

const Event kAnswered{Event::Type::Answered, {}, {}, false};
const Event kCloseRequested{Event::Type::CloseRequested, {}, {}, false};
const Event kChannelClosed{Event::Type::ChannelClosed, {}, {}, false};

Event ended(const QString &how, bool cleanExit)
{
    return {Event::Type::ClientEnded, {}, how, cleanExit};
}

Event refused(const QString &reason)
{
    return {Event::Type::Refused, {}, reason, false};
}

Event restart(const QString &reason)
{
    return {Event::Type::Restart, {}, reason, false};
}

const Event kSleep{Event::Type::Sleep, {}, {}, false};
const Event kNetworkDown{Event::Type::NetworkDown, {}, {}, false};
const Event kNetworkUp{Event::Type::NetworkUp, {}, {}, false};

// What the state tells after the event.
struct Step
{
    Event event;
    Phase phase;
    QString reason;
    // What the call is expected to return: true when there is something new to show. That can be
    // the reason alone or, on going to sleep, neither phase nor reason.
    bool changed;
};
using Steps = QList<Step>;

// The tests count their times from here, in UTC. The expected times do not come from the numbers
// in the STATE lines: the state is told the time with the call.
const QDateTime kStart(QDate(2026, 12, 15), QTime(10, 0, 0), Qt::UTC);

// Turns an event into the one call on the state that it stands for, and returns whether that call
// reports a change.
bool feed(ConnectionState &state, const Event &event, const QDateTime &now)
{
    switch (event.type) {
    case Event::Type::Line:
        return state.apply(ManagementProtocol::parse(event.line), now);
    case Event::Type::Answered:
        return state.answered(now);
    case Event::Type::Refused:
        // Only noted at this point: the reason comes to light when the channel closes or the
        // client ends, so there is no change to report yet. The same holds for the request to
        // close below.
        state.refused(event.how);
        return false;
    case Event::Type::CloseRequested:
        state.closeRequested();
        return false;
    case Event::Type::ChannelClosed:
        return state.channelClosed(now);
    case Event::Type::ClientEnded:
        return state.clientEnded(event.how, event.cleanExit, now);
    case Event::Type::Restart:
        return state.restartRequested(event.how, now);
    case Event::Type::Sleep:
        return state.goingToSleep();
    case Event::Type::NetworkDown:
        return state.setNetworkUp(false, now);
    case Event::Type::NetworkUp:
        return state.setNetworkUp(true, now);
    }
    return false;
}

// A state fed the events one second apart from kStart on.
ConnectionState stateAfter(bool hasChannel, const QList<Event> &events)
{
    ConnectionState state(hasChannel, kStart);
    QDateTime now = kStart;
    // The assignment inside the call moves the clock before the state sees it, so the first event
    // is at 10:00:01 and not at kStart. The tests of the texts rely on this: a phase begun by the
    // third event reads 10:00:03.
    for (const Event &event : events)
        feed(state, event, now = now.addSecs(1));
    return state;
}

// The client's way from its release to a connection.
const QList<QByteArray> kOnTheWay{
    ">INFO:OpenVPN Management Interface Version 5 -- type 'help' for more info",
    ">HOLD:Waiting for hold release:0",
    "SUCCESS: hold release succeeded",
    ">STATE:1797358929,CONNECTING,,,,,,",
    ">STATE:1797358929,RESOLVE,,,,,,",
    ">STATE:1797358930,WAIT,,,,,,",
    ">STATE:1797358930,AUTH,,,,,,",
    ">STATE:1797358931,GET_CONFIG,,,,,,",
    ">STATE:1797358931,ASSIGN_IP,,10.8.0.2,,,,",
    ">STATE:1797358931,ADD_ROUTES,,,,,,",
};
// Counted from the time, the fourth field is the tunnel's address, and the fifth and sixth are the
// server's address and port.
const QByteArray kConnected = ">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,11940,,";

// Each of the lines leaves the phase and its reason as they are.
Steps unchanged(const QList<QByteArray> &lines, Phase phase, const QString &reason = {})
{
    Steps steps;
    for (const QByteArray &text : lines)
        steps.append({line(text), phase, reason, false});
    return steps;
}

// A state with a channel is Connecting from its construction, so none of these lines is a change,
// not even the one that says CONNECTING.
Steps connecting()
{
    return unchanged(kOnTheWay, Phase::Connecting);
}

// The ten lines of the way and then CONNECTED make eleven steps, with a change reported at the
// last alone. Tests that start from these events therefore have a connection that began at
// 10:00:11.
Steps connected()
{
    return connecting() + Steps{{line(kConnected), Phase::Connected, {}, true}};
}

// A line at a number of milliseconds after the start, and what is counted after it.
struct Count
{
    QByteArray line;
    qint64 msecs;
    quint64 in;
    quint64 out;
    // Bytes a second since the count before, or 0 while there is no earlier count to measure from.
    double rateIn;
    double rateOut;
    bool changed;
};
using Counts = QList<Count>;

// Takes the events out of the steps and drops the expectations, so that the way checked step by
// step in sequence() is the same one other tests start from.
QList<Event> connectedEvents()
{
    QList<Event> events;
    for (const Step &step : connected())
        events.append(step.event);
    return events;
}

// Stands as the reason from the closing of the channel until the client's end brings a more
// telling one. It is compared as text, so a new wording in the program has to be repeated here.
const QString kChannelGone = QStringLiteral("the client closed its control channel");

} // namespace

class TestConnectionState final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void sequence_data();
    void sequence();
    void connectedAddresses_data();
    void connectedAddresses();
    void endIsTheLastWord_data();
    void endIsTheLastWord();
    void byteCounts_data();
    void byteCounts();
    void texts_data();
    void texts();
    void lasting_data();
    void lasting();
    void countedForms_data();
    void countedForms();
    void localeFormats_data();
    void localeFormats();
    void news_data();
    void news();
    void noNewsWithoutChannel();
    void dnsWhileConnected();
};

// Qt Test runs this before each row of each test function, so it also undoes the default locale
// that countedForms() and localeFormats() leave behind.
void TestConnectionState::init()
{
    // The English texts as they read in the C locale, whatever the locale of the machine.
    QLocale::setDefault(QLocale::c());
}

void TestConnectionState::sequence_data()
{
    QTest::addColumn<bool>("hasChannel");
    QTest::addColumn<Steps>("steps");

    const QString pingRestart = QStringLiteral("ping-restart");
    const QString signInRefused = QStringLiteral("sign-in refused");
    const QString byUser = QStringLiteral("closed by the user");
    const QString killed = QStringLiteral("signal SIGKILL: Killed");
    const QString segfault = QStringLiteral("signal SIGSEGV: Segmentation fault");
    const QByteArray needAuth = ">PASSWORD:Need 'Auth' username/password";
    const QByteArray authFailed = ">PASSWORD:Verification Failed: 'Auth'";
    const QByteArray sigterm = ">STATE:1797358999,EXITING,SIGTERM,,,,,";
    const QByteArray fatal = ">FATAL:Cannot open TUN/TAP dev /dev/net/tun: No such file or directory (errno=2)";

    QTest::newRow("good connection") << true << connected();
    // The reason given with RECONNECTING stays through the whole way back, and steps such as WAIT
    // or AUTH do not turn the phase into Connecting again. CONNECTED is what clears the reason.
    QTest::newRow("restart")
        << true
        << connected()
            + Steps{{line(">STATE:1797358990,RECONNECTING,ping-restart,,,,,"), Phase::Reconnecting, pingRestart, true}}
            + unchanged({">STATE:1797358991,RESOLVE,,,,,,", ">STATE:1797358991,WAIT,,,,,,",
                         ">STATE:1797358992,AUTH,,,,,,", ">STATE:1797358992,GET_CONFIG,,,,,,",
                         ">STATE:1797358993,ASSIGN_IP,,10.8.0.2,,,,", ">STATE:1797358993,ADD_ROUTES,,,,,,"},
                        Phase::Reconnecting, pingRestart)
            + Steps{{line(kConnected), Phase::Connected, {}, true}};
    // Two attempts fail for different reasons. The second is reported as a change although the
    // phase stays Reconnecting, and the phase still counts from the first: 10:00:11 here, after
    // the ten lines of connecting().
    QTest::newRow("no server at first")
        << true
        << connecting()
            + Steps{{line(">STATE:1797358940,RECONNECTING,connection-reset,,,,,"), Phase::Reconnecting,
                     QStringLiteral("connection-reset"), true},
                    {line(">STATE:1797358945,RECONNECTING,tls-error,,,,,"), Phase::Reconnecting,
                     QStringLiteral("tls-error"), true},
                    {line(kConnected), Phase::Connected, {}, true}};
    // The answer leads back to Connecting before the client has said anything more. A second
    // answer finds no question open and changes nothing.
    QTest::newRow("sign-in") << true
                             << Steps{{line(">HOLD:Waiting for hold release:0"), Phase::Connecting, {}, false},
                                      {line(needAuth), Phase::SigningIn, {}, true},
                                      {kAnswered, Phase::Connecting, {}, true},
                                      {kAnswered, Phase::Connecting, {}, false}}
            + connected();
    // The refusal is only remembered while the client still runs. The closing of the channel shows
    // as Disconnected first, and the end then turns it into Failed: exit status 0 is a clean exit,
    // but the refusal outweighs it.
    QTest::newRow("refused sign-in")
        << true
        << Steps{{line(needAuth), Phase::SigningIn, {}, true},
                 {kAnswered, Phase::Connecting, {}, true},
                 {line(">STATE:1797358930,WAIT,,,,,,"), Phase::Connecting, {}, false},
                 {line(">STATE:1797358930,AUTH,,,,,,"), Phase::Connecting, {}, false},
                 {line(authFailed), Phase::Connecting, {}, false},
                 {line(">STATE:1797358931,EXITING,auth-failure,,,,,"), Phase::Connecting, {}, false},
                 {kChannelClosed, Phase::Disconnected, kChannelGone, true},
                 {ended(QStringLiteral("exit status 0"), true), Phase::Failed, signInRefused, true}};
    // Asked again, the user is no longer refused: a later end is the client's own.
    QTest::newRow("refused sign-in asked again")
        << true
        << Steps{{line(needAuth), Phase::SigningIn, {}, true},
                 {kAnswered, Phase::Connecting, {}, true},
                 {line(authFailed), Phase::Connecting, {}, false},
                 {line(">STATE:1797358931,RECONNECTING,auth-failure,,,,,"), Phase::Reconnecting,
                  QStringLiteral("auth-failure"), true},
                 {line(needAuth), Phase::SigningIn, {}, true},
                 {kAnswered, Phase::Connecting, {}, true},
                 {line(kConnected), Phase::Connected, {}, true},
                 {kChannelClosed, Phase::Disconnected, kChannelGone, true},
                 {ended(QStringLiteral("exit status 0"), true), Phase::Disconnected,
                  QStringLiteral("ended by the client (exit status 0)"), true}};
    // Here the exit is unclean, and the reason is built from the word in the EXITING line and the
    // exit status, not from the remembered refusal. The client also ends without its channel
    // closing first, which the state has to cope with.
    QTest::newRow("refused sign-in, unclean exit")
        << true
        << Steps{{line(authFailed), Phase::Connecting, {}, false},
                 {line(">STATE:1797358931,EXITING,auth-failure,,,,,"), Phase::Connecting, {}, false},
                 {ended(QStringLiteral("exit status 1"), false), Phase::Failed,
                  QStringLiteral("auth-failure, exit status 1"), true}};
    // These questions lead to SigningIn as the one for a password does. CR_TEXT arrives when
    // AUTH_PENDING has already done so, and is no change. After NEED-STR no answer is fed:
    // GET_CONFIG shows that the client has gone on, which is enough to leave SigningIn.
    QTest::newRow("questions of the server")
        << true
        << Steps{{line(">STATE:1797358930,AUTH_PENDING,300,,,,,"), Phase::SigningIn, {}, true},
                 {line(">INFOMSG:CR_TEXT:R,E:Enter the code from your phone"), Phase::SigningIn, {}, false},
                 {kAnswered, Phase::Connecting, {}, true},
                 {line(">NEED-OK:Need 'token-insertion-request' confirmation MSG:Please insert your token"),
                  Phase::SigningIn, {}, true},
                 {kAnswered, Phase::Connecting, {}, true},
                 {line(">NEED-STR:Need 'name' input MSG:Please specify your name"), Phase::SigningIn, {}, true},
                 {line(">STATE:1797358931,GET_CONFIG,,,,,,"), Phase::Connecting, {}, true},
                 {line(kConnected), Phase::Connected, {}, true}};
    // The error is kept from the FATAL line until the client's end, when the exit status is put
    // after it. The expected text cuts off the seven characters of ">FATAL:" with sliced(7).
    QTest::newRow("fatal error")
        << true
        << connecting()
            + Steps{{line(fatal), Phase::Connecting, {}, false},
                    {kChannelClosed, Phase::Disconnected, kChannelGone, true},
                    {ended(QStringLiteral("exit status 1"), false), Phase::Failed,
                     QString::fromUtf8(fatal.sliced(7)) + QStringLiteral(", exit status 1"), true}};
    // The program closes the channel on a question it will not answer; the client's end
    // keeps the reason.
    const QString proxy = QStringLiteral("the configuration asks for a proxy");
    // Refusing the question changes nothing yet. With a refusal noted, the closed channel counts
    // as Failed at once instead of Disconnected, and the clean end after it brings neither a new
    // phase nor a new reason.
    QTest::newRow("question refused")
        << true
        << connecting()
            + Steps{{line(">PROXY:1,UDP,vpn.example.com"), Phase::Connecting, {}, false},
                    {refused(proxy), Phase::Connecting, {}, false},
                    {kChannelClosed, Phase::Failed, proxy, true},
                    {ended(QStringLiteral("exit status 0"), true), Phase::Failed, proxy, false}};
    // The noted refusal does not depend on the channel closing first, and it wins over the signal
    // as the reason.
    QTest::newRow("question refused, client killed")
        << true
        << connecting()
            + Steps{{refused(proxy), Phase::Connecting, {}, false},
                    {ended(killed, false), Phase::Failed, proxy, true}};
    // The reason takes two values: first that the channel closed, then, at the end, that the user
    // did it. The last step changes the reason within Disconnected, so the phase keeps the
    // beginning that the closed channel gave it.
    QTest::newRow("closed by the user")
        << true
        << connected()
            + Steps{{kCloseRequested, Phase::Connected, {}, false},
                    {line(sigterm), Phase::Connected, {}, false},
                    {kChannelClosed, Phase::Disconnected, kChannelGone, true},
                    {ended(QStringLiteral("exit status 0"), true), Phase::Disconnected, byUser, true}};
    // The same unclean end is Failed in other rows. After the user's request it is Disconnected,
    // and the signal is not mentioned.
    QTest::newRow("closed by the user, however the client ends")
        << true
        << connected()
            + Steps{{kCloseRequested, Phase::Connected, {}, false},
                    {ended(killed, false), Phase::Disconnected, byUser, true}};
    // With no request from the user, the SIGTERM of the EXITING line is kept and put before the
    // exit status. Without an EXITING line the parentheses hold the exit status alone, as in
    // "refused sign-in asked again".
    QTest::newRow("ended by the client")
        << true
        << connected()
            + Steps{{line(sigterm), Phase::Connected, {}, false},
                    {kChannelClosed, Phase::Disconnected, kChannelGone, true},
                    {ended(QStringLiteral("exit status 0"), true), Phase::Disconnected,
                     QStringLiteral("ended by the client (SIGTERM, exit status 0)"), true}};
    // Disconnected is not the last word while the client's end is still to come: an unclean one
    // turns it into Failed, which then counts from that later moment.
    QTest::newRow("channel closed, then killed")
        << true
        << connected()
            + Steps{{kChannelClosed, Phase::Disconnected, kChannelGone, true},
                    {ended(killed, false), Phase::Failed, killed, true}};
    QTest::newRow("crash") << true << connected() + Steps{{ended(segfault, false), Phase::Failed, segfault, true}};
    QTest::newRow("crash before a word on the channel")
        << true
        << Steps{{ended(QStringLiteral("exit status 1"), false), Phase::Failed, QStringLiteral("exit status 1"), true}};
    // Covers unknown and malformed states, messages of other kinds and an empty line. An auth
    // token comes in a PASSWORD line too but asks nothing, so it must not lead to SigningIn. The
    // byte count is taken, but counts are not shown while connecting and so are no change.
    QTest::newRow("lines the state does not use")
        << true
        << unchanged({">STATE:1797358931,SOMETHING_NEW,,,,,,", ">STATE:bad", ">LOG:1797358931,I,x", "SUCCESS: x",
                      "ERROR: y", "", ">PASSWORD:Auth-Token:foobar", ">REMOTE:vpn.example.com,1194,udp",
                      ">BYTECOUNT:1410,1364"},
                     Phase::Connecting);
    // The program's restarts: its reason stands until the client is back, whatever the
    // client calls its restart on the way.
    const QString byUserRestart = QStringLiteral("asked by the user");
    const QString afterSleep = QStringLiteral("after sleep");
    const QString noNetwork = QStringLiteral("waiting for the network");
    const QByteArray restarting = ">STATE:1797358990,RECONNECTING,SIGUSR1,,,,,";
    // The client's own words on the way, SIGUSR1 and then connection-reset, do not replace the
    // reason given by the program. CONNECTED ends its hold, so the ping-restart afterwards shows
    // under its own name.
    QTest::newRow("restart asked")
        << true
        << connected()
            + Steps{{restart(byUserRestart), Phase::Reconnecting, byUserRestart, true},
                    {line(restarting), Phase::Reconnecting, byUserRestart, false},
                    {line(">STATE:1797358991,WAIT,,,,,,"), Phase::Reconnecting, byUserRestart, false},
                    {line(">STATE:1797358992,RECONNECTING,connection-reset,,,,,"), Phase::Reconnecting, byUserRestart, false},
                    {line(kConnected), Phase::Connected, {}, true},
                    // Back, a later restart of the client's own is its own.
                    {line(">STATE:1797358999,RECONNECTING,ping-restart,,,,,"), Phase::Reconnecting, pingRestart, true}};
    // Going to sleep keeps phase and reason and is still a change, because the text then mentions
    // it; the second time there is nothing new. The restart after it moves the state to
    // Reconnecting.
    QTest::newRow("sleep and wake")
        << true
        << connected()
            + Steps{{kSleep, Phase::Connected, {}, true},
                    {kSleep, Phase::Connected, {}, false},
                    {restart(afterSleep), Phase::Reconnecting, afterSleep, true},
                    {line(restarting), Phase::Reconnecting, afterSleep, false},
                    {line(kConnected), Phase::Connected, {}, true}};
    // The missing network outranks other reasons: the client's retries and even a restart asked
    // after sleep leave it standing. Its return changes nothing by itself, as the client is still
    // not connected. The next restart request then replaces the reason.
    QTest::newRow("network lost and back")
        << true
        << connected()
            + Steps{{kNetworkDown, Phase::Reconnecting, noNetwork, true},
                    {kNetworkDown, Phase::Reconnecting, noNetwork, false},
                    {line(">STATE:1797358990,RECONNECTING,ping-restart,,,,,"), Phase::Reconnecting, noNetwork, false},
                    {line(">STATE:1797358991,RESOLVE,,,,,,"), Phase::Reconnecting, noNetwork, false},
                    {line(">STATE:1797358995,RECONNECTING,connection-reset,,,,,"), Phase::Reconnecting, noNetwork, false},
                    {restart(afterSleep), Phase::Reconnecting, noNetwork, false},
                    {kNetworkUp, Phase::Reconnecting, noNetwork, false},
                    {restart(QStringLiteral("the network changed")), Phase::Reconnecting,
                     QStringLiteral("the network changed"), true},
                    {line(restarting), Phase::Reconnecting, QStringLiteral("the network changed"), false},
                    {line(kConnected), Phase::Connected, {}, true}};
    // The lost network does not hide a question that waits for the user. It is remembered instead,
    // and the next RECONNECTING is explained by it and not by the client's connection-reset.
    QTest::newRow("network lost while signing in")
        << true
        << Steps{{line(needAuth), Phase::SigningIn, {}, true},
                 {kNetworkDown, Phase::SigningIn, {}, false},
                 {kAnswered, Phase::Connecting, {}, true},
                 {line(">STATE:1797358931,RECONNECTING,connection-reset,,,,,"), Phase::Reconnecting, noNetwork, true}};
    // While the network is down, a RECONNECTING takes that as its reason. The network coming back
    // does not touch the reason already shown. The RECONNECTING after that brings the client's own
    // reason, a change although the phase is the same.
    QTest::newRow("network lost while connecting")
        << true
        << Steps{{line(">STATE:1797358930,WAIT,,,,,,"), Phase::Connecting, {}, false},
                 {kNetworkDown, Phase::Connecting, {}, false},
                 {line(">STATE:1797358931,RECONNECTING,connection-reset,,,,,"), Phase::Reconnecting, noNetwork, true},
                 {kNetworkUp, Phase::Reconnecting, noNetwork, false},
                 {line(">STATE:1797358940,RECONNECTING,connection-reset,,,,,"), Phase::Reconnecting,
                  QStringLiteral("connection-reset"), true}};
    // The closed channel alone is enough for these calls to return false, even before the client's
    // end is known.
    QTest::newRow("no restart, sleep or network wait once ended")
        << true
        << connected()
            + Steps{{kChannelClosed, Phase::Disconnected, kChannelGone, true},
                    {kSleep, Phase::Disconnected, kChannelGone, false},
                    {restart(byUserRestart), Phase::Disconnected, kChannelGone, false},
                    {kNetworkDown, Phase::Disconnected, kChannelGone, false}};
    // Without a channel the state cannot follow a reconnection to its end, so it stays Running and
    // reports no change.
    QTest::newRow("no restart without a channel")
        << false
        << Steps{{kSleep, Phase::Running, {}, false},
                 {restart(afterSleep), Phase::Running, {}, false},
                 {kNetworkDown, Phase::Running, {}, false}};
    // In this row and the next two the end is Ended, whether the exit was clean or not. How the
    // client ended becomes the reason, unless the user had asked to close.
    QTest::newRow("no channel")
        << false
        << Steps{{ended(QStringLiteral("exit status 0"), true), Phase::Ended, QStringLiteral("exit status 0"), true}};
    QTest::newRow("no channel, crash") << false << Steps{{ended(segfault, false), Phase::Ended, segfault, true}};
    QTest::newRow("no channel, closed by the user")
        << false
        << Steps{{kCloseRequested, Phase::Running, {}, false},
                 {ended(QStringLiteral("signal SIGTERM: Terminated"), false), Phase::Ended, byUser, true}};
}

// Checks everything after each step and not just at the end, so that a wrong state in the middle
// cannot be covered up by a later event.
void TestConnectionState::sequence()
{
    QFETCH(bool, hasChannel);
    QFETCH(Steps, steps);

    ConnectionState state(hasChannel, kStart);
    QCOMPARE(state.phase(), hasChannel ? Phase::Connecting : Phase::Running);
    QCOMPARE(state.since(), kStart);
    QDateTime now = kStart;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step &step = steps.at(i);
        now = now.addSecs(1);
        // Both are read before the event, because the expected beginning depends on whether the
        // phase changes. A reason that changes at 10:00:12 in a phase begun at 10:00:11 must leave
        // 10:00:11 in place.
        const Phase before = state.phase();
        const QDateTime sinceBefore = state.since();
        const bool changed = feed(state, step.event, now);
        // Names the step in a failure. Events other than lines have an empty text here, so the
        // number is what finds them.
        const QByteArray where = "step " + QByteArray::number(i) + ": " + step.event.line;
        QVERIFY2(state.phase() == step.phase, where.constData());
        QVERIFY2(state.reason() == step.reason,
                 qPrintable(QString::fromUtf8(where) + QStringLiteral(", reason ") + state.reason()));
        QVERIFY2(changed == step.changed, where.constData());
        // A new phase begins now; a new reason keeps the phase's beginning.
        QVERIFY2(state.since() == (state.phase() == before ? sinceBefore : now), where.constData());
        // Disconnected counts as ended even when only the channel has closed and the client's own
        // end is still to come.
        QCOMPARE(state.hasEnded(),
                 step.phase == Phase::Disconnected || step.phase == Phase::Failed || step.phase == Phase::Ended);
    }
}

// The fourth field gives the tunnel's address when it is filled, even if an IPv6 address is there
// too; the last field is used when the fourth is empty. The port follows the server's address
// after a colon if there is one, and missing or empty fields give empty texts.
void TestConnectionState::connectedAddresses_data()
{
    QTest::addColumn<QByteArray>("connected");
    QTest::addColumn<QString>("tunnel");
    QTest::addColumn<QString>("server");

    QTest::newRow("IPv4") << kConnected << QStringLiteral("10.8.0.2") << QStringLiteral("127.0.0.1:11940");
    QTest::newRow("IPv4 and IPv6")
        << QByteArray(">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,198.51.100.7,1194,192.0.2.10,51234,fd00::1000")
        << QStringLiteral("10.8.0.2") << QStringLiteral("198.51.100.7:1194");
    QTest::newRow("IPv6 only") << QByteArray(">STATE:1797358932,CONNECTED,SUCCESS,,2001:db8::7,1194,,,fd00::1000")
                               << QStringLiteral("fd00::1000") << QStringLiteral("2001:db8::7:1194");
    QTest::newRow("no port") << QByteArray(">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,198.51.100.7")
                             << QStringLiteral("10.8.0.2") << QStringLiteral("198.51.100.7");
    QTest::newRow("no addresses") << QByteArray(">STATE:1797358932,CONNECTED,SUCCESS,,,,,") << QString() << QString();
}

void TestConnectionState::connectedAddresses()
{
    QFETCH(QByteArray, connected);
    QFETCH(QString, tunnel);
    QFETCH(QString, server);

    // A reconnection may end with other addresses than the first connection.
    const QByteArray earlier = ">STATE:1797358800,CONNECTED,SUCCESS,10.9.9.9,203.0.113.1,443,,";
    // Each row runs twice, as a first connection and after an earlier one with 10.9.9.9. The
    // second run shows that old addresses are replaced and not left over, which matters most for
    // the row without addresses.
    for (const QByteArray &first : {QByteArray(), earlier}) {
        QList<Event> events;
        if (!first.isEmpty())
            events += {line(first), line(">STATE:1797358900,RECONNECTING,ping-restart,,,,,")};
        events.append(line(connected));
        const ConnectionState state = stateAfter(true, events);
        QCOMPARE(state.phase(), Phase::Connected);
        QCOMPARE(state.tunnelAddress(), tunnel);
        QCOMPARE(state.serverAddress(), server);
    }

    // Reported again while connected, other addresses are news to show; the same are not.
    ConnectionState state = stateAfter(true, {line(earlier)});
    QCOMPARE(feed(state, line(connected), kStart.addSecs(5)), true);
    QCOMPARE(feed(state, line(connected), kStart.addSecs(6)), false);
}

// The rows end in Disconnected, Failed, Disconnected and Ended, so each phase that hasEnded()
// accepts is tried.
void TestConnectionState::endIsTheLastWord_data()
{
    QTest::addColumn<bool>("hasChannel");
    QTest::addColumn<QList<Event>>("events");

    QTest::newRow("ended by the client")
        << true << connectedEvents() + QList<Event>{kChannelClosed, ended(QStringLiteral("exit status 0"), true)};
    QTest::newRow("failed") << true << connectedEvents() + QList<Event>{ended(QStringLiteral("exit status 1"), false)};
    QTest::newRow("closed by the user") << true << connectedEvents() + QList<Event>{kCloseRequested, ended({}, true)};
    QTest::newRow("no channel") << false << QList<Event>{ended(QStringLiteral("exit status 0"), true)};
}

void TestConnectionState::endIsTheLastWord()
{
    QFETCH(bool, hasChannel);
    QFETCH(QList<Event>, events);

    ConnectionState state = stateAfter(hasChannel, events);
    QVERIFY(state.hasEnded());
    const Phase phase = state.phase();
    const QString reason = state.reason();
    const QDateTime since = state.since();
    const QString summary = state.summary();

    // Among these are lines that would begin a phase, ask a question or bring new counts while the
    // client runs. After the end they must all return false and leave phase, reason, beginning and
    // summary alone.
    const QList<Event> late{line(kConnected),
                            line(">STATE:1797359000,RECONNECTING,ping-restart,,,,,"),
                            line(">PASSWORD:Need 'Auth' username/password"),
                            line(">INFOMSG:CR_TEXT:R,E:Enter the code"),
                            line(">FATAL:late"),
                            line(">BYTECOUNT:99999,99999"),
                            kAnswered,
                            kChannelClosed};
    // Starts a minute after the phase began, so that a beginning moved by a late event could not
    // equal the old one by chance.
    QDateTime now = since.addSecs(60);
    for (const Event &event : late) {
        QVERIFY2(!feed(state, event, now = now.addSecs(1)), event.line.constData());
        QCOMPARE(state.phase(), phase);
        QCOMPARE(state.reason(), reason);
        QCOMPARE(state.since(), since);
        QCOMPARE(state.summary(), summary);
    }
}

// A rate is the difference of two counts over the time between them: from 1410 to 3410 bytes in 2
// seconds is 1000 a second. CONNECTED and RECONNECTING set the rates to 0 but keep the totals, and
// the first count after them has nothing to be measured from.
void TestConnectionState::byteCounts_data()
{
    QTest::addColumn<Counts>("counts");

    const QByteArray reconnecting = ">STATE:1797358990,RECONNECTING,ping-restart,,,,,";
    // The fourth line repeats the totals, and its change is the rates falling to 0. The last one
    // covers less than a second: 250 bytes in 250 ms are 1000 a second.
    QTest::newRow("rate between two counts") << Counts{{kConnected, 500, 0, 0, 0, 0, true},
                                                       {">BYTECOUNT:1410,1364", 1000, 1410, 1364, 0, 0, true},
                                                       {">BYTECOUNT:3410,2364", 3000, 3410, 2364, 1000, 500, true},
                                                       {">BYTECOUNT:3410,2364", 3500, 3410, 2364, 0, 0, true},
                                                       {">BYTECOUNT:3660,2364", 3750, 3660, 2364, 1000, 0, true}};
    // Traffic while connecting is no rate of the connection.
    QTest::newRow("counts before the connection") << Counts{{">BYTECOUNT:1000,500", 1000, 1000, 500, 0, 0, false},
                                                            {">BYTECOUNT:2000,1500", 2000, 2000, 1500, 1000, 1000, false},
                                                            {kConnected, 2500, 2000, 1500, 0, 0, true},
                                                            {">BYTECOUNT:2100,1600", 3000, 2100, 1600, 0, 0, true},
                                                            {">BYTECOUNT:4100,2600", 5000, 4100, 2600, 1000, 500, true}};
    // A restarted client counts from zero again.
    QTest::newRow("counts after a restart") << Counts{{kConnected, 500, 0, 0, 0, 0, true},
                                                      {">BYTECOUNT:5000,5000", 1000, 5000, 5000, 0, 0, true},
                                                      {">BYTECOUNT:6000,7000", 2000, 6000, 7000, 1000, 2000, true},
                                                      {reconnecting, 2500, 6000, 7000, 0, 0, true},
                                                      {">BYTECOUNT:100,50", 3000, 100, 50, 0, 0, false},
                                                      {">BYTECOUNT:300,150", 4000, 300, 150, 200, 100, false},
                                                      {kConnected, 4500, 300, 150, 0, 0, true},
                                                      {">BYTECOUNT:400,250", 5000, 400, 250, 0, 0, true},
                                                      {">BYTECOUNT:2400,1250", 7000, 2400, 1250, 1000, 500, true}};
    // No time lies between the second and third lines, and dividing by it must be avoided: the
    // rates stay 0 while the totals are taken. The next rate is measured from the later totals:
    // 4000 less 2000 in one second is 2000.
    QTest::newRow("two counts at the same time") << Counts{{kConnected, 500, 0, 0, 0, 0, true},
                                                           {">BYTECOUNT:1000,1000", 1000, 1000, 1000, 0, 0, true},
                                                           {">BYTECOUNT:2000,2000", 1000, 2000, 2000, 0, 0, true},
                                                           {">BYTECOUNT:4000,3000", 2000, 4000, 3000, 2000, 1000, true}};
    // Counts that change nothing shown are no news: idle connections cost nothing to show.
    QTest::newRow("idle connection") << Counts{{kConnected, 500, 0, 0, 0, 0, true},
                                               {">BYTECOUNT:1000,1000", 1000, 1000, 1000, 0, 0, true},
                                               {">BYTECOUNT:1000,1000", 2000, 1000, 1000, 0, 0, false},
                                               {">BYTECOUNT:1000,1000", 3000, 1000, 1000, 0, 0, false},
                                               {">BYTECOUNT:1500,1000", 4000, 1500, 1000, 500, 0, true},
                                               {">BYTECOUNT:1500,1000", 5000, 1500, 1000, 0, 0, true},
                                               {">BYTECOUNT:1500,1000", 6000, 1500, 1000, 0, 0, false}};
    // The line with -5 is dropped and does not move the point measured from. The next count is set
    // against the one at 1000 ms, so 2000 bytes in 2 seconds give 1000 a second and not 2000.
    QTest::newRow("malformed count") << Counts{{kConnected, 500, 0, 0, 0, 0, true},
                                               {">BYTECOUNT:1000,1000", 1000, 1000, 1000, 0, 0, true},
                                               {">BYTECOUNT:-5,1000", 2000, 1000, 1000, 0, 0, false},
                                               {">BYTECOUNT:3000,2000", 3000, 3000, 2000, 1000, 500, true}};
}

void TestConnectionState::byteCounts()
{
    QFETCH(Counts, counts);

    ConnectionState state(true, kStart);
    for (qsizetype i = 0; i < counts.size(); ++i) {
        const Count &count = counts.at(i);
        // Applied here directly and not through stateAfter(), since the rows need times in
        // milliseconds and a look at the values after each line.
        const bool changed = state.apply(ManagementProtocol::parse(count.line), kStart.addMSecs(count.msecs));
        const QString where = QStringLiteral("line %1 (%2): in %3 at %4/s, out %5 at %6/s")
                                  .arg(i)
                                  .arg(QString::fromUtf8(count.line))
                                  .arg(state.bytesIn())
                                  .arg(state.rateIn())
                                  .arg(state.bytesOut())
                                  .arg(state.rateOut());
        QVERIFY2(changed == count.changed, qPrintable(where));
        QVERIFY2(state.bytesIn() == count.in && state.bytesOut() == count.out, qPrintable(where));
        // The tolerance of qFuzzyCompare is relative to the values, so it is of no use against 0.
        // Adding 1 to both sides makes the many expected rates of 0 comparable.
        QVERIFY2(qFuzzyCompare(state.rateIn() + 1, count.rateIn + 1)
                     && qFuzzyCompare(state.rateOut() + 1, count.rateOut + 1),
                 qPrintable(where));
    }
}

void TestConnectionState::texts_data()
{
    QTest::addColumn<bool>("hasChannel");
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QString>("brief");
    QTest::addColumn<QString>("summary");

    // Eleven events, one second apart: connected at 10:00:11.
    QTest::newRow("connected")
        << true << connectedEvents() + QList<Event>{line(">BYTECOUNT:1410,1364"), line(">BYTECOUNT:3410,2364")}
        << QStringLiteral("Connected since 10:00:11")
        << QStringLiteral("Connected since 10:00:11 · address 10.8.0.2 · server 127.0.0.1:11940"
                          " · in 3.4 kB (2.0 kB/s) · out 2.4 kB (1.0 kB/s)");
    // Empty addresses leave out their whole part, label included, while the counts are shown even
    // at zero.
    QTest::newRow("connected without addresses")
        << true << QList<Event>{line(">STATE:1797358932,CONNECTED,SUCCESS,,,,,")}
        << QStringLiteral("Connected since 10:00:01")
        << QStringLiteral("Connected since 10:00:01 · in 0 bytes (0 bytes/s) · out 0 bytes (0 bytes/s)");

    // Every other phase says no more in the summary than in brief.
    const auto add = [](const char *name, bool hasChannel, const QList<Event> &events, const QString &text) {
        QTest::newRow(name) << hasChannel << events << text << text;
    };
    // The WAIT line comes at 10:00:01, but Connecting began when the state was made, so the text
    // says 10:00:00.
    add("connecting", true, {line(">STATE:1797358930,WAIT,,,,,,")}, QStringLiteral("Connecting since 10:00:00"));
    // Reconnecting begins with the second event, at 10:00:02, and the WAIT a second later does not
    // move it.
    add("reconnecting", true,
        {line(kConnected), line(">STATE:1797358990,RECONNECTING,ping-restart,,,,,"), line(">STATE:1797358991,WAIT,,,,,,")},
        QStringLiteral("Reconnecting since 10:00:02 (ping-restart)"));
    // A right-to-left override in the client's words would turn the rest of the line around.
    add("direction controls in the reason", true,
        {line(kConnected), line(">STATE:1797358990,RECONNECTING,ping\u202E-restart\u2067,,,,,")},
        QStringLiteral("Reconnecting since 10:00:02 (ping-restart)"));
    // The note on sleep belongs to the brief text and so stands before the addresses in the
    // summary. It does not move the time, which is still that of CONNECTED.
    QTest::newRow("going to sleep")
        << true << QList<Event>{line(kConnected), kSleep}
        << QStringLiteral("Connected since 10:00:01, the computer is going to sleep")
        << QStringLiteral("Connected since 10:00:01, the computer is going to sleep · address 10.8.0.2"
                          " · server 127.0.0.1:11940 · in 0 bytes (0 bytes/s) · out 0 bytes (0 bytes/s)");
    // The restart is the third event, hence 10:00:03, and the note on sleep is gone with it.
    add("reconnecting after sleep", true,
        {line(kConnected), kSleep, restart(QStringLiteral("after sleep")), line(">STATE:1797358990,RECONNECTING,SIGUSR1,,,,,")},
        QStringLiteral("Reconnecting since 10:00:03 (after sleep)"));
    add("signing in", true, {line(">PASSWORD:Need 'Auth' username/password")},
        QStringLiteral("Signing in since 10:00:01"));
    // The phases that count as ended give their reason and no time, unlike those still going on.
    add("failed", true,
        {line(">PASSWORD:Verification Failed: 'Auth'"), kChannelClosed, ended(QStringLiteral("exit status 0"), true)},
        QStringLiteral("Failed: sign-in refused"));
    add("disconnected", true, connectedEvents() + QList<Event>{kCloseRequested, ended({}, true)},
        QStringLiteral("Disconnected: closed by the user"));
    add("running", false, {}, QStringLiteral("Running since 10:00:00"));
    add("ended", false, {ended(QStringLiteral("exit status 3"), false)}, QStringLiteral("Ended: exit status 3"));
}

// Durations show at most two units and are cut, not rounded: 3599 seconds are 59 min, and 3930 are
// 1 h 5 min with the last 30 seconds dropped. Once there are days, the minutes go as well, even 59
// of them.
void TestConnectionState::lasting_data()
{
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<qint64>("secondsLater");
    QTest::addColumn<QString>("lasting");

    // Connected at 10:00:11, reconnecting from 10:00:02 (the client's clock), failed.
    QTest::newRow("just connected") << connectedEvents() << qint64(59) << QStringLiteral("Connected for less than a minute");
    QTest::newRow("a minute") << connectedEvents() << qint64(60) << QStringLiteral("Connected for 1 min");
    QTest::newRow("an hour less a second") << connectedEvents() << qint64(3599) << QStringLiteral("Connected for 59 min");
    QTest::newRow("hours") << connectedEvents() << qint64(3600 + 5 * 60 + 30) << QStringLiteral("Connected for 1 h 5 min");
    QTest::newRow("days") << connectedEvents() << qint64(2 * 86400 + 3 * 3600 + 59 * 60)
                          << QStringLiteral("Connected for 2 d 3 h");
    QTest::newRow("reconnecting")
        << QList<Event>{line(kConnected), line(">STATE:1797358990,RECONNECTING,ping-restart,,,,,")} << qint64(125)
        << QStringLiteral("Reconnecting for 2 min (ping-restart)");
    // A failure is not given a duration: the two hours that pass here do not appear in the text.
    QTest::newRow("failed") << QList<Event>{line(">PASSWORD:Verification Failed: 'Auth'"), kChannelClosed,
                                            ended(QStringLiteral("exit status 0"), true)}
                            << qint64(7200) << QStringLiteral("Failed: sign-in refused");
}

void TestConnectionState::lasting()
{
    QFETCH(QList<Event>, events);
    QFETCH(qint64, secondsLater);
    QFETCH(QString, lasting);

    const ConnectionState state = stateAfter(true, events);
    // Counted from the beginning of the phase and not from kStart, so secondsLater is the duration
    // itself, however many events came before.
    QCOMPARE(state.lasting(state.since().addSecs(secondsLater)), lasting);
    // A clock set back does not make a negative duration.
    QVERIFY(state.hasEnded() || state.lasting(state.since().addSecs(-30)).contains(QLatin1String(" for less than a minute")));
}

// The last digit alone does not decide: 12 takes the form of 5, while 22 takes that of 2. With two
// units each number picks its own form, as in "1 godzina i 5 minut".
void TestConnectionState::countedForms_data()
{
    QTest::addColumn<qint64>("secondsLater");
    QTest::addColumn<QString>("lasting");

    // Polish counts 1, 2-4 (and 22-24, ...), and the rest, each with its own form.
    QTest::newRow("less than a minute") << qint64(59) << QStringLiteral("Połączono: niecała minuta");
    QTest::newRow("1 minute") << qint64(60) << QStringLiteral("Połączono: 1 minuta");
    QTest::newRow("2 minutes") << qint64(120) << QStringLiteral("Połączono: 2 minuty");
    QTest::newRow("5 minutes") << qint64(300) << QStringLiteral("Połączono: 5 minut");
    QTest::newRow("12 minutes") << qint64(720) << QStringLiteral("Połączono: 12 minut");
    QTest::newRow("22 minutes") << qint64(1320) << QStringLiteral("Połączono: 22 minuty");
    QTest::newRow("1 hour 5 minutes") << qint64(3900) << QStringLiteral("Połączono: 1 godzina i 5 minut");
    QTest::newRow("3 hours 1 minute") << qint64(3 * 3600 + 60) << QStringLiteral("Połączono: 3 godziny i 1 minuta");
    QTest::newRow("5 days 2 hours") << qint64(5 * 86400 + 2 * 3600) << QStringLiteral("Połączono: 5 dni i 2 godziny");
}

void TestConnectionState::countedForms()
{
    QFETCH(qint64, secondsLater);
    QFETCH(QString, lasting);

    QTranslator polish;
    QVERIFY(polish.load(QStringLiteral("counts_pl"), QStringLiteral(VARNHOLT_COUNTS_FOLDER)));
    // The translator and the Polish locale have to be in place before lasting() is called, because
    // the text is put together during that call.
    QVERIFY(QCoreApplication::installTranslator(&polish));
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const ConnectionState state = stateAfter(true, connectedEvents());
    const QString shown = state.lasting(state.since().addSecs(secondsLater));
    // Removed before the comparison, which returns from the function when it fails, so that the
    // rows and tests after this one run in English either way.
    QCoreApplication::removeTranslator(&polish);
    QCOMPARE(shown, lasting);
}

// Both rows use the same events and differ in the form of the time and in the decimal sign. These
// locales leave the seconds out, while the C locale of the other tests shows them: 10:00 against
// 10:00:11.
void TestConnectionState::localeFormats_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("summary");

    // Connected at 10:00:11 UTC, with 3410 bytes in and 2364 out, 2000 and 1000 a second.
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << QStringLiteral("Connected since 10:00 AM · address 10.8.0.2 · server 127.0.0.1:11940"
                                             " · in 3.4 kB (2.0 kB/s) · out 2.4 kB (1.0 kB/s)");
    QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany)
                           << QStringLiteral("Connected since 10:00 · address 10.8.0.2 · server 127.0.0.1:11940"
                                             " · in 3,4 kB (2,0 kB/s) · out 2,4 kB (1,0 kB/s)");
}

void TestConnectionState::localeFormats()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, summary);

    // The time of day is the machine's: the same for every row only in UTC.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "UTC");
    QLocale::setDefault(locale);
    const ConnectionState state
        = stateAfter(true, connectedEvents() + QList<Event>{line(">BYTECOUNT:1410,1364"), line(">BYTECOUNT:3410,2364")});
    const QString shown = state.summary();
    // isNull tells a TZ that was not set from one set to an empty text, and either is restored as
    // it was. This comes before the comparison, which returns on a failure and would leave UTC to
    // the tests after it.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    QCOMPARE(shown, summary);
}

// Only events that bring news have an entry, so the lists are shorter than the events: the eleven
// events up to the connection give a single text.
void TestConnectionState::news_data()
{
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<QStringList>("told");

    const QByteArray reconnecting = ">STATE:1797358990,RECONNECTING,ping-restart,,,,,";
    const QByteArray waiting = ">STATE:1797358991,WAIT,,,,,,";
    QTest::newRow("connected") << connectedEvents() << QStringList{QStringLiteral("office.ovpn connected|"
                                                                                  "The VPN connection is up, with the address 10.8.0.2.")};
    // Lost once, however often the client retries before it is back.
    QTest::newRow("lost and back")
        << connectedEvents()
               + QList<Event>{line(reconnecting), line(waiting), line(reconnecting), line(waiting), line(kConnected)}
        << QStringList{QStringLiteral("office.ovpn connected|The VPN connection is up, with the address 10.8.0.2."),
                       QStringLiteral("office.ovpn lost its connection|Reconnecting: ping-restart."),
                       QStringLiteral("office.ovpn connected|The VPN connection is up, with the address 10.8.0.2.")};
    // Told to restart, the connection is not lost: it is back soon, and says so.
    QTest::newRow("restart asked")
        << connectedEvents() + QList<Event>{restart(QStringLiteral("after sleep")), line(">STATE:1797358990,RECONNECTING,SIGUSR1,,,,,"), line(kConnected)}
        << QStringList{QStringLiteral("office.ovpn connected|The VPN connection is up, with the address 10.8.0.2."),
                       QStringLiteral("office.ovpn connected|The VPN connection is up, with the address 10.8.0.2.")};
    // Unlike a restart asked by the program, the missing network is told as a loss, with its
    // reason in the body.
    QTest::newRow("network lost")
        << connectedEvents() + QList<Event>{kNetworkDown}
        << QStringList{QStringLiteral("office.ovpn connected|The VPN connection is up, with the address 10.8.0.2."),
                       QStringLiteral("office.ovpn lost its connection|Reconnecting: waiting for the network.")};
    // The end does change the phase, from Connected to Disconnected, but the user asked for it, so
    // the news of the connection stays the only one.
    QTest::newRow("closed by the user") << connectedEvents() + QList<Event>{kCloseRequested, ended({}, true)}
                                        << QStringList{QStringLiteral("office.ovpn connected|"
                                                                      "The VPN connection is up, with the address 10.8.0.2.")};
    // The closed channel already tells the loss. The end a second later changes the reason alone
    // and is not told again.
    QTest::newRow("ended by the client")
        << connectedEvents() + QList<Event>{kChannelClosed, ended(QStringLiteral("exit status 0"), true)}
        << QStringList{QStringLiteral("office.ovpn connected|The VPN connection is up, with the address 10.8.0.2."),
                       QStringLiteral("office.ovpn lost its connection|Disconnected: the client closed its control channel.")};
    // A channel that closes while still connecting is no news. The failure is told once, when the
    // client has ended and the reason is known.
    QTest::newRow("sign-in refused")
        << QList<Event>{line(">PASSWORD:Verification Failed: 'Auth'"), kChannelClosed, ended(QStringLiteral("exit status 0"), true)}
        << QStringList{QStringLiteral("office.ovpn failed|sign-in refused.")};
    QTest::newRow("killed while connecting")
        << QList<Event>{line(">STATE:1797358930,WAIT,,,,,,"), ended(QStringLiteral("signal SIGKILL: Killed"), false)}
        << QStringList{QStringLiteral("office.ovpn failed|signal SIGKILL: Killed.")};
}

void TestConnectionState::news()
{
    QFETCH(QList<Event>, events);
    QFETCH(QStringList, told);

    ConnectionState state(true, kStart);
    QStringList news;
    QDateTime now = kStart;
    for (const Event &event : events) {
        // The phase before the event has to be taken now: newsOf compares it with the state after
        // the event, which by then holds the new phase.
        const Phase before = state.phase();
        feed(state, event, now = now.addSecs(1));
        if (const auto item = newsOf(QStringLiteral("office.ovpn"), before, state))
            news.append(item->summary + QLatin1Char('|') + item->body);
    }
    QCOMPARE(news, told);
}

void TestConnectionState::noNewsWithoutChannel()
{
    // Nothing tells how the tunnel is: a client that ends, even badly, is no news.
    ConnectionState plain(false, kStart);
    // The unclean end is still a change to show, so true is expected here; it is only the news
    // that is left out.
    QVERIFY(plain.clientEnded(QStringLiteral("exit status 1"), false, kStart.addSecs(1)));
    QCOMPARE(newsOf(QStringLiteral("office.ovpn"), Phase::Running, plain), std::nullopt);
}

void TestConnectionState::dnsWhileConnected()
{
    // The root helper's word on DNS may come before the client says it is connected; it is
    // shown from then on, in the state line and the notification area's text, and not while
    // reconnecting.
    ConnectionState state = stateAfter(true, {line(">STATE:1797358930,ASSIGN_IP,,10.8.0.2,,,,")});
    // Returns false because DNS is not in the text while connecting. The words are kept all the
    // same and appear with CONNECTED, without being set again.
    QVERIFY(!state.setDns(QStringLiteral("DNS 10.8.0.1; domains corp.example")));
    QVERIFY(!state.summary().contains(QLatin1String("DNS")));
    const QDateTime now = state.since().addSecs(1);
    QVERIFY(state.apply(ManagementProtocol::parse(kConnected), now));
    QVERIFY2(state.summary().endsWith(QStringLiteral(" · DNS 10.8.0.1; domains corp.example")), qPrintable(state.summary()));
    // The phase began at this very moment, so no time has passed and the shortest wording is used.
    QCOMPARE(state.lasting(now), QStringLiteral("Connected for less than a minute · DNS 10.8.0.1; domains corp.example"));
    // While connected, other words on DNS are a change to show, and the same words again are not.
    QVERIFY(state.setDns(QStringLiteral("DNS not applied: resolvconf failed.")));
    QVERIFY(!state.setDns(QStringLiteral("DNS not applied: resolvconf failed.")));
    QVERIFY2(state.summary().endsWith(QStringLiteral(" · DNS not applied: resolvconf failed.")), qPrintable(state.summary()));
    QVERIFY(state.apply(ManagementProtocol::parse(">STATE:1797358990,RECONNECTING,ping-restart,,,,,"), now));
    QVERIFY(!state.summary().contains(QLatin1String("DNS")));
    QVERIFY(!state.lasting(now).contains(QLatin1String("DNS")));
}

// Reads the texts once, after the last event; the steps on the way are left to sequence().
void TestConnectionState::texts()
{
    QFETCH(bool, hasChannel);
    QFETCH(QList<Event>, events);
    QFETCH(QString, brief);
    QFETCH(QString, summary);

    const ConnectionState state = stateAfter(hasChannel, events);
    QCOMPARE(state.brief(), brief);
    QCOMPARE(state.summary(), summary);
}

QTEST_GUILESS_MAIN(TestConnectionState)
#include "tst_connectionstate.moc"
