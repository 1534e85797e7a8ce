#pragma once

#include "roothelper/TunnelDns.h"
#include "roothelper/TunnelRoutes.h"

#include <functional>
#include <string>

#include <sys/types.h>

namespace varnholt::roothelper {

// Whether a line from Varnholt's side is one of the commands that Varnholt gives the client
// (see ManagementSession and SignIn); the others do not reach a client that runs as root.
bool channelCommandAllowed(const std::string& line);

// Carries Varnholt's control channel to the client and back while the client runs (of
// Varnholt's lines only the commands that Varnholt gives), and ends
// the client when Varnholt's side closes or the helper is told to stop: SIGTERM, then
// SIGKILL after two seconds. It never waits on the caller: the client's output comes to it
// and goes on with its own lines through Output. The client's >UPDOWN lines, which Varnholt did not ask for,
// are kept from it and go to the DNS settings instead; the outcome is a line on stdout. The
// server the client names goes to the routes, which are put back when it ends by a signal.
class Relay
{
public:
    struct Ends
    {
        int signals = -1;  // a signalfd for SIGCHLD and the stopping signals
        int listener = -1; // where the client connects its channel
        int varnholt = -1; // Varnholt's channel
        pid_t client = -1;  // tells the client's channel from another connection
        int clientFd = -1;  // a pidfd of the client: how it is signalled and seen to end
        int clientOutput = -1; // the client's stdout and stderr, for the pane
    };

    // accepted runs once Varnholt has sent its first bytes, so has taken the connection;
    // up once the client first reports its tunnel up or says it is connected, whichever comes
    // first, returning "" or why the connection cannot go on (the client is then stopped).
    Relay(Ends ends, TunnelDns& dns, TunnelRoutes& routes, std::function<void()> accepted,
          std::function<std::string()> connected = {});
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    // Until the client has ended; returns the helper's exit status (the client's).
    int run();

private:
    void stop();
    void readClient();
    void giveUpRights();
    // false when nothing more came
    bool readClientOutput();
    void readVarnholt();
    void acceptClient();
    void clientLine(std::string line);
    void readSignals();
    void reapClient();
    void signalClient(int number);
    bool flush(int fd, std::string& buffer);

    Ends m_ends;
    TunnelDns& m_dns;
    TunnelRoutes& m_routes;
    std::function<void()> m_accepted;
    std::function<std::string()> m_connected;
    int m_channel = -1;
    std::string m_fromClient;
    std::string m_clientOutput;
    std::string m_fromVarnholt;
    std::string m_toClient;
    std::string m_toVarnholt;
    bool m_updownUp = false;
    bool m_inUpdown = false;
    TunnelDns::Environment m_environment;
    bool m_stopping = false;
    long long m_termAgainAt = 0;
    long long m_killAt = 0;
    bool m_killed = false;
    long long m_channelDeadline = 0;
    bool m_clientEnded = false;
    int m_status = 1;
};

} // namespace varnholt::roothelper
