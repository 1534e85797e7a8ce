#include "roothelper/TunnelDns.h"

#include "clientconfig/DnsSettings.h"
#include "roothelper/dns/DnsApplier.h"
#include "roothelper/dns/DnsRecord.h"
#include "roothelper/dns/Resolvconf.h"
#include "roothelper/dns/SafeFiles.h"

#include <cerrno>
#include <climits>

#include <dirent.h>
#include <net/if.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

// Most descriptors of the client's looked at; openvpn holds a handful.
constexpr int kMaxDescriptors = 4096;

} // namespace

TunnelDns::TunnelDns(pid_t client)
    : m_client(client)
{
}

unsigned TunnelDns::heldDevice(pid_t process, const std::string &device)
{
    // Before and after: an index is not given again, so the same one both times is the
    // device that the process held in between.
    const unsigned before = ::if_nametoindex(device.c_str());
    if (before == 0)
        return 0;
    const std::string folder = "/proc/" + std::to_string(process) + "/fd";
    DIR *fds = ::opendir(folder.c_str());
    bool hidden = !fds && (errno == EACCES || errno == EPERM);
    bool held = false;
    int seen = 0;
    while (const dirent *entry = fds ? ::readdir(fds) : nullptr) {
        if (!held && !hidden && entry->d_name[0] != '.' && ++seen <= kMaxDescriptors) {
            char target[PATH_MAX];
            const ssize_t length = ::readlink((folder + "/" + entry->d_name).c_str(), target, sizeof target);
            hidden = length < 0 && (errno == EACCES || errno == EPERM);
            const auto info = length > 0 && std::string_view(target, std::size_t(length)) == "/dev/net/tun"
                ? readRegularFile("/proc/" + std::to_string(process) + "/fdinfo/" + entry->d_name, 4096)
                : std::nullopt;
            held = info && info->find("\niff:\t" + device + "\n") != std::string::npos;
        }
    }
    if (fds)
        ::closedir(fds);
    // Once the helper has given up the rights to look into a client that runs as nobody, a
    // device that the client opened anew on a restart (new pushed options) is taken as its own
    // when it is a tun device: the client's report is read as it comes, so the name is its
    // device's, and the index keeps what is applied to that device alone.
    struct stat tun{};
    if (hidden) {
        held = ::stat(("/sys/class/net/" + device + "/tun_flags").c_str(), &tun) == 0;
        // Not one to which another helper that runs applied its DNS.
        for (const DnsRecord &record : DnsRecord::all())
            held = held && !(record.ifindex == before && record.owner != ::getpid() && record.ownerAlive());
    }
    return held && ::if_nametoindex(device.c_str()) == before ? before : 0;
}

TunnelDns::~TunnelDns()
{
    down();
}

void TunnelDns::undoLeftovers()
{
    DnsApplier::undoLeftovers();
}

bool TunnelDns::throughResolvconf()
{
    const std::unique_ptr<DnsApplier> applier = DnsApplier::forThisMachine();
    return applier && std::string_view(applier->name()) == Resolvconf::kName;
}

std::string TunnelDns::up(const Environment& environment)
{
    // A reconnection may bring other values: what the last one applied goes first.
    down();
    const clientconfig::DnsReading reading = clientconfig::dnsFromEnvironment(environment);
    if (!reading.refused.empty()) {
        std::string refused;
        for (const std::string& value : reading.refused)
            refused += (refused.empty() ? "" : ", ") + value;
        return "DNS not applied: the server pushed values that fail the checks: " + refused + ".";
    }
    // Nothing to apply: no need to touch the machine's DNS at all.
    if (reading.settings.empty())
        return "DNS: " + clientconfig::describe(reading.settings);
    std::string device;
    for (const auto& [name, value] : environment) {
        if (name == "dev")
            device = value;
    }
    unsigned ifindex = device == m_device && m_ifindex != 0 && ::if_nametoindex(device.c_str()) == m_ifindex ? m_ifindex : 0;
    if (ifindex == 0)
        ifindex = heldDevice(m_client, device);
    if (ifindex == 0)
        return "DNS not applied: the device " + device + " that the client names is not the one it holds open.";
    m_device = device;
    m_ifindex = ifindex;
    m_applier = DnsApplier::forThisMachine();
    if (!m_applier)
        return "DNS not applied: this machine has no way to set it that the helper knows.";
    const std::string why = m_applier->apply(device, ifindex, reading.settings);
    if (!why.empty())
        return "DNS not applied: " + why;
    return "DNS: " + clientconfig::describe(m_applier->applied()) + " (through " + m_applier->way() + ")";
}

int TunnelDns::watch() const
{
    return m_applier ? m_applier->watch() : -1;
}

std::string TunnelDns::keep()
{
    return m_applier ? m_applier->keep() : std::string();
}

void TunnelDns::down()
{
    // Null before the first up() and after each down(), so repeated calls do nothing.
    if (m_applier)
        m_applier->undo();
    m_applier.reset();
}

} // namespace varnholt::roothelper
