/*
 * Feeds the route code with made-up input, so the machine's own routes play no part. Netlink
 * messages are built byte by byte for Route::fromMessage(), whole route tables are written as
 * lines of text for RouteRepair, and records and state lines are plain strings. A repair takes two
 * steps: RouteRepair::changes() compares the table before the client with the one once it
 * connected, and decide() weighs that difference against the table as it is now. The record tests
 * use the same message builder, because a record stores routes as their messages in hex.
 */
#include "roothelper/TunnelRoutes.h"
#include "roothelper/routes/Route.h"
#include "roothelper/routes/RouteRecord.h"
#include "roothelper/routes/RouteRepair.h"

#include <QTest>

#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

using namespace varnholt::roothelper;

// The root helper's side of the routes that a killed client leaves: the kernel's route
// messages read with every length checked, what is put back and removed decided from the
// table before the client started, once it connected and now, the record kept for a later
// start, and the client's server as its channel names it.
class TestRootHelperRoutes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void routeMessages_data();
    void routeMessages();
    void repair_data();
    void repair();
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
    // An rta_type such as RTA_GATEWAY. The payload is copied as it stands, so a row can give it a
    // wrong size on purpose.
    unsigned short type;
    QByteArray payload;
};

// Text that is no address gives an empty payload and no error here, so a slip in a row shows only
// in the result of its test.
QByteArray addressBytes(const char *text)
{
    const std::optional<Address> address = Address::parse(text);
    return address ? QByteArray::fromStdString(address->bytes) : QByteArray();
}

// The four bytes in the machine's own order, which is how rtnetlink carries a device index, a
// metric or a table number.
QByteArray integer(int value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof value);
}

// An RTM_NEWROUTE message as the kernel sends it in a dump.
QByteArray message(unsigned char family, unsigned char prefixLength, const QList<Attribute> &attributes,
                   unsigned char type = RTN_UNICAST, unsigned char table = RT_TABLE_MAIN, unsigned flags = 0)
{
    // Room for both headers comes first and is filled in last, because the total length is known
    // only after the attributes are appended.
    QByteArray bytes(NLMSG_HDRLEN + NLMSG_ALIGN(sizeof(rtmsg)), '\0');
    for (const Attribute &attribute : attributes) {
        rtattr header{};
        // rta_len counts the 4-byte header and the payload but not the padding: 8 for an IPv4
        // address, 6 for a 2-byte payload. The field has 16 bits, so header and payload together
        // must stay within 65535 bytes.
        header.rta_len = static_cast<unsigned short>(RTA_LENGTH(attribute.payload.size()));
        header.rta_type = attribute.type;
        bytes.append(reinterpret_cast<const char *>(&header), sizeof header);
        bytes.append(attribute.payload);
        // The next attribute has to start at a multiple of four. After a 2-byte payload this adds
        // RTA_ALIGN(6) - 6 = 2 bytes, and after an address or an integer nothing.
        bytes.append(QByteArray(RTA_ALIGN(header.rta_len) - header.rta_len, '\0'));
    }
    nlmsghdr header{};
    // Covers headers, attributes and padding. With one IPv4 gateway that is 16 + 12 + 8 = 36
    // bytes.
    header.nlmsg_len = static_cast<unsigned>(bytes.size());
    header.nlmsg_type = RTM_NEWROUTE;
    std::memcpy(bytes.data(), &header, sizeof header);
    rtmsg body{};
    body.rtm_family = family;
    body.rtm_dst_len = prefixLength;
    // This field holds one byte, so a table number above 255 can only be given in an RTA_TABLE
    // attribute.
    body.rtm_table = table;
    body.rtm_type = type;
    body.rtm_flags = flags;
    std::memcpy(bytes.data() + NLMSG_HDRLEN, &body, sizeof body);
    return bytes;
}

