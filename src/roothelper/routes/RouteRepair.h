#pragma once

#include "roothelper/routes/Route.h"

#include <vector>

namespace varnholt::roothelper {

// What a client that was killed left undone, from the routes that its own requests added and
// deleted and the routes as they are now. A killed client cannot take its routes away: those
// through its tunnel go with the device, but a route it deleted stays missing and one it
// added through another device stays. Only what the client itself changed is undone.
struct RouteRepair
{
    // The routes the client deleted that are still missing.
    std::vector<Route> putBack;
    // The routes the client added that are still there.
    std::vector<Route> remove;

    // added, deleted: the client's changes; others: the servers of other helpers' clients that
    // still run, whose host routes the client may have added first; present: those of added
    // and deleted that are there now. When the client's end is not known (the next start
    // after its helper died), its clean-up is taken as done unless one of the routes it added,
    // none to another client's server, is still there.
    static RouteRepair decide(const std::vector<Route> &added, const std::vector<Route> &deleted,
                              const std::vector<Address> &others, const std::vector<Route> &present, bool endKnown);
};

} // namespace varnholt::roothelper
