#pragma once

#include "DnsApplier.h"

namespace varnholt::roothelper {

// /etc/resolv.conf itself, when no resolver program manages it: a marked block of the
// tunnel's servers and search domains at its top, naming the helper and the device, the file's own search lines (and, for a
// tunnel that took the default route, its own servers) set aside below it, and the file as
// it was kept under /run/varnholt/dns/ to be put back. Never a link: a resolv.conf that is
// one belongs to a program that Varnholt does not know, and is left alone.
class ResolvConfFile final : public DnsApplier
{
public:
    static constexpr const char *kName = "file";
    static constexpr const char *kPath = "/etc/resolv.conf";

    const char *name() const override { return kName; }

    // Takes out a block of Varnholt's that no living helper owns and whose record is gone, as
    // after a restart of the machine while connected; /etc/resolv.conf outlives /run.
    static void undoOrphan();

protected:
    std::string applyTo(const DnsRecord &record, const clientconfig::DnsSettings &settings) override;
    std::string revert(const DnsRecord &record) override;
};

} // namespace varnholt::roothelper
