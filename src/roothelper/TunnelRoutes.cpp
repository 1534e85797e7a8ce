#include "roothelper/TunnelRoutes.h"

#include "roothelper/dns/DnsRecord.h"
#include "roothelper/routes/RouteRepair.h"
#include "roothelper/routes/RouteTable.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace varnholt::roothelper {

TunnelRoutes::~TunnelRoutes()
{
    if (m_kept)
        m_record.remove();
}

std::vector<std::string> TunnelRoutes::putBackLeftovers()
{
    std::vector<std::string> lines;
    for (const RouteRecord &record : RouteRecord::all()) {
        // Another namespace's devices are not this one's; a live client may still clean up.
        if (!record.inThisNetwork() || record.ownerOrClientAlive())
            continue;
        // Tried once: a route that cannot be put back now is not retried at every start.
        const std::string line = repair(record, "an earlier client");
        record.remove();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

std::string TunnelRoutes::readBefore()
{
    std::string error;
    const std::optional<std::vector<Route>> routes = RouteTable::defaultAndHostRoutes(error);
    if (!routes || !m_record.setThisNetwork()) {
        if (routes)
            error = std::string("its network namespace is unknown: ") + std::strerror(errno);
        return "Routes: the helper cannot put back what a killed client leaves, since " + error + ".";
    }
    for (const Route &route : *routes) {
        if (route.isDefault() && m_record.defaults.size() < RouteRecord::kMaxDefaults)
            m_record.defaults.push_back(route);
        else if (route.isHost() && m_record.hosts.size() < RouteRecord::kMaxHosts)
            m_record.hosts.push_back(route.destination);
    }
    m_read = true;
    return {};
}

std::string TunnelRoutes::keep(pid_t client)
{
    if (!m_read)
        return {};
    const pid_t self = ::getpid();
    const std::optional<unsigned long long> ownerStart = DnsRecord::startTimeOf(self);
    const std::optional<unsigned long long> clientStart = DnsRecord::startTimeOf(client);
    if (!ownerStart || !clientStart)
        return "Routes: the helper cannot record the routes for a later start, since it cannot tell its own or the client's start time.";
    m_record.owner = self;
    m_record.ownerStart = *ownerStart;
    m_record.client = client;
    m_record.clientStart = *clientStart;
    if (const std::string why = m_record.save(); !why.empty())
        return "Routes: the helper cannot record the routes for a later start: " + why + '.';
    m_kept = true;
    return {};
}

std::string TunnelRoutes::server(const Address &address)
{
    std::vector<Address> &servers = m_record.servers;
    if (!m_read || servers.size() == RouteRecord::kMaxServers || std::find(servers.begin(), servers.end(), address) != servers.end())
        return {};
    servers.push_back(address);
    if (!m_kept)
        return {};
    if (const std::string why = m_record.save(); !why.empty())
        return "Routes: the helper cannot record the client's server for a later start: " + why + '.';
    return {};
}

std::string TunnelRoutes::clientKilled()
{
    return m_read ? repair(m_record, "the client") : std::string();
}

std::string TunnelRoutes::repair(const RouteRecord &record, const std::string &whose)
{
    std::string error;
    const std::optional<std::vector<Route>> now = RouteTable::defaultAndHostRoutes(error);
    if (!now)
        return "Routes: what " + whose + " left could not be checked, since " + error + ".";
    const RouteRepair repair = RouteRepair::decide(record.defaults, record.hosts, record.servers, *now);
    std::vector<std::string> parts;
    std::size_t putBack = 0;
    for (const Route &route : repair.putBack) {
        const int why = RouteTable::add(route);
        if (why == 0)
            ++putBack;
        // Put back meanwhile by someone else: nothing is missing.
        else if (why != EEXIST)
            parts.push_back("the default route " + whose + " had replaced could not be put back (" + std::strerror(why) + ")");
    }
    if (putBack > 0)
        parts.insert(parts.begin(), putBack == 1 ? "the default route " + whose + " had replaced was put back"
                                                 : "the default routes " + whose + " had replaced were put back");
    for (const Route &route : repair.remove) {
        const int why = RouteTable::remove(route);
        if (why == 0)
            parts.push_back(whose + "'s route to its server " + route.destination.text() + " was removed");
        else if (why != ESRCH)
            parts.push_back(whose + "'s route to its server " + route.destination.text() + " could not be removed ("
                            + std::strerror(why) + ")");
    }
    if (parts.empty())
        return {};
    std::string line = "Routes: ";
    for (std::size_t part = 0; part < parts.size(); ++part)
        line += (part == 0 ? "" : " and ") + parts[part];
    return line + '.';
}

std::optional<Address> TunnelRoutes::serverOfState(const std::string &line)
{
    constexpr std::string_view prefix = ">STATE:";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    // time,CONNECTED,SUCCESS,tunnel address,server address,...
    std::vector<std::string> fields(1);
    for (std::size_t at = prefix.size(); at < line.size() && fields.size() <= 5; ++at) {
        if (line[at] == ',')
            fields.emplace_back();
        else if (line[at] != '\r' && line[at] != '\n')
            fields.back() += line[at];
    }
    if (fields.size() < 5 || fields[1] != "CONNECTED")
        return std::nullopt;
    return Address::parse(fields[4]);
}

std::optional<Address> TunnelRoutes::serverOfEnvironment(const TunnelDns::Environment &environment)
{
    for (const auto &[name, value] : environment) {
        if (name == "trusted_ip" || name == "trusted_ip6") {
            if (std::optional<Address> address = Address::parse(value))
                return address;
        }
    }
    return std::nullopt;
}

} // namespace varnholt::roothelper
