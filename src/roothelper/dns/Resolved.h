#pragma once

#include "DnsApplier.h"

namespace varnholt::roothelper {

// systemd-resolved, told per link through resolvectl, by the link's index where it is known
// (a later device of the same name is another link): the servers, the search domains, "~"
// before each domain that is only routed, and for a tunnel that took the default route "~."
// and the default route, so that no name goes elsewhere.
class Resolved final : public DnsApplier
{
public:
    static constexpr const char *kName = "resolved";
    static constexpr const char *kResolvectl = "/usr/bin/resolvectl";

    // /etc/resolv.conf is one of resolved's files (or names its stub listener), and
    // resolvectl is there.
    static bool managesThisMachine();

    const char *name() const override { return kName; }
    std::string way() const override { return "systemd-resolved"; }

protected:
    std::string applyTo(const DnsRecord &record, const clientconfig::DnsSettings &settings) override;
    std::string revert(const DnsRecord &record) override;
};

} // namespace varnholt::roothelper
