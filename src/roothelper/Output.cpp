#include "roothelper/Output.h"

#include <algorithm>
#include <cerrno>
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
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace varnholt::roothelper::Output {

namespace {

// How long the end waits for the caller to take what is left, and for the writer to copy it.
constexpr int kFinishMs = 1000;

bool g_started = false;
bool g_closed = false;
pid_t g_writer = -1;
std::string g_waiting;
std::size_t g_dropped = 0;
bool g_overflowed = false;

long long nowMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Before start(): straight to the caller's stdout.
void writeAll(const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += static_cast<std::size_t>(written);
    }
}

void queue(const std::string &text)
{
    if (!g_started) {
        writeAll(text);
        return;
    }
    if (g_closed)
        return;
    // Once something was dropped, nothing more is taken until the notice of the gap has gone.
    if (g_dropped > 0 || g_waiting.size() + text.size() > kMaxWaiting) {
        g_dropped += text.size();
        g_overflowed = true;
        return;
    }
    g_waiting += text;
    flush();
}

// Copies its stdin to the caller's stdout until the helper's end closes, with the caller's
// ids alone: it holds nothing of root's, and only the caller waits on it.
[[noreturn]] void copy(uid_t uid, gid_t gid)
{
    if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0
        || ::prctl(PR_SET_DUMPABLE, 0) != 0 || (uid != 0 && ::geteuid() == 0))
        ::_exit(1);
    // Told apart from the helper in a list of processes.
    ::prctl(PR_SET_NAME, "varnholt-output");
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            ::_exit(0);
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = ::write(STDOUT_FILENO, buffer + done, static_cast<std::size_t>(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                ::_exit(0);
            done += written;
        }
    }
}

} // namespace

bool start(uid_t uid, gid_t gid, std::string &error)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        error = std::string("The helper could not make its output pipe: ") + std::strerror(errno) + ".";
        return false;
    }
    const pid_t writer = ::fork();
    if (writer < 0) {
        error = std::string("The helper could not start its output's writer: ") + std::strerror(errno) + ".";
        ::close(ends[0]);
        ::close(ends[1]);
        return false;
    }
    if (writer == 0) {
        sigset_t none;
        sigemptyset(&none);
        ::signal(SIGPIPE, SIG_DFL);
        if (::dup2(ends[0], STDIN_FILENO) != STDIN_FILENO || ::close_range(3, ~0U, 0) != 0
            || ::sigprocmask(SIG_SETMASK, &none, nullptr) != 0)
            ::_exit(1);
        copy(uid, gid);
    }
    ::close(ends[0]);
    // From here on stdout is the helper's own pipe, so that nothing written to it by mistake
    // reaches the caller's descriptor unbuffered; the helper alone shares its flags. So is
    // stderr, where the C and C++ libraries write their last words with blocking writes.
    if (::dup2(ends[1], STDOUT_FILENO) != STDOUT_FILENO || ::fcntl(STDOUT_FILENO, F_SETFL, O_NONBLOCK) != 0
        || ::dup2(ends[1], STDERR_FILENO) != STDERR_FILENO) {
        error = std::string("The helper could not set up its output: ") + std::strerror(errno) + ".";
        ::close(ends[1]);
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        return false;
    }
    ::close(ends[1]);
    g_writer = writer;
    g_started = true;
    return true;
}

void say(const std::string &line)
{
    queue(line + '\n');
}

void pass(const std::string &bytes)
{
    queue(bytes);
}

int descriptor()
{
    return g_started && !g_closed ? STDOUT_FILENO : -1;
}

bool waiting()
{
    return !g_waiting.empty() || g_dropped > 0;
}

void flush()
{
    if (!g_started || g_closed)
        return;
    for (;;) {
        if (g_waiting.empty() && g_dropped > 0) {
            g_waiting = "The helper left out " + std::to_string(g_dropped)
                + " bytes of output here, since they were not read in time.\n";
            g_dropped = 0;
        }
        if (g_waiting.empty())
            return;
        const ssize_t written = ::write(STDOUT_FILENO, g_waiting.data(), g_waiting.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        if (written <= 0) {
            // The writer is gone (the caller ended it): nobody reads any more.
            g_closed = true;
            g_waiting.clear();
            return;
        }
        g_waiting.erase(0, static_cast<std::size_t>(written));
    }
}

bool overflowed()
{
    return g_overflowed;
}

void finish()
{
    if (!g_started)
        return;
    const long long deadline = nowMs() + kFinishMs;
    flush();
    while (waiting() && !g_closed && nowMs() < deadline) {
        pollfd out{STDOUT_FILENO, POLLOUT, 0};
        if (::poll(&out, 1, static_cast<int>(std::max(0LL, deadline - nowMs()))) < 0 && errno != EINTR)
            break;
        flush();
    }
    g_closed = true;
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
        if (null < 0 || ::dup2(null, fd) != fd)
            ::close(fd);
    }
    if (null >= 0)
        ::close(null);
    // The writer ends once it has copied what the pipe holds; the caller reads it before the
    // helper's exit tells it that the connection ended. A caller that does not read is not
    // waited for.
    const int writer = ::pidfd_open(g_writer, 0);
    if (writer >= 0) {
        pollfd ended{writer, POLLIN, 0};
        while (::poll(&ended, 1, static_cast<int>(std::max(0LL, deadline + kFinishMs - nowMs()))) < 0 && errno == EINTR) {
        }
        ::close(writer);
    }
    ::waitpid(g_writer, nullptr, WNOHANG);
}

} // namespace varnholt::roothelper::Output
