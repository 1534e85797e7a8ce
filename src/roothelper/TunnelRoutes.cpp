/*
 * Compares the routes from before the client's start with those after it connects, and undoes the
 * difference when the client is killed. The calls run in order: readBefore, whose success sets
 * m_read and without which those that follow return at once, then keep, which saves m_record with
 * both processes' PIDs and start times, then server and connected, which update that record.
 * clientKilled repairs from the record in memory, while putBackLeftovers does the same from saved
 * records whose helper and client are both dead. The static parsers at the end pull the server's
 * address out of what the channel reports.
 */
#include "roothelper/TunnelRoutes.h"

#include "roothelper/dns/DnsRecord.h"
#include "roothelper/routes/RouteRepair.h"
#include "roothelper/routes/RouteTable.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace varnholt::roothelper {

namespace {

// The first five fields of a ">STATE:" line (time,CONNECTED,SUCCESS,tunnel address,server
// address,...); none for any other line.
std::vector<std::string> stateFields(const std::string &line)
{
    constexpr std::string_view prefix = ">STATE:";
    if (line.compare(0, prefix.size(), prefix) != 0)
        return {};
    std::vector<std::string> fields(1);
    // In ">STATE:a,b,c,d,e,f" the fifth comma opens a sixth field, which ends the loop; that empty
    // field is dropped below, leaving a to e.
    for (std::size_t at = prefix.size(); at < line.size() && fields.size() <= 5; ++at) {
        if (line[at] == ',')
            fields.emplace_back();
        else if (line[at] != '\r' && line[at] != '\n')
            fields.back() += line[at];
    }
    if (fields.size() > 5)
        fields.pop_back();
    return fields;
}

// The servers of the other helpers' clients that still run in this network namespace, whose
// host routes may be the ones that record lists.
std::vector<Address> serversInUse(const std::vector<RouteRecord> &records, const RouteRecord &record)
{
    std::vector<Address> servers;
    for (const RouteRecord &other : records) {
        if (!other.ownedBy(record.owner, record.ownerStart) && other.inThisNetwork() && other.ownerOrClientAlive())
            servers.insert(servers.end(), other.servers.begin(), other.servers.end());
    }
    return servers;
}

} // namespace

TunnelRoutes::~TunnelRoutes()
{
    // Runs only when the helper ends in an orderly way; one that is killed leaves its record for
    // the next putBackLeftovers.
    if (m_kept)
        m_record.remove();
}

