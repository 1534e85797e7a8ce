#include "roothelper/routes/RouteWatch.h"

#include "roothelper/dns/SafeFiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>

#include <dirent.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

// Larger than any notification of one route.
constexpr std::size_t kBufferBytes = 64 * 1024;
// Room for bursts of notifications while the helper is busy elsewhere (as root, past the
// system's default limit).
constexpr int kReceiveBytes = 8 * 1024 * 1024;
// Most bytes of /proc/net/netlink read: some hundred thousand sockets.
constexpr std::size_t kMaxNetlinkTable = 16 * 1024 * 1024;
// Longer than any request of the client's keeps its socket.
constexpr int kOwnSocketMs = 250;
// Most descriptors of the client looked at.
constexpr int kMaxDescriptors = 65536;

// The socket inodes among the process's descriptors; nothing when they cannot be read, as
// once the helper has given up the rights to look into a client that runs as nobody.
std::optional<std::vector<unsigned long long>> socketsOf(pid_t pid)
{
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR *descriptors = ::opendir(folder.c_str());
    if (!descriptors)
        return std::nullopt;
    std::vector<unsigned long long> inodes;
    int seen = 0;
    while (const dirent *entry = ::readdir(descriptors)) {
        if (++seen > kMaxDescriptors)
            break;
        char target[64] = {};
        const ssize_t length = ::readlinkat(::dirfd(descriptors), entry->d_name, target, sizeof target - 1);
        if (length < 0 && (errno == EACCES || errno == EPERM)) {
            ::closedir(descriptors);
            return std::nullopt;
        }
        constexpr std::string_view prefix = "socket:[";
        const std::string_view link(target, length > 0 ? static_cast<std::size_t>(length) : 0);
        if (!link.starts_with(prefix) || !link.ends_with(']'))
            continue;
        unsigned long long inode = 0;
        const char *end = link.data() + link.size() - 1;
        if (std::from_chars(link.data() + prefix.size(), end, inode).ptr == end)
            inodes.push_back(inode);
    }
    ::closedir(descriptors);
    return inodes;
}

// The NETLINK_ROUTE sockets at the port that are not among the process's sockets.
std::vector<unsigned long long> othersAt(pid_t pid, const std::vector<unsigned long long> &own)
{
    const std::optional<std::string> table = readRegularFile("/proc/self/net/netlink", kMaxNetlinkTable);
    std::vector<unsigned long long> others = table ? RouteWatch::routeSocketsAt(*table, static_cast<std::uint32_t>(pid))
                                                   : std::vector<unsigned long long>();
    std::erase_if(others, [&own](unsigned long long inode) { return std::find(own.begin(), own.end(), inode) != own.end(); });
    return others;
}

} // namespace

RouteWatch::~RouteWatch()
{
    close();
}

std::string RouteWatch::open()
{
    close();
    m_fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
    sockaddr_nl groups{};
    groups.nl_family = AF_NETLINK;
    groups.nl_groups = RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    if (m_fd < 0 || (::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUFFORCE, &kReceiveBytes, sizeof kReceiveBytes) != 0
                     && ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &kReceiveBytes, sizeof kReceiveBytes) != 0)
        || ::bind(m_fd, reinterpret_cast<const sockaddr *>(&groups), sizeof groups) != 0) {
        const std::string why = std::strerror(errno);
        close();
        return "the kernel's notices of route changes cannot be watched: " + why;
    }
    return {};
}

void RouteWatch::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

RouteWatch::Read RouteWatch::read(std::vector<Change> &changes)
{
    if (m_fd < 0)
        return Read::Failed;
    std::string buffer(kBufferBytes, '\0');
    sockaddr_nl from{};
    iovec part{buffer.data(), buffer.size()};
    msghdr header{};
    header.msg_name = &from;
    header.msg_namelen = sizeof from;
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    ssize_t got = -1;
    do
        got = ::recvmsg(m_fd, &header, 0);
    while (got < 0 && errno == EINTR);
    if (got < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? Read::Empty : errno == ENOBUFS ? Read::Lost : Read::Failed;
    // Only the kernel speaks for the kernel.
    if (from.nl_family != AF_NETLINK || from.nl_pid != 0)
        return Read::Some;
    if ((header.msg_flags & MSG_TRUNC) != 0)
        return Read::Lost;
    std::optional<std::vector<Change>> found = changesIn(std::string_view(buffer).substr(0, static_cast<std::size_t>(got)));
    if (!found)
        return Read::Lost;
    changes.insert(changes.end(), found->begin(), found->end());
    return Read::Some;
}

std::optional<std::vector<RouteWatch::Change>> RouteWatch::changesIn(std::string_view datagram)
{
    std::vector<Change> changes;
    nlmsghdr header{};
    for (std::size_t at = 0; at < datagram.size(); at += NLMSG_ALIGN(header.nlmsg_len)) {
        if (datagram.size() - at < sizeof header)
            return std::nullopt;
        std::memcpy(&header, datagram.data() + at, sizeof header);
        if (header.nlmsg_len < sizeof header || header.nlmsg_len > datagram.size() - at)
            return std::nullopt;
        if (header.nlmsg_type != RTM_NEWROUTE && header.nlmsg_type != RTM_DELROUTE)
            continue;
        std::optional<Route> route = Route::fromMessage(datagram.substr(at, header.nlmsg_len));
        if (route)
            changes.push_back({header.nlmsg_type == RTM_NEWROUTE, static_cast<std::int32_t>(header.nlmsg_pid), std::move(*route)});
    }
    return changes;
}

std::vector<unsigned long long> RouteWatch::routeSocketsAt(const std::string &table, std::uint32_t port)
{
    // sk Eth Pid Groups Rmem Wmem Dump Locks Drops Inode, after a line of titles.
    std::vector<unsigned long long> inodes;
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string socket;
        int protocol = -1;
        unsigned long long pid = 0;
        std::string skipped;
        unsigned long long inode = 0;
        words >> socket >> protocol >> pid;
        for (int field = 0; field < 6; ++field)
            words >> skipped;
        if (words >> inode && protocol == NETLINK_ROUTE && pid == port)
            inodes.push_back(inode);
    }
    return inodes;
}

bool RouteWatch::portTakenFrom(pid_t pid, Suspect &suspect)
{
    const std::optional<std::vector<unsigned long long>> own = socketsOf(pid);
    const std::vector<unsigned long long> first = othersAt(pid, own.value_or(std::vector<unsigned long long>()));
    if (first.empty()) {
        suspect = {};
        return false;
    }
    if (!own) {
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const long long nowMs = static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
        if (std::find(first.begin(), first.end(), suspect.inode) != first.end())
            return nowMs - suspect.sinceMs >= kOwnSocketMs;
        suspect = {first.front(), nowMs};
        return false;
    }
    // A socket that the process opened after its descriptors were read is among them the
    // second time, or gone from the table when it closed it meanwhile; one it opened after
    // that was not in the table the first time.
    const std::optional<std::vector<unsigned long long>> ownNow = socketsOf(pid);
    const std::vector<unsigned long long> second = othersAt(pid, ownNow.value_or(std::vector<unsigned long long>()));
    return std::any_of(first.begin(), first.end(),
                       [&second](unsigned long long inode) { return std::find(second.begin(), second.end(), inode) != second.end(); });
}

} // namespace varnholt::roothelper
