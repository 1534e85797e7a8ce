#pragma once

#include "roothelper/TunnelDns.h"
#include "roothelper/routes/Route.h"
#include "roothelper/routes/RouteRecord.h"

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace varnholt::roothelper {

// The one place where the helper puts back the routes that a killed client leaves behind:
// the main table's default and host routes are read before the client starts and again once
// it connects, and what it changed in between (the default route it deleted, its host route
// to its server through the old gateway) is kept in a record with the servers that the client
// names on its channel; when the client is killed (by a signal, so it took nothing away), or
// at the next start when its helper died too and its host route is still there, each default
// route it removed that is still missing is put back, and its host routes are removed unless
// another running client's server is theirs. Each says what it did in one "Routes: " line.
class TunnelRoutes
{
public:
    TunnelRoutes() = default;
    ~TunnelRoutes();
    TunnelRoutes(const TunnelRoutes &) = delete;
    TunnelRoutes &operator=(const TunnelRoutes &) = delete;

    // What killed clients of dead helpers left in this network namespace; at every start.
    // The lines for the pane.
    static std::vector<std::string> putBackLeftovers();

    // Before the client starts. "" or the line for the pane when the routes could not be read.
    std::string readBefore();
    // The client runs: the record is kept with it. "" or the line for the pane.
    std::string keep(pid_t client);
    // The client named its server. "" or the line for the pane.
    std::string server(const Address &address);
    // The client connected, to the server named when the channel names one: what it changed
    // is read. "" or the line for the pane.
    std::string connected(const std::optional<Address> &address);
    // The client ended by a signal: "" when nothing was left to put back, else the line.
    std::string clientKilled();

    // Whether a line of the channel is a ">STATE:...,CONNECTED,..." report.
    static bool isConnectedState(const std::string &line);
    // The server's address in a ">STATE:...,CONNECTED,..." line of the channel.
    static std::optional<Address> serverOfState(const std::string &line);
    // The server's address in an >UPDOWN report (trusted_ip or trusted_ip6).
    static std::optional<Address> serverOfEnvironment(const TunnelDns::Environment &environment);

private:
    // Adds a server not named yet; false when there is no room or it is named already.
    bool addServer(const Address &address);
    // Puts back what the record calls for; whose names the client in the line; endKnown
    // when the client is known to have been killed; others, the servers of other clients
    // that still run.
    static std::string repair(const RouteRecord &record, const std::string &whose, bool endKnown,
                              const std::vector<Address> &others);

    // The default and host routes before the client started.
    std::vector<Route> m_before;
    RouteRecord m_record;
    bool m_read = false;
    bool m_kept = false;
};

} // namespace varnholt::roothelper
