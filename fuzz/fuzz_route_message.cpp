// Feeds the root helper's reading of a route from the kernel's dump (a message as the
// helper keeps it in its record under /run/varnholt, and reads it back), and checks it
// against a reading of the netlink format written here: a route only for one RTM_NEWROUTE or
// RTM_DELROUTE message of the whole given length (a dump's or a notice's), a unicast IPv4 or
// IPv6 route of any table that the kernel did not clone, whose attributes all lie within the message, with a destination
// exactly when its prefix is not 0; the attributes the helper decides by taken as the kernel
// takes them (the last of a type). The message is handed over in a buffer of its exact size,
// so that AddressSanitizer reports any read past it. A route that is read is the message
// itself, and a message written anew from its parts reads as the same route.
//
// Input: a flags byte, then the message. With bit 0 set its length and type in the header are
// set to the message's size and RTM_NEWROUTE, so that the attributes are reached more often.

#include "FuzzSupport.h"

#include "roothelper/routes/Route.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

namespace {

using varnholt::roothelper::Address;
using varnholt::roothelper::Route;

// Header: length (4 bytes), type (2), flags (2), sequence (4), port (4); then the route's
// family, prefix lengths, tos, table, protocol, scope, type (a byte each) and flags (4).
constexpr std::size_t kHeader = 16;
constexpr std::size_t kAttributes = kHeader + 12;

unsigned readU16(std::string_view bytes, std::size_t at)
{
    uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

unsigned readU32(std::string_view bytes, std::size_t at)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

std::optional<Route> expected(std::string_view bytes)
{
    if (bytes.size() < kAttributes || bytes.size() > Route::kMaxMessageBytes)
        return std::nullopt;
    if (readU32(bytes, 0) != bytes.size() || (readU16(bytes, 4) != RTM_NEWROUTE && readU16(bytes, 4) != RTM_DELROUTE))
        return std::nullopt;
    const auto family = static_cast<unsigned char>(bytes[kHeader]);
    const std::size_t size = family == AF_INET ? 4 : family == AF_INET6 ? 16 : 0;
    const auto prefix = static_cast<unsigned char>(bytes[kHeader + 1]);
    unsigned table = static_cast<unsigned char>(bytes[kHeader + 4]);
    if (size == 0 || prefix > 8 * size || bytes[kHeader + 7] != RTN_UNICAST || (readU32(bytes, kHeader + 8) & RTM_F_CLONED))
        return std::nullopt;
    Route route;
    route.family = family;
    route.prefixLength = prefix;
    route.destination.family = family;
    for (std::size_t at = kAttributes; at < bytes.size();) {
        if (bytes.size() - at < 4)
            return std::nullopt;
        const std::size_t length = readU16(bytes, at);
        const unsigned type = readU16(bytes, at + 2);
        if (length < 4 || length > bytes.size() - at)
            return std::nullopt;
        const std::string_view payload = bytes.substr(at + 4, length - 4);
        const std::size_t wanted = type == RTA_DST || type == RTA_GATEWAY ? size
            : type == RTA_OIF || type == RTA_PRIORITY || type == RTA_TABLE ? 4
                                                                           : payload.size();
        if (payload.size() != wanted)
            return std::nullopt;
        if (type == RTA_DST)
            route.destination.bytes = payload;
        else if (type == RTA_GATEWAY)
            route.gateway = payload;
        else if (type == RTA_OIF)
            route.device = static_cast<int>(readU32(payload, 0));
        else if (type == RTA_PRIORITY)
            route.priority = readU32(payload, 0);
        else if (type == RTA_TABLE)
            table = readU32(payload, 0);
        at += (length + 3) & ~std::size_t(3);
    }
    if ((prefix == 0) != route.destination.bytes.empty())
        return std::nullopt;
    route.table = table;
    route.message = bytes;
    return route;
}

void appendAttribute(std::string &message, unsigned short type, std::string_view payload)
{
    const auto length = static_cast<uint16_t>(4 + payload.size());
    message.append(reinterpret_cast<const char *>(&length), 2);
    message.append(reinterpret_cast<const char *>(&type), 2);
    message.append(payload);
    message.append((4 - payload.size() % 4) % 4, '\0');
}

// A dump's message for the route's parts alone.
std::string written(const Route &route)
{
    std::string message(kAttributes, '\0');
    const uint16_t type = RTM_NEWROUTE;
    std::memcpy(message.data() + 4, &type, sizeof type);
    message[kHeader] = static_cast<char>(route.family);
    message[kHeader + 1] = static_cast<char>(route.prefixLength);
    message[kHeader + 4] = static_cast<char>(route.table < 256 ? route.table : RT_TABLE_UNSPEC);
    message[kHeader + 7] = static_cast<char>(RTN_UNICAST);
    if (!route.destination.bytes.empty())
        appendAttribute(message, RTA_DST, route.destination.bytes);
    if (!route.gateway.empty())
        appendAttribute(message, RTA_GATEWAY, route.gateway);
    appendAttribute(message, RTA_OIF, std::string_view(reinterpret_cast<const char *>(&route.device), 4));
    appendAttribute(message, RTA_PRIORITY, std::string_view(reinterpret_cast<const char *>(&route.priority), 4));
    appendAttribute(message, RTA_TABLE, std::string_view(reinterpret_cast<const char *>(&route.table), 4));
    const auto length = static_cast<uint32_t>(message.size());
    std::memcpy(message.data(), &length, sizeof length);
    return message;
}

bool same(const Route &a, const Route &b)
{
    return a.sameRoute(b) && a.message == b.message && a.destination.family == b.destination.family && a.table == b.table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t length = size - 1;
    const std::unique_ptr<char[]> message(new char[length]);
    std::memcpy(message.get(), data + 1, length);
    if ((data[0] & 1) && length >= kHeader) {
        const auto total = static_cast<uint32_t>(length);
        const uint16_t type = RTM_NEWROUTE;
        std::memcpy(message.get(), &total, sizeof total);
        std::memcpy(message.get() + 4, &type, sizeof type);
    }
    const std::string_view bytes(message.get(), length);

    const std::optional<Route> route = Route::fromMessage(bytes);
    const std::optional<Route> model = expected(bytes);
    FUZZ_CHECK(route.has_value() == model.has_value());
    if (!route)
        return 0;
    FUZZ_CHECK(same(*route, *model));
    FUZZ_CHECK(route->message == bytes);
    FUZZ_CHECK(route->isDefault() == route->destination.bytes.empty());
    FUZZ_CHECK(route->isHost()
               == (!route->destination.bytes.empty() && route->prefixLength == 8 * route->destination.bytes.size()));

    const std::string anew = written(*route);
    const std::optional<Route> again = Route::fromMessage(anew);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->sameRoute(*route) && again->message == anew);
    return 0;
}
