// Reads a fuzzed client environment for DNS, as the root helper does with what the client
// tells on its channel (">UPDOWN:ENV,name=value"), and checks that nothing unchecked comes
// out: what is kept is what the value checks accept, taken from the input; what is refused
// is named exactly as it came.
//
// Input: entries separated by the byte 0x1e, each "name=value" (split at the first "="), so
// that a value can hold any other byte, line feeds and NULs included.

#include "FuzzSupport.h"

#include "clientconfig/DnsSettings.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using varnholt::clientconfig::DnsReading;
using varnholt::clientconfig::DnsSettings;

bool plain(const std::string &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// Every value a kept entry could come from: whole values, and the words of values.
std::set<std::string> valuesOf(const std::vector<std::pair<std::string, std::string>> &env)
{
    std::set<std::string> values;
    for (const auto &[name, value] : env) {
        values.insert(value);
        std::size_t start = 0;
        while (start <= value.size()) {
            const std::size_t space = std::min(value.find(' ', start), value.size());
            values.insert(value.substr(start, space - start));
            start = space + 1;
        }
    }
    return values;
}

void checkList(const std::vector<std::string> &list, bool (*valid)(const std::string &), const std::set<std::string> &values)
{
    FUZZ_CHECK(list.size() <= 32);
    for (std::size_t i = 0; i < list.size(); ++i) {
        FUZZ_CHECK(valid(list[i]));
        FUZZ_CHECK(plain(list[i]));
        FUZZ_CHECK(values.count(list[i]) == 1);
        FUZZ_CHECK(std::find(list.begin() + std::ptrdiff_t(i) + 1, list.end(), list[i]) == list.end());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    std::vector<std::pair<std::string, std::string>> env;
    std::set<std::string> named;
    std::size_t start = 0;
    while (start < input.size()) {
        const std::size_t end = std::min(input.find('\x1e', start), input.size());
        const std::string entry = input.substr(start, end - start);
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos) {
            env.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
            named.insert(entry);
        }
        start = end + 1;
    }

    const DnsReading reading = varnholt::clientconfig::dnsFromEnvironment(env);
    for (const std::string &refused : reading.refused)
        FUZZ_CHECK(named.count(refused) == 1);
    const std::set<std::string> values = valuesOf(env);
    const DnsSettings &settings = reading.settings;
    checkList(settings.servers, varnholt::clientconfig::isDnsServerAddress, values);
    checkList(settings.searchDomains, varnholt::clientconfig::isDomainName, values);
    checkList(settings.routingDomains, varnholt::clientconfig::isDomainName, values);
    if (settings.defaultRoute) {
        FUZZ_CHECK(std::any_of(env.begin(), env.end(), [](const auto &variable) {
            return (variable.first == "redirect_gateway" || variable.first.starts_with("route_redirect_gateway_ipv"))
                && (variable.second == "1" || variable.second == "2");
        }));
    }
    // The same environment read again gives the same.
    const DnsReading again = varnholt::clientconfig::dnsFromEnvironment(env);
    FUZZ_CHECK(again.settings == settings && again.refused == reading.refused);

    const std::string description = varnholt::clientconfig::describe(settings);
    FUZZ_CHECK(!description.empty());
    FUZZ_CHECK(std::all_of(description.begin(), description.end(), [](char c) { return c >= 0x20 && c < 0x7f; }));
    return 0;
}
