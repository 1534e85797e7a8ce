#pragma once

#include "clientconfig/DnsSettings.h"

#include <memory>
#include <string>

namespace varnholt::roothelper {

// Puts a connected tunnel's DNS in place as root, and takes it away again: through
// systemd-resolved when /etc/resolv.conf is its stub, else through resolvconf, else as a
// marked block in /etc/resolv.conf. While applied, a record under /run/varnholt/dns/ names
// the owner, so that the next helper undoes what one that died left.
class DnsApplier
{
public:
    virtual ~DnsApplier() = default;

    static std::unique_ptr<DnsApplier> forThisMachine();

    // Undoes what this applier applied before, then applies the settings for the device.
    // Every value is checked again here; a bad one is refused and nothing is written.
    // Settings without a server apply nothing. "" on success, else why (one sentence).
    std::string apply(const std::string &device, const clientconfig::DnsSettings &settings);
    // Idempotent. When it fails, the record stays, so that the next helper's start tries again.
    void undo();
    // At the start of every helper: undoes what helpers that are gone left applied.
    static void undoLeftovers();

    // "resolved", "resolvconf" or "file": what the record names.
    virtual const char *name() const = 0;

protected:
    virtual std::string applyTo(const std::string &device, const clientconfig::DnsSettings &settings) = 0;
    // Takes away what applyTo put in place for the device, as far as it is still there.
    // "" when nothing of it is left, else why.
    virtual std::string revert(const std::string &device) = 0;

private:
    static std::unique_ptr<DnsApplier> named(const std::string &name);

    std::string m_device; // applied for this device; empty when nothing is applied
};

} // namespace varnholt::roothelper
