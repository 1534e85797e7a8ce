/*
 * Turns a list of environment variables into checked DNS settings, in two passes. The first sorts
 * out which variables concern DNS, checks each payload and files the good ones under a numeric
 * key. The second walks them in key order and fills the lists, so servers follow the client's
 * numbering and not the order of the input. A value that fails a check goes to the refused list as
 * name=value, while a variable about something else leaves no trace. The finished settings can
 * then be put into one line of text.
 */
#include "DnsSettings.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <map>
#include <optional>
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

} // namespace

// INET6_ADDRSTRLEN counts the closing NUL, so the text must be shorter than it. The 16-byte buffer
// fits an IPv6 address, the larger of the two forms; only the return value is used.
bool isDnsServerAddress(const std::string &text)
{
    // inet_pton reads up to the first NUL: the rest would reach the resolver's files unread.
    if (text.size() >= INET6_ADDRSTRLEN || text.find('\0') != std::string::npos)
        return false;
    unsigned char buffer[16];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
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
    // A multimap, because keys can repeat: the three gateway variables share {0, 0, 0}, and a map
    // would keep only one. Equal keys stay in the order of the input.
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
    for (const auto &[key, item] : values) {
        std::vector<std::string> *list = nullptr;
        switch (item.kind) {
        case Kind::Server:
            list = &settings.servers;
            break;
        case Kind::Search:
            list = &settings.searchDomains;
            break;
        case Kind::Route:
            list = &settings.routingDomains;
            break;
        case Kind::DefaultRoute:
            // One value other than "0" is enough; a "0" from another gateway variable does not
            // take it back.
            settings.defaultRoute = settings.defaultRoute || item.value != "0";
            break;
        case Kind::Port:
            break;
        }
        // The default route and the port add to no list. The port had to be 53 to get this far, so
        // there is nothing to keep of it.
        if (!list)
            continue;
        // The limit holds for each list by itself. In a full list a repeat of a kept value is
        // still no refusal, but a 33rd different one is.
        if (list->size() >= kMaxValues && std::find(list->begin(), list->end(), item.value) == list->end())
            reading.refused.push_back(item.variable);
        else
            addOnce(*list, item.value);
    }
    return reading;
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
