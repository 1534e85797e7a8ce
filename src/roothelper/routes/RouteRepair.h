#pragma once

#include "roothelper/routes/Route.h"

#include <vector>

namespace varnholt::roothelper {

// What a client that was killed left undone, decided conservatively from the main table
// before it started, once it connected and as it is now. A killed client cannot take its
// routes away: those through its tunnel go with the device, but the machine's default route
// that it deleted (redirect-gateway without def1) stays missing, and its route to the server
// through the old gateway stays. Only what the client itself changed by the time it connected
// is undone: a route that came or went for other reasons (a router's advertisement withdrawn,
// a lease lost, another connection to the same server) is left as it is.
struct RouteRepair
{
    // The default routes the client removed that are still missing.
    std::vector<Route> putBack;
    // The host routes the client added to its servers that are still there.
    std::vector<Route> remove;

    // What the client changed in the main table by the time it connected.
    struct Changes
    {
        // The IPv4 default routes of before that were gone once the client had put a default
        // of its own in place: the one through whose gateway and device an added host route
        // goes, else the best one. openvpn deletes no other default.
        std::vector<Route> removed;
        // The host routes to one of its servers that were new and go through a default
        // route's gateway and device of before, as the client adds them.
        std::vector<Route> added;
    };
    static Changes changes(const std::vector<Route> &before, const std::vector<Route> &connected,
                           const std::vector<Address> &servers);

    // others: the servers of other helpers' clients that still run, whose routes to them may
    // be the ones in added. When the client's end is not known (the next start after its
    // helper died), its clean-up is taken as done unless one of its host routes, to no other
    // client's server, is still there.
    static RouteRepair decide(const std::vector<Route> &removed, const std::vector<Route> &added,
                              const std::vector<Address> &others, const std::vector<Route> &now, bool endKnown);

    bool empty() const { return putBack.empty() && remove.empty(); }
};

} // namespace varnholt::roothelper
