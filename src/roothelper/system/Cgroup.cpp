#include "roothelper/system/Cgroup.h"

#include "roothelper/system/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

constexpr std::size_t kMaxCgroupsBytes = 64 * 1024;
constexpr std::size_t kMaxSaidBytes = 4096;
// A cgroup's folder holds some dozens of files and its children.
constexpr int kMaxEntries = 65536;

// A closed descriptor whatever happens.
struct Fd
{
    int fd = -1;
    explicit Fd(int value)
        : fd(value)
    {
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

std::vector<std::string> split(const std::string &text, char by)
{
    std::vector<std::string> parts;
    std::istringstream stream(text);
    std::string part;
    while (std::getline(stream, part, by)) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

// Where the helper's private mount namespace shows the hierarchies, on a tmpfs of its own.
constexpr char kMounts[] = "/sys/fs/cgroup";

// Mounts the hierarchy that a line of /proc/PID/cgroup names (cgroup2 for "0::", else the
// v1 hierarchy with those controllers or that name=) and opens its root; -1 when it cannot.
int mountHierarchy(const std::string &number, const std::string &controllers, int index)
{
    const bool unified = number == "0" && controllers.empty();
    const std::vector<std::string> wanted = split(controllers, ',');
    if (!unified && wanted.empty())
        return -1;
    // A v1 hierarchy of a name alone is mounted with no controller ("none").
    const bool named = std::all_of(wanted.begin(), wanted.end(), [](const std::string &c) { return c.rfind("name=", 0) == 0; });
    const std::string options = unified ? std::string() : (named ? "none," : "") + controllers;
    const std::string folder = std::string(kMounts) + '/' + std::to_string(index);
    if (::mkdir(folder.c_str(), 0700) != 0
        || ::mount("cgroup", folder.c_str(), unified ? "cgroup2" : "cgroup", MS_NOSUID | MS_NODEV | MS_NOEXEC,
                   unified ? nullptr : options.c_str())
            != 0)
        return -1;
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Whether a cgroup's folder and every file in it are root's, and no one else may write
// them. Its child cgroups are not looked at: what they allow reaches only what is in them.
bool rootsAlone(int folder)
{
    struct stat info{};
    if (::fstat(folder, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != 0 || (info.st_mode & 022) != 0)
        return false;
    const int copy = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *entries = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!entries) {
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    bool alone = true;
    int count = 0;
    while (const dirent *entry = ::readdir(entries)) {
        if (++count > kMaxEntries) {
            alone = false;
            break;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat file{};
        if (::fstatat(folder, name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) {
            alone = false;
            break;
        }
        if (!S_ISDIR(file.st_mode) && (file.st_uid != 0 || (file.st_mode & 022) != 0)) {
            alone = false;
            break;
        }
    }
    ::closedir(entries);
    return alone;
}

// Whether the cgroup at path and each one above it are root's alone.
bool rootsAllTheWay(int root, const std::string &path)
{
    if (!rootsAlone(root))
        return false;
    Fd current(::openat(root, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (const std::string &name : split(path, '/')) {
        // A path above the root (outside a cgroup namespace) cannot be checked.
        if (name == "..")
            return false;
        Fd next(::openat(current.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.fd < 0 || !rootsAlone(next.fd))
            return false;
        std::swap(current.fd, next.fd);
    }
    return current.fd >= 0;
}

bool moveTo(int root, pid_t helper, std::string &why)
{
    Fd procs(::openat(root, "cgroup.procs", O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    const std::string pid = std::to_string(helper);
    ssize_t written = -1;
    if (procs.fd >= 0) {
        do
            written = ::write(procs.fd, pid.data(), pid.size());
        while (written < 0 && errno == EINTR);
    }
    if (written != ssize_t(pid.size())) {
        why = std::strerror(errno);
        return false;
    }
    return true;
}

std::string hierarchyName(const std::string &controllers)
{
    return controllers.empty() ? "cgroup v2" : "the cgroup hierarchy " + controllers;
}

// Run in a child of the helper's, in a mount namespace of its own: moves the helper.
std::string moveHelper(pid_t helper)
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("varnholt", kMounts, "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "mode=0700") != 0)
        return "The helper could not look at its cgroups: " + std::string(std::strerror(errno)) + ".";
    const std::string own = "/proc/" + std::to_string(helper) + "/cgroup";
    int index = 0;
    // The second pass checks that every move took.
    for (int pass = 0; pass < 2; ++pass) {
        const std::optional<std::string> cgroups = readRegularFile(own, kMaxCgroupsBytes);
        if (!cgroups)
            return "The helper could not read its cgroups, so it cannot leave yours.";
        bool moved = false;
        std::istringstream lines(*cgroups);
        std::string line;
        while (std::getline(lines, line)) {
            // NUMBER:CONTROLLERS:PATH; the path may hold colons.
            const std::size_t first = line.find(':');
            const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
            if (second == std::string::npos)
                return "The helper could not read its cgroups, so it cannot leave yours.";
            const std::string number = line.substr(0, first);
            const std::string controllers = line.substr(first + 1, second - first - 1);
            const std::string path = line.substr(second + 1);
            const Fd root(mountHierarchy(number, controllers, index++));
            if (root.fd < 0) {
                // The root cgroup, which is no one's to give away, is root's all the same.
                if (path == "/")
                    continue;
                return "The helper cannot reach " + hierarchyName(controllers) + ", where it is in the cgroup " + path
                    + ", so it cannot leave a cgroup that may be yours.";
            }
            if (rootsAllTheWay(root.fd, path))
                continue;
            if (pass > 0 || !rootsAlone(root.fd))
                return "The helper could not leave the cgroup " + path + " of " + hierarchyName(controllers)
                    + " for one of root's.";
            std::string why;
            if (!moveTo(root.fd, helper, why))
                return "The helper could not leave the cgroup " + path + " of " + hierarchyName(controllers) + ": " + why + ".";
            moved = true;
        }
        if (!moved)
            return {};
    }
    return {};
}

} // namespace

std::string leaveCallersCgroups()
{
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return "The helper could not look at its cgroups: " + std::string(std::strerror(errno)) + ".";
    const pid_t helper = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const std::string said = moveHelper(helper);
        const char *bytes = said.data();
        std::size_t left = said.size();
        while (left > 0) {
            const ssize_t written = ::write(pipeFds[1], bytes, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                ::_exit(1);
            bytes += written;
            left -= std::size_t(written);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string said;
    char buffer[512];
    while (child > 0 && said.size() < kMaxSaidBytes) {
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        said.append(buffer, std::size_t(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return said.empty() ? "The helper could not look at its cgroups." : said;
    return said;
}

} // namespace varnholt::roothelper
