// Feeds the root helper what the client's control channel may tell it of its server, and
// checks that an address it takes is one field of the line, whole: an address only where
// inet_pton accepts the field's every byte, printed back (text()) in the canonical form of
// that field, which inet_pton reads as the same address; and nothing where the field is none.
//
// Input: a flags byte. With bit 0 set the rest is an >UPDOWN report's environment: entries
// separated by the byte 0x1e, each "name=value" (split at the first "="). Otherwise the rest
// is the client's stream, cut into lines after each line feed as the relay cuts it; every
// line goes to isConnectedState and serverOfState, and each of its comma-separated fields to
// Address::parse.

#include "FuzzSupport.h"

#include "roothelper/TunnelRoutes.h"
#include "roothelper/routes/Route.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <sys/socket.h>

namespace {

using varnholt::roothelper::Address;
using varnholt::roothelper::TunnelRoutes;

// The address that the whole of text spells in one of inet_pton's forms; none for any other.
std::optional<Address> addressOf(const std::string &text)
{
    if (text.find('\0') != std::string::npos)
        return std::nullopt;
    for (const int family : {AF_INET, AF_INET6}) {
        unsigned char bytes[16] = {};
        if (::inet_pton(family, text.c_str(), bytes) == 1)
            return Address{static_cast<unsigned char>(family),
                           std::string(reinterpret_cast<const char *>(bytes), family == AF_INET ? 4 : 16)};
    }
    return std::nullopt;
}

void checkTaken(const std::string &field, const std::optional<Address> &taken)
{
    const std::optional<Address> expected = addressOf(field);
    FUZZ_CHECK(taken.has_value() == expected.has_value());
    if (!taken)
        return;
    FUZZ_CHECK(*taken == *expected);
    const std::string text = taken->text();
    char canonical[INET6_ADDRSTRLEN] = {};
    FUZZ_CHECK(::inet_ntop(expected->family, expected->bytes.data(), canonical, sizeof canonical) != nullptr);
    FUZZ_CHECK(text == canonical);
    unsigned char back[16] = {};
    FUZZ_CHECK(::inet_pton(taken->family, text.c_str(), back) == 1);
    FUZZ_CHECK(std::string(reinterpret_cast<const char *>(back), taken->bytes.size()) == taken->bytes);
    FUZZ_CHECK(Address::parse(text) == taken);
}

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

void checkLine(const std::string &line)
{
    constexpr std::string_view prefix = ">STATE:";
    // The channel's carriage returns and the line feed are no part of a field.
    std::string text;
    for (const char c : line) {
        if (c != '\r' && c != '\n')
            text += c;
    }
    const bool isState = line.compare(0, prefix.size(), prefix) == 0;
    // time,state,description,tunnel address,server address,port,...
    const std::vector<std::string> fields = isState ? split(text.substr(prefix.size()), ',') : std::vector<std::string>{};
    const bool connected = fields.size() >= 2 && fields[1] == "CONNECTED";
    FUZZ_CHECK(TunnelRoutes::isConnectedState(line) == connected);
    const std::optional<Address> server = TunnelRoutes::serverOfState(line);
    if (connected && fields.size() >= 5)
        checkTaken(fields[4], server);
    else
        FUZZ_CHECK(!server);
    for (const std::string &field : split(text, ','))
        checkTaken(field, Address::parse(field));
}

void checkEnvironment(const std::string &input)
{
    varnholt::roothelper::TunnelDns::Environment environment;
    std::vector<std::optional<Address>> servers;
    for (const std::string &entry : split(input, '\x1e')) {
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos)
            continue;
        environment.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
        const auto &[name, value] = environment.back();
        checkTaken(value, Address::parse(value));
        if (name == "trusted_ip" || name == "trusted_ip6")
            servers.push_back(addressOf(value));
    }
    const std::optional<Address> server = TunnelRoutes::serverOfEnvironment(environment);
    // The server is the address of a trusted_ip or trusted_ip6 entry; there is one when any of
    // them holds an address.
    const auto holds = [&servers](auto &&matches) { return std::any_of(servers.begin(), servers.end(), matches); };
    if (server)
        FUZZ_CHECK(holds([&server](const std::optional<Address> &candidate) { return candidate == server; }));
    else
        FUZZ_CHECK(!holds([](const std::optional<Address> &candidate) { return candidate.has_value(); }));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    varnholt::fuzz::ByteReader reader(data, size);
    const uint8_t flags = reader.byte();
    const QByteArrayView rest = reader.rest();
    const std::string input(rest.data(), static_cast<std::size_t>(rest.size()));
    if (flags & 1) {
        checkEnvironment(input);
        return 0;
    }
    std::size_t start = 0;
    for (std::size_t end = 0; (end = input.find('\n', start)) != std::string::npos; start = end + 1)
        checkLine(input.substr(start, end + 1 - start));
    return 0;
}
