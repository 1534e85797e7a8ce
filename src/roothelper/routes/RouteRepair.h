#pragma once

#include "roothelper/routes/Route.h"

#include <vector>

namespace varnholt::roothelper {

// What a client that was killed left undone, decided conservatively from the main table
// before it started and as it is now. A killed client cannot take its routes away: those
// through its tunnel go with the device, but the machine's default route that it deleted
// (redirect-gateway without def1) stays missing, and its route to the server through the
// old gateway stays.
struct RouteRepair
{
    // The default routes from before of each family that has none now.
    std::vector<Route> putBack;
    // The host routes to one of the client's servers that were not there before and go
    // through a default route's gateway and device of before, as the client adds them.
    std::vector<Route> remove;

    static RouteRepair decide(const std::vector<Route> &defaultsBefore, const std::vector<Address> &hostsBefore,
                              const std::vector<Address> &servers, const std::vector<Route> &now);

    bool empty() const { return putBack.empty() && remove.empty(); }
};

} // namespace varnholt::roothelper
