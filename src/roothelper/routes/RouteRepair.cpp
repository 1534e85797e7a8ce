#include "roothelper/routes/RouteRepair.h"

#include <algorithm>

#include <sys/socket.h>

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

RouteRepair::Changes RouteRepair::changes(const std::vector<Route> &before, const std::vector<Route> &connected,
                                          const std::vector<Address> &servers)
{
    Changes changes;
    const auto throughOldGateway = [&before](const Route &route) {
        return std::any_of(before.begin(), before.end(), [&route](const Route &old) {
            return old.family == route.family && old.isDefault() && !old.gateway.empty() && old.sameNextHop(route);
        });
    };
    // A table may hold thousands of routes, the servers are few: they are asked first.
    for (const Route &route : connected) {
        if (route.isHost() && contains(servers, route.destination) && !contains(before, route) && throughOldGateway(route))
            changes.added.push_back(route);
    }
    // openvpn deletes the default route in the same step as it adds its host route to the
    // server through that route's gateway: a default that went without one went for another
    // reason (a cable pulled, a route an administrator deleted).
    for (const Route &route : before) {
        const bool replacedByClient = std::any_of(changes.added.begin(), changes.added.end(),
                                                  [&route](const Route &added) { return route.sameNextHop(added); });
        if (route.isDefault() && route.family == AF_INET && replacedByClient && !contains(connected, route))
            changes.removed.push_back(route);
    }
    return changes;
}

RouteRepair RouteRepair::decide(const std::vector<Route> &removed, const std::vector<Route> &added,
                                const std::vector<Address> &others, const std::vector<Route> &now, bool endKnown)
{
    RouteRepair repair;
    for (const Route &route : now) {
        if (route.isHost() && contains(added, route) && !contains(others, route.destination))
            repair.remove.push_back(route);
    }
    // A route of the client's that is still there, and no other client's, shows that it did
    // not clean up.
    if (!endKnown && repair.remove.empty())
        return repair;
    for (const Route &route : removed) {
        if (route.isDefault() && !contains(now, route))
            repair.putBack.push_back(route);
    }
    return repair;
}

} // namespace varnholt::roothelper
