/*
 * Hands the tunnel's DNS to resolvconf as one named record on its stdin, and deletes it by that
 * name. applyTo and revert both derive the name from the DnsRecord, so nothing has to be
 * remembered between them.
 */
#include "Resolvconf.h"

#include "FixedProgram.h"

#include <unistd.h>

namespace varnholt::roothelper {

bool Resolvconf::onThisMachine()
{
    return ::access(kResolvconf, X_OK) == 0;
}

namespace {

// The device first, so that resolvconf's interface order ("tun*") still places it.
std::string recordName(const DnsRecord &record)
{
    // Device tun0, owner 812 and start 4500 give "tun0.varnholt-812-4500". With another format,
    // revert would no longer find a record applied under the old one.
    return record.device + ".varnholt-" + std::to_string(record.owner) + "-" + std::to_string(record.ownerStart);
}

} // namespace

std::string Resolvconf::applyTo(const DnsRecord &record, const clientconfig::DnsSettings &settings)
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
    return runFixedProgram(kResolvconf, {"-a", recordName(record)}, input);
}

std::string Resolvconf::revert(const DnsRecord &record)
{
    return runFixedProgram(kResolvconf, {"-d", recordName(record)});
}

} // namespace varnholt::roothelper