// "default via GATEWAY dev N metric M" or "ADDRESS/LENGTH via GATEWAY dev N metric M" ("via"
// and "metric" optional), as a route whose message is the text itself, so that a decision
// reads back as the same text.
Route route(const QString &text)
{
    const QStringList words = text.split(u' ');
    Route route;
    const QString destination = words.at(0);
    // One colon anywhere makes the route IPv6, even if its gateway is an IPv4 address; one of the
    // repair rows depends on that. "default dev 9" has no colon and is IPv4.
    const bool v6 = text.contains(u':');
    route.family = v6 ? AF_INET6 : AF_INET;
    route.destination.family = route.family;
    // A default route keeps the destination bytes and prefix length of a fresh Route.
    if (destination != u"default") {
        route.destination.bytes = addressBytes(qPrintable(destination.section(u'/', 0, 0))).toStdString();
        route.prefixLength = static_cast<unsigned char>(destination.section(u'/', 1, 1).toInt());
    }
    for (qsizetype at = 1; at + 1 < words.size(); at += 2) {
        if (words.at(at) == u"via")
            route.gateway = addressBytes(qPrintable(words.at(at + 1))).toStdString();
        else if (words.at(at) == u"dev")
            route.device = words.at(at + 1).toInt();
        else if (words.at(at) == u"metric")
            route.priority = words.at(at + 1).toUInt();
    }
    route.message = text.toStdString();
    return route;
}

std::vector<Route> routes(const QStringList &texts)
{
    std::vector<Route> result;
    for (const QString &text : texts)
        result.push_back(route(text));
    return result;
}

// Each text has to be a valid address, because the parsed value is taken without a check.
std::vector<Address> addresses(const QStringList &texts)
{
    std::vector<Address> result;
    for (const QString &text : texts)
        result.push_back(*Address::parse(text.toStdString()));
    return result;
}

QStringList texts(const std::vector<Route> &routes)
{
    QStringList result;
    for (const Route &route : routes)
        result << QString::fromStdString(route.message);
    return result;
}

} // namespace

