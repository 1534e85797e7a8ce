#pragma once

#include "roothelper/TunnelDns.h"
#include "roothelper/routes/Route.h"
#include "roothelper/routes/RouteRecord.h"
#include "roothelper/routes/RouteWatch.h"

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace varnholt::roothelper {

// The one place where the helper puts back the routes that a killed client leaves behind:
// before the client starts, the helper watches the kernel's notices of route changes, and
// every route that a request of the client's added or deleted, in any table, is kept in a
// record as it happens, with the servers that the client names on its channel; when the
// client is killed (by a signal, so it took nothing away), or at the next start when its
// helper died too and a route it added is still there, each route it added that is still
// there is removed, unless it is a host route to another running client's server, and each
// it deleted that is still missing is put back. Each says what it did in one "Routes: " line.
class TunnelRoutes
{
public:
    // What the helper says on reading the notices: lines for the pane.
    struct Notice
    {
        std::vector<std::string> lines;
    };

    TunnelRoutes() = default;
    ~TunnelRoutes();
    TunnelRoutes(const TunnelRoutes &) = delete;
    TunnelRoutes &operator=(const TunnelRoutes &) = delete;

    // What killed clients of dead helpers left in this network namespace; at every start.
    // The lines for the pane.
    static std::vector<std::string> putBackLeftovers();

    // Before the client starts. "" or the line for the pane when the changes cannot be watched.
    std::string watch();
    // The client runs: its changes are watched and the record is kept with it. "" or the line
    // for the pane.
    std::string keep(pid_t client);
    // A descriptor that is readable when the kernel told of route changes; -1 when none.
    int notifications() const { return m_watch.fd(); }
    // What the kernel told since.
    Notice readNotifications();
    // The client named its server. "" or the line for the pane.
    std::string server(const Address &address);
    // The client connected, to the server named when the channel names one. "" or the line.
    std::string connected(const std::optional<Address> &address);
    // The client ended by a signal: the lines for the pane, none when nothing was left.
    std::vector<std::string> clientKilled();

    // Whether a line of the channel is a ">STATE:...,CONNECTED,..." report.
    static bool isConnectedState(const std::string &line);
    // The server's address in a ">STATE:...,CONNECTED,..." line of the channel.
    static std::optional<Address> serverOfState(const std::string &line);
    // The server's address in an >UPDOWN report (trusted_ip or trusted_ip6).
    static std::optional<Address> serverOfEnvironment(const TunnelDns::Environment &environment);

private:
    // Takes at most maxReads datagrams of notices into the record, and saves it when it changed.
    void take(int maxReads, Notice &notice);
    void save(Notice &notice);
    // Adds a server not named yet; false when there is no room or it is named already.
    bool addServer(const Address &address);
    // Puts back what the record calls for; whose names the client in the line; endKnown
    // when the client is known to have been killed; others, the servers of other clients
    // that still run.
    static std::string repair(const RouteRecord &record, const std::string &whose, bool endKnown,
                              const std::vector<Address> &others);

    RouteWatch m_watch;
    RouteRecord m_record;
    bool m_kept = false;
    bool m_full = false;
    bool m_lost = false;
    bool m_unsaved = false;
    // Whose the client's port id is was settled: another program took it, or the client ended.
    bool m_portTaken = false;
    RouteWatch::Suspect m_suspect;
};

} // namespace varnholt::roothelper
