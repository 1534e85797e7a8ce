#pragma once

#include "roothelper/routes/Route.h"

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace varnholt::roothelper {

// The main table's default and host routes from before a helper's client started, with the
// client's servers as the channel names them, kept under /run/varnholt/routes/ while the
// client runs, so that the next helper puts back what a killed client left when its own
// helper died too. Owner and client are told from later processes with the same pid by
// their start times; the network namespace, by its device and inode: a record is acted on
// only in the namespace where it was made.
struct RouteRecord
{
    static constexpr const char *kParent = "/run/varnholt";
    static constexpr const char *kFolder = "/run/varnholt/routes";
    // Most default routes, host routes and servers in a record.
    static constexpr std::size_t kMaxDefaults = 16;
    static constexpr std::size_t kMaxHosts = 4096;
    static constexpr std::size_t kMaxServers = 8;

    pid_t owner = 0;
    unsigned long long ownerStart = 0;
    pid_t client = 0;
    unsigned long long clientStart = 0;
    unsigned long long networkDevice = 0;
    unsigned long long networkInode = 0;
    std::vector<Route> defaults;
    std::vector<Address> hosts;
    std::vector<Address> servers;

    // The record's file content, and back; nothing for a text that is not one in every line.
    std::string text() const;
    static std::optional<RouteRecord> fromText(const std::string &text);

    // This process's network namespace in networkDevice and networkInode; false when unknown.
    bool setThisNetwork();
    bool inThisNetwork() const;
    // Whether the helper or its client still runs.
    bool ownerOrClientAlive() const;

    std::string save() const; // "" on success, else why
    void remove() const;
    // The records in the folder (of root's alone), as far as each could be read; those that
    // could not be are removed.
    static std::vector<RouteRecord> all();
};

} // namespace varnholt::roothelper
