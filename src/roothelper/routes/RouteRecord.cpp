/*
 * Keeps the routes that a client added and deleted as one text file per owner process, and reads
 * such files back. note() folds each change into two lists, text() and fromText() convert between
 * a record and its lines, and save() writes the file under a name that remove() and all() work out
 * again from the owner. Owner and client must both be set before save(): fromText() refuses a pid
 * of 0, and all() removes a file that it cannot read.
 */
#include "roothelper/routes/RouteRecord.h"

#include "roothelper/dns/SafeFiles.h"
#include "roothelper/system/Process.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sstream>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

constexpr const char *kSuffix = ".routes";
// A record holds at most 2 * kMaxRoutes messages of Route::kMaxMessageBytes in hexadecimal,
// and kMaxServers addresses of at most 39 characters, one a line.
constexpr std::size_t kMaxRecordBytes = 4 * RouteRecord::kMaxRoutes * Route::kMaxMessageBytes + 4096;
// Most records read at once: far more than helpers run at a time, a bound for a folder that
// something flooded.
constexpr std::size_t kMaxRecords = 4096;

// Pid 812 started at 4455 gives "812-4455.routes", so a later process with the same pid gets a
// file of its own.
std::string fileName(pid_t owner, unsigned long long ownerStart)
{
    return std::to_string(owner) + '-' + std::to_string(ownerStart) + kSuffix;
}

std::string hex(const std::string &bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * bytes.size());
    for (const char byte : bytes) {
        // A plain char may be negative, and its shifted value would then index before the digits.
        const auto value = static_cast<unsigned char>(byte);
        text += digits[value >> 4];
        text += digits[value & 0xf];
    }
    return text;
}

// Takes two digits a byte, in either case. An empty text gives empty bytes rather than nothing;
// Route::fromMessage then refuses them as too short.
std::optional<std::string> fromHex(const std::string &text)
{
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::string bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t at = 0; at < text.size(); at += 2) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + 2, value, 16);
        // The end is checked too, because "1g" converts as 1 and stops at the g without an error.
        if (error != std::errc() || end != text.data() + at + 2)
            return std::nullopt;
        bytes += static_cast<char>(value);
    }
    return bytes;
}

// A decimal number that is the whole word.
template<typename Number>
bool number(const std::string &word, Number &value)
{
    // from_chars skips no blanks and reports a number too large for the type as an error, so both
    // make the word invalid.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && !word.empty();
}

// The words of a line split at single blanks.
std::vector<std::string> words(const std::string &line)
{
    // Starting with one empty word means that the result has a front() even for an empty line. Two
    // blanks in a row give an empty word between them, which changes the count that callers check.
    std::vector<std::string> result(1);
    for (const char c : line) {
        if (c == ' ')
            result.emplace_back();
        else
            result.back() += c;
    }
    return result;
}

// The pid and start time of a process as "PID START"; false unless both are numbers and the
// pid is one.
bool process(const std::vector<std::string> &line, pid_t &pid, unsigned long long &start)
{
    // Read wider than a pid, so that a number out of range is refused below instead of being cut
    // down to some other process's pid. start may already be set when this returns false; fromText
    // then drops the whole record.
    long long value = 0;
    if (line.size() != 3 || !number(line[1], value) || !number(line[2], start) || value <= 0 || value > 0x7fffffff)
        return false;
    pid = static_cast<pid_t>(value);
    return true;
}

} // namespace

std::string RouteRecord::text() const
{
    std::string text = "owner " + std::to_string(owner) + ' ' + std::to_string(ownerStart) + "\nclient " + std::to_string(client)
        + ' ' + std::to_string(clientStart) + "\nnetwork " + std::to_string(networkDevice) + ' ' + std::to_string(networkInode)
        + '\n';
    // Only the raw messages are written; fromText decodes the other fields from them again.
    for (const Route &route : added)
        text += "added " + hex(route.message) + '\n';
    for (const Route &route : deleted)
        text += "deleted " + hex(route.message) + '\n';
    for (const Address &address : servers)
        text += "server " + address.text() + '\n';
    return text;
}

