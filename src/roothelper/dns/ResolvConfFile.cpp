#include "ResolvConfFile.h"

#include "DnsRecord.h"
#include "SafeFiles.h"

#include <optional>
#include <sstream>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

constexpr std::size_t kMaxSize = 64 * 1024;
constexpr const char *kEnd = "# Varnholt: end\n";
constexpr const char *kSetAside = "# set aside by Varnholt: ";

std::string originalCopy(const std::string &device)
{
    return std::string(DnsRecord::kFolder) + "/" + device + ".resolv.conf";
}

std::string beginMarker(const std::string &device)
{
    return "# Varnholt: the DNS of " + device + " while it is connected; the file as it was is kept in " + originalCopy(device) + "\n";
}

bool startsWithWord(const std::string &line, const std::string &word)
{
    return line.starts_with(word) && (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t');
}

constexpr std::string_view kBeginPrefix = "# Varnholt: the DNS of ";

// The device that the file's block of Varnholt's is for; nothing when it holds none.
std::optional<std::string> blockDevice(const std::string &text)
{
    if (!text.starts_with(kBeginPrefix))
        return std::nullopt;
    const std::size_t end = text.find(' ', kBeginPrefix.size());
    return end == std::string::npos ? std::nullopt : std::optional(text.substr(kBeginPrefix.size(), end - kBeginPrefix.size()));
}

// The file as it was before the block was put in: the block taken out and the lines set aside
// put back, which is all that applyTo changed. Nothing when the block has no end.
std::optional<std::string> withoutBlock(const std::string &text)
{
    const std::size_t end = text.find(std::string("\n") + kEnd);
    if (!blockDevice(text) || end == std::string::npos)
        return std::nullopt;
    std::string result;
    std::istringstream lines(text.substr(end + 1 + std::string_view(kEnd).size()));
    std::string line;
    while (std::getline(lines, line))
        result += (line.starts_with(kSetAside) ? line.substr(std::string_view(kSetAside).size()) : line) + "\n";
    return result;
}

// A block that no other living helper owns: its helper died, and its record and the copy of
// the file went with /run (a restart of the machine). Put back from the block itself. The
// record of this process is the one that apply() has just made, before it writes the block.
bool isOrphan(const std::string &text)
{
    const auto device = blockDevice(text);
    if (!device)
        return false;
    const auto record = DnsRecord::load(*device);
    return !(record && record->ownerAlive() && record->owner != ::getpid());
}

} // namespace

void ResolvConfFile::undoOrphan()
{
    struct stat st{};
    const auto current = readRegularFile(kPath, kMaxSize);
    if (!current || !isOrphan(*current) || ::lstat(kPath, &st) != 0)
        return;
    if (const auto original = withoutBlock(*current))
        writeAtomically(kPath, *original, st.st_mode & 0777);
}

std::string ResolvConfFile::applyTo(const std::string &device, const clientconfig::DnsSettings &settings)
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
    if (std::string why = writeAtomically(originalCopy(device), *original, 0600); !why.empty())
        return why;

    std::string block = beginMarker(device);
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
    return writeAtomically(kPath, block + rest, st.st_mode & 0777);
}

std::string ResolvConfFile::revert(const std::string &device)
{
    const std::string copy = originalCopy(device);
    const auto current = readRegularFile(kPath, kMaxSize);
    struct stat st{};
    // Put back only over the file as Varnholt wrote it: one that another program wrote since
    // is theirs.
    if (current && current->starts_with(beginMarker(device)) && ::lstat(kPath, &st) == 0) {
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