// In the rows that are refused, the last four columns are only fillers: the test returns before it
// fetches them.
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
    // The metric comes before the gateway here, so the order of the attributes must not matter. A
    // default has no RTA_DST and its destination reads as empty text.
    QTest::newRow("default route") << message(AF_INET, 0, {priority, gateway, device}) << true << QString()
                                   << QStringLiteral("198.18.0.1") << 7 << 100U;
    // Without RTA_PRIORITY the metric has to come out as 0.
    QTest::newRow("host route") << message(AF_INET, 32, {server, gateway, device}) << true << QStringLiteral("198.18.0.9")
                                << QStringLiteral("198.18.0.1") << 7 << 0U;
    QTest::newRow("IPv6 host route") << message(AF_INET6, 128, {{RTA_DST, addressBytes("2001:db8::9")}, {RTA_GATEWAY, addressBytes("fe80::1")}, device})
                                     << true << QStringLiteral("2001:db8::9") << QStringLiteral("fe80::1") << 7 << 0U;
    // The header says just RT_TABLE_COMPAT, so the route counts as one of the main table only if
    // the table is taken from RTA_TABLE. Without RTA_OIF the device is 0.
    QTest::newRow("main table named in RTA_TABLE")
        << message(AF_INET, 0, {{RTA_TABLE, integer(RT_TABLE_MAIN)}, gateway}, RTN_UNICAST, RT_TABLE_COMPAT) << true << QString()
        << QStringLiteral("198.18.0.1") << 0 << 0U;

    QTest::newRow("another table") << message(AF_INET, 0, {gateway}, RTN_UNICAST, RT_TABLE_LOCAL) << false << QString() << QString() << 0 << 0U;
    // The opposite case: the header names the main table, but the attribute says 1000 and takes
    // precedence.
    QTest::newRow("another table in RTA_TABLE") << message(AF_INET, 0, {{RTA_TABLE, integer(1000)}, gateway}) << false
                                                << QString() << QString() << 0 << 0U;
    QTest::newRow("not unicast") << message(AF_INET, 32, {server}, RTN_LOCAL) << false << QString() << QString() << 0 << 0U;
    // RTM_F_CLONED marks an entry that the kernel derived from another route, so it is not a route
    // to put back or remove.
    QTest::newRow("a cached clone") << message(AF_INET6, 128, {{RTA_DST, addressBytes("2001:db8::9")}}, RTN_UNICAST, RT_TABLE_MAIN, RTM_F_CLONED)
                                    << false << QString() << QString() << 0 << 0U;
    QTest::newRow("another family") << message(AF_UNSPEC, 0, {}) << false << QString() << QString() << 0 << 0U;
    // The destination itself is well formed, but 33 is more than the 32 bits of an IPv4 address.
    QTest::newRow("prefix longer than the address") << message(AF_INET, 33, {server}) << false << QString() << QString() << 0 << 0U;
    // This must not pass with an empty destination, since that is how a default route reads.
    QTest::newRow("host route without its destination") << message(AF_INET, 32, {gateway}) << false << QString() << QString() << 0 << 0U;
    QTest::newRow("IPv4 gateway in an IPv6 route") << message(AF_INET6, 0, {gateway}) << false << QString() << QString() << 0 << 0U;
    // A metric and a device index take four bytes. The 2-byte payloads of this row and the next
    // must be refused, not read past their end.
    QTest::newRow("short metric") << message(AF_INET, 0, {{RTA_PRIORITY, QByteArray(2, '\1')}}) << false << QString()
                                  << QString() << 0 << 0U;
    QTest::newRow("short device index") << message(AF_INET, 0, {{RTA_OIF, QByteArray(2, '\1')}}) << false << QString()
                                        << QString() << 0 << 0U;

    // Three attributes of 8 bytes after the two headers make 16 + 12 + 24 = 52 bytes. The first
    // two rows change the real size to 56 and 48 while nlmsg_len still says 52.
    const QByteArray good = message(AF_INET, 32, {server, gateway, device});
    QByteArray longer = good;
    longer.append(4, '\0');
    QTest::newRow("message longer than its header says") << longer << false << QString() << QString() << 0 << 0U;
    QTest::newRow("message shorter than its header says") << good.first(good.size() - 4) << false << QString() << QString() << 0 << 0U;
    QByteArray pastEnd = good;
    // The last attribute (the device) claims more than the message holds.
    const unsigned short claimed = 12;
    // The device attribute starts at 52 - 8 = 44, and its first two bytes are rta_len. With 12
    // there instead of 8, it would end at 56, four bytes beyond the message.
    std::memcpy(pastEnd.data() + good.size() - 8, &claimed, sizeof claimed);
    QTest::newRow("attribute past the end") << pastEnd << false << QString() << QString() << 0 << 0U;
    QByteArray tiny = good;
    const unsigned short three = 3;
    // Taking the 4-byte header from a length of 3 leaves a negative payload size, so the length
    // has to be checked before anything is computed from it.
    std::memcpy(tiny.data() + good.size() - 8, &three, sizeof three);
    QTest::newRow("attribute shorter than its header") << tiny << false << QString() << QString() << 0 << 0U;
    QByteArray trailing = message(AF_INET, 0, {gateway});
    trailing.append(2, '\0');
    // The header is corrected from 36 to 38 bytes, so the sizes agree and the check of the total
    // length is not what refuses this message. What is wrong is the two bytes left over, too few
    // for another attribute header.
    nlmsghdr header{};
    std::memcpy(&header, trailing.data(), sizeof header);
    header.nlmsg_len = static_cast<unsigned>(trailing.size());
    std::memcpy(trailing.data(), &header, sizeof header);
    QTest::newRow("bytes after the last attribute") << trailing << false << QString() << QString() << 0 << 0U;
    // These 16 bytes end before the rtmsg, which must not be read from them.
    QTest::newRow("only a header") << good.first(NLMSG_HDRLEN) << false << QString() << QString() << 0 << 0U;
    // The payload alone is as long as the limit, so the headers take the message over it whatever
    // the limit is.
    QTest::newRow("larger than kept") << message(AF_INET, 0, {{RTA_MULTIPATH, QByteArray(Route::kMaxMessageBytes, '\0')}})
                                      << false << QString() << QString() << 0 << 0U;
}

