/*
 * Runs the root helper's route code on netlink messages built by hand and compares what comes out
 * as plain text. A route is written as a few words; routeMessage() makes the message's bytes of
 * them, Route::fromMessage() or RouteWatch::changesIn() reads the bytes, and text() turns the
 * result back into the same words. In notifications() the changes go on into a RouteRecord and
 * from there to RouteRepair::decide(), so that one row covers the way from notice to repair. The
 * two port tests use real processes and sockets instead, and collect their results before checking
 * them, because a failed check leaves the function at once.
 */
#include "roothelper/TunnelRoutes.h"
#include "roothelper/routes/Route.h"
#include "roothelper/routes/RouteRecord.h"
#include "roothelper/routes/RouteRepair.h"
#include "roothelper/routes/RouteWatch.h"

#include <QTest>

#include <csignal>
#include <cstring>

#include <grp.h>
#include <linux/netlink.h>
#include <poll.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace varnholt::roothelper;

// The root helper's side of the routes that a killed client leaves: the kernel's route
// messages and notifications read with every length checked, the client's own changes
// recorded from them and undone as far as they are still in place, the record kept for a
// later start, another program's hold on the client's netlink address, and the client's
// server as its channel names it.
class TestRootHelperRoutes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the slots by name: it calls the one ending in _data first, then runs its
    // partner once for each row. The column names and types there must match the QFETCH lines in
    // the partner, or the run aborts.
    void routeMessages_data();
    void routeMessages();
    void notifications_data();
    void notifications();
    void datagrams_data();
    void datagrams();
    void netlinkTable();
    void portTaken();
    void portTakenWhereOwnSocketsAreHidden();
    void recordKeepsWhatItIsGiven();
    void recordRefuses_data();
    void recordRefuses();
    void serverOfState_data();
    void serverOfState();
    void serverOfEnvironment();
};

