#include "ResolvConfFile.h"

#include "DnsRecord.h"
#include "SafeFiles.h"

#include <sstream>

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

} // namespace

std::string ResolvConfFile::applyTo(const std::string &device, const clientconfig::DnsSettings &settings)
{
    struct stat st{};
    if (::lstat(kPath, &st) != 0 || !S_ISREG(st.st_mode))
        return std::string(kPath) + " is not a regular file, and no resolver program that Varnholt knows manages it";
    const auto original = readRegularFile(kPath, kMaxSize);
    if (!original)
        return std::string("cannot read ") + kPath;
    if (original->find("# Varnholt: ") != std::string::npos)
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
        const auto original = readRegularFile(copy, kMaxSize);
        if (!original)
            return "cannot read " + copy;
        if (std::string why = writeAtomically(kPath, *original, st.st_mode & 0777); !why.empty())
            return why;
    }
    ::unlink(copy.c_str());
    return {};
}

} // namespace varnholt::roothelper
