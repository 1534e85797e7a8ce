#include "DnsSettings.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include <arpa/inet.h>

namespace varnholt::clientconfig {

namespace {

// More than this many servers or domains is not a configuration but an attack on the
// resolver's files; the rest is refused.
constexpr std::size_t kMaxValues = 32;

// "foreign_option_12" → 12: the number after the prefix, digits only.
std::optional<unsigned> indexAfter(std::string_view name, std::string_view prefix)
{
    // At most six digits are taken, so the largest index is 999999 and the number cannot overflow.
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name.size() > prefix.size() + 6)
        return std::nullopt;
    unsigned value = 0;
    const char *first = name.data() + prefix.size();
    const char *last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // Digits have to reach the end of the name: "foreign_option_12x" stops at the x and is no
    // index. For an unsigned value from_chars takes no sign either.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

// "dns_server_3_address_2" → {3, 2} for the infix "_address_".
std::optional<std::pair<unsigned, unsigned>> serverIndices(std::string_view name, std::string_view infix)
{
    constexpr std::string_view prefix = "dns_server_";
    if (!name.starts_with(prefix))
        return std::nullopt;
    // In "dns_server_3_address_2" the infix is found at 12, so the first 12 characters give the
    // server, 3, and the rest, "_address_2", gives the item, 2. The search starts behind the
    // prefix so that the two cannot overlap.
    const std::size_t at = name.find(infix, prefix.size());
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto server = indexAfter(name.substr(0, at), prefix);
    const auto item = indexAfter(name.substr(at), infix);
    if (!server || !item)
        return std::nullopt;
    return std::pair{*server, *item};
}

// Splits at every single space, so two spaces in a row, or one at the end, give an empty word, and
// an empty text gives one empty word. The views point into `text` and must not outlive it.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t space = std::min(text.find(' ', start), text.size());
        result.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    return result;
}

enum class Kind { Server, Search, Route, DefaultRoute, Port };

// One variable that is about DNS: what it gives, and how a refusal names it.
struct Value
{
    Kind kind;
    std::string value;
    std::string variable; // name=value, as a refusal names it
};

// What a variable is about, or nothing when it is not about DNS. The key orders values as
// the client numbered them: the "dns" option's servers first (by priority, as the client
// numbers them), then the pushed "dhcp-option"s.
std::optional<std::pair<std::tuple<int, unsigned, unsigned>, Kind>> classify(const std::string &name, std::string_view value,
                                                                          std::string &payload, bool &malformed)
{
    using Key = std::tuple<int, unsigned, unsigned>;
    // `malformed` is set only for a variable that is about DNS but has the wrong number of words;
    // the caller refuses it. A "dhcp-option" of another type gives nothing and is passed over.
    if (const auto n = indexAfter(name, "foreign_option_")) {
        const auto parts = words(value);
        if (parts.size() < 2 || parts[0] != "dhcp-option")
            return std::nullopt;
        std::optional<Kind> kind;
        if (parts[1] == "DNS" || parts[1] == "DNS6")
            kind = Kind::Server;
        else if (parts[1] == "DOMAIN" || parts[1] == "DOMAIN-SEARCH" || parts[1] == "ADAPTER_DOMAIN_SUFFIX")
            kind = Kind::Search;
        if (!kind)
            return std::nullopt;
        // Exactly three words are needed: "dhcp-option DNS" lacks its value, and a doubled space
        // counts as an extra word. The payload then stays empty.
        malformed = parts.size() != 3;
        if (!malformed)
            payload = std::string(parts[2]);
        // The leading 1 sorts these behind all keys that start with 0: {0, 3, 2} comes before {1,
        // 1, 0}.
        return std::pair{Key{1, *n, 0}, *kind};
    }
    payload = std::string(value);
    if (const auto n = indexAfter(name, "dns_search_domain_"))
        return std::pair{Key{0, 0, *n}, Kind::Search};
    if (const auto at = serverIndices(name, "_address_"))
        return std::pair{Key{0, at->first, at->second}, Kind::Server};
    if (const auto at = serverIndices(name, "_resolve_domain_"))
        return std::pair{Key{0, at->first, at->second}, Kind::Route};
    if (const auto at = serverIndices(name, "_port_"))
        return std::pair{Key{0, at->first, at->second}, Kind::Port};
    if (name == "redirect_gateway" || name == "route_redirect_gateway_ipv4" || name == "route_redirect_gateway_ipv6")
        return std::pair{Key{0, 0, 0}, Kind::DefaultRoute};
    return std::nullopt;
}

// Keeps the first place of a repeated value. The comparison is exact, so names that differ only in
// case both stay.
void addOnce(std::vector<std::string> &list, const std::string &value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
        list.push_back(value);
}

std::string joined(const std::vector<std::string> &list)
{
    std::string result;
    for (const std::string &item : list) {
        if (!result.empty())
            result += ", ";
        result += item;
    }
    return result;
}

// A resolver that is told this host (0/8), loopback (127/8: a local user's own listener
// would answer every name), multicast (224/4), the reserved 240/4 or broadcast asks no server.
bool isUnicastIpv4(const unsigned char *address)
{
    return address[0] != 0 && address[0] != 127 && address[0] < 224;
}

} // namespace