namespace {

// A netlink attribute: type and payload.
struct Attribute
{
    // One of the RTA_ constants. The payload is kept without its header and padding, which
    // message() adds, so a test can give it a wrong size on purpose.
    unsigned short type;
    QByteArray payload;
};

// The address as raw bytes, the form a route attribute carries. Text that does not parse gives an
// empty array, and so an attribute without payload rather than a failure here.
QByteArray addressBytes(const char *text)
{
    const std::optional<Address> address = Address::parse(text);
    return address ? QByteArray::fromStdString(address->bytes) : QByteArray();
}

// A four-byte number in the machine's own byte order, which is how netlink carries indexes,
// metrics and table numbers.
QByteArray integer(int value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

// An RTM_NEWROUTE message as the kernel sends it in a dump, or another of its kind.
QByteArray message(unsigned char family, unsigned char prefixLength, const QList<Attribute> &attributes,
                   unsigned char type = RTN_UNICAST, unsigned char table = RT_TABLE_MAIN, unsigned flags = 0,
                   unsigned short messageType = RTM_NEWROUTE, int port = 0)
{
    // Room for the two fixed headers comes first, zeroed: 16 bytes of nlmsghdr and 12 of rtmsg, so
    // attributes start at byte 28. Both are filled in at the end, since the total length is known
    // only once the attributes are there.
    QByteArray bytes(NLMSG_HDRLEN + NLMSG_ALIGN(sizeof(rtmsg)), '\0');
    for (const Attribute &attribute : attributes) {
        rtattr header{};
        // The length counts the attribute's header and payload but not its padding: a 4-byte
        // address gives 8, a 2-byte payload gives 6.
        header.rta_len = static_cast<unsigned short>(RTA_LENGTH(attribute.payload.size()));
        header.rta_type = attribute.type;
        bytes.append(reinterpret_cast<const char *>(&header), sizeof header);
        bytes.append(attribute.payload);
        // The next attribute has to start on a multiple of four. A 2-byte payload gets two zero
        // bytes here, a 4-byte one none.
        bytes.append(QByteArray(RTA_ALIGN(header.rta_len) - header.rta_len, '\0'));
    }
    nlmsghdr header{};
    header.nlmsg_len = static_cast<unsigned>(bytes.size());
    header.nlmsg_type = messageType;
    // The port id is signed in these tests and unsigned in the header; the cast keeps its bits, so
    // a negative id can be read back as the same negative number.
    header.nlmsg_pid = static_cast<unsigned>(port);
    // Copied rather than written through a cast pointer, as the byte array promises neither the
    // alignment nor the type of a header.
    std::memcpy(bytes.data(), &header, sizeof header);
    rtmsg body{};
    body.rtm_family = family;
    body.rtm_dst_len = prefixLength;
    body.rtm_table = table;
    body.rtm_type = type;
    body.rtm_flags = flags;
    std::memcpy(bytes.data() + NLMSG_HDRLEN, &body, sizeof body);
    return bytes;
}

// "default via GATEWAY dev N metric M table T" or "ADDRESS/LENGTH via ..." ("via", "dev",
// "metric" and "table" optional) as the kernel's message of that route; type RTM_NEWROUTE or
// RTM_DELROUTE, from the given port.
QByteArray routeMessage(const QString &text, unsigned short type = RTM_NEWROUTE, int port = 0)
{
    const QStringList words = text.split(u' ');
    // A colon anywhere makes the route IPv6. "default dev 9" has no address to tell by and becomes
    // IPv4.
    const bool v6 = text.contains(u':');
    QList<Attribute> attributes;
    unsigned char prefixLength = 0;
    if (words.at(0) != u"default") {
        attributes.append({RTA_DST, addressBytes(qPrintable(words.at(0).section(u'/', 0, 0)))});
        prefixLength = static_cast<unsigned char>(words.at(0).section(u'/', 1, 1).toInt());
    }
    // The rest is read in pairs of keyword and value. A keyword without a value at the end, or one
    // that is not known here, is passed over without an error, so a misspelt row yields a route
    // that lacks that part.
    for (qsizetype at = 1; at + 1 < words.size(); at += 2) {
        if (words.at(at) == u"via")
            attributes.append({RTA_GATEWAY, addressBytes(qPrintable(words.at(at + 1)))});
        else if (words.at(at) == u"dev")
            attributes.append({RTA_OIF, integer(words.at(at + 1).toInt())});
        else if (words.at(at) == u"metric")
            attributes.append({RTA_PRIORITY, integer(words.at(at + 1).toInt())});
        else if (words.at(at) == u"table")
            attributes.append({RTA_TABLE, integer(words.at(at + 1).toInt())});
    }
    // The fixed header names the main table even when the text says "table 100"; that number
    // travels in RTA_TABLE. Rows with a table thus also check that the attribute wins over the
    // header.
    return message(v6 ? AF_INET6 : AF_INET, prefixLength, attributes, RTN_UNICAST, RT_TABLE_MAIN, 0, type, port);
}

// The text has to describe a route that Route::fromMessage() accepts, because the result is taken
// without a check.
Route route(const QString &text)
{
    const QByteArray bytes = routeMessage(text);
    // The size is passed along because the message is full of zero bytes; as a C string it would
    // end at the first of them.
    return *Route::fromMessage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

std::vector<Route> routes(const QStringList &texts)
{
    std::vector<Route> result;
    for (const QString &text : texts)
        result.push_back(route(text));
    return result;
}

// Each text must be a valid address, as the parsed value is used unchecked.
std::vector<Address> addresses(const QStringList &texts)
{
    std::vector<Address> result;
    for (const QString &text : texts)
        result.push_back(*Address::parse(text.toStdString()));
    return result;
}

// A route as routeMessage() takes it, every part named.
QString text(const Route &route)
{
    // The parts follow in a fixed order, via, dev, metric, table, and those that are empty, zero
    // or the main table are left out. The tests compare strings, so the routes in their tables
    // must be written in this order too.
    QString text = route.isDefault() ? QStringLiteral("default")
                                     : QString::fromStdString(route.destination.text()) + u'/' + QString::number(route.prefixLength);
    if (!route.gateway.empty())
        text += QStringLiteral(" via ") + QString::fromStdString(Address{route.family, route.gateway}.text());
    if (route.device != 0)
        text += QStringLiteral(" dev ") + QString::number(route.device);
    if (route.priority != 0)
        text += QStringLiteral(" metric ") + QString::number(route.priority);
    if (route.table != RT_TABLE_MAIN)
        text += QStringLiteral(" table ") + QString::number(route.table);
    return text;
}

QStringList texts(const std::vector<Route> &routes)
{
    QStringList result;
    for (const Route &route : routes)
        result << text(route);
    return result;
}

} // namespace

// Well-formed messages come first, then kinds of message that are not wanted, then damaged ones.
// In the refused rows the last four columns are fillers that routeMessages() does not read.
void TestRootHelperRoutes::routeMessages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<int>("device");
    QTest::addColumn<uint>("priority");

    const Attribute gateway{RTA_GATEWAY, addressBytes("198.18.0.1")};
    const Attribute device{RTA_OIF, integer(7)};
    const Attribute server{RTA_DST, addressBytes("198.18.0.9")};
    const Attribute priority{RTA_PRIORITY, integer(100)};
    // The metric stands before the gateway here: the result must not depend on the order of the
    // attributes.
    QTest::newRow("default route") << message(AF_INET, 0, {priority, gateway, device}) << true << QString()
                                   << QStringLiteral("198.18.0.1") << 7 << 100U;
    QTest::newRow("host route") << message(AF_INET, 32, {server, gateway, device}) << true << QStringLiteral("198.18.0.9")
                                << QStringLiteral("198.18.0.1") << 7 << 0U;
    QTest::newRow("IPv6 host route") << message(AF_INET6, 128, {{RTA_DST, addressBytes("2001:db8::9")}, {RTA_GATEWAY, addressBytes("fe80::1")}, device})
                                     << true << QStringLiteral("2001:db8::9") << QStringLiteral("fe80::1") << 7 << 0U;
    // RT_TABLE_COMPAT in the header is what the kernel writes when a table's number does not fit
    // that one-byte field, so the real number has to come from RTA_TABLE.
    QTest::newRow("main table named in RTA_TABLE")
        << message(AF_INET, 0, {{RTA_TABLE, integer(RT_TABLE_MAIN)}, gateway}, RTN_UNICAST, RT_TABLE_COMPAT) << true << QString()
        << QStringLiteral("198.18.0.1") << 0 << 0U;

    // Routes outside the main table are accepted as well, since a client may add some there. The
    // number itself is not compared in this test; notifications() sees it through text().
    QTest::newRow("another table") << message(AF_INET, 0, {gateway}, RTN_UNICAST, 100) << true << QString()
                                   << QStringLiteral("198.18.0.1") << 0 << 0U;
    QTest::newRow("another table in RTA_TABLE") << message(AF_INET, 0, {{RTA_TABLE, integer(1000)}, gateway}) << true
                                                << QString() << QStringLiteral("198.18.0.1") << 0 << 0U;
    QTest::newRow("a deletion") << message(AF_INET, 32, {server, gateway, device}, RTN_UNICAST, RT_TABLE_MAIN, 0, RTM_DELROUTE)
                                << true << QStringLiteral("198.18.0.9") << QStringLiteral("198.18.0.1") << 7 << 0U;
    QTest::newRow("another kind of message") << message(AF_INET, 32, {server, gateway}, RTN_UNICAST, RT_TABLE_MAIN, 0, RTM_NEWADDR)
                                             << false << QString() << QString() << 0 << 0U;
    // A local route, a cached clone and a family that is neither IPv4 nor IPv6 are well formed,
    // yet they are not routes that a client sets and that could be put back.
    QTest::newRow("not unicast") << message(AF_INET, 32, {server}, RTN_LOCAL) << false << QString() << QString() << 0 << 0U;
    QTest::newRow("a cached clone") << message(AF_INET6, 128, {{RTA_DST, addressBytes("2001:db8::9")}}, RTN_UNICAST, RT_TABLE_MAIN, RTM_F_CLONED)
                                    << false << QString() << QString() << 0 << 0U;
    QTest::newRow("another family") << message(AF_UNSPEC, 0, {}) << false << QString() << QString() << 0 << 0U;
    // An IPv4 address has 32 bits, so a prefix length of 33 cannot be right even though the
    // attribute itself is whole.
    QTest::newRow("prefix longer than the address") << message(AF_INET, 33, {server}) << false << QString() << QString() << 0 << 0U;
    QTest::newRow("host route without its destination") << message(AF_INET, 32, {gateway}) << false << QString() << QString() << 0 << 0U;
    // The gateway has 4 bytes where an IPv6 route needs 16. The family in the fixed header decides
    // the size, not the attribute.
    QTest::newRow("IPv4 gateway in an IPv6 route") << message(AF_INET6, 0, {gateway}) << false << QString() << QString() << 0 << 0U;
    // The attribute is framed correctly, with a length of 6 and two bytes of padding; just the
    // value is too small. Reading four bytes from it would take in the padding.
    QTest::newRow("short metric") << message(AF_INET, 0, {{RTA_PRIORITY, QByteArray(2, '\1')}}) << false << QString()
                                  << QString() << 0 << 0U;
    QTest::newRow("short device index") << message(AF_INET, 0, {{RTA_OIF, QByteArray(2, '\1')}}) << false << QString()
                                        << QString() << 0 << 0U;

    // This message has 52 bytes: 28 of fixed headers and three attributes of 8 each. The damaged
    // rows below start from it, so that each differs from an accepted message in one respect.
    const QByteArray good = message(AF_INET, 32, {server, gateway, device});
    QByteArray longer = good;
    longer.append(4, '\0');
    // 56 bytes whose header says 52. The next row is the reverse, 48 bytes whose header still says
    // 52; the stated length and the given one must agree exactly.
    QTest::newRow("message longer than its header says") << longer << false << QString() << QString() << 0 << 0U;
    QTest::newRow("message shorter than its header says") << good.first(good.size() - 4) << false << QString() << QString() << 0 << 0U;
    QByteArray pastEnd = good;
    // The last attribute (the device) claims more than the message holds.
    const unsigned short claimed = 12;
    // The device attribute takes the last 8 bytes and starts with its length. Claiming 12 there
    // reaches 4 bytes past the end of the message.
    std::memcpy(pastEnd.data() + good.size() - 8, &claimed, sizeof claimed);
    QTest::newRow("attribute past the end") << pastEnd << false << QString() << QString() << 0 << 0U;
    QByteArray tiny = good;
    const unsigned short three = 3;
    // A length of 3 is less than the 4 bytes of the attribute's own header. Subtracting the header
    // from it would give a negative payload size.
    std::memcpy(tiny.data() + good.size() - 8, &three, sizeof three);
    QTest::newRow("attribute shorter than its header") << tiny << false << QString() << QString() << 0 << 0U;
    QByteArray trailing = message(AF_INET, 0, {gateway});
    trailing.append(2, '\0');
    nlmsghdr header{};
    std::memcpy(&header, trailing.data(), sizeof header);
    // The header is corrected to the new size, 38 bytes, so that the overall length agrees. What
    // is left to notice is that the last 2 bytes are too few for another attribute.
    header.nlmsg_len = static_cast<unsigned>(trailing.size());
    std::memcpy(trailing.data(), &header, sizeof header);
    QTest::newRow("bytes after the last attribute") << trailing << false << QString() << QString() << 0 << 0U;
    QTest::newRow("only a header") << good.first(NLMSG_HDRLEN) << false << QString() << QString() << 0 << 0U;
    // The payload alone is as large as the limit, so the headers push the message past it.
    QTest::newRow("larger than kept") << message(AF_INET, 0, {{RTA_MULTIPATH, QByteArray(Route::kMaxMessageBytes, '\0')}})
                                      << false << QString() << QString() << 0 << 0U;
}

void TestRootHelperRoutes::routeMessages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);

    const std::optional<Route> route = Route::fromMessage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QCOMPARE(route.has_value(), accepted);
    // For a refused message there is nothing more to compare.
    if (!route)
        return;
    QFETCH(QString, destination);
    QFETCH(QString, gateway);
    QFETCH(int, device);
    QCOMPARE(QString::fromStdString(route->destination.text()), destination);
    QCOMPARE(QString::fromStdString(Address{route->family, route->gateway}.text()), gateway);
    QCOMPARE(route->device, device);
    QFETCH(uint, priority);
    QCOMPARE(route->priority, priority);
    // The route keeps the message it was read from, byte for byte. recordKeepsWhatItIsGiven()
    // relies on the same when a route has gone through the record's text.
    QCOMPARE(QByteArray::fromStdString(route->message), bytes);
}

