#include "DnsApplier.h"

#include "DnsRecord.h"
#include "ResolvConfFile.h"
#include "Resolvconf.h"
#include "Resolved.h"

namespace varnholt::roothelper {

using clientconfig::DnsSettings;

namespace {

// The checks of the rules again, for any caller: a value that reached this far unchecked
// must not reach a resolver's file or a program's arguments.
std::string refusal(const std::string &device, const DnsSettings &settings)
{
    if (!isDeviceName(device))
        return "the tunnel's device name is not one that Varnholt uses";
    for (const std::string &server : settings.servers) {
        if (!clientconfig::isDnsServerAddress(server))
            return "the server pushed a DNS server that is no address";
    }
    for (const auto *list : {&settings.searchDomains, &settings.routingDomains}) {
        for (const std::string &domain : *list) {
            if (!clientconfig::isDomainName(domain))
                return "the server pushed a domain that is no domain name";
        }
    }
    return {};
}

} // namespace

std::unique_ptr<DnsApplier> DnsApplier::forThisMachine()
{
    if (Resolved::managesThisMachine())
        return std::make_unique<Resolved>();
    if (Resolvconf::onThisMachine())
        return std::make_unique<Resolvconf>();
    return std::make_unique<ResolvConfFile>();
}

std::unique_ptr<DnsApplier> DnsApplier::named(const std::string &name)
{
    if (name == Resolved::kName)
        return std::make_unique<Resolved>();
    if (name == Resolvconf::kName)
        return std::make_unique<Resolvconf>();
    if (name == ResolvConfFile::kName)
        return std::make_unique<ResolvConfFile>();
    return nullptr;
}

std::string DnsApplier::apply(const std::string &device, unsigned ifindex, const DnsSettings &pushed)
{
    undo();
    if (std::string why = refusal(device, pushed); !why.empty())
        return why;
    // Only resolved sends a name to a server by its domain.
    DnsSettings settings = pushed;
    if (std::string why = name() == std::string_view(Resolved::kName) ? "" : clientconfig::withoutSplitServers(settings); !why.empty())
        return why;
    if (settings.servers.empty())
        return settings.empty() ? std::string() : "the server pushed domains but no DNS server";
    // Recorded before anything is written: a helper that dies halfway leaves a record too.
    const DnsRecord record = DnsRecord::ofThisProcess(device, ifindex, name());
    // Without its start time, a record would tell a later helper that its owner is gone.
    if (record.ownerStart == 0)
        return "the helper cannot tell its own start time";
    if (std::string why = record.save(); !why.empty())
        return why;
    if (std::string why = applyTo(record, settings); !why.empty()) {
        if (revert(record).empty())
            record.remove();
        return why;
    }
    m_applied = record;
    m_settings = settings;
    return {};
}

std::string DnsApplier::keep()
{
    return m_applied ? keepApplied(*m_applied, m_settings) : std::string();
}

void DnsApplier::undo()
{
    if (!m_applied)
        return;
    if (revert(*m_applied).empty())
        m_applied->remove();
    m_applied.reset();
}

void DnsApplier::undoLeftovers()
{
    for (const DnsRecord &record : DnsRecord::all()) {
        if (record.ownerAlive())
            continue;
        const auto applier = named(record.backend);
        if (!applier || applier->revert(record).empty())
            record.remove();
    }
    ResolvConfFile::undoOrphan();
}

} // namespace varnholt::roothelper