void TestRootHelperRoutes::routeMessages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);

    // The length is passed along because the messages contain zero bytes, which would end a C
    // string early.
    const std::optional<Route> route = Route::fromMessage(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    QCOMPARE(route.has_value(), accepted);
    if (!route)
        return;
    QFETCH(QString, destination);
    QFETCH(QString, gateway);
    QFETCH(int, device);
    QCOMPARE(QString::fromStdString(route->destination.text()), destination);
    // A route holds its gateway as bare bytes; only together with the route's family do they make
    // an address that can be written as text.
    QCOMPARE(QString::fromStdString(Address{route->family, route->gateway}.text()), gateway);
    QCOMPARE(route->device, device);
    QFETCH(uint, priority);
    QCOMPARE(route->priority, priority);
    // The message has to be kept byte for byte, padding included, because it is what a record has
    // to give back.
    QCOMPARE(QByteArray::fromStdString(route->message), bytes);
}

void TestRootHelperRoutes::repair_data()
{
    // The main table before the client started, once it connected and now; the servers it
    // named and those of other clients that still run; whether it is known to have been
    // killed (else it is the next start after its helper died).
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("connected");
    QTest::addColumn<QStringList>("servers");
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<bool>("endKnown");
    // The two expected results. Of the columns above, before, connected and servers go into
    // changes(), while others, now and endKnown go into decide().
    QTest::addColumn<QStringList>("putBack");
    QTest::addColumn<QStringList>("remove");

    // The bypass is a host route to the server through the same gateway and device as old, and
    // bypass6 stands in the same relation to old6. The tunnel is a default on a device of its own,
    // without a gateway.
    const QString old = QStringLiteral("default via 198.18.0.1 dev 2 metric 100");
    const QString wireless = QStringLiteral("default via 198.18.5.1 dev 3 metric 600");
    const QString tunnel = QStringLiteral("default dev 9");
    const QString bypass = QStringLiteral("198.18.0.9/32 via 198.18.0.1 dev 2");
    const QString old6 = QStringLiteral("default via fe80::1 dev 2 metric 1024");
    const QString bypass6 = QStringLiteral("2001:db8::9/128 via fe80::1 dev 2");
    const QStringList server{QStringLiteral("198.18.0.9")};
    const QStringList server6{QStringLiteral("2001:db8::9")};
    const QStringList none;

    // old is in the first table but not in the second, so it counts as removed. The bypass is new
    // in the second, leads to the server and shares old's gateway and device, so it counts as
    // added. Now old is still missing and the bypass still there, which gives one route to put
    // back and one to remove.
    QTest::newRow("without def1: the default back, the bypass gone")
        << QStringList{old} << QStringList{tunnel, bypass} << server << none << QStringList{bypass} << true << QStringList{old}
        << QStringList{bypass};
    QTest::newRow("def1: the default stayed, the bypass gone")
        << QStringList{old} << QStringList{old, tunnel, bypass} << server << none << QStringList{old, bypass} << true << none
        << QStringList{bypass};
    // The client made the same changes as in the first row, but the present table shows them
    // undone, so nothing is left to do.
    QTest::newRow("the client cleaned up") << QStringList{old} << QStringList{tunnel, bypass} << server << none
                                           << QStringList{old} << true << none << none;
    QTest::newRow("the default the client removed is back: not added again")
        << QStringList{old} << QStringList{tunnel, bypass} << server << none << QStringList{old, bypass} << true << none
        << QStringList{bypass};
    // old6 was still there once the client had connected, so its absence now is not put down to
    // the client.
    QTest::newRow("IPv6: the bypass gone, the default withdrawn meanwhile not put back")
        << QStringList{old, old6} << QStringList{old, old6, bypass6} << server6 << none << QStringList{old, bypass6} << true
        << none << QStringList{bypass6};
    // An IPv4 default missing at this point would count as removed, an IPv6 one does not. Its
    // gateway from the first table still serves to recognise the bypass.
    QTest::newRow("IPv6: a default gone by the time the client connected is not the client's")
        << QStringList{old6} << QStringList{bypass6} << server6 << none << QStringList{bypass6} << true << none
        << QStringList{bypass6};
    QTest::newRow("a default lost after the client connected is not put back")
        << QStringList{old} << QStringList{old, tunnel, bypass} << server << none << QStringList{bypass} << true << none
        << QStringList{bypass};
    // wireless is in both tables and old only in the first, so old is the one removed. That
    // another default is present now does not keep it from coming back.
    QTest::newRow("of two defaults, the one the client removed is put back")
        << QStringList{old, wireless} << QStringList{wireless, tunnel, bypass} << server << none
        << QStringList{wireless, bypass} << true << QStringList{old} << QStringList{bypass};
    // The default there now differs from old in nothing but the metric, 200 instead of 100, and
    // does not count as old being back.
    QTest::newRow("the same gateway with another metric is another route")
        << QStringList{old} << QStringList{tunnel, bypass} << server << none
        << QStringList{QStringLiteral("default via 198.18.0.1 dev 2 metric 200"), bypass} << true << QStringList{old}
        << QStringList{bypass};
    // openvpn deletes the default route whose gateway its route to the server goes through.
    QTest::newRow("a default gone without the client's route through its gateway is not the client's")
        << QStringList{old, wireless} << QStringList{tunnel, bypass} << server << none << QStringList{bypass} << true
        << QStringList{old} << QStringList{bypass};
    // No host route points to a gateway here, but the tunnel's new default shows that one was
    // replaced. wireless comes first in the table, yet it has metric 600 against 100 and is still
    // there, so old is the one to put back.
    QTest::newRow("redirect-gateway local, no route to the server: the best default it replaced back")
        << QStringList{wireless, old} << QStringList{wireless, tunnel} << server << none << QStringList{wireless} << true
        << QStringList{old} << none;
    // def1 puts two halves in place of a default of its own, and deletes none.
    QTest::newRow("def1: a default gone meanwhile is not the client's")
        << QStringList{old} << QStringList{bypass} << server << none << QStringList{bypass} << true << none
        << QStringList{bypass};
    // A bypass is recognised by the gateway it shares with a default from before the client.
    // Without such a default, nothing shows that the route is the client's.
    QTest::newRow("no default before: none added, no bypass removed")
        << none << QStringList{bypass} << server << none << QStringList{bypass} << true << none << none;
    QTest::newRow("a host route to the server that was there before stays")
        << QStringList{old, bypass} << QStringList{old, bypass} << server << none << QStringList{old, bypass} << true << none
        << none;
    // The route is missing from the second table, so it is not among the client's changes,
    // although it looks just like its bypass.
    QTest::newRow("a host route that came after the client connected stays")
        << QStringList{old} << QStringList{old} << server << none << QStringList{old, bypass} << true << none << none;
    // Both clients use the same server and so the same route. Removing it would cut off the one
    // that still runs.
    QTest::newRow("a host route to another running client's server stays")
        << QStringList{old} << QStringList{old, bypass} << server << server << QStringList{old, bypass} << true << none << none;
    QTest::newRow("a host route to another address stays")
        << QStringList{old} << QStringList{old, bypass} << QStringList{QStringLiteral("198.18.0.10")} << none
        << QStringList{old, bypass} << true << none << none;
    QTest::newRow("no server known: no host route removed")
        << QStringList{old} << QStringList{old, bypass} << none << none << QStringList{old, bypass} << true << none << none;
    QTest::newRow("through another gateway: stays")
        << QStringList{old} << QStringList{old, QStringLiteral("198.18.0.9/32 via 198.18.0.2 dev 2")} << server << none
        << QStringList{old, QStringLiteral("198.18.0.9/32 via 198.18.0.2 dev 2")} << true << none << none;
    QTest::newRow("through another device: stays")
        << QStringList{old} << QStringList{old, QStringLiteral("198.18.0.9/32 via 198.18.0.1 dev 3")} << server << none
        << QStringList{old, QStringLiteral("198.18.0.9/32 via 198.18.0.1 dev 3")} << true << none << none;
    QTest::newRow("a wider route to the server: stays")
        << QStringList{old} << QStringList{old, QStringLiteral("198.18.0.8/30 via 198.18.0.1 dev 2")} << server << none
        << QStringList{old, QStringLiteral("198.18.0.8/30 via 198.18.0.1 dev 2")} << true << none << none;
    // Neither route has a gateway, so comparing the two would find them equal. Two empty gateways
    // must not count as a match.
    QTest::newRow("a default without a gateway: nothing through it is removed")
        << QStringList{QStringLiteral("default dev 2")} << QStringList{QStringLiteral("default dev 2"), QStringLiteral("198.18.0.9/32 dev 2")}
        << server << none << QStringList{QStringLiteral("default dev 2"), QStringLiteral("198.18.0.9/32 dev 2")} << true << none
        << none;
    QTest::newRow("the other family's gateway does not count")
        << QStringList{old6} << QStringList{old6, QStringLiteral("2001:db8::9/128 via 198.18.0.1 dev 2")} << server6 << none
        << QStringList{old6, QStringLiteral("2001:db8::9/128 via 198.18.0.1 dev 2")} << true << none << none;

    // From here on endKnown is false, so the client may have ended in good order. Its bypass still
    // in the table is the sign that it did not. With it old is put back; without it, as in the
    // next row, nothing is done even though old is missing.
    QTest::newRow("next start, the bypass still there: the default back, the bypass gone")
        << QStringList{old} << QStringList{tunnel, bypass} << server << none << QStringList{bypass} << false << QStringList{old}
        << QStringList{bypass};
    QTest::newRow("next start, the bypass gone: the client cleaned up, the network changed since")
        << QStringList{old} << QStringList{tunnel, bypass} << server << none << none << false << none << none;
    // The bypass may belong to the other client, so it is no sign of how this one ended, and the
    // missing default stays out as well.
    QTest::newRow("next start, only another running client's bypass there: nothing done")
        << QStringList{old} << QStringList{tunnel, bypass} << server << server << QStringList{bypass} << false << none << none;
}

