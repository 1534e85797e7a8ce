#pragma once

#include "roothelper/routes/Route.h"

#include <optional>
#include <string>
#include <vector>

namespace varnholt::roothelper {

// The main routing table through the kernel's rtnetlink, nothing else: read in a dump, a
// dumped route put back (RTM_NEWROUTE, never replacing one) or removed (RTM_DELROUTE).
class RouteTable
{
public:
    // Most default and host routes read; a table with more is not read at all.
    static constexpr std::size_t kMaxRoutes = 4096;

    // The default and host routes of the main table, IPv4 and IPv6; nothing with a sentence
    // in error when the kernel's answer could not be read whole.
    static std::optional<std::vector<Route>> defaultAndHostRoutes(std::string &error);
    // 0 when done, else the error number (EEXIST: the route is there already).
    static int add(const Route &route);
    // 0 when done, else the error number (ESRCH: there is no such route).
    static int remove(const Route &route);
};

} // namespace varnholt::roothelper
