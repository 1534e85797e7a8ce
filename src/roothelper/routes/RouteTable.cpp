#include "roothelper/routes/RouteTable.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

// Larger than any message the kernel puts in one datagram of a dump (32 KiB at most).
constexpr std::size_t kBufferBytes = 64 * 1024;
// Most datagrams read for one dump: far more than tables of a full Internet routing table
// take, few enough that the reading ends.
constexpr int kMaxReads = 65536;
// Most datagrams read while waiting for one acknowledgement.
constexpr int kMaxAckReads = 16;
// How often a dump that a change of the table interrupted is read again.
constexpr int kDumpAttempts = 3;

// A NETLINK_ROUTE socket that waits at most two seconds for the kernel.
class Socket
{
public:
    Socket()
        : m_fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE))
    {
        const timeval wait{2, 0};
        if (m_fd >= 0 && (::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) != 0
                          || ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait) != 0)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    bool ok() const { return m_fd >= 0; }

    // 0 when the whole message went to the kernel, else the error number.
    int send(const std::string &message) const
    {
        sockaddr_nl kernel{};
        kernel.nl_family = AF_NETLINK;
        ssize_t sent = -1;
        do
            sent = ::sendto(m_fd, message.data(), message.size(), 0, reinterpret_cast<const sockaddr *>(&kernel), sizeof kernel);
        while (sent < 0 && errno == EINTR);
        if (sent < 0)
            return errno;
        return static_cast<std::size_t>(sent) == message.size() ? 0 : EMSGSIZE;
    }

    // One datagram from the kernel into buffer; its length, or -1 with the error number in
    // error. Datagrams from anyone else are read as empty.
    ssize_t receive(std::string &buffer, int &error) const
    {
        buffer.resize(kBufferBytes);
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
        if (got < 0) {
            error = errno;
            return -1;
        }
        if ((header.msg_flags & MSG_TRUNC) != 0) {
            error = EMSGSIZE;
            return -1;
        }
        return from.nl_pid == 0 ? got : 0;
    }

private:
    int m_fd = -1;
};

// The headers of one message in a datagram, copied out; false when the lengths do not add up.
bool nextMessage(const std::string &datagram, std::size_t length, std::size_t at, nlmsghdr &header)
{
    if (length - at < sizeof header)
        return false;
    std::memcpy(&header, datagram.data() + at, sizeof header);
    return header.nlmsg_len >= sizeof header && header.nlmsg_len <= length - at;
}

// The error number of an NLMSG_ERROR message (0 for an acknowledgement); EBADMSG when short.
int errorOf(const std::string &datagram, std::size_t at, const nlmsghdr &header)
{
    if (header.nlmsg_len < NLMSG_LENGTH(sizeof(nlmsgerr)))
        return EBADMSG;
    nlmsgerr answer{};
    std::memcpy(&answer, datagram.data() + at + NLMSG_HDRLEN, sizeof answer);
    return -answer.error;
}

enum class DumpEnd { Complete, Interrupted, Failed };

