#pragma once

#include "clientconfig/DnsSettings.h"
#include "DnsRecord.h"

#include <memory>
#include <optional>
#include <string>

namespace varnholt::roothelper {

// Puts a connected tunnel's DNS in place as root, and takes it away again: through
// systemd-resolved when /etc/resolv.conf is its stub, else through resolvconf, else as a
// marked block in /etc/resolv.conf. While applied, a record under /run/varnholt/dns/ names
// the owner and the device, so that the next helper undoes what one that died left; what
// each applier puts in place is named after the record, so that nobody else's is touched.
class DnsApplier
{
public:
    virtual ~DnsApplier() = default;

    static std::unique_ptr<DnsApplier> forThisMachine();

    // Undoes what this applier applied before, then applies the settings for the device,
    // whose index is ifindex (0 where the device is only a name). Every value is checked
    // again here; a bad one is refused and nothing is written. Settings without a server
    // apply nothing. "" on success, else why (one sentence).
    std::string apply(const std::string &device, unsigned ifindex, const clientconfig::DnsSettings &settings);
    // What apply() put in place: the settings, less what this applier cannot do.
    const clientconfig::DnsSettings &applied() const { return m_settings; }
    // Idempotent. When it fails, the record stays, so that the next helper's start tries again.
    void undo();
    // At the start of every helper: undoes what helpers that are gone left applied.
    static void undoLeftovers();

    // "resolved", "resolvconf" or "file": what the record names.
    virtual const char *name() const = 0;
    // How the DNS went, for the pane: "systemd-resolved", "NetworkManager", ...
    virtual std::string way() const = 0;

    // A descriptor that becomes readable when what was applied may have been taken away by
    // another program; -1 when the applier needs no watching.
    virtual int watch() const { return -1; }
    // Called when watch() is readable: puts back what was applied where another program took
    // it away. "" when nothing had to be done, else the line for the pane.
    std::string keep();

protected:
    virtual std::string applyTo(const DnsRecord &record, const clientconfig::DnsSettings &settings) = 0;
    // Takes away what applyTo put in place for the record, as far as it is still there.
    // "" when nothing of it is left, else why.
    virtual std::string revert(const DnsRecord &record) = 0;
    virtual std::string keepApplied(const DnsRecord &, const clientconfig::DnsSettings &) { return {}; }

private:
    static std::unique_ptr<DnsApplier> named(const std::string &name);

    std::optional<DnsRecord> m_applied;
    clientconfig::DnsSettings m_settings;
};

} // namespace varnholt::roothelper