// One bad line refuses the whole text, so a damaged record is not acted on in part. The lines may
// come in any order, but owner, client and network must each appear exactly once: a second one
// fails its flag test and falls through to the last branch.
std::optional<RouteRecord> RouteRecord::fromText(const std::string &text)
{
    RouteRecord record;
    bool owner = false;
    bool client = false;
    bool network = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> parts = words(line);
        const std::string &key = parts.front();
        if (key == "owner" && !owner) {
            if (!process(parts, record.owner, record.ownerStart))
                return std::nullopt;
            owner = true;
        } else if (key == "client" && !client) {
            if (!process(parts, record.client, record.clientStart))
                return std::nullopt;
            client = true;
        } else if (key == "network" && !network) {
            if (parts.size() != 3 || !number(parts[1], record.networkDevice) || !number(parts[2], record.networkInode))
                return std::nullopt;
            network = true;
        } else if ((key == "added" || key == "deleted") && parts.size() == 2) {
            std::vector<Route> &list = key == "added" ? record.added : record.deleted;
            const std::optional<std::string> message = fromHex(parts[1]);
            const std::optional<Route> route = message ? Route::fromMessage(*message) : std::nullopt;
            // A list over its limit refuses the record too, rather than being cut short.
            if (!route || list.size() == kMaxRoutes)
                return std::nullopt;
            list.push_back(*route);
        } else if (key == "server" && parts.size() == 2) {
            const std::optional<Address> address = Address::parse(parts[1]);
            if (!address || record.servers.size() == kMaxServers)
                return std::nullopt;
            record.servers.push_back(*address);
        } else {
            return std::nullopt;
        }
    }
    if (!owner || !client || !network)
        return std::nullopt;
    return record;
}

// The opposite list is searched first, so that changes cancel out: adding a route and then
// deleting it leaves both lists empty. sameRoute() compares the next hop as well, so deleting a
// route through one gateway and adding it through another leaves an entry in each list.
bool RouteRecord::note(bool addedNow, const Route &route)
{
    std::vector<Route> &undone = addedNow ? deleted : added;
    const auto same = [&route](const Route &other) { return other.sameRoute(route); };
    if (const auto found = std::find_if(undone.begin(), undone.end(), same); found != undone.end()) {
        undone.erase(found);
        return true;
    }
    std::vector<Route> &list = addedNow ? added : deleted;
    if (const auto found = std::find_if(list.begin(), list.end(), same); found != list.end()) {
        // A replacement: the newest message is the one that matches the route as it is.
        *found = route;
        return true;
    }
    // Room is needed only for a new entry: with 256 in the list, cancelling and replacing still
    // work. On false the record is unchanged.
    if (list.size() == kMaxRoutes)
        return false;
    list.push_back(route);
    return true;
}

bool RouteRecord::setThisNetwork()
{
    struct stat info {};
    // stat() follows the link to the namespace itself, whose device and inode are the same for the
    // processes in it; lstat() would describe the link instead.
    if (::stat("/proc/self/ns/net", &info) != 0)
        return false;
    networkDevice = info.st_dev;
    networkInode = info.st_ino;
    return true;
}

bool RouteRecord::inThisNetwork() const
{
    RouteRecord here;
    // When the current namespace cannot be told, the answer is false, as for a foreign one.
    return here.setThisNetwork() && here.networkDevice == networkDevice && here.networkInode == networkInode;
}

bool RouteRecord::ownerOrClientAlive() const
{
    return processRunning(owner, ownerStart) || processRunning(client, clientStart);
}

std::string RouteRecord::save() const
{
    // Comes first, since the file goes into this folder, and all() ignores a folder that grants
    // others any right.
    if (std::string why = makePrivateFolder(kParent, kFolder); !why.empty())
        return why;
    // Writes the whole record each time under the same name, so a later save replaces the earlier
    // one.
    return writeAtomically(std::string(kFolder) + '/' + fileName(owner, ownerStart), text(), 0600);
}

void RouteRecord::remove() const
{
    ::unlink((std::string(kFolder) + '/' + fileName(owner, ownerStart)).c_str());
}

std::vector<RouteRecord> RouteRecord::all()
{
    std::vector<RouteRecord> records;
    // Only records in a folder of root's alone are records of a helper.
    struct stat info {};
    // lstat() does not follow a link put in the folder's place, so S_ISDIR fails for it. Mode 0700
    // passes the mask, 0750 does not.
    if (::lstat(kFolder, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != 0 || (info.st_mode & 077) != 0)
        return records;
    DIR *folder = ::opendir(kFolder);
    if (!folder)
        return records;
    // Names are collected and removed after the loop, so that the folder does not change while
    // readdir() walks it.
    std::vector<std::string> unreadable;
    while (const dirent *entry = ::readdir(folder)) {
        // Others are no records: a record being written has another name until it is whole.
        const std::string name = entry->d_name;
        if (!name.ends_with(kSuffix))
            continue;
        const std::optional<std::string> text = readRegularFile(std::string(kFolder) + '/' + name, kMaxRecordBytes);
        std::optional<RouteRecord> record = text ? fromText(*text) : std::nullopt;
        // A file is a record only under the name its owner gives it.
        if (!record || name != fileName(record->owner, record->ownerStart))
            unreadable.push_back(name);
        else if (records.size() < kMaxRecords)
            records.push_back(std::move(*record));
    }
    // The names are relative to the open folder, so this has to happen before closedir().
    for (const std::string &name : unreadable)
        ::unlinkat(::dirfd(folder), name.c_str(), 0);
    ::closedir(folder);
    // Readable records beyond kMaxRecords are left out here, but their files stay.
    return records;
}

} // namespace varnholt::roothelper
