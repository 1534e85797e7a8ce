#pragma once

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace varnholt::roothelper {

// What a helper applied, kept under /run/varnholt/dns/ while it is applied, so that the next
// helper undoes it when this one died without doing so. A record is the helper's own and
// its client's device's together: another helper's tunnel that later gets the same device
// name has another record, which nobody but its own helper touches.
struct DnsRecord
{
    std::string device;
    unsigned ifindex = 0;  // the device's index when applied, which a later device of the
                           // same name does not have; 0 where unknown
    std::string backend;   // the applier that wrote it: "resolved", "resolvconf" or "file"
    pid_t owner = 0;       // the helper, with the start time that tells it from a later
    unsigned long long ownerStart = 0; // process with the same pid (clock ticks since boot)

    static constexpr const char *kParent = "/run/varnholt";
    static constexpr const char *kFolder = "/run/varnholt/dns";

    // This process as the owner.
    static DnsRecord ofThisProcess(const std::string &device, unsigned ifindex, const std::string &backend);
    // The start time of a running process, from /proc/<pid>/stat; nothing when it is gone.
    static std::optional<unsigned long long> startTimeOf(pid_t pid);

    // "PID-START-DEVICE": names the record's files, and what the applier put in place.
    std::string id() const;
    std::string save() const; // "" on success, else why
    void remove() const;
    bool ownerAlive() const;
    // Whether the record is in its folder: it goes with /run, so a block in /etc/resolv.conf
    // whose record is gone is one of before a restart of the machine, whatever process has
    // that pid and start time now.
    bool saved() const;

    // The records in the folder, as far as each could be read.
    static std::vector<DnsRecord> all();
};

// A name the kernel could give a network device (at most 15 bytes of letters, digits and
// "_.-", not starting with "-" or "."), and so also one safe in a file name and as an argument.
bool isDeviceName(const std::string &text);

} // namespace varnholt::roothelper
