/*
 * Drives a ConnectionNotifier through scripted events of two connections and compares its answers
 * with what each row expects. An event goes first into that connection's own ConnectionState, and
 * the notifier is then asked what changed, so it sees the state as it is after the event. The
 * answers become one text per event, empty when there is nothing to show or tell, and the whole
 * list is compared at the end. Forgetting is the exception: it goes to the notifier alone and adds
 * an empty text.
 */
#include "core/connection/ConnectionNotifier.h"
#include "core/connection/ConnectionState.h"
#include "core/connection/ManagementProtocol.h"

#include <QObject>
#include <QTest>

#include <array>

using namespace varnholt;

namespace {

// Something that happens to one of two connections (who: 0 or 1).
struct Event
{
    enum class Type { Line, CloseRequested, ClientEnded, Forget };
    int who = 0;
    Type type = Type::Line;
    QByteArray line;
    QString how;
    bool cleanExit = false;
};
using Events = QList<Event>;

// The braces fill Event in the order of its fields, so a field put between them has to be added
// here and in the functions below. The exit flag is left at its default, false.
Event line(int who, const QByteArray &text)
{
    return {who, Event::Type::Line, text, {}};
}
Event closeRequested(int who)
{
    return {who, Event::Type::CloseRequested, {}, {}};
}
Event ended(int who, const QString &how, bool cleanExit)
{
    return {who, Event::Type::ClientEnded, {}, how, cleanExit};
}
Event forget(int who)
{
    return {who, Event::Type::Forget, {}, {}};
}

const QByteArray kWait = ">STATE:1797358930,WAIT,,,,,,";
const QByteArray kConnected = ">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,11940,,";
const QByteArray kReconnecting = ">STATE:1797358990,RECONNECTING,ping-restart,,,,,";
const QByteArray kTraffic = ">BYTECOUNT:4096,2048";

const QDateTime kStart(QDate(2026, 12, 15), QTime(10, 0, 0), Qt::UTC);

} // namespace

Q_DECLARE_METATYPE(Events)

// What the notifier makes of sequences of states of two connections: after each event, "icon"
// when what the icon shows changed, and the news it tells, "summary|body".
class TestConnectionNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void changes_data();
    void changes();
};

void TestConnectionNotifier::changes_data()
{
    QTest::addColumn<Events>("events");
    QTest::addColumn<QStringList>("said");

    const QString up0 = QStringLiteral("icon, a.ovpn connected|The VPN connection is up, with the address 10.8.0.2.");
    const QString up1 = QStringLiteral("icon, b.ovpn connected|The VPN connection is up, with the address 10.8.0.2.");
    // The first change is shown, whatever it is: the icon has shown nothing of it yet.
    QTest::newRow("on its way, then up") << Events{line(0, kWait), line(0, kWait), line(0, kConnected)}
                                         << QStringList{QStringLiteral("icon"), QString(), up0};
    QTest::newRow("traffic alone changes nothing shown")
        << Events{line(0, kConnected), line(0, kTraffic), line(0, kTraffic)} << QStringList{up0, QString(), QString()};
    // The retries come with a WAIT in between, and none of them is told: the phase stays
    // Reconnecting with the same reason, so the icon and the news rest until CONNECTED.
    QTest::newRow("lost once however often it retries, then back")
        << Events{line(0, kConnected), line(0, kReconnecting), line(0, kWait), line(0, kReconnecting), line(0, kConnected)}
        << QStringList{up0, QStringLiteral("icon, a.ovpn lost its connection|Reconnecting: ping-restart."), QString(), QString(), up0};
    // The request itself changes nothing shown. The end that follows changes the icon but brings
    // no news, because it was asked for.
    QTest::newRow("closed by the user is no news")
        << Events{line(0, kConnected), closeRequested(0), ended(0, QStringLiteral("exit status 0"), true)}
        << QStringList{up0, QString(), QStringLiteral("icon")};
    QTest::newRow("killed while connecting")
        << Events{line(0, kWait), ended(0, QStringLiteral("signal SIGKILL: Killed"), false)}
        << QStringList{QStringLiteral("icon"), QStringLiteral("icon, a.ovpn failed|signal SIGKILL: Killed.")};
    // Each connection's last state is its own: one coming up says nothing of the other.
    QTest::newRow("two connections told apart")
        << Events{line(0, kConnected), line(1, kConnected), line(0, kReconnecting), line(1, kTraffic), line(0, kConnected)}
        << QStringList{up0, up1, QStringLiteral("icon, a.ovpn lost its connection|Reconnecting: ping-restart."), QString(), up0};
    // Forgotten, a connection is measured afresh: shown again, and no news from a phase it left.
    QTest::newRow("forgotten, then changed") << Events{line(0, kConnected), forget(0), line(0, kTraffic), line(0, kReconnecting)}
                                             << QStringList{up0, QString(), QStringLiteral("icon"),
                                                            QStringLiteral("icon, a.ovpn lost its connection|Reconnecting: ping-restart.")};
}

void TestConnectionNotifier::changes()
{
    QFETCH(Events, events);
    QFETCH(QStringList, said);

    // Plain objects are enough here: the notifier is given their addresses, while names and states
    // are passed beside them. They are declared before the notifier and so outlive it.
    const std::array<QObject, 2> connections;
    const std::array<QString, 2> names{QStringLiteral("a.ovpn"), QStringLiteral("b.ovpn")};
    std::array<ConnectionState, 2> states{ConnectionState(true, kStart), ConnectionState(true, kStart)};
    ConnectionNotifier notifier;
    // Both are watched from the start, so a row that names only connection 0 still runs with the
    // other one present.
    for (int who = 0; who < 2; ++who)
        notifier.watch(&connections[who], states[who]);

    QStringList told;
    QDateTime now = kStart;
    for (const Event &event : events) {
        now = now.addSecs(1);
        ConnectionState &state = states[event.who];
        switch (event.type) {
        case Event::Type::Line:
            state.apply(ManagementProtocol::parse(event.line), now);
            break;
        case Event::Type::CloseRequested:
            state.closeRequested();
            break;
        case Event::Type::ClientEnded:
            state.clientEnded(event.how, event.cleanExit, now);
            break;
        // The state is left as it is, so in the row "forgotten, then changed" connection 0 is
        // still connected when the traffic comes: the icon is told again, but not the news of
        // being up. The continue skips the question to the notifier, and the empty text keeps one
        // entry per event.
        case Event::Type::Forget:
            notifier.forget(&connections[event.who]);
            told.append(QString());
            continue;
        }
        const ConnectionNotifier::Change change = notifier.changed(&connections[event.who], names[event.who], state);
        QStringList parts;
        if (change.shownChanged)
            parts.append(QStringLiteral("icon"));
        if (change.news)
            parts.append(change.news->summary + QLatin1Char('|') + change.news->body);
        told.append(parts.join(QStringLiteral(", ")));
    }
    QCOMPARE(told, said);
}

QTEST_GUILESS_MAIN(TestConnectionNotifier)
#include "tst_connectionnotifier.moc"
