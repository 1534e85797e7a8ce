/*
 * Collects the kernel's notices of one client's route changes into a record and, when the client
 * is killed, undoes what the record lists. The calls go in order: watch() before the client
 * starts, keep() once its pid is known, then readNotifications() and server() while it runs, and
 * clientKilled() at the end. putBackLeftovers() runs the same repair() over the saved records
 * whose helper and client are both gone. A failure comes back as a line of text, not as an error
 * that ends the connection.
 */
#include "roothelper/TunnelRoutes.h"

#include "roothelper/routes/RouteRepair.h"
#include "roothelper/routes/RouteTable.h"
#include "roothelper/system/Process.h"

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
    // A line shorter than the prefix compares unequal too, so it also gives no fields.
    if (line.compare(0, prefix.size(), prefix) != 0)
        return {};
    std::vector<std::string> fields(1);
    // Each comma opens a field, so the fifth comma opens a sixth one and ends the loop. For
    // ">STATE:t,CONNECTED,SUCCESS,a,b,1194" that sixth field is still empty, and dropping it below
    // leaves t, CONNECTED, SUCCESS, a and b.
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
    // The record's own owner is left out, or a client's own server would protect the routes that
    // are to be removed. A record counts while either its helper or its client lives, since a
    // client can outlive its helper.
    std::vector<Address> servers;
    for (const RouteRecord &other : records) {
        if (!other.ownedBy(record.owner, record.ownerStart) && other.inThisNetwork() && other.ownerOrClientAlive())
            servers.insert(servers.end(), other.servers.begin(), other.servers.end());
    }
    return servers;
}

// "1 route", "3 routes".
std::string count(std::size_t routes)
{
    return std::to_string(routes) + (routes == 1 ? " route" : " routes");
}

// "the default route", "the route to 198.18.0.0/16".
std::string describe(const Route &route)
{
    if (route.isDefault())
        return "the default route";
    return "the route to " + route.destination.text() + '/' + std::to_string(route.prefixLength);
}

} // namespace

TunnelRoutes::~TunnelRoutes()
{
    // Reached only when the helper ends in order. One that dies before this leaves its file
    // behind, and that file is what putBackLeftovers() works from at a later start.
    if (m_kept)
        m_record.remove();
}