void TestRootHelperRoutes::repair()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, connected);
    QFETCH(QStringList, servers);
    QFETCH(QStringList, others);
    QFETCH(QStringList, now);
    QFETCH(bool, endKnown);
    QFETCH(QStringList, putBack);
    QFETCH(QStringList, remove);

    // decide() gets only the difference and neither of the two earlier tables. The same two lists
    // are what a RouteRecord holds.
    const RouteRepair::Changes changes = RouteRepair::changes(routes(before), routes(connected), addresses(servers));
    const RouteRepair repair = RouteRepair::decide(changes.removed, changes.added, addresses(others), routes(now), endKnown);
    QCOMPARE(texts(repair.putBack), putBack);
    QCOMPARE(texts(repair.remove), remove);
}

void TestRootHelperRoutes::recordKeepsWhatItIsGiven()
{
    // Each route fits its place, or fromText() would refuse the record: an IPv4 default as
    // removed, and a host route to one of the record's servers as added.
    const QByteArray removed = message(AF_INET, 0, {{RTA_GATEWAY, addressBytes("198.18.0.1")}, {RTA_OIF, integer(2)}, {RTA_PRIORITY, integer(100)}});
    const QByteArray added = message(AF_INET6, 128, {{RTA_DST, addressBytes("2001:db8::9")}, {RTA_GATEWAY, addressBytes("fe80::1")}, {RTA_OIF, integer(2)}});
    RouteRecord record;
    record.owner = 4242;
    record.ownerStart = 123456;
    record.client = 4243;
    record.clientStart = 123457;
    record.networkDevice = 4;
    // Larger than 2147483647, so it would not survive being read as a signed 32-bit number.
    record.networkInode = 4026531840;
    record.removed.push_back(*Route::fromMessage(removed.toStdString()));
    record.added.push_back(*Route::fromMessage(added.toStdString()));
    record.servers = addresses({QStringLiteral("198.18.0.9"), QStringLiteral("2001:db8::9")});

    const std::optional<RouteRecord> read = RouteRecord::fromText(record.text());
    // Ends the test if the record was refused, because the lines below dereference it.
    QVERIFY(read);
    QCOMPARE(read->owner, record.owner);
    QCOMPARE(read->ownerStart, record.ownerStart);
    QCOMPARE(read->client, record.client);
    QCOMPARE(read->clientStart, record.clientStart);
    QCOMPARE(read->networkDevice, record.networkDevice);
    QCOMPARE(read->networkInode, record.networkInode);
    QCOMPARE(read->removed.size(), 1U);
    QCOMPARE(QByteArray::fromStdString(read->removed.front().message), removed);
    // The fields have to be filled in from the message again, not just the raw bytes kept.
    QCOMPARE(read->removed.front().priority, 100U);
    QCOMPARE(read->added.size(), 1U);
    QCOMPARE(QByteArray::fromStdString(read->added.front().message), added);
    QVERIFY(read->servers == record.servers);
}

