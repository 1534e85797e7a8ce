/*
 * Turns rtnetlink route messages and address texts into values that can be compared, and addresses
 * back into text. Route::fromMessage checks the fixed headers first, then walks the attributes
 * behind them, and gives a Route only when every length agrees. The raw message travels along with
 * the decoded parts.
 */
#include "roothelper/routes/Route.h"

#include <cstring>

#include <arpa/inet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>

namespace varnholt::roothelper {

namespace {

// 0 stands for a family that is neither IPv4 nor IPv6; fromMessage refuses the route on it.
std::size_t addressBytes(unsigned char family)
{
    return family == AF_INET ? 4 : family == AF_INET6 ? 16 : 0;
}

} // namespace

std::optional<Address> Address::parse(const std::string &text)
{
    // inet_pton stops at a NUL, which would make the text before it the whole address.
    if (text.find('\0') != std::string::npos)
        return std::nullopt;
    unsigned char bytes[16] = {};
    if (::inet_pton(AF_INET, text.c_str(), bytes) == 1)
        return Address{AF_INET, std::string(reinterpret_cast<const char *>(bytes), 4)};
    if (::inet_pton(AF_INET6, text.c_str(), bytes) == 1)
        return Address{AF_INET6, std::string(reinterpret_cast<const char *>(bytes), 16)};
    return std::nullopt;
}

std::string Address::text() const
{
    char text[INET6_ADDRSTRLEN] = {};
    // A default route's destination has a family but no bytes, 0 against 4 or 16, and gives an
    // empty text.
    if (bytes.size() != addressBytes(family) || !::inet_ntop(family, bytes.data(), text, sizeof text))
        return {};
    return text;
}

std::optional<Route> Route::fromMessage(std::string_view bytes)
{
    // Headers are copied out rather than cast: the bytes may lie anywhere.
    constexpr std::size_t attributesAt = NLMSG_HDRLEN + NLMSG_ALIGN(sizeof(rtmsg));
    // Must come before the copies below, which read both headers without checking again.
    if (bytes.size() < attributesAt || bytes.size() > kMaxMessageBytes)
        return std::nullopt;
    nlmsghdr header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    rtmsg body{};
    std::memcpy(&body, bytes.data() + NLMSG_HDRLEN, sizeof body);
    if (header.nlmsg_len != bytes.size() || (header.nlmsg_type != RTM_NEWROUTE && header.nlmsg_type != RTM_DELROUTE))
        return std::nullopt;
    const std::size_t size = addressBytes(body.rtm_family);
    // The prefix may be at most 32 for IPv4 (8 * 4) and 128 for IPv6 (8 * 16).
    if (size == 0 || body.rtm_type != RTN_UNICAST || body.rtm_dst_len > 8 * size || (body.rtm_flags & RTM_F_CLONED) != 0)
        return std::nullopt;

    Route route;
    route.family = body.rtm_family;
    route.prefixLength = body.rtm_dst_len;
    route.destination.family = body.rtm_family;
    // One byte wide, so only a first value: RTA_TABLE, where present, replaces it with the full
    // number.
    route.table = body.rtm_table;
    std::size_t at = attributesAt;
    // Each step moves on by at least one aligned attribute header, so the walk ends.
    while (at < bytes.size()) {
        rtattr attribute{};
        if (bytes.size() - at < sizeof attribute)
            return std::nullopt;
        std::memcpy(&attribute, bytes.data() + at, sizeof attribute);
        // rta_len counts its own header; a smaller value would make the payload length below wrap
        // around, a larger one would reach past the message.
        if (attribute.rta_len < RTA_LENGTH(0) || attribute.rta_len > bytes.size() - at)
            return std::nullopt;
        const std::string_view payload = bytes.substr(at + RTA_LENGTH(0), attribute.rta_len - RTA_LENGTH(0));
        switch (attribute.rta_type) {
        case RTA_DST:
            if (payload.size() != size)
                return std::nullopt;
            route.destination.bytes = payload;
            break;
        case RTA_GATEWAY:
            if (payload.size() != size)
                return std::nullopt;
            route.gateway = payload;
            break;
        case RTA_OIF:
            if (payload.size() != sizeof route.device)
                return std::nullopt;
            std::memcpy(&route.device, payload.data(), sizeof route.device);
            break;
        case RTA_PRIORITY:
            if (payload.size() != sizeof route.priority)
                return std::nullopt;
            std::memcpy(&route.priority, payload.data(), sizeof route.priority);
            break;
        case RTA_TABLE:
            if (payload.size() != sizeof route.table)
                return std::nullopt;
            std::memcpy(&route.table, payload.data(), sizeof route.table);
            break;
        default:
            break;
        }
        // A length of 5 moves on by 8. The last attribute may lack its padding; at then passes the
        // end, which also stops the loop.
        at += RTA_ALIGN(attribute.rta_len);
    }
    // Every route but a default one names its destination.
    if ((route.prefixLength > 0) != !route.destination.bytes.empty())
        return std::nullopt;
    route.message = bytes;
    return route;
}

} // namespace varnholt::roothelper
