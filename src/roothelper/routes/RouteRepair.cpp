/*
 * Compares lists of routes only, changing no table; added routes are sorted first because what
 * remains of them can decide whether deleted ones count.
 */
#include "roothelper/routes/RouteRepair.h"

#include <algorithm>

namespace varnholt::roothelper {

namespace {

bool contains(const std::vector<Route> &routes, const Route &route)
{
    return std::any_of(routes.begin(), routes.end(), [&route](const Route &other) { return other.sameRoute(route); });
}

bool contains(const std::vector<Address> &addresses, const Address &address)
{
    return std::find(addresses.begin(), addresses.end(), address) != addresses.end();
}

} // namespace

RouteRepair RouteRepair::decide(const std::vector<Route> &added, const std::vector<Route> &deleted,
                                const std::vector<Address> &others, const std::vector<Route> &present, bool endKnown)
{
    RouteRepair repair;
    for (const Route &route : added) {
        // Only a host route is spared for another client's server; a wider route is removed
        // whatever others holds.
        if (contains(present, route) && !(route.isHost() && contains(others, route.destination)))
            repair.remove.push_back(route);
    }
    // With endKnown false, added A and deleted B both absent give an empty repair; A still present
    // gives remove {A}, putBack {B}.
    if (!endKnown && repair.remove.empty())
        return repair;
    for (const Route &route : deleted) {
        if (!contains(present, route))
            repair.putBack.push_back(route);
    }
    return repair;
}

} // namespace varnholt::roothelper