void TestRootHelperRoutes::recordRefuses_data()
{
    QTest::addColumn<QByteArray>("text");

    // Each line is a key and two numbers with single blanks between: process id and start for
    // owner and client, device and inode for the network. Many rows append to these lines, so that
    // what they add is the reason for the refusal.
    const QByteArray head = "owner 10 20\nclient 11 21\nnetwork 4 4026531840\n";
    const QByteArray defaultRoute = message(AF_INET, 0, {{RTA_GATEWAY, addressBytes("198.18.0.1")}}).toHex();
    const QByteArray hostRoute = message(AF_INET, 32, {{RTA_DST, addressBytes("198.18.0.9")}}).toHex();
    QTest::newRow("no network") << QByteArray("owner 10 20\nclient 11 21\n");
    QTest::newRow("no client") << QByteArray("owner 10 20\nnetwork 4 4026531840\n");
    QTest::newRow("owner twice") << head + "owner 12 22\n";
    // Neither 0 nor a negative number names a single process; kill(), for one, takes them as
    // process groups.
    QTest::newRow("pid 0") << QByteArray("owner 0 20\nclient 11 21\nnetwork 4 4026531840\n");
    QTest::newRow("negative pid") << QByteArray("owner -10 20\nclient 11 21\nnetwork 4 4026531840\n");
    // Common number parsers such as strtol accept "+10", so the record needs a stricter reading.
    QTest::newRow("pid with a sign") << QByteArray("owner +10 20\nclient 11 21\nnetwork 4 4026531840\n");
    QTest::newRow("extra word") << QByteArray("owner 10 20 30\nclient 11 21\nnetwork 4 4026531840\n");
    QTest::newRow("two blanks") << QByteArray("owner 10  20\nclient 11 21\nnetwork 4 4026531840\n");
    QTest::newRow("unknown line") << head + "route 198.18.0.9\n";
    QTest::newRow("empty line") << head + "\nserver 198.18.0.9\n";
    QTest::newRow("server that is no address") << head + "server vpn.example.com\n";
    QTest::newRow("odd hex") << head + "removed 0\n";
    QTest::newRow("not hex") << head + "removed zz\n";
    // This row and the next three are about a route in the wrong place: a removed line takes an
    // IPv4 default, an added line a host route whose destination is also in a server line.
    QTest::newRow("a host route as removed default") << head + "removed " + hostRoute + "\n";
    QTest::newRow("an IPv6 default as removed, which the client never removes")
        << head + "removed " + message(AF_INET6, 0, {{RTA_GATEWAY, addressBytes("fe80::1")}}).toHex() + "\n";
    QTest::newRow("a default route as added host route") << head + "server 198.18.0.9\nadded " + defaultRoute + "\n";
    QTest::newRow("a host route to no server of the record") << head + "server 198.18.0.10\nadded " + hostRoute + "\n";
    QByteArray servers = head;
    for (std::size_t server = 0; server <= RouteRecord::kMaxServers; ++server)
        servers += "server 198.18.0." + QByteArray::number(static_cast<int>(server) + 1) + "\n";
    QTest::newRow("more servers than kept") << servers;
    QByteArray removed = head;
    for (std::size_t route = 0; route <= RouteRecord::kMaxRemoved; ++route)
        removed += "removed " + defaultRoute + "\n";
    QTest::newRow("more removed defaults than kept") << removed;
    // The server line is needed so that the added routes are not refused for leading to an unnamed
    // server before their number counts.
    QByteArray added = head + "server 198.18.0.9\n";
    for (std::size_t route = 0; route <= RouteRecord::kMaxAdded; ++route)
        added += "added " + hostRoute + "\n";
    QTest::newRow("more added host routes than kept") << added;
}

