#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace varnholt::roothelper {

// An IPv4 or IPv6 address as the kernel and the client's channel give it.
struct Address
{
    unsigned char family = 0; // AF_INET or AF_INET6
    std::string bytes;        // 4 or 16 bytes, in network order

    // From the text of an address (inet_pton's forms alone); nothing for anything else.
    static std::optional<Address> parse(const std::string &text);
    std::string text() const;

    bool operator==(const Address &) const = default;
};

// One unicast route of any table as the kernel told it in a dump or a notification: the
// message itself, which is what puts it back or removes it (as `ip route save` and `ip route
// restore` keep routes), and the parts the helper decides by.
struct Route
{
    // A route with more attributes than this (a long multipath one) is not kept.
    static constexpr std::size_t kMaxMessageBytes = 4096;

    unsigned char family = 0;       // AF_INET or AF_INET6
    unsigned char prefixLength = 0; // 0 for a default route, 32 or 128 for a host route
    Address destination;            // empty bytes for a default route
    std::string gateway;            // the gateway's bytes; empty when the route has none
    int device = 0;                 // the output device's index; 0 when it names none
    unsigned priority = 0;          // the metric; 0 when it names none
    unsigned table = 0;             // the routing table's number
    std::string message;            // the whole netlink message, header and all

    // A unicast route from one RTM_NEWROUTE or RTM_DELROUTE message; nothing for any other
    // route and for a message whose lengths do not add up.
    static std::optional<Route> fromMessage(std::string_view bytes);

    bool isDefault() const { return prefixLength == 0; }
    bool isHost() const { return prefixLength == 8 * destination.bytes.size() && !destination.bytes.empty(); }
    // The same gateway through the same device.
    bool sameNextHop(const Route &other) const { return gateway == other.gateway && device == other.device; }
    // The same route, whatever the kernel's counters and timers in its message.
    bool sameRoute(const Route &other) const
    {
        return family == other.family && prefixLength == other.prefixLength && destination == other.destination
            && sameNextHop(other) && priority == other.priority && table == other.table;
    }
};

} // namespace varnholt::roothelper