// Each row is a short history and the repair expected from it.
void TestRootHelperRoutes::notifications_data()
{
    // The kernel's notices while the client ran, in order: "+PORT ROUTE" for RTM_NEWROUTE,
    // "-PORT ROUTE" for RTM_DELROUTE; those of the routes that are there now; the servers of
    // other clients that still run; whether the client is known to have been killed (else it
    // is the next start after its helper died); what is then put back and removed.
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<bool>("endKnown");
    QTest::addColumn<QStringList>("putBack");
    QTest::addColumn<QStringList>("remove");

    const QString old = QStringLiteral("default via 198.18.0.1 dev 2 metric 100");
    const QString tunnel = QStringLiteral("default dev 9");
    const QString bypass = QStringLiteral("198.18.0.9/32 via 198.18.0.1 dev 2");
    const QString bypass6 = QStringLiteral("2001:db8::9/128 via fe80::1 dev 2");
    const QString lower = QStringLiteral("0.0.0.0/1 via 198.18.0.66 dev 2");
    const QString upper = QStringLiteral("128.0.0.0/1 via 198.18.0.66 dev 2");
    const QString host = QStringLiteral("198.18.7.7/32 via 198.18.0.66 dev 2");
    const QString own = QStringLiteral("10.0.0.0/8 via 198.18.0.66 dev 2 table 100");
    // Writes a notice as the sign, the port and the route: "+4243 default dev 9". A negative port
    // gives "+-4096 ...", which notifications() reads correctly because it takes the first
    // character as the sign and the rest as the number.
    const auto by = [](int port, char sign, const QString &route) { return QString(QChar::fromLatin1(sign)) + QString::number(port) + u' ' + route; };
    // Must be the same number as the client in notifications(), which picks out the notices to
    // record by it.
    const int client = 4243;
    const int other = 4300;
    const QStringList none;
    const QStringList server{QStringLiteral("198.18.0.9")};

    // The tunnel's default route was added by the client too, but it is not among the present
    // ones, so there is nothing to remove.
    QTest::newRow("redirect-gateway: the default back, the bypass gone, the tunnel's default went with the device")
        << QStringList{by(client, '+', bypass), by(client, '-', old), by(client, '+', tunnel)} << QStringList{bypass} << none
        << true << QStringList{old} << QStringList{bypass};
    QTest::newRow("routes through a host of the network, not only default and host routes")
        << QStringList{by(client, '+', lower), by(client, '+', upper), by(client, '+', host)} << QStringList{lower, upper, host}
        << none << true << none << QStringList{lower, upper, host};
    // The expected text ends in "table 100": a route to be removed has to name its own table, or
    // the removal would look in the main one.
    QTest::newRow("a route in another table") << QStringList{by(client, '+', own)} << QStringList{own} << none << true << none
                                              << QStringList{own};
    QTest::newRow("IPv6") << QStringList{by(client, '+', bypass6)} << QStringList{bypass6} << none << true << none
                          << QStringList{bypass6};
    // Both routes of the other client are in place and the old default is missing, yet none of it
    // is touched: what counts is whose port a change came from, not what the routes look like now.
    QTest::newRow("another client's changes meanwhile are not the client's")
        << QStringList{by(other, '+', bypass), by(other, '-', old), by(other, '+', QStringLiteral("default dev 8")), by(client, '+', tunnel)}
        << QStringList{bypass, QStringLiteral("default dev 8")} << none << true << none << none;
    QTest::newRow("the kernel's own changes are nobody's") << QStringList{by(0, '-', old), by(0, '+', lower)}
                                                           << QStringList{lower} << none << true << none << none;
    QTest::newRow("a negative port id is not the client's") << QStringList{by(-4096, '+', lower), by(-client, '-', old)}
                                                            << QStringList{lower} << none << true << none << none;
    // The client's deletion cancels its own earlier addition. The same route is there now because
    // another process added it afterwards, and removing it would break that one's connection.
    QTest::newRow("a route the client deleted again is not its to remove")
        << QStringList{by(client, '+', host), by(client, '-', host), by(other, '+', host)} << QStringList{host} << none << true
        << none << none;
    // The opposite order cancels as well. The old default is missing now, but the client had
    // restored it, so its absence is not the client's doing.
    QTest::newRow("a route the client added again is not missing")
        << QStringList{by(client, '-', old), by(client, '+', old)} << none << none << true << none << none;
    // The second notice comes from port 0 and is not recorded, so the route still counts as added
    // by the client. That it is no longer present is what keeps it off the list.
    QTest::newRow("a route the device took away: the client's, but no longer there")
        << QStringList{by(client, '+', lower), by(0, '-', lower)} << none << none << true << none << none;
    QTest::newRow("a deleted route that is back is not put back") << QStringList{by(client, '-', old), by(client, '+', bypass)}
                                                                  << QStringList{old, bypass} << none << true << none
                                                                  << QStringList{bypass};
    // The default that is present differs from the deleted one just in its metric, 200 against
    // 100. Taking them for the same route would leave the old one missing.
    QTest::newRow("the same gateway with another metric is another route")
        << QStringList{by(client, '-', old), by(client, '+', bypass)}
        << QStringList{QStringLiteral("default via 198.18.0.1 dev 2 metric 200"), bypass} << none << true << QStringList{old}
        << QStringList{bypass};
    QTest::newRow("a host route to another running client's server stays")
        << QStringList{by(client, '-', old), by(client, '+', bypass)} << QStringList{bypass} << server << true << QStringList{old}
        << none;
    QTest::newRow("a wider route to another running client's server goes")
        << QStringList{by(client, '+', lower)} << QStringList{lower} << server << true << none << QStringList{lower};

    // After a restart nobody saw how the client ended. The bypass that is still in place shows
    // that it did not clean up, and so its deletions are undone too.
    QTest::newRow("next start, a route of the client's still there: all undone")
        << QStringList{by(client, '-', old), by(client, '+', bypass), by(client, '+', tunnel)} << QStringList{bypass} << none
        << false << QStringList{old} << QStringList{bypass};
    // With no route of the client's left, the record says nothing about the present network.
    // Putting the old default back could bring in a gateway that is no longer right.
    QTest::newRow("next start, none of the client's routes left: it cleaned up, the network changed since")
        << QStringList{by(client, '-', old), by(client, '+', bypass), by(client, '+', tunnel)} << none << none << false << none
        << none;
    // The same routes as in the row about the host route that stays, but with the end unknown. A
    // route that another client needs is no proof that this one left anything behind, so the old
    // default is not put back either.
    QTest::newRow("next start, only another running client's host route there: nothing done")
        << QStringList{by(client, '-', old), by(client, '+', bypass)} << QStringList{bypass} << server << false << none << none;
}

