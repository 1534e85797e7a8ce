/*
 * Stores which helper applied DNS to which device, one small text file for each record, so that a
 * later helper can undo what a dead one left. The file's name is made from the owner's pid, its
 * start time and the device, so these must stay unchanged between save() and remove(). all() reads
 * the files back and drops those that do not parse or whose name does not match their content.
 */
#include "DnsRecord.h"

#include "SafeFiles.h"
#include "roothelper/system/Process.h"

#include <charconv>
#include <cstring>
#include <sstream>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

constexpr const char *kSuffix = ".state";
// Most records read at one start; live helpers are far fewer.
constexpr std::size_t kMaxRecords = 1024;

std::string recordPath(const std::string &id)
{
    return std::string(DnsRecord::kFolder) + "/" + id + kSuffix;
}

std::optional<DnsRecord> parse(const std::string &text)
{
    std::istringstream lines(text);
    DnsRecord record;
    std::string key;
    long long owner = 0;
    // Keys are expected in the order in which save() writes them. The owner is read into a wider
    // type, so a number too large for a pid is refused here instead of being cut short by the
    // cast.
    if (!(lines >> key >> record.device) || key != "device" || !isDeviceName(record.device) || !(lines >> key >> record.ifindex)
        || key != "ifindex" || !(lines >> key >> record.backend) || key != "backend" || !(lines >> key >> owner >> record.ownerStart)
        || key != "owner" || owner <= 0 || owner > 0x7fffffff)
        return std::nullopt;
    record.owner = pid_t(owner);
    return record;
}

} // namespace

bool isDeviceName(const std::string &text)
{
    // Linux allows 15 characters and a closing zero. The name becomes part of a file name, and a
    // leading '-' could pass for an option in a program's arguments.
    if (text.empty() || text.size() > 15 || text.front() == '-' || text.front() == '.')
        return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

DnsRecord DnsRecord::ofThisProcess(const std::string &device, unsigned ifindex, const std::string &backend)
{
    // A start time of 0 means unknown; DnsApplier::apply() refuses to go on with such a record.
    return {device, ifindex, backend, ::getpid(), startTimeOf(::getpid()).value_or(0)};
}

std::string DnsRecord::id() const
{
    // Owner 812, started at 4711, with device tun0 gives "812-4711-tun0".
    return std::to_string(owner) + "-" + std::to_string(ownerStart) + "-" + device;
}

std::optional<unsigned long long> DnsRecord::startTimeOf(pid_t pid)
{
    return processStartTime(pid);
}

std::string DnsRecord::save() const
{
    if (std::string why = makePrivateFolder(kParent, kFolder); !why.empty())
        return why;
    const std::string text = "device " + device + "\nifindex " + std::to_string(ifindex) + "\nbackend " + backend + "\nowner "
        + std::to_string(owner) + " " + std::to_string(ownerStart) + "\n";
    return writeAtomically(recordPath(id()), text, 0600);
}

void DnsRecord::remove() const
{
    ::unlink(recordPath(id()).c_str());
}

bool DnsRecord::saved() const
{
    struct stat st{};
    // lstat does not follow links, so a link of that name is not taken for a record.
    return ::lstat(recordPath(id()).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DnsRecord::ownerAlive() const
{
    return processRunning(owner, ownerStart);
}

std::vector<DnsRecord> DnsRecord::all()
{
    std::vector<DnsRecord> result;
    // Only records in a folder of root's alone are records of a helper.
    struct stat st{};
    // The mask catches any right of group or others: 0750 leaves 050 and is refused, 0700 leaves
    // 0.
    if (::lstat(kFolder, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != 0 || (st.st_mode & 077) != 0)
        return result;
    DIR *folder = ::opendir(kFolder);
    if (!folder)
        return result;
    while (const dirent *entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (!name.ends_with(kSuffix) || result.size() == kMaxRecords)
            continue;
        // The name check below also matters to remove(), which builds the path from the content:
        // it then deletes the very file that was read here.
        const auto text = readRegularFile(std::string(kFolder) + "/" + name, 4096);
        const auto record = text ? parse(*text) : std::nullopt;
        // A file is a record only under the name its content gives it.
        if (record && name == record->id() + kSuffix)
            result.push_back(*record);
    }
    ::closedir(folder);
    return result;
}

} // namespace varnholt::roothelper
