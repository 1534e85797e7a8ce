#include "ResolvConfFile.h"

#include "DnsRecord.h"
#include "SafeFiles.h"
#include "roothelper/system/Process.h"

#include <cerrno>
#include <optional>
#include <sstream>
#include <string_view>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

constexpr std::size_t kMaxSize = 64 * 1024;
constexpr const char *kEnd = "# Varnholt: end\n";
constexpr const char *kSetAside = "# set aside by Varnholt: ";
constexpr const char *kFolder = "/etc";
constexpr const char *kFileName = "resolv.conf";

std::string originalCopy(const DnsRecord &record)
{
    return std::string(DnsRecord::kFolder) + "/" + record.id() + ".resolv.conf";
}

std::string beginMarker(const DnsRecord &record)
{
    return "# Varnholt: the DNS of " + record.device + " for helper " + std::to_string(record.owner) + "-"
        + std::to_string(record.ownerStart) + " while it is connected; the file as it was is kept in " + originalCopy(record) + "\n";
}

bool startsWithWord(const std::string &line, const std::string &word)
{
    return line.starts_with(word) && (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t');
}

constexpr std::string_view kBeginPrefix = "# Varnholt: the DNS of ";

// The helper that the file's block of Varnholt's is for; nothing when it holds none. A block
// of a version that named no helper has owner 0.
std::optional<DnsRecord> blockOwner(const std::string &text)
{
    if (!text.starts_with(kBeginPrefix))
        return std::nullopt;
    std::istringstream words(text.substr(kBeginPrefix.size(), text.find('\n') - kBeginPrefix.size()));
    DnsRecord owner;
    std::string word;
    if (!(words >> owner.device) || !isDeviceName(owner.device))
        return std::nullopt;
    long long pid = 0;
    char dash = 0;
    if (words >> word && word == "for" && words >> word && word == "helper" && words >> pid >> dash >> owner.ownerStart && dash == '-'
        && pid > 0 && pid <= 0x7fffffff)
        owner.owner = pid_t(pid);
    return owner;
}

// The file as it was before the block was put in: the block taken out and the lines set aside
// put back, which is all that applyTo changed. Nothing when the block has no end.
std::optional<std::string> withoutBlock(const std::string &text)
{
    const std::size_t end = text.find(std::string("\n") + kEnd);
    if (!blockOwner(text) || end == std::string::npos)
        return std::nullopt;
    std::string result;
    std::istringstream lines(text.substr(end + 1 + std::string_view(kEnd).size()));
    std::string line;
    while (std::getline(lines, line))
        result += (line.starts_with(kSetAside) ? line.substr(std::string_view(kSetAside).size()) : line) + "\n";
    return result;
}

// Whether a helper of the version before records were named after their helpers, which
// kept one record per device, still runs: its block names no helper.
bool earlierHelperAlive(const std::string &device)
{
    const auto text = readRegularFile(std::string(DnsRecord::kFolder) + "/" + device + ".state", 4096);
    const std::size_t owner = text ? text->find("\nowner ") : std::string::npos;
    std::istringstream words(owner == std::string::npos ? std::string() : text->substr(owner + 7));
    long long pid = 0;
    unsigned long long start = 0;
    return words >> pid >> start && pid > 0 && pid <= 0x7fffffff && processRunning(pid_t(pid), start);
}

// A block that no other living helper owns: its helper died, or its record and the copy of
// the file went with /run (a restart of the machine). Put back from the block itself. This
// process's own block is the one that apply() is about to replace.
bool isOrphan(const std::string &text)
{
    const auto owner = blockOwner(text);
    if (!owner)
        return false;
    if (owner->owner == 0)
        return !earlierHelperAlive(owner->device);
    return !(owner->ownerAlive() && owner->saved() && owner->owner != ::getpid());
}

} // namespace

ResolvConfFile::~ResolvConfFile()
{
    if (m_watch >= 0)
        ::close(m_watch);
}

std::string ResolvConfFile::way() const
{
    return m_networkManager ? "NetworkManager" : kPath;
}

void ResolvConfFile::watchFile()
{
    if (m_watch < 0) {
        m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // A program that writes the file anew renames a new one into /etc.
        if (m_watch >= 0)
            ::inotify_add_watch(m_watch, kFolder, IN_MOVED_TO | IN_CLOSE_WRITE | IN_CREATE | IN_ONLYDIR | IN_DONT_FOLLOW);
    }
    // One that cannot rename over a mount point writes it in place; the file's own watch goes
    // with the file that a rename replaces, so it is asked for again each time.
    if (m_watch >= 0)
        ::inotify_add_watch(m_watch, kPath, IN_CLOSE_WRITE | IN_DONT_FOLLOW);
}