void TestRootHelperRoutes::notifications()
{
    QFETCH(QStringList, notices);
    QFETCH(QStringList, present);
    QFETCH(QStringList, others);
    QFETCH(bool, endKnown);
    QFETCH(QStringList, putBack);
    QFETCH(QStringList, remove);

    // Each notice a datagram of its own, as the kernel sends them.
    constexpr std::int32_t client = 4243;
    RouteRecord record;
    for (const QString &notice : notices) {
        // The first word holds sign and port, the remainder is the route as routeMessage() takes
        // it.
        const QString port = notice.section(u' ', 0, 0);
        const QByteArray datagram = routeMessage(notice.section(u' ', 1), port.startsWith(u'+') ? RTM_NEWROUTE : RTM_DELROUTE,
                                                 port.mid(1).toInt());
        const std::optional<std::vector<RouteWatch::Change>> changes =
            RouteWatch::changesIn(std::string_view(datagram.constData(), static_cast<std::size_t>(datagram.size())));
        QVERIFY(changes && changes->size() == 1);
        // The record itself is not told the port: it takes what it is given, so the choice by port
        // has to be made before note().
        if (changes->front().port == client)
            QVERIFY(record.note(changes->front().added, changes->front().route));
    }
    // The routes added go in before those deleted; both are lists of the same type, so the
    // compiler would not notice them swapped.
    const RouteRepair repair = RouteRepair::decide(record.added, record.deleted, addresses(others), routes(present), endKnown);
    QCOMPARE(texts(repair.putBack), putBack);
    QCOMPARE(texts(repair.remove), remove);
}

