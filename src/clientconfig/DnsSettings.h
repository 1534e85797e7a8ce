#pragma once

#include <string>
#include <utility>
#include <vector>

namespace varnholt::clientconfig {

// The name service that a connected tunnel asks for: what the server pushed, checked.
struct DnsSettings
{
    std::vector<std::string> servers;        // IPv4 or IPv6 addresses, in the server's order
    std::vector<std::string> searchDomains;  // appended to short names, and resolved through the tunnel
    std::vector<std::string> routingDomains; // resolved through the tunnel, never appended
    bool defaultRoute = false;               // the tunnel took the default route: every name goes through it
    // Of the servers, those that answer only for the routing domains (the "dns" option's
    // resolve-domains) and for no other name.
    std::vector<std::string> splitServers;

    bool empty() const { return servers.empty() && searchDomains.empty() && routingDomains.empty(); }
    bool operator==(const DnsSettings &) const = default;
};

struct DnsReading
{
    DnsSettings settings;
    // "name=value" of each variable that failed the checks; any refusal means nothing is applied.
    std::vector<std::string> refused;
};

// Reads the environment that openvpn 2.6 gives its up script and tells on the control
// channel with --management-up-down (">UPDOWN:ENV,name=value"): "foreign_option_N" holding
// "dhcp-option DNS|DNS6|DOMAIN|DOMAIN-SEARCH|ADAPTER_DOMAIN_SUFFIX value", the "dns" option's
// "dns_server_N_address_M", "dns_server_N_port_M", "dns_server_N_resolve_domain_M" and
// "dns_search_domain_N" (a server with resolve domains is one of splitServers, unless another
// server of the option without them has its address too), and "redirect_gateway" (1 once the client routed the IPv4 default
// through the tunnel; newer clients also set "route_redirect_gateway_ipv4"/"_ipv6").
// Every other variable is not about DNS and is left alone.
DnsReading dnsFromEnvironment(const std::vector<std::pair<std::string, std::string>> &env);

// One line for the window: "DNS 10.8.0.1, 10.8.0.2; domains corp.example, ~internal.example"
// ("~" before a domain that is only routed), or "the server pushed no DNS settings".
std::string describe(const DnsSettings &settings);

// For a resolver that cannot send a name to a server by the name's domain (a resolv.conf of its
// own, resolvconf), where a server meant for some domains would answer every name: takes the
// split servers and the routing domains out of the settings. "" when what is left may be
// applied, else why nothing is (one sentence).
std::string withoutSplitServers(DnsSettings &settings);

// The checks that every value passes before anything is written: a unicast address of another
// machine that inet_pton reads as IPv4 or IPv6 (no "this host", loopback, multicast, broadcast
// or reserved address, and none of these as an IPv4-mapped or -compatible one), and a domain name of labels of letters, digits and inner hyphens,
// 1 to 63 characters each, 253 in all, without a trailing dot.
bool isDnsServerAddress(const std::string &text);
bool isDomainName(const std::string &text);

} // namespace varnholt::clientconfig
