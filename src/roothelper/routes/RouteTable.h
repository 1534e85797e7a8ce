#pragma once

#include "roothelper/routes/Route.h"

#include <optional>
#include <string>
#include <vector>

namespace varnholt::roothelper {

// The routing tables through the kernel's rtnetlink, nothing else: read in a dump, a route
// as the kernel told it put back (RTM_NEWROUTE, never replacing one) or removed (RTM_DELROUTE).
class RouteTable
{
public:
    // Those of wanted that are in the kernel's tables now, IPv4 and IPv6; nothing with a
    // sentence in error when the kernel's answer could not be read whole.
    static std::optional<std::vector<Route>> present(const std::vector<Route> &wanted, std::string &error);
    // 0 when done, else the error number (EEXIST: the route is there already).
    static int add(const Route &route);
    // 0 when done, else the error number (ESRCH: there is no such route).
    static int remove(const Route &route);
};

} // namespace varnholt::roothelper