void TestRootHelperRoutes::recordRefuses()
{
    QFETCH(QByteArray, text);
    QVERIFY(!RouteRecord::fromText(text.toStdString()));
}

void TestRootHelperRoutes::serverOfState_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("server");

    // The server is the fifth field, after time, state, detail and the tunnel's own address. The
    // second address after it, near the end of the line, must not be taken for it.
    QTest::newRow("connected") << QByteArray(">STATE:1767000000,CONNECTED,SUCCESS,198.19.0.2,198.18.0.1,1194,198.18.0.2,41000\r\n")
                               << true << QStringLiteral("198.18.0.1");
    QTest::newRow("connected over IPv6") << QByteArray(">STATE:1767000000,CONNECTED,SUCCESS,10.8.0.2,2001:db8::1,1194,,,fd00::2\r\n")
                                         << true << QStringLiteral("2001:db8::1");
    // The empty fourth field still counts as a field, or the server would be looked for in the
    // wrong place. The server also ends the line, so the line break must not become part of it.
    QTest::newRow("just the server") << QByteArray(">STATE:1767000000,CONNECTED,SUCCESS,,198.18.0.1\n") << true
                                     << QStringLiteral("198.18.0.1");
    // An address is in the fifth field here too, but it counts only in the CONNECTED state.
    QTest::newRow("reconnecting") << QByteArray(">STATE:1767000000,RECONNECTING,SIGUSR1,,198.18.0.1,1194,,\r\n") << false << QString();
    QTest::newRow("assigning an address") << QByteArray(">STATE:1767000000,ASSIGN_IP,,198.19.0.2,,,,\r\n") << false << QString();
    // Being connected and naming a server are separate answers: this line and the next say
    // CONNECTED but give no usable address.
    QTest::newRow("no server field") << QByteArray(">STATE:1767000000,CONNECTED,SUCCESS,198.19.0.2\r\n") << true << QString();
    QTest::newRow("a name, not an address") << QByteArray(">STATE:1767000000,CONNECTED,SUCCESS,198.19.0.2,vpn.example.com,1194\r\n")
                                            << true << QString();
    // The fields are those of a connected line, but without the >STATE: prefix they are not a
    // notice of a change.
    QTest::newRow("an answer to the state command") << QByteArray("1767000000,CONNECTED,SUCCESS,198.19.0.2,198.18.0.1,1194\r\n")
                                                    << false << QString();
    // The prefix counts only at the start of the line, not where a log message quotes it.
    QTest::newRow("a log line") << QByteArray(">LOG:1767000000,I,>STATE:1,CONNECTED,SUCCESS,1.2.3.4,6.6.6.6\r\n") << false << QString();
}