// One dump of all routes; those of wanted that are there go into routes.
DumpEnd dump(const std::vector<Route> &wanted, std::vector<Route> &routes, std::string &error)
{
    Socket socket;
    if (!socket.ok()) {
        error = std::string("the kernel's routing table cannot be reached: ") + std::strerror(errno);
        return DumpEnd::Failed;
    }
    constexpr unsigned kSequence = 1;
    std::string request(NLMSG_LENGTH(sizeof(rtmsg)), '\0');
    nlmsghdr header{};
    header.nlmsg_len = static_cast<unsigned>(request.size());
    header.nlmsg_type = RTM_GETROUTE;
    header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    header.nlmsg_seq = kSequence;
    std::memcpy(request.data(), &header, sizeof header);
    rtmsg body{};
    body.rtm_family = AF_UNSPEC;
    std::memcpy(request.data() + NLMSG_HDRLEN, &body, sizeof body);
    if (const int why = socket.send(request); why != 0) {
        error = std::string("the kernel's routing table cannot be read: ") + std::strerror(why);
        return DumpEnd::Failed;
    }
    bool interrupted = false;
    std::string datagram;
    for (int reads = 0; reads < kMaxReads; ++reads) {
        int why = 0;
        const ssize_t length = socket.receive(datagram, why);
        if (length < 0) {
            error = std::string("the kernel's routing table cannot be read: ") + std::strerror(why);
            return DumpEnd::Failed;
        }
        const std::size_t end = static_cast<std::size_t>(length);
        nlmsghdr message{};
        for (std::size_t at = 0; at < end; at += NLMSG_ALIGN(message.nlmsg_len)) {
            if (!nextMessage(datagram, end, at, message)) {
                error = "the kernel's answer about its routing table does not add up";
                return DumpEnd::Failed;
            }
            if (message.nlmsg_seq != kSequence)
                continue;
            if ((message.nlmsg_flags & NLM_F_DUMP_INTR) != 0)
                interrupted = true;
            if (message.nlmsg_type == NLMSG_DONE)
                return interrupted ? DumpEnd::Interrupted : DumpEnd::Complete;
            if (message.nlmsg_type == NLMSG_ERROR) {
                error = std::string("the kernel's routing table cannot be read: ") + std::strerror(errorOf(datagram, at, message));
                return DumpEnd::Failed;
            }
            const std::optional<Route> route = Route::fromMessage(std::string_view(datagram).substr(at, message.nlmsg_len));
            // At most one of each wanted route: the kernel keeps no two the same.
            if (route && routes.size() < wanted.size()
                && std::any_of(wanted.begin(), wanted.end(), [&route](const Route &one) { return one.sameRoute(*route); }))
                routes.push_back(*route);
        }
    }
    error = "the kernel's routing table did not end within " + std::to_string(kMaxReads) + " reads";
    return DumpEnd::Failed;
}

// Sends one route message of the given type and waits for the kernel's acknowledgement.
int change(const Route &route, unsigned short type, unsigned short flags)
{
    std::optional<Route> checked = Route::fromMessage(route.message);
    if (!checked)
        return EINVAL;
    Socket socket;
    if (!socket.ok())
        return errno;
    constexpr unsigned kSequence = 2;
    nlmsghdr header{};
    std::memcpy(&header, checked->message.data(), sizeof header);
    header.nlmsg_type = type;
    header.nlmsg_flags = static_cast<unsigned short>(NLM_F_REQUEST | NLM_F_ACK | flags);
    header.nlmsg_seq = kSequence;
    header.nlmsg_pid = 0;
    std::memcpy(checked->message.data(), &header, sizeof header);
    if (const int why = socket.send(checked->message); why != 0)
        return why;
    std::string datagram;
    for (int reads = 0; reads < kMaxAckReads; ++reads) {
        int why = 0;
        const ssize_t length = socket.receive(datagram, why);
        if (length < 0)
            return why;
        const std::size_t end = static_cast<std::size_t>(length);
        nlmsghdr message{};
        for (std::size_t at = 0; at < end; at += NLMSG_ALIGN(message.nlmsg_len)) {
            if (!nextMessage(datagram, end, at, message))
                return EBADMSG;
            if (message.nlmsg_seq == kSequence && message.nlmsg_type == NLMSG_ERROR)
                return errorOf(datagram, at, message);
        }
    }
    return ETIMEDOUT;
}

} // namespace

std::optional<std::vector<Route>> RouteTable::present(const std::vector<Route> &wanted, std::string &error)
{
    for (int attempt = 0; attempt < kDumpAttempts; ++attempt) {
        std::vector<Route> routes;
        switch (dump(wanted, routes, error)) {
        case DumpEnd::Complete:
            return routes;
        case DumpEnd::Interrupted:
            error = "the routing tables kept changing while they were read";
            break;
        case DumpEnd::Failed:
            return std::nullopt;
        }
    }
    return std::nullopt;
}

int RouteTable::add(const Route &route)
{
    return change(route, RTM_NEWROUTE, NLM_F_CREATE | NLM_F_EXCL);
}

int RouteTable::remove(const Route &route)
{
    return change(route, RTM_DELROUTE, 0);
}

} // namespace varnholt::roothelper