// Two kinds of damage are told apart. Where the lengths do not add up, it is unclear where the
// next message begins, and the whole datagram is refused. A message that is framed correctly but
// holds no usable route is skipped, and the rest still counts.
void TestRootHelperRoutes::datagrams_data()
{
    QTest::addColumn<QByteArray>("datagram");
    // The routes of the changes, "+" added, "-" deleted; nothing at all when refused.
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("changes");

    const QByteArray added = routeMessage(QStringLiteral("198.18.0.9/32 via 198.18.0.1 dev 2"), RTM_NEWROUTE, 4243);
    const QByteArray deleted = routeMessage(QStringLiteral("default via 198.18.0.1 dev 2"), RTM_DELROUTE, 4243);
    QByteArray padded = routeMessage(QStringLiteral("default via 198.18.0.1 dev 2 metric 100"), RTM_NEWROUTE, 4243);
    QTest::newRow("two in one datagram") << added + deleted << true
                                         << QStringList{QStringLiteral("+198.18.0.9/32 via 198.18.0.1 dev 2"),
                                                        QStringLiteral("-default via 198.18.0.1 dev 2")};
    QTest::newRow("an address's message and a local route skipped")
        << message(AF_INET, 32, {}, RTN_UNICAST, RT_TABLE_MAIN, 0, RTM_NEWADDR)
            + message(AF_INET, 32, {{RTA_DST, addressBytes("198.18.0.2")}}, RTN_LOCAL, RT_TABLE_LOCAL) + deleted
        << true << QStringList{QStringLiteral("-default via 198.18.0.1 dev 2")};
    // The first message is whole, yet its change is not reported: the reader would otherwise go on
    // without knowing that a change is missing.
    QTest::newRow("the second cut short") << added + deleted.first(deleted.size() - 4) << false << QStringList();
    // 8 bytes of a header that needs 16, too few even to read the message's length in full
    // context.
    QTest::newRow("a header alone, cut short") << added + deleted.first(8) << false << QStringList();
    nlmsghdr header{};
    std::memcpy(&header, padded.data(), sizeof header);
    // No message can be shorter than its 16-byte header, so a length of 4 gives no place to go on
    // from.
    header.nlmsg_len = 4;
    std::memcpy(padded.data(), &header, sizeof header);
    QTest::newRow("a length shorter than its header") << padded << false << QStringList();
    QTest::newRow("a route message whose attributes do not add up is skipped")
        << message(AF_INET, 33, {{RTA_DST, addressBytes("198.18.0.9")}}, RTN_UNICAST, RT_TABLE_MAIN, 0, RTM_NEWROUTE, 4243) + deleted
        << true << QStringList{QStringLiteral("-default via 198.18.0.1 dev 2")};
}

void TestRootHelperRoutes::datagrams()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, accepted);
    QFETCH(QStringList, changes);

    const std::optional<std::vector<RouteWatch::Change>> found =
        RouteWatch::changesIn(std::string_view(datagram.constData(), static_cast<std::size_t>(datagram.size())));
    QCOMPARE(found.has_value(), accepted);
    // Nothing and an empty list are different answers: nothing means the datagram was refused, an
    // empty list that it held no route change.
    if (!found)
        return;
    QStringList texts;
    for (const RouteWatch::Change &change : *found) {
        // The skipped messages that come from port 0 would show up here if they were reported
        // after all.
        QCOMPARE(change.port, 4243);
        texts << (change.added ? QStringLiteral("+") : QStringLiteral("-")) + text(change.route);
    }
    QCOMPARE(texts, changes);
}

