#pragma once

#include "roothelper/routes/Route.h"

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace varnholt::roothelper {

// The routes that a helper's client added and deleted, in any table, as the kernel told them
// while they happened, with its servers as the channel names them, kept under
// /run/varnholt/routes/ while the client runs, so that the next helper puts back what a
// killed client left when its own helper died too, and leaves alone the routes to a server
// that a running client uses. Owner and client are told from
// later processes with the same pid by their start times; the network namespace, by its
// device and inode: a record is acted on only in the namespace where it was made.
struct RouteRecord
{
    static constexpr const char *kParent = "/run/varnholt";
    static constexpr const char *kFolder = "/run/varnholt/routes";
    // Most added and deleted routes, and servers, in a record: far more than a client's
    // pushed routes, few enough that a record stays small.
    static constexpr std::size_t kMaxRoutes = 256;
    static constexpr std::size_t kMaxServers = 8;

    pid_t owner = 0;
    unsigned long long ownerStart = 0;
    pid_t client = 0;
    unsigned long long clientStart = 0;
    unsigned long long networkDevice = 0;
    unsigned long long networkInode = 0;
    std::vector<Route> added;   // still there, as far as the client's own requests go
    std::vector<Route> deleted; // that were there before the client deleted them
    std::vector<Address> servers;

    // The client added (or replaced) a route, or deleted one: a route it deletes that it
    // added is no longer its to remove, one it adds that it deleted is no longer missing.
    // false when the record has no room for it.
    bool note(bool addedNow, const Route &route);

    // The record's file content, and back; nothing for a text that is not one in every line.
    std::string text() const;
    static std::optional<RouteRecord> fromText(const std::string &text);

    // This process's network namespace in networkDevice and networkInode; false when unknown.
    bool setThisNetwork();
    bool inThisNetwork() const;
    // Whether the helper or its client still runs.
    bool ownerOrClientAlive() const;
    // Whether this is the record of the given owner.
    bool ownedBy(pid_t pid, unsigned long long start) const { return owner == pid && ownerStart == start; }

    std::string save() const; // "" on success, else why
    void remove() const;
    // The records in the folder (of root's alone), as far as each could be read; those that
    // could not be are removed.
    static std::vector<RouteRecord> all();
};

} // namespace varnholt::roothelper
