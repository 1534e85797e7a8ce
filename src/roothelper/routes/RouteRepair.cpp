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
    // openvpn replaces the IPv4 default route with one of its own (redirect-gateway without
    // def1; def1 adds two halves and deletes nothing): without a new default, no default that
    // went was the client's.
    const bool replaced = std::any_of(connected.begin(), connected.end(), [&before](const Route &route) {
        return route.isDefault() && route.family == AF_INET && !contains(before, route)
            && std::none_of(before.begin(), before.end(), [&route](const Route &old) { return old.isDefault() && old.sameNextHop(route); });
    });
    if (!replaced)
        return changes;
    std::vector<Route> gone;
    for (const Route &route : before) {
        if (route.isDefault() && route.family == AF_INET && !contains(connected, route))
            gone.push_back(route);
    }
    // The one it deleted is the one its route to the server goes through; without such a
    // route (redirect-gateway local, a server on the link), the best one, which it takes as
    // the machine's gateway.
    for (const Route &route : gone) {
        if (std::any_of(changes.added.begin(), changes.added.end(), [&route](const Route &added) { return route.sameNextHop(added); }))
            changes.removed.push_back(route);
    }
    if (changes.removed.empty() && !gone.empty())
        changes.removed.push_back(*std::min_element(gone.begin(), gone.end(), [](const Route &a, const Route &b) { return a.priority < b.priority; }));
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
