#include "Resolved.h"

#include "FixedProgram.h"
#include "SafeFiles.h"

#include <array>
#include <climits>
#include <sstream>

#include <net/if.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::roothelper {

bool Resolved::managesThisMachine()
{
    if (::access(kResolvectl, X_OK) != 0)
        return false;
    struct stat st{};
    if (::lstat("/etc/resolv.conf", &st) != 0)
        return false;
    if (S_ISLNK(st.st_mode)) {
        char target[PATH_MAX];
        // readlink writes no terminating zero, so the string below is built from the returned
        // length.
        const ssize_t length = ::readlink("/etc/resolv.conf", target, sizeof target - 1);
        if (length <= 0)
            return false;
        const std::string link(target, std::size_t(length));
        constexpr std::array kResolvedFiles{"/run/systemd/resolve/stub-resolv.conf", "/run/systemd/resolve/resolv.conf",
                                            "/usr/lib/systemd/resolv.conf", "/lib/systemd/resolv.conf"};
        for (const std::string_view file : kResolvedFiles) {
            // The link's text is compared, not resolved. A relative link from /etc matches too:
            // "../run/systemd/resolve/resolv.conf" is ".." plus the second entry.
            if (link == file || link == ".." + std::string(file))
                return true;
        }
        return false;
    }
    // A copy of the stub's file: its one server is resolved's stub listener.
    const auto content = readRegularFile("/etc/resolv.conf", 64 * 1024);
    // A file that cannot be read counts as empty, so the answer is then false.
    std::istringstream lines(content.value_or(std::string()));
    std::string line;
    while (std::getline(lines, line)) {
        if (line == "nameserver 127.0.0.53")
            return true;
    }
    return false;
}

namespace {

std::string link(const DnsRecord &record)
{
    return record.ifindex != 0 ? std::to_string(record.ifindex) : record.device;
}

} // namespace

std::string Resolved::applyTo(const DnsRecord &record, const clientconfig::DnsSettings &settings)
{
    const std::string device = link(record);
    std::vector<std::string> servers{"dns", device};
    servers.insert(servers.end(), settings.servers.begin(), settings.servers.end());
    if (std::string why = runFixedProgram(kResolvectl, servers); !why.empty())
        return why;
    std::vector<std::string> domains{"domain", device};
    domains.insert(domains.end(), settings.searchDomains.begin(), settings.searchDomains.end());
    for (const std::string &domain : settings.routingDomains)
        domains.push_back("~" + domain);
    if (settings.defaultRoute)
        domains.push_back("~.");
    if (domains.size() > 2) {
        if (std::string why = runFixedProgram(kResolvectl, domains); !why.empty())
            return why;
    }
    // A split tunnel answers for its domains only; one without any domain is left to
    // resolved's own choice.
    if (settings.defaultRoute || domains.size() > 2)
        return runFixedProgram(kResolvectl, {"default-route", device, settings.defaultRoute ? "yes" : "no"});
    return {};
}

std::string Resolved::revert(const DnsRecord &record)
{
    // resolved forgets a link's settings when the device goes, and resolvectl then fails; a
    // device of the same name with another index is another helper's.
    char name[IF_NAMESIZE] = {};
    if (record.ifindex != 0 ? ::if_indextoname(record.ifindex, name) == nullptr : ::if_nametoindex(record.device.c_str()) == 0)
        return {};
    return runFixedProgram(kResolvectl, {"revert", link(record)});
}

} // namespace varnholt::roothelper