void TestRootHelperRoutes::serverOfState()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, server);
    QFETCH(bool, connected);
    const std::optional<Address> address = TunnelRoutes::serverOfState(line.toStdString());
    QCOMPARE(address ? QString::fromStdString(address->text()) : QString(), server);
    QCOMPARE(TunnelRoutes::isConnectedState(line.toStdString()), connected);
}

void TestRootHelperRoutes::serverOfEnvironment()
{
    // Gives empty text for no address, so that each case below is a single comparison.
    const auto server = [](const TunnelDns::Environment &environment) {
        const std::optional<Address> address = TunnelRoutes::serverOfEnvironment(environment);
        return address ? QString::fromStdString(address->text()) : QString();
    };
    QCOMPARE(server({{"dev", "tun0"}, {"trusted_ip", "198.18.0.1"}, {"trusted_port", "1194"}}), QStringLiteral("198.18.0.1"));
    // OpenVPN uses this variable in place of trusted_ip when the server is reached over IPv6.
    QCOMPARE(server({{"trusted_ip6", "2001:db8::1"}}), QStringLiteral("2001:db8::1"));
    // A host name is not resolved, and untrusted_ip does not stand in for it although it holds a
    // valid address.
    QCOMPARE(server({{"trusted_ip", "vpn.example.com"}, {"untrusted_ip", "198.18.0.1"}}), QString());
}

QTEST_GUILESS_MAIN(TestRootHelperRoutes)
#include "tst_roothelperroutes.moc"
