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

std::string recordPath(const std::string &device)
{
    return std::string(DnsRecord::kFolder) + "/" + device + kSuffix;
}

} // namespace

bool isDeviceName(const std::string &text)
{
    if (text.empty() || text.size() > 15 || text.front() == '-' || text.front() == '.')
        return false;
    for (const char c : text) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

DnsRecord DnsRecord::ofThisProcess(const std::string &device, const std::string &backend)
{
    return {device, backend, ::getpid(), startTimeOf(::getpid()).value_or(0)};
}

std::optional<unsigned long long> DnsRecord::startTimeOf(pid_t pid)
{
    return processStartTime(pid);
}

std::string DnsRecord::save() const
{
    if (std::string why = makePrivateFolder(kParent, kFolder); !why.empty())
        return why;
    const std::string text = "device " + device + "\nbackend " + backend + "\nowner " + std::to_string(owner) + " " + std::to_string(ownerStart) + "\n";
    return writeAtomically(recordPath(device), text, 0600);
}

void DnsRecord::remove() const
{
    ::unlink(recordPath(device).c_str());
}

bool DnsRecord::ownerAlive() const
{
    return processRunning(owner, ownerStart);
}

std::optional<DnsRecord> DnsRecord::load(const std::string &device)
{
    if (!isDeviceName(device))
        return std::nullopt;
    const auto text = readRegularFile(recordPath(device), 4096);
    if (!text)
        return std::nullopt;
    std::istringstream lines(*text);
    DnsRecord record;
    std::string key;
    long long owner = 0;
    if (!(lines >> key >> record.device) || key != "device" || record.device != device || !(lines >> key >> record.backend) ||
        key != "backend" || !(lines >> key >> owner >> record.ownerStart) || key != "owner" || owner <= 0)
        return std::nullopt;
    record.owner = pid_t(owner);
    return record;
}

std::vector<std::string> DnsRecord::devices()
{
    std::vector<std::string> result;
    // Only records in a folder of root's alone are records of a helper.
    struct stat st{};
    if (::lstat(kFolder, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != 0 || (st.st_mode & 077) != 0)
        return result;
    DIR *folder = ::opendir(kFolder);
    if (!folder)
        return result;
    while (const dirent *entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        const std::size_t suffix = std::strlen(kSuffix);
        if (name.size() > suffix && name.ends_with(kSuffix) && isDeviceName(name.substr(0, name.size() - suffix)))
            result.push_back(name.substr(0, name.size() - suffix));
    }
    ::closedir(folder);
    return result;
}

} // namespace varnholt::roothelper
