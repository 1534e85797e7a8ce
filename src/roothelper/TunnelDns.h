#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace varnholt::roothelper {

class DnsApplier;

// The one place where the helper applies the server's DNS settings: from the environment
// that the client reports on its channel when the tunnel comes up (>UPDOWN:UP), undone when
// it goes down, on reconnection with other values (a new UP), and when the helper ends.
class TunnelDns
{
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    TunnelDns();
    ~TunnelDns();
    TunnelDns(const TunnelDns&) = delete;
    TunnelDns& operator=(const TunnelDns&) = delete;

    // What dead helpers left; at every start.
    static void undoLeftovers();

    // The tunnel is up: applies what the server pushed and returns the line for the pane,
    // "DNS: ..." or "DNS not applied: ...".
    std::string up(const Environment& environment);
    void down();

private:
    std::unique_ptr<DnsApplier> m_applier;
};

} // namespace varnholt::roothelper