std::string ResolvConfFile::keepApplied(const DnsRecord &record, const clientconfig::DnsSettings &settings)
{
    bool ours = false;
    alignas(inotify_event) char events[4096];
    for (ssize_t got; (got = ::read(m_watch, events, sizeof events)) > 0 || (got < 0 && errno == EINTR);) {
        for (ssize_t at = 0; got > 0 && at + ssize_t(sizeof(inotify_event)) <= got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(events + at);
            // Another file of /etc is no news; the file's own watch has no name.
            ours = ours || event->len == 0 || std::string_view(event->name) == kFileName;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    if (!ours)
        return {};
    const auto current = readRegularFile(kPath, kMaxSize);
    if (current && current->starts_with(beginMarker(record))) {
        watchFile();
        return {};
    }
    if (std::string why = applyTo(record, settings); !why.empty())
        return "DNS not applied: another program wrote " + std::string(kPath) + " anew, and " + why + ".";
    return "DNS kept: another program wrote " + std::string(kPath) + " anew; the tunnel's DNS servers are at its top again.";
}

void ResolvConfFile::undoOrphan()
{
    struct stat st{};
    const auto current = readRegularFile(kPath, kMaxSize);
    if (!current || !isOrphan(*current) || ::lstat(kPath, &st) != 0)
        return;
    if (const auto original = withoutBlock(*current))
        writeAtomically(kPath, *original, st.st_mode & 0777);
}

std::string ResolvConfFile::applyTo(const DnsRecord &record, const clientconfig::DnsSettings &settings)
{
    struct stat st{};
    if (::lstat(kPath, &st) != 0 || !S_ISREG(st.st_mode))
        return std::string(kPath) + " is not a regular file, and no resolver program that Varnholt knows manages it";
    auto original = readRegularFile(kPath, kMaxSize);
    if (!original)
        return std::string("cannot read ") + kPath;
    if (isOrphan(*original))
        original = withoutBlock(*original);
    if (!original || original->find("# Varnholt: ") != std::string::npos)
        return std::string(kPath) + " already holds the DNS of another connection";
    m_networkManager = original->starts_with("# Generated by NetworkManager");
    if (std::string why = writeAtomically(originalCopy(record), *original, 0600); !why.empty())
        return why;

    std::string block = beginMarker(record);
    for (const std::string &server : settings.servers)
        block += "nameserver " + server + "\n";
    // The resolver reads the last search line only: the tunnel's domains first, then the
    // file's own, in one line.
    std::string search;
    for (const std::string &domain : settings.searchDomains)
        search += " " + domain;
    std::string rest;
    std::istringstream lines(*original);
    std::string line;
    while (std::getline(lines, line)) {
        const bool search_ = startsWithWord(line, "search") || startsWithWord(line, "domain");
        if (search_) {
            std::istringstream words(line);
            std::string word;
            words >> word;
            while (words >> word)
                search += " " + word;
        }
        if (search_ || (settings.defaultRoute && startsWithWord(line, "nameserver")))
            rest += kSetAside + line + "\n";
        else
            rest += line + "\n";
    }
    if (!search.empty())
        block += "search" + search + "\n";
    block += kEnd;
    if (std::string why = writeAtomically(kPath, block + rest, st.st_mode & 0777); !why.empty())
        return why;
    watchFile();
    return {};
}

std::string ResolvConfFile::revert(const DnsRecord &record)
{
    const std::string copy = originalCopy(record);
    const auto current = readRegularFile(kPath, kMaxSize);
    struct stat st{};
    // Put back only over the file as Varnholt wrote it: one that another program wrote since
    // is theirs.
    if (current && current->starts_with(beginMarker(record)) && ::lstat(kPath, &st) == 0) {
        // Without the copy, the block itself says what the file was.
        auto original = readRegularFile(copy, kMaxSize);
        if (!original)
            original = withoutBlock(*current);
        if (!original)
            return "cannot read " + copy;
        if (std::string why = writeAtomically(kPath, *original, st.st_mode & 0777); !why.empty())
            return why;
    }
    ::unlink(copy.c_str());
    return {};
}

} // namespace varnholt::roothelper
