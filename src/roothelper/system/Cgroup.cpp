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
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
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

std::string hierarchyName(const std::string &controllers)
{
    return controllers.empty() ? "cgroup v2" : "the cgroup hierarchy " + controllers;
}

// How long the child that looks at the cgroups may take: it runs in the caller's cgroups
// until the helper has left them, where she could freeze it.
constexpr int kLookMs = 5000;

long long nowMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// One message of the child's: 'M' with the cgroup.procs of a hierarchy's root to move to and
// the cgroup it leaves, 'E' with why it cannot go on, 'D' when it has looked at all.
void tell(int out, char kind, const std::string &text, int fd = -1)
{
    const std::string payload = kind + text.substr(0, kMaxSaidBytes);
    iovec part{const_cast<char *>(payload.data()), payload.size()};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (fd >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr *header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    }
    while (::sendmsg(out, &message, MSG_NOSIGNAL) < 0 && errno == EINTR) {
    }
}

// Run in a child of the helper's, in a mount namespace of its own: tells, for each
// hierarchy where the helper is in a cgroup that is not root's alone, the root cgroup to
// move to. The helper moves itself (writing 0 moves the writer), so that no process id that
// may have become another's by then is ever written.
[[noreturn]] void look(pid_t helper, int out)
{
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != helper)
        ::_exit(1);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("varnholt", kMounts, "tmpfs", MS_NOSUID | MS_NODEV | MS_NOEXEC, "mode=0700") != 0) {
        tell(out, 'E', "The helper could not look at its cgroups: " + std::string(std::strerror(errno)) + ".");
        ::_exit(0);
    }
    const std::optional<std::string> cgroups = readRegularFile("/proc/" + std::to_string(helper) + "/cgroup", kMaxCgroupsBytes);
    if (!cgroups) {
        tell(out, 'E', "The helper could not read its cgroups, so it cannot leave yours.");
        ::_exit(0);
    }
    int index = 0;
    std::istringstream lines(*cgroups);
    std::string line;
    while (std::getline(lines, line)) {
        // NUMBER:CONTROLLERS:PATH; the path may hold colons.
        const std::size_t first = line.find(':');
        const std::size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) {
            tell(out, 'E', "The helper could not read its cgroups, so it cannot leave yours.");
            ::_exit(0);
        }
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        const std::string where = "the cgroup " + path + " of " + hierarchyName(controllers);
        const Fd root(mountHierarchy(line.substr(0, first), controllers, index++));
        if (root.fd < 0) {
            // The root cgroup, which is no one's to give away, is root's all the same.
            if (path == "/")
                continue;
            tell(out, 'E', "The helper cannot reach " + hierarchyName(controllers) + ", where it is in the cgroup " + path
                               + ", so it cannot leave a cgroup that may be yours.");
            ::_exit(0);
        }
        if (rootsAllTheWay(root.fd, path))
            continue;
        const Fd procs(rootsAlone(root.fd) ? ::openat(root.fd, "cgroup.procs", O_WRONLY | O_NOFOLLOW | O_CLOEXEC) : -1);
        if (procs.fd < 0) {
            tell(out, 'E', "The helper could not leave " + where + " for one of root's.");
            ::_exit(0);
        }
        tell(out, 'M', where, procs.fd);
    }
    tell(out, 'D', {});
    ::_exit(0);
}

struct Target
{
    int fd = -1; // the root cgroup's cgroup.procs, open for writing
    std::string where;
};

// What the child says, within its time; the targets' descriptors are the caller's to close.
std::string ask(std::vector<Target> &targets)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0)
        return "The helper could not look at its cgroups: " + std::string(std::strerror(errno)) + ".";
    const pid_t helper = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pair[0]);
        look(helper, pair[1]);
    }
    ::close(pair[1]);
    std::string said = child < 0 ? "The helper could not look at its cgroups: " + std::string(std::strerror(errno)) + "." : "";
    const long long deadline = nowMs() + kLookMs;
    bool done = false;
    while (child > 0 && said.empty() && !done) {
        pollfd readable{pair[0], POLLIN, 0};
        const long long left = deadline - nowMs();
        const int ready = left > 0 ? ::poll(&readable, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        char payload[kMaxSaidBytes + 1];
        iovec part{payload, sizeof payload};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = ready > 0 ? ::recvmsg(pair[0], &message, MSG_CMSG_CLOEXEC) : -1;
        int fd = -1;
        for (cmsghdr *header = got > 0 ? CMSG_FIRSTHDR(&message) : nullptr; header; header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS && header->cmsg_len == CMSG_LEN(sizeof(int))) {
                int received = -1;
                std::memcpy(&received, CMSG_DATA(header), sizeof received);
                if (fd < 0)
                    fd = received;
                else
                    ::close(received);
            }
        }
        const std::string text = got > 1 ? std::string(payload + 1, std::size_t(got - 1)) : std::string();
        if (got > 0 && payload[0] == 'M' && fd >= 0 && !(message.msg_flags & MSG_TRUNC))
            targets.push_back({fd, text});
        else if (got > 0 && payload[0] == 'D')
            done = true;
        else {
            if (fd >= 0)
                ::close(fd);
            said = got > 0 && payload[0] == 'E' && !text.empty() ? text
                : ready == 0 ? "The helper's look at its cgroups did not end in time, so it cannot leave yours."
                             : "The helper could not look at its cgroups.";
        }
    }
    ::close(pair[0]);
    if (child > 0) {
        ::kill(child, SIGKILL);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    return said;
}

void closeAll(std::vector<Target> &targets)
{
    for (const Target &target : targets)
        ::close(target.fd);
    targets.clear();
}

} // namespace

std::string leaveCallersCgroups()
{
    std::vector<Target> targets;
    if (std::string why = ask(targets); !why.empty()) {
        closeAll(targets);
        return why;
    }
    for (const Target &target : targets) {
        ssize_t written = -1;
        do
            written = ::write(target.fd, "0", 1);
        while (written < 0 && errno == EINTR);
        if (written != 1) {
            const std::string why = "The helper could not leave " + target.where + ": "
                + (written < 0 ? std::strerror(errno) : "the move was not taken") + ".";
            closeAll(targets);
            return why;
        }
    }
    const bool moved = !targets.empty();
    closeAll(targets);
    if (!moved)
        return {};
    // Every move took: a second look, from outside the caller's cgroups, finds none left.
    if (std::string why = ask(targets); !why.empty()) {
        closeAll(targets);
        return why;
    }
    const std::string left = targets.empty() ? std::string() : "The helper could not leave " + targets.front().where + " for one of root's.";
    closeAll(targets);
    return left;
}

} // namespace varnholt::roothelper