bool isDnsServerAddress(const std::string &text)
{
    // inet_pton reads up to the first NUL: the rest would reach the resolver's files unread.
    if (text.size() >= INET6_ADDRSTRLEN || text.find('\0') != std::string::npos)
        return false;
    unsigned char address[16];
    if (inet_pton(AF_INET, text.c_str(), address) == 1)
        return isUnicastIpv4(address);
    if (inet_pton(AF_INET6, text.c_str(), address) != 1 || address[0] == 0xff)
        return false;
    // ::/96 holds "::", "::1" and the IPv4-compatible forms; ::ffff:0:0/96 the IPv4-mapped ones.
    const bool zeros = std::all_of(address, address + 10, [](unsigned char byte) { return byte == 0; });
    if (zeros && address[10] == 0 && address[11] == 0)
        return false;
    if (zeros && address[10] == 0xff && address[11] == 0xff)
        return isUnicastIpv4(address + 12);
    return true;
}

bool isDomainName(const std::string &text)
{
    if (text.empty() || text.size() > 253)
        return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = std::min(text.find('.', start), text.size());
        const std::string_view label(text.data() + start, dot - start);
        // An empty label covers a leading dot, a doubled dot and a trailing one: after "corp." the
        // next label starts at the end of the text and is empty.
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (const char c : label) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
            if (!ok)
                return false;
        }
        if (dot == text.size())
            return true;
        start = dot + 1;
    }
}

DnsReading dnsFromEnvironment(const std::vector<std::pair<std::string, std::string>> &env)
{
    DnsReading reading;
    std::multimap<std::tuple<int, unsigned, unsigned>, Value> values;
    for (const auto &[name, value] : env) {
        std::string payload;
        bool malformed = false;
        const auto found = classify(name, value, payload, malformed);
        if (!found)
            continue;
        const std::string variable = name + "=" + value;
        const Kind kind = found->second;
        bool good = !malformed;
        if (good) {
            switch (kind) {
            case Kind::Server:
                good = isDnsServerAddress(payload);
                break;
            case Kind::Search:
            case Kind::Route:
                good = isDomainName(payload);
                break;
            case Kind::DefaultRoute:
                good = payload == "0" || payload == "1" || payload == "2";
                break;
            case Kind::Port:
                // The resolver's files have no place for a port: a server on another port
                // would be asked on the wrong one.
                good = payload == "53";
                break;
            }
        }
        if (!good) {
            reading.refused.push_back(variable);
            continue;
        }
        values.emplace(found->first, Value{kind, payload, variable});
    }

    DnsSettings &settings = reading.settings;
    std::set<unsigned> withDomains;                            // the "dns" option's servers with resolve domains
    std::vector<std::pair<unsigned, std::string>> optionServers; // its servers' addresses
    for (const auto &[key, item] : values) {
        std::vector<std::string> *list = nullptr;
        switch (item.kind) {
        case Kind::Server:
            list = &settings.servers;
            if (std::get<0>(key) == 0)
                optionServers.emplace_back(std::get<1>(key), item.value);
            break;
        case Kind::Search:
            list = &settings.searchDomains;
            break;
        case Kind::Route:
            list = &settings.routingDomains;
            withDomains.insert(std::get<1>(key));
            break;
        case Kind::DefaultRoute:
            settings.defaultRoute = settings.defaultRoute || item.value != "0";
            break;
        case Kind::Port:
            break;
        }
        if (!list)
            continue;
        if (list->size() >= kMaxValues && std::find(list->begin(), list->end(), item.value) == list->end())
            reading.refused.push_back(item.variable);
        else
            addOnce(*list, item.value);
    }
    // The client copies every address of the "dns" option into a "dhcp-option DNS", which says
    // nothing of its domains: the option's own numbers tell.
    for (const auto &[number, address] : optionServers) {
        // Named in the capture: clang 14, which builds the fuzz targets, captures no binding by [&].
        const bool forEveryName = std::any_of(optionServers.begin(), optionServers.end(), [&, &address = address](const auto &other) {
            return other.second == address && !withDomains.contains(other.first);
        });
        if (!forEveryName && std::find(settings.servers.begin(), settings.servers.end(), address) != settings.servers.end())
            addOnce(settings.splitServers, address);
    }
    return reading;
}

std::string withoutSplitServers(DnsSettings &settings)
{
    if (settings.splitServers.empty())
        return {};
    std::erase_if(settings.servers, [&](const std::string &server) {
        return std::find(settings.splitServers.begin(), settings.splitServers.end(), server) != settings.splitServers.end();
    });
    settings.splitServers.clear();
    settings.routingDomains.clear();
    if (settings.servers.empty())
        return "the server's DNS servers answer only for some domains, and sending a name to a server by its domain "
               "(split DNS) needs systemd-resolved on this machine";
    return {};
}

std::string describe(const DnsSettings &settings)
{
    // empty() does not look at defaultRoute, so a tunnel that only took the default route is
    // described this way too.
    if (settings.empty())
        return "the server pushed no DNS settings";
    std::vector<std::string> domains = settings.searchDomains;
    for (const std::string &domain : settings.routingDomains)
        domains.push_back("~" + domain);
    std::string text = settings.servers.empty() ? std::string("no DNS server") : "DNS " + joined(settings.servers);
    if (!domains.empty())
        text += "; domains " + joined(domains);
    if (settings.defaultRoute && !settings.servers.empty())
        text += "; every name through the tunnel";
    return text;
}

} // namespace varnholt::clientconfig