std::vector<std::string> TunnelRoutes::putBackLeftovers()
{
    std::vector<std::string> lines;
    // One snapshot serves the whole loop: removing a record below takes nothing from serversInUse,
    // which counts only records with a living owner or client.
    const std::vector<RouteRecord> records = RouteRecord::all();
    for (const RouteRecord &record : records) {
        // Another namespace's devices are not this one's; a live client may still clean up.
        if (!record.inThisNetwork() || record.ownerOrClientAlive())
            continue;
        // Tried once: a route that cannot be put back now is not retried at every start.
        const std::string line = repair(record, "an earlier client", false, serversInUse(records, record));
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
    m_before = *routes;
    m_read = true;
    return {};
}

std::string TunnelRoutes::keep(pid_t client)
{
    if (!m_read)
        return {};
    const pid_t self = ::getpid();
    // A PID alone can be reused after its process ends, so each is stored with its start time.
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
    // After a failed save m_kept stays false: later calls still update m_record in memory and
    // clientKilled can still use it, but they save nothing.
    m_kept = true;
    return {};
}

bool TunnelRoutes::addServer(const Address &address)
{
    std::vector<Address> &servers = m_record.servers;
    if (servers.size() == RouteRecord::kMaxServers || std::find(servers.begin(), servers.end(), address) != servers.end())
        return false;
    servers.push_back(address);
    return true;
}

std::string TunnelRoutes::server(const Address &address)
{
    // The order counts: addServer runs before m_kept is tested, so a server named before keep() is
    // remembered and goes into the record that keep() saves. A repeated server, or one beyond
    // kMaxServers, saves nothing.
    if (!m_read || !addServer(address) || !m_kept)
        return {};
    if (const std::string why = m_record.save(); !why.empty())
        return "Routes: the helper cannot record the client's server for a later start: " + why + '.';
    return {};
}

std::string TunnelRoutes::connected(const std::optional<Address> &address)
{
    if (!m_read)
        return {};
    if (address)
        addServer(*address);
    // Read afresh at every connection: a restart may have changed the routes and the server.
    std::string error;
    const std::optional<std::vector<Route>> now = RouteTable::defaultAndHostRoutes(error);
    // Stays empty when the routes cannot be read, so the lists of an earlier connection are
    // dropped rather than acted on. Otherwise the comparison is with m_before, from before the
    // client started, not with the previous connection.
    RouteRepair::Changes changes;
    if (now)
        changes = RouteRepair::changes(m_before, *now, m_record.servers);
    // No more than a record holds.
    if (changes.removed.size() > RouteRecord::kMaxRemoved)
        changes.removed.resize(RouteRecord::kMaxRemoved);
    if (changes.added.size() > RouteRecord::kMaxAdded)
        changes.added.resize(RouteRecord::kMaxAdded);
    m_record.removed = std::move(changes.removed);
    m_record.added = std::move(changes.added);
    std::string line;
    if (!now)
        line = "Routes: what the client changed as it connected is unknown, so nothing is put back should it be killed, since "
            + error + ".";
    if (!m_kept)
        return line;
    if (const std::string why = m_record.save(); !why.empty()) {
        // An older record would have a later start undo what this connection did not change;
        // its servers still tell other helpers whose routes to them these are.
        RouteRecord serversOnly = m_record;
        // m_record itself keeps the full lists, so clientKilled can still repair while this helper
        // lives. Only if the shorter record cannot be saved either is the saved one removed.
        serversOnly.removed.clear();
        serversOnly.added.clear();
        if (!serversOnly.save().empty())
            m_record.remove();
        if (line.empty())
            line = "Routes: the helper cannot record what the client changed for a later start: " + why + '.';
    }
    return line;
}

std::string TunnelRoutes::clientKilled()
{
    if (!m_read)
        return {};
    // endKnown is true since the caller reports a kill; for leftovers it is false, as a dead
    // client there may have ended in some other way.
    return repair(m_record, "the client", true, serversInUse(RouteRecord::all(), m_record));
}

std::string TunnelRoutes::repair(const RouteRecord &record, const std::string &whose, bool endKnown,
                                 const std::vector<Address> &others)
{
    if (record.removed.empty() && record.added.empty())
        return {};
    std::string error;
    const std::optional<std::vector<Route>> now = RouteTable::defaultAndHostRoutes(error);
    if (!now)
        return "Routes: what " + whose + " left could not be checked, since " + error + ".";
    const RouteRepair repair = RouteRepair::decide(record.removed, record.added, others, *now, endKnown);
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
    // Placed ahead of the failures that the loop collected: with two of three routes put back, the
    // line opens with the two that were and then names the failure.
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
    // Empty when decide found nothing to do or each route was already as wanted (EEXIST, ESRCH),
    // so the caller gets no line.
    if (parts.empty())
        return {};
    std::string line = "Routes: ";
    for (std::size_t part = 0; part < parts.size(); ++part)
        line += (part == 0 ? "" : " and ") + parts[part];
    return line + '.';
}

bool TunnelRoutes::isConnectedState(const std::string &line)
{
    const std::vector<std::string> fields = stateFields(line);
    // Two fields are enough here, while serverOfState needs five: a shorter CONNECTED line counts
    // as connected but names no server.
    return fields.size() >= 2 && fields[1] == "CONNECTED";
}

std::optional<Address> TunnelRoutes::serverOfState(const std::string &line)
{
    const std::vector<std::string> fields = stateFields(line);
    if (fields.size() < 5 || fields[1] != "CONNECTED")
        return std::nullopt;
    return Address::parse(fields[4]);
}

std::optional<Address> TunnelRoutes::serverOfEnvironment(const TunnelDns::Environment &environment)
{
    for (const auto &[name, value] : environment) {
        // An entry that does not parse is passed over, so a good trusted_ip6 still counts after a
        // bad trusted_ip; the first that parses wins.
        if (name == "trusted_ip" || name == "trusted_ip6") {
            if (std::optional<Address> address = Address::parse(value))
                return address;
        }
    }
    return std::nullopt;
}

} // namespace varnholt::roothelper
