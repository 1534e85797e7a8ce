#pragma once

#include "roothelper/routes/Route.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace varnholt::roothelper {

// The kernel's notifications of IPv4 and IPv6 route changes in this network namespace
// (RTNLGRP_IPV4_ROUTE, RTNLGRP_IPV6_ROUTE). Each carries the port id of the netlink socket
// whose request made the change: openvpn opens a socket per request and binds it with port id
// 0, so the kernel gives it the client's process id, or a negative one when another socket
// holds that already; a change the kernel made itself (a device going away) carries 0.
class RouteWatch
{
public:
    struct Change
    {
        bool added = false; // RTM_NEWROUTE (also a replacement), else RTM_DELROUTE
        std::int32_t port = 0;
        Route route;
    };
    enum class Read { Some, Empty, Lost, Failed };

    RouteWatch() = default;
    ~RouteWatch();
    RouteWatch(const RouteWatch &) = delete;
    RouteWatch &operator=(const RouteWatch &) = delete;

    // "" once the notifications are kept for reading, else why not.
    std::string open();
    void close();
    int fd() const { return m_fd; }
    // One datagram's changes appended to changes: Empty when none waits, Lost when the
    // kernel dropped some for want of room, Failed when the socket is no longer of use.
    Read read(std::vector<Change> &changes);

    // The route changes in one datagram from the kernel, in their order; other messages and
    // routes that are not unicast ones are skipped. Nothing when the lengths do not add up.
    static std::optional<std::vector<Change>> changesIn(std::string_view datagram);
    // The inodes of the NETLINK_ROUTE sockets bound to port in a text of /proc/net/netlink.
    static std::vector<unsigned long long> routeSocketsAt(const std::string &table, std::uint32_t port);
    // A socket seen at a process's port when its own sockets could not be read, and since when.
    struct Suspect
    {
        unsigned long long inode = 0;
        long long sinceMs = 0;
    };
    // Whether, in this network namespace, a NETLINK_ROUTE socket that is not one of the
    // process's own holds its process id as port id. Where its descriptors can be read, asked
    // twice at once, so that a socket of its own that it opens or closes meanwhile is not
    // taken for another's; where they cannot, a socket counts once it has been there for
    // longer than any request of the process's takes, as seen at an earlier call (kept in
    // suspect). Never waits.
    static bool portTakenFrom(pid_t pid, Suspect &suspect);

private:
    int m_fd = -1;
};

} // namespace varnholt::roothelper
