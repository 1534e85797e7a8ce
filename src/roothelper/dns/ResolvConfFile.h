#pragma once

#include "DnsApplier.h"

namespace varnholt::roothelper {

// /etc/resolv.conf itself, when no resolver program manages it: a marked block of the
// tunnel's servers and search domains at its top, naming the helper and the device, the file's own search lines (and, for a
// tunnel that took the default route, its own servers) set aside below it, and the file as
// it was kept under /run/varnholt/dns/ to be put back, and kept on top while connected.
// Never a link: a resolv.conf that is one belongs to a program that Varnholt does not know,
// and is left alone.
class ResolvConfFile final : public DnsApplier
{
public:
    static constexpr const char *kName = "file";
    static constexpr const char *kPath = "/etc/resolv.conf";

    ResolvConfFile() = default;
    ~ResolvConfFile() override;
    ResolvConfFile(const ResolvConfFile &) = delete;
    ResolvConfFile &operator=(const ResolvConfFile &) = delete;

    const char *name() const override { return kName; }
    std::string way() const override;
    int watch() const override { return m_watch; }

    // Takes out a block of Varnholt's that no living helper owns and whose record is gone, as
    // after a restart of the machine while connected; /etc/resolv.conf outlives /run.
    static void undoOrphan();

protected:
    std::string applyTo(const DnsRecord &record, const clientconfig::DnsSettings &settings) override;
    std::string revert(const DnsRecord &record) override;
    // Another program (NetworkManager, a DHCP client) that writes the file anew drops the
    // block: the file as it wrote it is then the one to put back, with the block on top.
    std::string keepApplied(const DnsRecord &record, const clientconfig::DnsSettings &settings) override;

private:
    void watchFile();

    int m_watch = -1;
    bool m_networkManager = false;
};

} // namespace varnholt::roothelper
