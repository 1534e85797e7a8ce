/*
 * Hands resolvconf a tunnel's servers and search domains as resolv.conf lines on stdin, and later
 * deletes that record by name.
 */
#include "Resolvconf.h"

#include "FixedProgram.h"

#include <unistd.h>

namespace varnholt::roothelper {

bool Resolvconf::onThisMachine()
{
    return ::access(kResolvconf, X_OK) == 0;
}

std::string Resolvconf::applyTo(const std::string &device, const clientconfig::DnsSettings &settings)
{
    std::string input;
    for (const std::string &server : settings.servers)
        input += "nameserver " + server + "\n";
    if (!settings.searchDomains.empty()) {
        input += "search";
        for (const std::string &domain : settings.searchDomains)
            input += " " + domain;
        input += "\n";
    }
    // For tun0 the record is "tun0.varnholt"; revert must build the same name, or the record
    // stays.
    return runFixedProgram(kResolvconf, {"-a", device + ".varnholt"}, input);
}

std::string Resolvconf::revert(const std::string &device)
{
    return runFixedProgram(kResolvconf, {"-d", device + ".varnholt"});
}

} // namespace varnholt::roothelper