std::vector<std::string> TunnelRoutes::putBackLeftovers()
{
    std::vector<std::string> lines;
    // Read once, before the loop removes any record. The list also serves serversInUse(), which
    // needs the records of running clients that the loop itself passes over.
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

std::string TunnelRoutes::watch()
{
    std::string error = m_watch.open();
    // Without a known namespace a later helper could not tell whether the record concerns its own
    // routes. Closing the watch makes its descriptor negative, which turns keep(), server() and
    // take() into calls that do nothing.
    if (error.empty() && !m_record.setThisNetwork()) {
        error = std::string("its network namespace is unknown: ") + std::strerror(errno);
        m_watch.close();
    }
    if (!error.empty())
        return "Routes: the helper cannot put back what a killed client leaves, since " + error + ".";
    return {};
}

std::string TunnelRoutes::keep(pid_t client)
{
    if (m_watch.fd() < 0)
        return {};
    // Set before anything below can fail: take() and clientKilled() need only the pid. When the
    // record cannot be saved, this helper still repairs the routes itself, and only the repair by
    // a later start is lost.
    m_record.client = client;
    const pid_t self = ::getpid();
    // A pid is given again after its process ends, so each is stored with its start time. If
    // either time is missing, nothing is saved.
    const std::optional<unsigned long long> ownerStart = processStartTime(self);
    const std::optional<unsigned long long> clientStart = processStartTime(client);
    if (!ownerStart || !clientStart)
        return "Routes: the helper cannot record the routes for a later start, since it cannot tell its own or the client's start time.";
    m_record.owner = self;
    m_record.ownerStart = *ownerStart;
    m_record.clientStart = *clientStart;
    if (const std::string why = m_record.save(); !why.empty())
        return "Routes: the helper cannot record the routes for a later start: " + why + '.';
    // From here on save() and server() rewrite the file, and the destructor removes it. After a
    // failed first save they leave the disk alone.
    m_kept = true;
    return {};
}

TunnelRoutes::Notice TunnelRoutes::readNotifications()
{
    // A burst is read in parts, so that the channel is not kept waiting.
    constexpr int kReadsAtOnce = 64;
    Notice notice;
    take(kReadsAtOnce, notice);
    return notice;
}

void TunnelRoutes::take(int maxReads, Notice &notice)
{
    if (m_record.client <= 0 || m_watch.fd() < 0)
        return;
    // Gathered over all reads, so a burst of notices costs one write of the record instead of one
    // for each change.
    bool changed = false;
    for (int reads = 0; reads < maxReads; ++reads) {
        std::vector<RouteWatch::Change> changes;
        const RouteWatch::Read read = m_watch.read(changes);
        if (read == RouteWatch::Read::Empty)
            break;
        if (read == RouteWatch::Read::Failed) {
            notice.lines.push_back("Routes: the helper can no longer watch the client's route changes, so what it changes from "
                                   "now on is not put back should it be killed.");
            // What was noted until now stays in m_record. clientKilled() then finds no descriptor
            // to read from, but still repairs those routes.
            m_watch.close();
            break;
        }
        if (read == RouteWatch::Read::Lost && !m_lost) {
            m_lost = true;
            notice.lines.push_back("Routes: some of the kernel's notices of route changes were lost, so what the client changed "
                                   "then is not put back should it be killed.");
        }
        for (const RouteWatch::Change &change : changes) {
            // Linux gives a process's first netlink socket the pid as its port id, so a change
            // that carries the client's pid is taken as the client's request.
            if (change.port == m_record.client) {
                if (m_record.note(change.added, change.route))
                    changed = true;
                else if (!m_full) {
                    // Set so that the line is given once, however many further changes find no
                    // room.
                    m_full = true;
                    notice.lines.push_back("Routes: the client changed more than " + std::to_string(RouteRecord::kMaxRoutes)
                                           + " routes; those beyond are not put back should it be killed.");
                }
            } else if (change.port < 0 && !m_portTaken && RouteWatch::portTakenFrom(m_record.client, m_suspect)) {
                // The client's requests then come from ports that tell nothing of whose they
                // are. The connection goes on: any user may take any port, and stopping the
                // client would let one user end another's connection.
                m_portTaken = true;
                notice.lines.push_back("Routes: another program holds the client's netlink address, so its route changes can "
                                       "no longer be told from others' and are not put back should it be killed.");
            }
        }
    }
    // Also reached when the watch failed in the loop, so changes noted before the failure still
    // get to the disk.
    if (changed)
        save(notice);
}

void TunnelRoutes::save(Notice &notice)
{
    if (!m_kept)
        return;
    const std::string why = m_record.save();
    // Told once for each run of failures: if saves fail, fail, succeed and fail, the first and the
    // fourth give a line.
    if (!why.empty() && !m_unsaved)
        notice.lines.push_back("Routes: the helper cannot record the client's route changes for a later start: " + why + '.');
    m_unsaved = !why.empty();
}

bool TunnelRoutes::addServer(const Address &address)
{
    std::vector<Address> &servers = m_record.servers;
    // The same server can be named by more than one report. False for a repeat or a full list
    // spares server() a needless write.
    if (servers.size() == RouteRecord::kMaxServers || std::find(servers.begin(), servers.end(), address) != servers.end())
        return false;
    servers.push_back(address);
    return true;
}

std::string TunnelRoutes::server(const Address &address)
{
    // The order of the tests matters: the address is added before m_kept is looked at, so a server
    // named while there is no saved record is still in m_record for the repair.
    if (m_watch.fd() < 0 || !addServer(address) || !m_kept)
        return {};
    if (const std::string why = m_record.save(); !why.empty())
        return "Routes: the helper cannot record the client's server for a later start: " + why + '.';
    return {};
}

std::string TunnelRoutes::connected(const std::optional<Address> &address)
{
    return address ? server(*address) : std::string();
}

std::vector<std::string> TunnelRoutes::clientKilled()
{
    if (m_record.client <= 0)
        return {};
    // What the client changed just before it was killed is still waiting to be read.
    constexpr int kMaxReads = 65536;
    Notice notice;
    // Set before the reading, so that take() does not ask who holds the port of a process that has
    // ended.
    m_portTaken = true;
    // Must come before the repair, which sees only what is in m_record. The limit on reads keeps a
    // steady stream of other programs' changes from holding the helper here.
    take(kMaxReads, notice);
    if (std::string line = repair(m_record, "the client", true, serversInUse(RouteRecord::all(), m_record)); !line.empty())
        notice.lines.push_back(std::move(line));
    return notice.lines;
}

std::string TunnelRoutes::repair(const RouteRecord &record, const std::string &whose, bool endKnown,
                                 const std::vector<Address> &others)
{
    if (record.added.empty() && record.deleted.empty())
        return {};
    std::vector<Route> changed = record.added;
    changed.insert(changed.end(), record.deleted.begin(), record.deleted.end());
    std::string error;
    // Both lists are looked up in one call, and the decision rests on that picture. If it cannot
    // be had, no route is touched.
    const std::optional<std::vector<Route>> present = RouteTable::present(changed, error);
    if (!present)
        return "Routes: what " + whose + " left could not be checked, since " + error + ".";
    const RouteRepair repair = RouteRepair::decide(record.added, record.deleted, others, *present, endKnown);
    std::vector<std::string> failures;
    // Removed first: a route the client put in place of one it deleted would keep that one out.
    std::size_t removed = 0;
    // A route that fails does not stop the others; each failure becomes a part of the line.
    for (const Route &route : repair.remove) {
        const int why = RouteTable::remove(route);
        if (why == 0)
            ++removed;
        // Removed meanwhile by someone else: nothing is left.
        else if (why != ESRCH)
            failures.push_back(describe(route) + " that " + whose + " had added could not be removed (" + std::strerror(why) + ")");
    }
    std::size_t putBack = 0;
    for (const Route &route : repair.putBack) {
        const int why = RouteTable::add(route);
        if (why == 0)
            ++putBack;
        // Put back meanwhile by someone else: nothing is missing.
        else if (why != EEXIST)
            failures.push_back(describe(route) + " that " + whose + " had deleted could not be put back (" + std::strerror(why) + ")");
    }
    std::vector<std::string> parts;
    if (removed > 0)
        parts.push_back(count(removed) + " that " + whose + " had added " + (removed == 1 ? "was" : "were") + " removed");
    if (putBack > 0)
        parts.push_back(count(putBack) + " that " + whose + " had deleted " + (putBack == 1 ? "was" : "were") + " put back");
    parts.insert(parts.end(), failures.begin(), failures.end());
    if (parts.empty())
        return {};
    // With two routes removed and one put back, the line reads "Routes: 2 routes that the client
    // had added were removed and 1 route that the client had deleted was put back."
    std::string line = "Routes: ";
    for (std::size_t part = 0; part < parts.size(); ++part)
        line += (part == 0 ? "" : " and ") + parts[part];
    return line + '.';
}

bool TunnelRoutes::isConnectedState(const std::string &line)
{
    const std::vector<std::string> fields = stateFields(line);
    // Two fields are enough here, so a report that names no server still counts as connected;
    // serverOfState() needs all five.
    return fields.size() >= 2 && fields[1] == "CONNECTED";
}

std::optional<Address> TunnelRoutes::serverOfState(const std::string &line)
{
    const std::vector<std::string> fields = stateFields(line);
    if (fields.size() < 5 || fields[1] != "CONNECTED")
        return std::nullopt;
    // The fifth field is the server's address; the fourth is the tunnel's own.
    return Address::parse(fields[4]);
}

std::optional<Address> TunnelRoutes::serverOfEnvironment(const TunnelDns::Environment &environment)
{
    // The first value that parses wins. One that does not is passed over, so a bad trusted_ip does
    // not hide a good trusted_ip6.
    for (const auto &[name, value] : environment) {
        if (name == "trusted_ip" || name == "trusted_ip6") {
            if (std::optional<Address> address = Address::parse(value))
                return address;
        }
    }
    return std::nullopt;
}

} // namespace varnholt::roothelper