void TestRootHelperRoutes::netlinkTable()
{
    // Laid out like /proc/net/netlink. The rows cover the kernel's own socket, another protocol (4
    // instead of 0) at the same port, a socket with groups joined, port 42430 that merely begins
    // with 4243, and a line that ends before its inode.
    const std::string table = "sk               Eth Pid        Groups   Rmem     Wmem     Dump  Locks    Drops    Inode\n"
                              "00000000e44292e4 0   0          00000000 0        0        0     2        0        58958   \n"
                              "00000000e1ef9beb 0   4243       00000000 0        0        0     2        0        58971   \n"
                              "00000000a3589d2c 4   4243       00000000 0        0        0     2        0        58964   \n"
                              "0000000009457d5d 0   4243       00000440 0        0        0     2        0        58990   \n"
                              "0000000009457d5e 0   42430      00000000 0        0        0     2        0        58991   \n"
                              "0000000009457d5f 0   4243\n";
    // Two sockets remain, named by their inodes. The extra parentheses are needed because the
    // preprocessor would take the comma inside the braces for one between macro arguments.
    QVERIFY((RouteWatch::routeSocketsAt(table, 4243) == std::vector<unsigned long long>{58971, 58990}));
    QVERIFY(RouteWatch::routeSocketsAt(table, 4244).empty());
}

