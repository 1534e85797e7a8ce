#pragma once

#include "DnsApplier.h"

namespace varnholt::roothelper {

// resolvconf (openresolv or Debian's), given the tunnel's servers and search domains as
// the record "<device>.varnholt-<pid>-<start>", the helper's own. It has no routing-only
// domains: those are not applied.
class Resolvconf final : public DnsApplier
{
public:
    static constexpr const char *kName = "resolvconf";
    static constexpr const char *kResolvconf = "/sbin/resolvconf";

    static bool onThisMachine();

    const char *name() const override { return kName; }
    std::string way() const override { return "resolvconf"; }

protected:
    std::string applyTo(const DnsRecord &record, const clientconfig::DnsSettings &settings) override;
    std::string revert(const DnsRecord &record) override;
};

} // namespace varnholt::roothelper
