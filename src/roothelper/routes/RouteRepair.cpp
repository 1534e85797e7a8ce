#include "roothelper/routes/RouteRepair.h"

#include <algorithm>

namespace varnholt::roothelper {

RouteRepair RouteRepair::decide(const std::vector<Route> &defaultsBefore, const std::vector<Address> &hostsBefore,
                                const std::vector<Address> &servers, const std::vector<Route> &now)
{
    RouteRepair repair;
    for (const Route &before : defaultsBefore) {
        const bool familyHasDefault = std::any_of(now.begin(), now.end(), [&before](const Route &route) {
            return route.family == before.family && route.isDefault();
        });
        if (before.isDefault() && !familyHasDefault)
            repair.putBack.push_back(before);
    }
    for (const Route &route : now) {
        const bool toServer = route.isHost() && std::find(servers.begin(), servers.end(), route.destination) != servers.end();
        const bool wasThere = std::find(hostsBefore.begin(), hostsBefore.end(), route.destination) != hostsBefore.end();
        const bool throughOldGateway = std::any_of(defaultsBefore.begin(), defaultsBefore.end(), [&route](const Route &before) {
            return before.family == route.family && before.isDefault() && !before.gateway.empty() && before.sameNextHop(route);
        });
        if (toServer && !wasThere && throughOldGateway)
            repair.remove.push_back(route);
    }
    return repair;
}

} // namespace varnholt::roothelper