void TestRootHelperRoutes::portTaken()
{
    // A process that holds its own address, and one whose address another holds: any user
    // may bind a NETLINK_ROUTE socket to a port id of their choosing.
    int ready[2] = {};
    QVERIFY(::pipe(ready) == 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::socket(AF_NETLINK, SOCK_RAW, NETLINK_ROUTE);
        // With the port id left at 0 the kernel chooses one, and for a process's first netlink
        // socket that is its own process id if it is free. This is the ordinary case that must not
        // be reported.
        sockaddr_nl any{};
        any.nl_family = AF_NETLINK;
        const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&any), sizeof any) == 0;
        const char said = bound ? 'y' : 'n';
        // The byte tells the parent that the bind is done; without it the port could be looked at
        // before the socket exists. The child leaves by _exit() so that it does not run the rest
        // of the test program.
        if (::write(ready[1], &said, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    const pid_t robbed = ::fork();
    if (robbed == 0) {
        ::pause();
        ::_exit(0);
    }
    QVERIFY(holder > 0 && robbed > 0);
    char said = 0;
    const bool holderReady = ::read(ready[0], &said, 1) == 1 && said == 'y';
    const int squatter = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    sockaddr_nl taken{};
    taken.nl_family = AF_NETLINK;
    // The test process itself takes the port that equals the other child's process id, as that
    // child has no netlink socket of its own.
    taken.nl_pid = static_cast<unsigned>(robbed);
    const bool squatted = squatter >= 0 && ::bind(squatter, reinterpret_cast<const sockaddr *>(&taken), sizeof taken) == 0;
    // One for each process, as it carries what was seen from one call to the next and would mix up
    // the two otherwise.
    RouteWatch::Suspect holderSuspect;
    RouteWatch::Suspect robbedSuspect;
    const bool holderTaken = RouteWatch::portTakenFrom(holder, holderSuspect);
    // A single call has to be enough here: the children run as the same user, so their sockets can
    // be read and compared with the one at the port.
    const bool robbedTaken = RouteWatch::portTakenFrom(robbed, robbedSuspect);
    // Children and descriptors go before the checks. A failed check returns at once and would
    // leave both children paused for good.
    for (const pid_t child : {holder, robbed}) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ::close(squatter);
    ::close(ready[0]);
    ::close(ready[1]);
    // First that the set-up worked, so that a failed bind is not mistaken for a wrong answer.
    QVERIFY(holderReady && squatted);
    QVERIFY(!holderTaken);
    QVERIFY(robbedTaken);
}

// Where the process's own sockets cannot be read (the helper, once it has given up its other
// rights, cannot look into a client that runs as nobody), a socket at its port counts as
// another's only once it has stayed longer than a request keeps one, seen from an earlier
// call: never at the first sight, and without waiting.
void TestRootHelperRoutes::portTakenWhereOwnSocketsAreHidden()
{
    if (::geteuid() != 0)
        QSKIP("needs root, to look from a user that cannot read the processes' descriptors");
    const pid_t robbed = ::fork();
    if (robbed == 0) {
        ::pause();
        ::_exit(0);
    }
    // The counterpart to the robbed process: its port has no socket at all, so hidden descriptors
    // alone must not make it count as taken.
    const pid_t idle = ::fork();
    if (idle == 0) {
        ::pause();
        ::_exit(0);
    }
    const int squatter = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    sockaddr_nl taken{};
    taken.nl_family = AF_NETLINK;
    taken.nl_pid = static_cast<unsigned>(robbed);
    const bool squatted = squatter >= 0 && ::bind(squatter, reinterpret_cast<const sockaddr *>(&taken), sizeof taken) == 0;
    // The looker: another user, so that the descriptors of processes of root's are hidden.
    // Exit status: bit 0 the first sight counted, bit 1 the socket never counted within the
    // deadline, bit 2 the idle process's port counted, 8 the ids could not be changed.
    const pid_t looker = ::fork();
    if (looker == 0) {
        // The groups go first and the user id last: once the process is no longer root it may not
        // change its groups. All three ids are set, so that none is left through which root's
        // rights could return.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
            ::_exit(8);
        int status = 0;
        // The same object serves the first look and every later one, as the time a socket has
        // stayed is reckoned from what an earlier call noted in it.
        RouteWatch::Suspect suspect;
        if (RouteWatch::portTakenFrom(robbed, suspect))
            status |= 1;
        bool counted = false;
        // Up to 1000 looks with 20 milliseconds between them, about 20 seconds, and it stops at
        // the first one that counts the socket.
        for (int tries = 0; tries < 1000 && !counted; ++tries) {
            ::poll(nullptr, 0, 20);
            counted = RouteWatch::portTakenFrom(robbed, suspect);
        }
        if (!counted)
            status |= 2;
        RouteWatch::Suspect none;
        // Asked twice with the same object, because a second sight is what could turn a suspicion
        // into a finding.
        if (RouteWatch::portTakenFrom(idle, none) || RouteWatch::portTakenFrom(idle, none))
            status |= 4;
        ::_exit(status);
    }
    int status = -1;
    ::waitpid(looker, &status, 0);
    for (const pid_t child : {robbed, idle}) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ::close(squatter);
    QVERIFY(squatted);
    // A looker that was ended by a signal has no exit status, and the next line would compare a
    // meaningless number.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
}

void TestRootHelperRoutes::recordKeepsWhatItIsGiven()
{
    // The two routes differ in family, and the numbers below differ from one another, so that a
    // field written or read in another's place shows up.
    const QByteArray removed = message(AF_INET, 0, {{RTA_GATEWAY, addressBytes("198.18.0.1")}, {RTA_OIF, integer(2)}, {RTA_PRIORITY, integer(100)}});
    const QByteArray added = message(AF_INET6, 128, {{RTA_DST, addressBytes("2001:db8::9")}, {RTA_GATEWAY, addressBytes("fe80::1")}, {RTA_OIF, integer(2)}});
    RouteRecord record;
    record.owner = 4242;
    record.ownerStart = 123456;
    record.client = 4243;
    record.clientStart = 123457;
    record.networkDevice = 4;
    // Larger than a signed 32-bit number can hold, so storing or parsing it in one would not bring
    // the same value back.
    record.networkInode = 4026531840;
    record.deleted.push_back(*Route::fromMessage(removed.toStdString()));
    record.added.push_back(*Route::fromMessage(added.toStdString()));
    record.servers = addresses({QStringLiteral("198.18.0.9"), QStringLiteral("2001:db8::9")});

    const std::optional<RouteRecord> read = RouteRecord::fromText(record.text());
    // Checked before the fields are, since read is dereferenced from here on.
    QVERIFY(read);
    QCOMPARE(read->owner, record.owner);
    QCOMPARE(read->ownerStart, record.ownerStart);
    QCOMPARE(read->client, record.client);
    QCOMPARE(read->clientStart, record.clientStart);
    QCOMPARE(read->networkDevice, record.networkDevice);
    QCOMPARE(read->networkInode, record.networkInode);
    QCOMPARE(read->deleted.size(), 1U);
    QCOMPARE(QByteArray::fromStdString(read->deleted.front().message), removed);
    // The route that comes back has been read from its message again; its metric is there and not
    // just the stored bytes.
    QCOMPARE(read->deleted.front().priority, 100U);
    QCOMPARE(read->added.size(), 1U);
    QCOMPARE(QByteArray::fromStdString(read->added.front().message), added);
    QVERIFY(read->servers == record.servers);
}

void TestRootHelperRoutes::recordRefuses_data()
{
    QTest::addColumn<QByteArray>("text");

    // The three lines that the rows build on: owner and client with two numbers each, then the
    // network's two. Rows that spoil one of these lines write all of them out instead.
    const QByteArray head = "owner 10 20\nclient 11 21\nnetwork 4 4026531840\n";
    const QByteArray defaultRoute = message(AF_INET, 0, {{RTA_GATEWAY, addressBytes("198.18.0.1")}}).toHex();
    const QByteArray hostRoute = message(AF_INET, 32, {{RTA_DST, addressBytes("198.18.0.9")}}).toHex();
    QTest::newRow("no network") << QByteArray("owner 10 20\nclient 11 21\n");
    QTest::newRow("no client") << QByteArray("owner 10 20\nnetwork 4 4026531840\n");
    QTest::newRow("owner twice") << head + "owner 12 22\n";
    QTest::newRow("pid 0") << QByteArray("owner 0 20\nclient 11 21\nnetwork 4 4026531840\n");
    QTest::newRow("negative pid") << QByteArray("owner -10 20\nclient 11 21\nnetwork 4 4026531840\n");
    QTest::newRow("pid with a sign") << QByteArray("owner +10 20\nclient 11 21\nnetwork 4 4026531840\n");
    QTest::newRow("extra word") << QByteArray("owner 10 20 30\nclient 11 21\nnetwork 4 4026531840\n");
    // Blanks are not merged: a second one makes the line differ from what is written, and it is
    // refused rather than repaired.
    QTest::newRow("two blanks") << QByteArray("owner 10  20\nclient 11 21\nnetwork 4 4026531840\n");
    QTest::newRow("unknown line") << head + "route 198.18.0.9\n";
    QTest::newRow("empty line") << head + "\nserver 198.18.0.9\n";
    QTest::newRow("server that is no address") << head + "server vpn.example.com\n";
    QTest::newRow("odd hex") << head + "deleted 0\n";
    QTest::newRow("not hex") << head + "deleted zz\n";
    // Proper hex this time, but the prefix length of 33 makes it a message that
    // Route::fromMessage() refuses. Reading the record has to apply the same checks as reading
    // from the kernel.
    QTest::newRow("no route") << head + "added " + message(AF_INET, 33, {{RTA_DST, addressBytes("198.18.0.9")}}).toHex() + "\n";
    QByteArray servers = head;
    // The "<=" makes one server more than is kept. The last part of the address is the counter
    // plus one, so this tests the number of servers only while the limit stays below 255; beyond
    // that the address itself would be invalid.
    for (std::size_t server = 0; server <= RouteRecord::kMaxServers; ++server)
        servers += "server 198.18.0." + QByteArray::number(static_cast<int>(server) + 1) + "\n";
    QTest::newRow("more servers than kept") << servers;
    QByteArray deleted = head;
    // One more than the limit again, with the same valid route each time. Deleted and added routes
    // are tried separately, so each list has to keep to the limit by itself.
    for (std::size_t route = 0; route <= RouteRecord::kMaxRoutes; ++route)
        deleted += "deleted " + defaultRoute + "\n";
    QTest::newRow("more deleted routes than kept") << deleted;
    QByteArray added = head;
    for (std::size_t route = 0; route <= RouteRecord::kMaxRoutes; ++route)
        added += "added " + hostRoute + "\n";
    QTest::newRow("more added routes than kept") << added;
}

void TestRootHelperRoutes::recordRefuses()
{
    QFETCH(QByteArray, text);
    QVERIFY(!RouteRecord::fromText(text.toStdString()));
}

// The server is the fifth field between commas, after the time, the state, its description and the
// tunnel's own address. Whether the line says connected and whether it names a server are separate
// answers, as some rows have the first without the second.
void TestRootHelperRoutes::serverOfState_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("server");

    QTest::newRow("connected") << QByteArray(">STATE:1767000000,CONNECTED,SUCCESS,198.19.0.2,198.18.0.1,1194,198.18.0.2,41000\r\n")
                               << true << QStringLiteral("198.18.0.1");
    QTest::newRow("connected over IPv6") << QByteArray(">STATE:1767000000,CONNECTED,SUCCESS,10.8.0.2,2001:db8::1,1194,,,fd00::2\r\n")
                                         << true << QStringLiteral("2001:db8::1");
    QTest::newRow("just the server") << QByteArray(">STATE:1767000000,CONNECTED,SUCCESS,,198.18.0.1\n") << true
                                     << QStringLiteral("198.18.0.1");
    // The server's field is filled in here as well, but the state is another one, so the address
    // is not taken.
    QTest::newRow("reconnecting") << QByteArray(">STATE:1767000000,RECONNECTING,SIGUSR1,,198.18.0.1,1194,,\r\n") << false << QString();
    QTest::newRow("assigning an address") << QByteArray(">STATE:1767000000,ASSIGN_IP,,198.19.0.2,,,,\r\n") << false << QString();
    QTest::newRow("no server field") << QByteArray(">STATE:1767000000,CONNECTED,SUCCESS,198.19.0.2\r\n") << true << QString();
    QTest::newRow("a name, not an address") << QByteArray(">STATE:1767000000,CONNECTED,SUCCESS,198.19.0.2,vpn.example.com,1194\r\n")
                                            << true << QString();
    // The same fields without ">STATE:" in front are the reply to a question, not a notice that
    // the state has changed.
    QTest::newRow("an answer to the state command") << QByteArray("1767000000,CONNECTED,SUCCESS,198.19.0.2,198.18.0.1,1194\r\n")
                                                    << false << QString();
    // The marker has to stand at the start of the line. Here it is part of the logged text, and
    // the address behind it must not be believed.
    QTest::newRow("a log line") << QByteArray(">LOG:1767000000,I,>STATE:1,CONNECTED,SUCCESS,1.2.3.4,6.6.6.6\r\n") << false << QString();
    // Only the field's bytes up to the NUL would otherwise be read as the address.
    QTest::newRow("a NUL in the address") << QByteArray(">STATE:1767000000,CONNECTED,SUCCESS,10.8.0.2,198.51.100.7\0junk,1194\r\n", 69)
                                          << true << QString();
}

