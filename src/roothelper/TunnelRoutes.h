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
// the main table's default and host routes are read before the client starts and kept in a
// record with the servers that the client names on its channel; when the client is killed
// (by a signal, so it took nothing away), or at the next start when its helper died too,
// a default route is put back to a family that has none, and the client's host route to its
// server through the old gateway is removed. Each says what it did in one "Routes: " line.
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
    // The client ended by a signal: "" when nothing was left to put back, else the line.
    std::string clientKilled();

    // The server's address in a ">STATE:...,CONNECTED,..." line of the channel.
    static std::optional<Address> serverOfState(const std::string &line);
    // The server's address in an >UPDOWN report (trusted_ip or trusted_ip6).
    static std::optional<Address> serverOfEnvironment(const TunnelDns::Environment &environment);

private:
    // Puts back what the record calls for; whose names the client in the line.
    static std::string repair(const RouteRecord &record, const std::string &whose);

    RouteRecord m_record;
    bool m_read = false;
    bool m_kept = false;
};

} // namespace varnholt::roothelper
