/*
 * Checks how the environment an openvpn client hands over is turned into DNS settings, and what
 * later steps make of those settings. Table rows feed dnsFromEnvironment, which returns the
 * settings it accepted together with the variables it refused, so a row can pin both halves of the
 * result. Further tests take ready-made settings: one drops the servers that answer only for some
 * domains, another turns settings into a line of text. Lists are compared as joined strings, which
 * makes order and duplicates count.
 */
#include "clientconfig/DnsSettings.h"

#include <QTest>

#include <string>
#include <utility>
#include <vector>

using namespace varnholt::clientconfig;

using Env = std::vector<std::pair<std::string, std::string>>;
using Strings = std::vector<std::string>;
// QTest::addColumn and QFETCH carry these types through QVariant, so the metatype must be known
// before the class uses it. The declarations stand at global scope because the macro specialises a
// Qt template. The alias Env also keeps the commas of the pair type out of the macro's single
// argument.
Q_DECLARE_METATYPE(Env)
Q_DECLARE_METATYPE(Strings)
Q_DECLARE_METATYPE(DnsSettings)

namespace {

QString shown(const Strings &list)
{
    QStringList result;
    for (const std::string &item : list)
        result.append(QString::fromStdString(item));
    return result.join(QLatin1String(" | "));
}

// What the client's environment holds besides DNS, as it really tells it on an UP.
Env withClientNoise(Env env)
{
    // The additions use foreign_option_7 to 9, so a caller's own options should keep to other
    // numbers. The NTP option has the same dhcp-option form as a DNS push and must be passed over
    // by its type, without being reported as refused.
    env.insert(env.begin(), {{"dev", "tun0"}, {"ifconfig_local", "10.8.0.6"}, {"script_type", "up"}, {"common_name", "server"},
                             {"route_network_1", "10.8.0.0"}, {"foreign_option_9", "dhcp-option NTP 10.8.0.1"}});
    env.push_back({"foreign_option_8", "dhcp-option DISABLE-NBT"});
    // This option lacks the dhcp-option prefix altogether; it too has to be ignored, not refused.
    env.push_back({"foreign_option_7", "block-outside-dns"});
    return env;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. Renaming one of such a pair without the other leaves the test without
// its rows.
class TestDnsSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsPushes_data()
    {
        // Values are streamed into a row in the order of the columns, and QFETCH finds them by the
        // column's name and exact type, so both must change together.
        QTest::addColumn<Env>("env");
        QTest::addColumn<DnsSettings>("expected");

        // The braces fill DnsSettings by position: servers, search domains, routing domains,
        // default route, split servers. Here redirect_gateway "1" is what sets the default route
        // to true.
        QTest::newRow("dhcp-option pushes, full tunnel")
            << withClientNoise({{"foreign_option_1", "dhcp-option DNS 10.8.0.1"},
                                {"foreign_option_2", "dhcp-option DNS 10.8.0.2"},
                                {"foreign_option_3", "dhcp-option DOMAIN corp.example"},
                                {"redirect_gateway", "1"}})
            << DnsSettings{{"10.8.0.1", "10.8.0.2"}, {"corp.example"}, {}, true, {}};
        // The client lists its environment newest first; the numbers give the order, and
        // 10 comes after 9.
        QTest::newRow("numbered order, not the order told")
            << Env{{"foreign_option_10", "dhcp-option DNS 10.8.0.10"},
                   {"foreign_option_2", "dhcp-option DNS 10.8.0.2"},
                   {"foreign_option_9", "dhcp-option DNS 10.8.0.9"}}
            << DnsSettings{{"10.8.0.2", "10.8.0.9", "10.8.0.10"}, {}, {}, false, {}};
        // Both DNS and DNS6 accept an IPv6 address. The adapter's suffix ends up as one more
        // search domain, the capitals in B.Example are kept as pushed, and redirect_gateway "0" is
        // a valid value that leaves the default route off.
        QTest::newRow("IPv6 servers, search lists and the adapter's suffix")
            << Env{{"foreign_option_1", "dhcp-option DNS6 fd00:8::1"},
                   {"foreign_option_2", "dhcp-option DNS 2001:db8::53"},
                   {"foreign_option_3", "dhcp-option DOMAIN-SEARCH a.example"},
                   {"foreign_option_4", "dhcp-option DOMAIN-SEARCH B.Example"},
                   {"foreign_option_5", "dhcp-option ADAPTER_DOMAIN_SUFFIX vpn.example"},
                   {"redirect_gateway", "0"}}
            << DnsSettings{{"fd00:8::1", "2001:db8::53"}, {"a.example", "B.Example", "vpn.example"}, {}, false, {}};
        // openvpn 2.6 tells a "dns" option twice: in its own variables and copied into
        // dhcp-options for older scripts. Each value is kept once.
        QTest::newRow("the dns option, split tunnel")
            << Env{{"dns_server_1_address_1", "10.8.0.53"},
                   {"dns_server_1_address_2", "fd00::53"},
                   {"dns_server_1_port_1", "53"},
                   {"dns_server_1_resolve_domain_1", "internal.example"},
                   {"dns_server_1_resolve_domain_2", "lab.internal.example"},
                   {"dns_server_1_dnssec", "optional"},
                   {"dns_search_domain_1", "corp.example"},
                   {"foreign_option_1", "dhcp-option DNS 10.8.0.53"},
                   {"foreign_option_2", "dhcp-option DNS6 fd00::53"},
                   {"foreign_option_3", "dhcp-option DOMAIN-SEARCH corp.example"}}
            << DnsSettings{{"10.8.0.53", "fd00::53"}, {"corp.example"}, {"internal.example", "lab.internal.example"}, false,
                           {"10.8.0.53", "fd00::53"}};
        // Only the server with resolve domains is split; an address that a server for every
        // name has too is not.
        QTest::newRow("the dns option, a split server beside one for every name")
            << Env{{"dns_server_1_address_1", "10.8.0.1"},
                   {"dns_server_2_address_1", "10.8.0.53"},
                   {"dns_server_2_address_2", "10.8.0.54"},
                   {"dns_server_2_resolve_domain_1", "internal.example"},
                   {"dns_server_3_address_1", "10.8.0.54"},
                   {"foreign_option_1", "dhcp-option DNS 10.8.0.1"},
                   {"foreign_option_2", "dhcp-option DNS 10.8.0.53"},
                   {"foreign_option_3", "dhcp-option DNS 10.8.0.54"}}
            << DnsSettings{{"10.8.0.1", "10.8.0.53", "10.8.0.54"}, {}, {"internal.example"}, false, {"10.8.0.53"}};
        // Private, link-local and unique local addresses are what servers push.
        QTest::newRow("unicast addresses of every kind")
            << Env{{"foreign_option_1", "dhcp-option DNS 10.0.0.1"},
                   {"foreign_option_2", "dhcp-option DNS 172.16.0.53"},
                   {"foreign_option_3", "dhcp-option DNS 192.168.1.1"},
                   {"foreign_option_4", "dhcp-option DNS 169.254.0.53"},
                   {"foreign_option_5", "dhcp-option DNS 1.0.0.1"},
                   {"foreign_option_6", "dhcp-option DNS 223.255.255.254"},
                   {"foreign_option_7", "dhcp-option DNS6 fd00::53"},
                   {"foreign_option_8", "dhcp-option DNS6 fe80::1"},
                   {"foreign_option_9", "dhcp-option DNS6 2001:db8::1"},
                   {"foreign_option_10", "dhcp-option DNS6 ::ffff:10.8.0.1"},
                   {"foreign_option_11", "dhcp-option DNS6 64:ff9b::a08:1"}}
            << DnsSettings{{"10.0.0.1", "172.16.0.53", "192.168.1.1", "169.254.0.53", "1.0.0.1", "223.255.255.254", "fd00::53",
                            "fe80::1", "2001:db8::1", "::ffff:10.8.0.1", "64:ff9b::a08:1"},
                           {},
                           {},
                           false,
                           {}};
        // Either redirect variable is enough for the default route: redirect_gateway is absent
        // here, and the value "2" still counts as set.
        QTest::newRow("a newer client's IPv6 default route")
            << Env{{"foreign_option_1", "dhcp-option DNS 10.8.0.1"}, {"route_redirect_gateway_ipv6", "2"}}
            << DnsSettings{{"10.8.0.1"}, {}, {}, true, {}};
        const std::string label63(63, 'a');
        // Three labels of 63, three dots and a last label of 61 make 63 * 3 + 3 + 61 = 253
        // characters, the longest name accepted. The refusal table holds the counterpart of 254.
        const std::string longest = label63 + "." + label63 + "." + label63 + "." + std::string(61, 'b');
        // The expected order shows that dns_search_domain values come before domains from
        // foreign_option, although the environment lists them the other way round. The short name
        // shows that digits and an inner hyphen are allowed in a label.
        QTest::newRow("longest label and name")
            << Env{{"foreign_option_1", "dhcp-option DOMAIN " + longest}, {"dns_search_domain_1", "x-1.0a"}}
            << DnsSettings{{}, {"x-1.0a", longest}, {}, false, {}};
        QTest::newRow("nothing about DNS") << withClientNoise({}) << DnsSettings{};
    }

    void readsPushes()
    {
        QFETCH(Env, env);
        QFETCH(DnsSettings, expected);
        const DnsReading reading = dnsFromEnvironment(env);
        // Checked first because QCOMPARE leaves the function on failure: if a good value was
        // refused, the report names that variable instead of only showing a list that is too
        // short.
        QCOMPARE(shown(reading.refused), QString());
        QCOMPARE(shown(reading.settings.servers), shown(expected.servers));
        QCOMPARE(shown(reading.settings.searchDomains), shown(expected.searchDomains));
        QCOMPARE(shown(reading.settings.routingDomains), shown(expected.routingDomains));
        QCOMPARE(reading.settings.defaultRoute, expected.defaultRoute);
        QCOMPARE(shown(reading.settings.splitServers), shown(expected.splitServers));
    }

    // Each hostile variable is refused and named; the good ones beside it are still read,
    // so that the refusal is what keeps them from being applied.
    void refusesHostileValues_data()
    {
        QTest::addColumn<std::string>("name");
        QTest::addColumn<std::string>("value");

        // Taking std::string parameters turns the literals into the type of the columns. A bare
        // literal streamed into a row would be stored as a QString and not fit them.
        const auto row = [](const char *title, const std::string &name, const std::string &value) {
            QTest::newRow(title) << name << value;
        };
        row("a second line in a value", "foreign_option_1", "dhcp-option DNS 10.8.0.1\nnameserver 203.0.113.1");
        row("more words than the option has", "foreign_option_1", "dhcp-option DOMAIN corp.example search evil.example");
        row("no value", "foreign_option_1", "dhcp-option DNS");
        row("a name for a server", "foreign_option_1", "dhcp-option DNS ns.example");
        row("a zone in an IPv6 address", "foreign_option_1", "dhcp-option DNS6 fe80::1%eth0");
        row("a leading zero", "dns_server_1_address_1", "010.8.0.1");
        row("a short IPv4 form", "dns_server_1_address_1", "10.1");
        row("a trailing space", "dns_server_1_address_1", "10.8.0.1 ");
        row("a port in the address", "dns_server_1_address_1", "10.8.0.1:5353");
        // Port 53 is accepted in the table of good pushes; another port is refused as a variable
        // of its own, here without any address beside it.
        row("a port other than 53", "dns_server_1_port_1", "5353");
        row("a shell command", "foreign_option_1", "dhcp-option DOMAIN $(reboot)");
        row("a leading hyphen", "foreign_option_1", "dhcp-option DOMAIN -x.example");
        row("a trailing hyphen", "dns_search_domain_1", "x-.example");
        row("an empty label", "dns_search_domain_1", "a..example");
        row("a leading dot", "dns_search_domain_1", ".example");
        row("a trailing dot", "dns_server_1_resolve_domain_1", "example.");
        row("the root alone", "dns_server_1_resolve_domain_1", ".");
        row("an underscore", "dns_server_1_resolve_domain_1", "_ldap.example");
        row("a label of 64", "dns_search_domain_1", std::string(64, 'a') + ".example");
        row("a name of 254", "dns_search_domain_1", std::string(63, 'a') + "." + std::string(63, 'a') + "." + std::string(63, 'a') + "." + std::string(62, 'a'));
        row("a resolver option", "dns_search_domain_1", "example options ndots:15");
        // The explicit length is needed because a std::string made from a plain literal ends at
        // the first NUL. Seven characters, the NUL and five more make 13.
        row("a NUL", "dns_search_domain_1", std::string("example\0.evil", 13));
        // inet_pton stops at a NUL and would take what comes before it.
        row("a NUL after an address", "dns_server_1_address_1", std::string("fd00::5\0\0\0\0" "3", 12));
        // The length again covers the whole literal: 24 characters up to the end of the address,
        // the NUL, and 10 for the word after it, 35 in all.
        row("a NUL in a pushed address", "foreign_option_1", std::string("dhcp-option DNS 10.8.0.1\0nameserver", 35));
        row("UTF-8", "dns_search_domain_1", "bücher.example");
        // A resolver told one of these asks no server of the tunnel's, or asks whatever listens
        // on this machine.
        row("no address", "foreign_option_1", "dhcp-option DNS 0.0.0.0");
        row("this network", "dns_server_1_address_1", "0.1.2.3");
        row("loopback", "foreign_option_1", "dhcp-option DNS 127.0.0.1");
        row("resolved's stub", "dns_server_1_address_1", "127.0.0.53");
        row("loopback's last", "dns_server_1_address_1", "127.255.255.254");
        row("broadcast", "foreign_option_1", "dhcp-option DNS 255.255.255.255");
        row("multicast", "foreign_option_1", "dhcp-option DNS 224.0.0.251");
        row("multicast's last", "dns_server_1_address_1", "239.255.255.255");
        row("reserved", "dns_server_1_address_1", "240.0.0.1");
        row("no IPv6 address", "foreign_option_1", "dhcp-option DNS6 ::");
        row("IPv6 loopback", "dns_server_1_address_1", "::1");
        row("IPv6 multicast", "foreign_option_1", "dhcp-option DNS6 ff02::fb");
        row("IPv6 multicast, global scope", "dns_server_1_address_1", "ff0e::53");
        row("loopback mapped into IPv6", "dns_server_1_address_1", "::ffff:127.0.0.1");
        row("broadcast mapped into IPv6", "foreign_option_1", "dhcp-option DNS6 ::ffff:255.255.255.255");
        row("an IPv4-compatible address", "dns_server_1_address_1", "::10.8.0.1");
        // Refusal is not limited to addresses and names: the redirect variable has to be a number,
        // so "yes" is reported rather than read as true or false.
        row("a redirect that is no number", "redirect_gateway", "yes");
    }

    void refusesHostileValues()
    {
        QFETCH(std::string, name);
        QFETCH(std::string, value);
        // The good variables use the numbers 20 and 9, which no row uses, so the value under test
        // never shares a name with them. It stands between them to show that reading goes on after
        // a refusal.
        const Env env{{"foreign_option_20", "dhcp-option DNS 10.8.0.1"}, {name, value}, {"dns_search_domain_9", "corp.example"}};
        const DnsReading reading = dnsFromEnvironment(env);
        // Exactly one entry is expected, in the form name=value with the value unshortened, for
        // example "redirect_gateway=yes". Newlines and NULs in the value are part of the
        // comparison, since QString keeps them.
        QCOMPARE(shown(reading.refused), QString::fromStdString(name + "=" + value));
        QCOMPARE(shown(reading.settings.servers), QStringLiteral("10.8.0.1"));
        QCOMPARE(shown(reading.settings.searchDomains), QStringLiteral("corp.example"));
    }

    // A push of thousands of servers is not written into the resolver's files: past 32 of a
    // kind each further value is refused.
    void refusesFloods()
    {
        Env env;
        for (int i = 1; i <= 40; ++i)
            env.push_back({"foreign_option_" + std::to_string(i), "dhcp-option DNS 10.8.1." + std::to_string(i)});
        // Repeats the first address after the limit is reached. It is already in the list, so it
        // counts as a duplicate and not as a further value; otherwise nine would be refused below
        // instead of eight.
        env.push_back({"foreign_option_41", "dhcp-option DNS 10.8.1.1"});
        const DnsReading reading = dnsFromEnvironment(env);
        QCOMPARE(reading.settings.servers.size(), std::size_t(32));
        QCOMPARE(reading.settings.servers.back(), std::string("10.8.1.32"));
        QCOMPARE(reading.refused.size(), std::size_t(8));
        QCOMPARE(reading.refused.front(), std::string("foreign_option_33=dhcp-option DNS 10.8.1.33"));
    }

    // Where names cannot go to a server by their domain, a server for some domains is not made
    // one for every name.
    void withoutSplitServers_data()
    {
        QTest::addColumn<DnsSettings>("settings");
        QTest::addColumn<DnsSettings>("left");
        QTest::addColumn<QString>("why");

        // The reason is expected only when dropping the split servers leaves no server at all. In
        // the other rows the returned text is empty.
        const QString needsResolved = QStringLiteral("the server's DNS servers answer only for some domains, and sending a name to "
                                                     "a server by its domain (split DNS) needs systemd-resolved on this machine");
        // With no split servers nothing is changed, and even the routing domain stays.
        QTest::newRow("no split server")
            << DnsSettings{{"10.8.0.1"}, {"corp.example"}, {"internal.example"}, true, {}}
            << DnsSettings{{"10.8.0.1"}, {"corp.example"}, {"internal.example"}, true, {}} << QString();
        QTest::newRow("a split server beside one for every name")
            << DnsSettings{{"10.8.0.1", "10.8.0.53"}, {"corp.example"}, {"internal.example"}, true, {"10.8.0.53"}}
            << DnsSettings{{"10.8.0.1"}, {"corp.example"}, {}, true, {}} << QString();
        QTest::newRow("split servers only")
            << DnsSettings{{"10.8.0.53", "fd00::53"}, {}, {"internal.example"}, false, {"10.8.0.53", "fd00::53"}}
            << DnsSettings{} << needsResolved;
        // Losing the last server does not clear everything: the search domain and the default
        // route survive, and the reason is still returned.
        QTest::newRow("a split server and a search domain")
            << DnsSettings{{"10.8.0.53"}, {"lab.example"}, {"internal.example"}, true, {"10.8.0.53"}}
            << DnsSettings{{}, {"lab.example"}, {}, true, {}} << needsResolved;
    }

    void withoutSplitServers()
    {
        QFETCH(DnsSettings, settings);
        QFETCH(DnsSettings, left);
        QFETCH(QString, why);
        // The function changes its argument in place and returns the reason, so this call has to
        // come before the comparisons below. The full qualification is needed because the test
        // slot of the same name hides the function inside the class.
        QCOMPARE(QString::fromStdString(varnholt::clientconfig::withoutSplitServers(settings)), why);
        QCOMPARE(shown(settings.servers), shown(left.servers));
        QCOMPARE(shown(settings.searchDomains), shown(left.searchDomains));
        QCOMPARE(shown(settings.routingDomains), shown(left.routingDomains));
        QCOMPARE(shown(settings.splitServers), shown(left.splitServers));
        QCOMPARE(settings.defaultRoute, left.defaultRoute);
    }

    void describes_data()
    {
        QTest::addColumn<DnsSettings>("settings");
        QTest::addColumn<QString>("text");

        // Search domains are written as they are and routing domains with a leading ~, so that the
        // two can be told apart in one list.
        QTest::newRow("split") << DnsSettings{{"10.8.0.1", "10.8.0.2"}, {"corp.example"}, {"internal.example"}, false, {}}
                               << QStringLiteral("DNS 10.8.0.1, 10.8.0.2; domains corp.example, ~internal.example");
        QTest::newRow("full") << DnsSettings{{"fd00::53"}, {}, {}, true, {}}
                              << QStringLiteral("DNS fd00::53; every name through the tunnel");
        // The default route is set here too, but without a server the text does not claim that
        // names go through the tunnel.
        QTest::newRow("domains without a server") << DnsSettings{{}, {"corp.example"}, {}, true, {}}
                                                  << QStringLiteral("no DNS server; domains corp.example");
        // A default route alone does not count as a DNS setting, so the text is the same as for a
        // push without any.
        QTest::newRow("nothing") << DnsSettings{{}, {}, {}, true, {}} << QStringLiteral("the server pushed no DNS settings");
    }

    void describes()
    {
        QFETCH(DnsSettings, settings);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(describe(settings)), text);
    }
};

// Provides a main without a GUI application, so the test runs without a display. The moc output is
// included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDnsSettings)
#include "tst_dnssettings.moc"
