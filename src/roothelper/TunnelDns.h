#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace varnholt::roothelper {

class DnsApplier;

// The one place where the helper applies the server's DNS settings: from the environment
// that the client reports on its channel when the tunnel comes up (>UPDOWN:UP), undone when
// it goes down, on reconnection with other values (a new UP), and when the helper ends. Only
// to a device that the client holds open: a report read late may name a device that has
// since become another connection's.
class TunnelDns
{
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    explicit TunnelDns(pid_t client);
    ~TunnelDns();
    TunnelDns(const TunnelDns&) = delete;
    TunnelDns& operator=(const TunnelDns&) = delete;

    // What dead helpers left; at every start.
    static void undoLeftovers();
    // Whether DNS goes through resolvconf here, whose hooks need more than the helper keeps.
    static bool throughResolvconf();

    // The tunnel is up: applies what the server pushed and returns the line for the pane,
    // "DNS: ..." or "DNS not applied: ...".
    std::string up(const Environment& environment);
    void down();
    // Readable when what was applied may have been taken away by another program; -1 when
    // nothing needs watching.
    int watch() const;
    // When watch() is readable: "" or the line for the pane.
    std::string keep();

    // The index of the tun device of that name while the process holds it open (its
    // /proc/PID/fdinfo names the device); 0 when it holds none of that name. Where the
    // process's descriptors are hidden from the helper, a tun device of that name.
    static unsigned heldDevice(pid_t process, const std::string &device);

private:
    pid_t m_client;
    // The device found at the last report: after a restart that keeps it, the same index.
    std::string m_device;
    unsigned m_ifindex = 0;
    std::unique_ptr<DnsApplier> m_applier;
};

} // namespace varnholt::roothelper
