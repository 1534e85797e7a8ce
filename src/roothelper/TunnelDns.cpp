/*
 * Turns the environment of a connected tunnel into DNS settings and hands them to an applier
 * chosen for this machine, which m_applier holds for as long as the object may have to undo them.
 * up() starts with down(), so even a call that then refuses the new values has already withdrawn
 * the old ones.
 */
#include "roothelper/TunnelDns.h"

#include "clientconfig/DnsSettings.h"
#include "roothelper/dns/DnsApplier.h"

namespace varnholt::roothelper {

TunnelDns::TunnelDns() = default;

TunnelDns::~TunnelDns()
{
    down();
}

void TunnelDns::undoLeftovers()
{
    DnsApplier::undoLeftovers();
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
    // The last dev entry wins; without one, device stays empty and apply refuses it.
    for (const auto& [name, value] : environment) {
        if (name == "dev")
            device = value;
    }
    m_applier = DnsApplier::forThisMachine();
    if (!m_applier)
        return "DNS not applied: this machine has no way to set it that the helper knows.";
    const std::string why = m_applier->apply(device, reading.settings);
    if (!why.empty())
        return "DNS not applied: " + why;
    return "DNS: " + clientconfig::describe(reading.settings);
}

void TunnelDns::down()
{
    // Null before the first up() and after each down(), so repeated calls do nothing.
    if (m_applier)
        m_applier->undo();
    m_applier.reset();
}

} // namespace varnholt::roothelper
