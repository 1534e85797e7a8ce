#include "roothelper/AsUser.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
// Debian 12's C library declares these without C linkage.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/prctl.h>
#include <linux/magic.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

// The first number after stdin, stdout and stderr, so that closing everything from 4 up leaves the
// child just these and its end of the pair.
constexpr int kChildSocket = 3;

// A stream socket may take fewer bytes than offered, hence the loop. A size of 0 succeeds without
// writing, as for the empty text that goes with a connected socket.
bool writeAll(int fd, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// How long one answer of the reader may take, and all of them together: it runs with the
// user's ids, so the user can stop it (SIGSTOP) or name files on a file system of theirs that
// answers slowly, each just in time.
constexpr int kAnswerMs = 15000;
constexpr int kAllAnswersMs = 60000;
// How long a killed reader is waited for: one in a request of a file system that never
// answers is not reaped until that request ends.
constexpr int kReapMs = 2000;

long long nowMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Waits until fd can be read or the deadline has passed; false then.
bool readableBy(int fd, long long deadline)
{
    for (;;) {
        const long long left = deadline - nowMs();
        if (left <= 0)
            return false;
        pollfd readable{fd, POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

bool readAll(int fd, void* data, std::size_t size, long long deadline = -1)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        if (deadline >= 0 && !readableBy(fd, deadline))
            return false;
        const ssize_t got = ::read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// An answer: a status byte (with a descriptor attached where there is one), the length and
// the bytes.
bool sendAnswer(int fd, bool ok, const std::string& text, int descriptor)
{
    // The status travels as real data because a stream socket needs at least one byte to carry a
    // descriptor along.
    char status = ok ? 1 : 0;
    iovec part{&status, 1};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    // CMSG_FIRSTHDR yields a cmsghdr pointer into this buffer, so it needs that type's alignment,
    // which a plain char array does not promise.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    if (descriptor >= 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr* header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = SOL_SOCKET;
        header->cmsg_type = SCM_RIGHTS;
        header->cmsg_len = CMSG_LEN(sizeof(int));
        std::memcpy(CMSG_DATA(header), &descriptor, sizeof(int));
    }
    // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE.
    if (::sendmsg(fd, &message, MSG_NOSIGNAL) != 1)
        return false;
    const auto size = static_cast<std::uint32_t>(text.size());
    return writeAll(fd, &size, sizeof size) && writeAll(fd, text.data(), text.size());
}

std::string failure(const char* what, int error)
{
    return std::string(what) + ": " + std::strerror(error);
}

AsUser::Bytes readFile(const std::string& path)
{
    // Non-blocking, so that a FIFO cannot hold the helper; only a regular file is read, never
    // a device.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {false, failure("cannot open it", errno)};
    // Asks about the open descriptor, not the path, so the file checked is the file read even if
    // the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {false, "it is not a regular file"};
    }
    // The reader is a copy of the helper: its /proc/self would tell the helper's memory layout.
    struct statfs filesystem {};
    if (::fstatfs(fd, &filesystem) != 0 || filesystem.f_type == PROC_SUPER_MAGIC) {
        ::close(fd);
        return {false, "it is a file of /proc"};
    }
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Kept before close(), which may overwrite errno.
            const int error = errno;
            ::close(fd);
            return {false, failure("cannot read it", error)};
        }
        if (got == 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
        // Counts the bytes really read, so a file that grows meanwhile is caught too. Exactly
        // 1048576 bytes pass, one more is refused, and memory overshoots by at most one buffer.
        if (content.size() > AsUser::kMaxFileBytes) {
            ::close(fd);
            return {false, "it is larger than " + std::to_string(AsUser::kMaxFileBytes) + " bytes"};
        }
    }
    ::close(fd);
    return {true, content};
}

int connectTo(const std::string& path, std::string& error)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Equality is refused as well, to leave room for the final NUL: with Linux's 108 bytes, a path
    // of 107 fits and one of 108 does not.
    if (path.size() >= sizeof address.sun_path) {
        error = "the socket's name is too long";
        return -1;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = failure("cannot connect", errno);
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// Groups and gid change before the uid, since without root's uid the process could no longer
// change them.
[[noreturn]] void serve(const User& user, pid_t parent)
{
    // The kernel makes a process undumpable when its uids change, so that the user cannot
    // trace it or read its memory; PR_SET_DUMPABLE says so outright instead of relying on it.
    if (::setgroups(user.groups.size(), user.groups.data()) != 0 || ::setresgid(user.gid, user.gid, user.gid) != 0
        || ::setresuid(user.uid, user.uid, user.uid) != 0 || ::prctl(PR_SET_DUMPABLE, 0) != 0)
        ::_exit(1);
    // Nothing of root's may be left: neither the ids (checked) nor a way back.
    if (user.uid != 0 && (::setresuid(0, 0, 0) == 0 || ::geteuid() == 0))
        ::_exit(1);
    // A parent that died before this prctl would trigger no signal; the changed parent id reveals
    // that case.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
        ::_exit(1);
    for (;;) {
        char operation = 0;
        std::uint32_t size = 0;
        // A closed socket is the normal end, hence status 0. The length is checked before it sizes
        // the string below.
        if (!readAll(kChildSocket, &operation, 1) || !readAll(kChildSocket, &size, sizeof size) || size > 65536)
            ::_exit(0);
        std::string path(size, '\0');
        if (!readAll(kChildSocket, path.data(), size))
            ::_exit(0);
        // Stays false for an unknown operation, so the child exits and the asker sees the stream
        // end instead of waiting forever.
        bool sent = false;
        if (operation == 'R') {
            const AsUser::Bytes bytes = readFile(path);
            sent = sendAnswer(kChildSocket, bytes.ok, bytes.content, -1);
        } else if (operation == 'C') {
            std::string error;
            const int fd = connectTo(path, error);
            // The receiver gets its own duplicate of the descriptor, so the child closes its copy
            // or would leak one per connection.
            sent = sendAnswer(kChildSocket, fd >= 0, error, fd);
            if (fd >= 0)
                ::close(fd);
        }
        if (!sent)
            ::_exit(0);
    }
}

} // namespace

std::unique_ptr<AsUser> AsUser::start(const User& user, std::string& error)
{
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        error = failure("Could not start the reader with the user's rights", errno);
        return nullptr;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = failure("Could not start the reader with the user's rights", errno);
        ::close(pair[0]);
        ::close(pair[1]);
        return nullptr;
    }
    if (pid == 0) {
        // Only its end of the pair stays open, and the standard descriptors on /dev/null (stdout
        // is the helper's output pipe, which would stay open with it); it ends when the helper's
        // end closes, and dies with the helper (serve() asks for that again once its ids are
        // the user's, as the kernel forgets it when they change).
        const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
        if (null < 0 || ::dup2(null, STDIN_FILENO) != STDIN_FILENO || ::dup2(null, STDOUT_FILENO) != STDOUT_FILENO
            || ::dup2(null, STDERR_FILENO) != STDERR_FILENO)
            ::_exit(1);
        if (::dup2(pair[1], kChildSocket) != kChildSocket || ::close_range(kChildSocket + 1, ~0U, 0) != 0
            || ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
            ::_exit(1);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        serve(user, parent);
    }
    ::close(pair[1]);
    return std::unique_ptr<AsUser>(new AsUser(pid, pair[0]));
}

AsUser::AsUser(pid_t pid, int socket)
    : m_pid(pid)
    , m_socket(socket)
    , m_allAnswersBy(nowMs() + kAllAnswersMs)
{
}

AsUser::~AsUser()
{
    finish();
}

void AsUser::finish()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    if (m_pid > 0) {
        const int ended = ::pidfd_open(m_pid, 0);
        ::kill(m_pid, SIGKILL);
        // Not reaped when it does not end in time: once the helper is gone, the nearest
        // subreaper above the helper (or init) reaps it.
        if (ended >= 0 && readableBy(ended, nowMs() + kReapMs))
            ::waitpid(m_pid, nullptr, WNOHANG);
        if (ended >= 0)
            ::close(ended);
    }
    m_pid = -1;
}

