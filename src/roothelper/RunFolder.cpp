/*
 * Gives a helper process a folder of its own under RunFolder::kBase and clears away folders whose
 * process has gone. make() checks the base, creates the folder and opens it; write() then adds
 * files through that descriptor, and the destructor empties and removes the folder.
 * removeLeftovers() judges other folders by their names alone, so the name built in make() and the
 * parsing there must change together.
 */
#include "roothelper/RunFolder.h"

#include "roothelper/system/Process.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

// Opens /run/varnholt, making it where it is missing; -1 unless it is a real folder of
// root's that nobody else may enter.
int openBase(std::string& error)
{
    if (::mkdir(RunFolder::kBase, 0700) != 0 && errno != EEXIST) {
        error = std::string("Could not make ") + RunFolder::kBase + ": " + std::strerror(errno) + ".";
        return -1;
    }
    // O_NOFOLLOW refuses a symbolic link, and owner and mode are read from the opened descriptor,
    // so the folder checked is the folder used. Mode 0700 passes; 0750 fails, since 0750 & 077 is
    // 050.
    const int fd = ::open(RunFolder::kBase, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || info.st_uid != 0 || (info.st_mode & 077) != 0) {
        if (fd >= 0)
            ::close(fd);
        error = std::string(RunFolder::kBase) + " is not a folder of root's alone; it is left as it is.";
        return -1;
    }
    // The caller owns this descriptor.
    return fd;
}

// Removes a helper's folder (only plain entries: it holds a file and a socket) and the folder.
void removeFolder(int base, const std::string& name)
{
    const int fd = ::openat(base, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        // On success the stream owns fd and closedir() closes it; only the failing branch closes
        // it directly.
        if (DIR* folder = ::fdopendir(fd)) {
            std::vector<std::string> entries;
            while (const dirent* entry = ::readdir(folder)) {
                const std::string entryName = entry->d_name;
                if (entryName != "." && entryName != "..")
                    entries.push_back(entryName);
            }
            // Names are collected first, so that the folder does not change while readdir() walks
            // it. With flags 0 a subfolder is not removed, and the folder itself then stays too.
            for (const std::string& entry : entries)
                ::unlinkat(::dirfd(folder), entry.c_str(), 0);
            ::closedir(folder);
        } else {
            ::close(fd);
        }
    }
    ::unlinkat(base, name.c_str(), AT_REMOVEDIR);
}

} // namespace

std::unique_ptr<RunFolder> RunFolder::make(std::string& error)
{
    const int base = openBase(error);
    if (base < 0)
        return nullptr;
    ::close(base);
    const pid_t pid = ::getpid();
    // Process ids are reused, so the start time goes into the name to tell a later process with
    // the same id apart.
    const std::optional<unsigned long long> start = processStartTime(pid);
    if (!start) {
        error = "The helper could not read its own start time.";
        return nullptr;
    }
    // Process 812 with start time 4500 gives "812-4500.XXXXXX"; mkdtemp() replaces the X's in
    // place and creates the folder with mode 0700.
    std::string path = std::string(kBase) + '/' + std::to_string(pid) + '-' + std::to_string(*start) + ".XXXXXX";
    if (!::mkdtemp(path.data())) {
        error = "Could not make a folder in " + std::string(kBase) + ": " + std::strerror(errno) + ".";
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // Composed before rmdir(), which could change errno.
        error = "Could not open " + path + ": " + std::strerror(errno) + ".";
        ::rmdir(path.c_str());
        return nullptr;
    }
    return std::unique_ptr<RunFolder>(new RunFolder(path, fd));
}

void RunFolder::removeLeftovers()
{
    std::string error;
    const int base = openBase(error);
    if (base < 0)
        return;
    DIR* folder = ::fdopendir(base);
    if (!folder) {
        ::close(base);
        return;
    }
    std::vector<std::string> gone;
    while (const dirent* entry = ::readdir(folder)) {
        // PID-START.XXXXXX; anything else (the DNS records) belongs to someone else.
        const std::string name = entry->d_name;
        const std::size_t dash = name.find('-');
        const std::size_t dot = name.find('.');
        // In "812-4500.aB3xYz" dash is 3 and dot is 8. "." and ".." have no dash and are skipped
        // here.
        if (dash == std::string::npos || dot == std::string::npos || dot < dash || dash == 0)
            continue;
        char* end = nullptr;
        const long pid = std::strtol(name.c_str(), &end, 10);
        // The number must end exactly at the dash: "81x-4500.a" is passed over, not removed.
        if (end != name.c_str() + dash || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
            continue;
        // A name whose start time is no number is no live helper's either.
        unsigned long long start = 0;
        const auto [startEnd, bad] = std::from_chars(name.data() + dash + 1, name.data() + dot, start);
        if (bad != std::errc() || startEnd != name.data() + dot || !processRunning(static_cast<pid_t>(pid), start))
            gone.push_back(name);
    }
    for (const std::string& name : gone)
        removeFolder(::dirfd(folder), name);
    ::closedir(folder);
}

RunFolder::RunFolder(std::string path, int fd)
    : m_path(std::move(path))
    , m_fd(fd)
{
}

RunFolder::~RunFolder()
{
    const std::size_t slash = m_path.rfind('/');
    const int base = ::open(kBase, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (base >= 0) {
        removeFolder(base, m_path.substr(slash + 1));
        ::close(base);
    }
    ::close(m_fd);
}

bool RunFolder::write(const std::string& name, const std::string& content, std::string& error) const
{
    // O_EXCL makes a second write of the same name fail instead of replacing the file.
    const int fd = ::openat(m_fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "Could not write " + file(name) + ": " + std::strerror(errno) + ".";
        return false;
    }
    const char* bytes = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, bytes, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = "Could not write " + file(name) + ": " + std::strerror(errno) + ".";
            ::close(fd);
            return false;
        }
        // A write may take only part: after 100 of 300 bytes, the loop goes on with the remaining
        // 200.
        bytes += written;
        left -= static_cast<std::size_t>(written);
    }
    return ::close(fd) == 0;
}

} // namespace varnholt::roothelper