void TestRootHelperRoutes::serverOfState()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, server);
    QFETCH(bool, connected);
    // The conversion keeps the whole length, zero bytes included, so the row with a NUL reaches
    // the parser uncut.
    const std::optional<Address> address = TunnelRoutes::serverOfState(line.toStdString());
    QCOMPARE(address ? QString::fromStdString(address->text()) : QString(), server);
    QCOMPARE(TunnelRoutes::isConnectedState(line.toStdString()), connected);
}

void TestRootHelperRoutes::serverOfEnvironment()
{
    // Turns a missing address into an empty string, so that the comparisons below can show what
    // was found when they fail.
    const auto server = [](const TunnelDns::Environment &environment) {
        const std::optional<Address> address = TunnelRoutes::serverOfEnvironment(environment);
        return address ? QString::fromStdString(address->text()) : QString();
    };
    QCOMPARE(server({{"dev", "tun0"}, {"trusted_ip", "198.18.0.1"}, {"trusted_port", "1194"}}), QStringLiteral("198.18.0.1"));
    QCOMPARE(server({{"trusted_ip6", "2001:db8::1"}}), QStringLiteral("2001:db8::1"));
    // A name is not looked up, and the address under "untrusted_ip" does not step in for it: the
    // result is no server at all.
    QCOMPARE(server({{"trusted_ip", "vpn.example.com"}, {"untrusted_ip", "198.18.0.1"}}), QString());
}

// Runs with a core application and needs no display. The .moc file has to be included below
// because the class with Q_OBJECT is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestRootHelperRoutes)
#include "tst_roothelperroutes.moc"