bool AsUser::ask(char operation, const std::string& path, bool& ok, std::string& answer, int* descriptor)
{
    const auto size = static_cast<std::uint32_t>(path.size());
    if (m_socket < 0 || !writeAll(m_socket, &operation, 1) || !writeAll(m_socket, &size, sizeof size)
        || !writeAll(m_socket, path.data(), path.size()))
        return false;
    const long long deadline = std::min(nowMs() + kAnswerMs, m_allAnswersBy);
    char status = 0;
    iovec part{&status, 1};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got = -1;
    do
        got = readableBy(m_socket, deadline) ? ::recvmsg(m_socket, &message, MSG_CMSG_CLOEXEC) : -2;
    while (got == -1 && errno == EINTR);
    if (got != 1)
        return false;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS && header->cmsg_len == CMSG_LEN(sizeof(int))) {
            int fd = -1;
            std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
            if (descriptor && *descriptor < 0)
                *descriptor = fd;
            else
                ::close(fd);
        }
    }
    std::uint32_t length = 0;
    if (!readAll(m_socket, &length, sizeof length, deadline) || length > kMaxFileBytes + 1)
        return false;
    answer.assign(length, '\0');
    if (!readAll(m_socket, answer.data(), length, deadline))
        return false;
    ok = status == 1;
    return true;
}

AsUser::Bytes AsUser::read(const std::string& path)
{
    Bytes bytes;
    // An answer that came late would be taken for the next one's: the reader goes.
    if (!ask('R', path, bytes.ok, bytes.content, nullptr)) {
        finish();
        return {false, "the reader with the user's rights is gone or did not answer in time"};
    }
    return bytes;
}

int AsUser::connect(const std::string& path, std::string& error)
{
    bool ok = false;
    int fd = -1;
    if (!ask('C', path, ok, error, &fd)) {
        if (fd >= 0)
            ::close(fd);
        finish();
        error = "the reader with the user's rights is gone or did not answer in time";
        return -1;
    }
    if (!ok || fd < 0) {
        if (fd >= 0)
            ::close(fd);
        if (error.empty())
            error = "no socket came back";
        return -1;
    }
    return fd;
}

} // namespace varnholt::roothelper
