#include "roothelper/Relay.h"

#include "roothelper/Output.h"
#include "stoptimes/StopTimes.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <set>
#include <utility>
#include <poll.h>
#include <signal.h>
// Debian 12's C library declares these without C linkage.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

// How long the client may take to end after SIGTERM, and how often SIGTERM goes again until
// then (see StopTimes.h; a server can push explicit-exit-notify in forms no pull filter catches).
constexpr long long kKillAfterMs = stoptimes::kHelperKillMs;
constexpr long long kTermAgainEveryMs = stoptimes::kTermAgainMs;
// How long the client may take to connect its channel after it started.
constexpr long long kChannelWaitMs = 30000;
// Most bytes held for one side, and longest line from the client.
constexpr std::size_t kMaxBuffered = 4 * 1024 * 1024;
// Longest line of the client's output kept whole; a longer one goes on in pieces.
constexpr std::size_t kMaxOutputLine = 64 * 1024;
// Most bytes of Varnholt's that wait for a line end.
constexpr std::size_t kMaxCommandBytes = 64 * 1024;
// Longest command passed on. The client reads up to 256 bytes at a time into its command
// buffer of 1024 bytes, beside what is left of an unfinished line, and starts a new command
// where the buffer overflows: a line and the chunk read with it must fit.
constexpr std::size_t kMaxCommandLine = 1024 - 256 - 68;
// Most variables in one >UPDOWN report.
constexpr std::size_t kMaxEnvironment = 4096;

long long nowMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void say(const std::string& line)
{
    Output::say(line);
}

// A line that may be empty: said when it is not.
void sayAny(const std::string& line)
{
    if (!line.empty())
        say(line);
}

// Reads what is there; false when the other side has closed or failed.
bool readSome(int fd, std::string& into)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
            return true;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

} // namespace

bool channelCommandAllowed(const std::string& line)
{
    static const std::set<std::string> allowed{"auth-retry", "bytecount", "cr-response", "needok", "needstr",
                                               "password", "signal", "state", "username"};
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    // The client reads a command into 1024 bytes; on overflow it drops what it read so far and
    // goes on with the rest of the line, which would then be a command of its own.
    if (text.size() > kMaxCommandLine)
        return false;
    // The client drops control characters from a command, so none may hide one word in another.
    if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
        return false;
    const std::string name = text.substr(0, text.find(' '));
    // Only the signals that restart or end the client, or have it log its counters. SIGHUP
    // would have it read its configuration again, which it can no longer do as nobody.
    if (name == "signal")
        return text == "signal SIGTERM" || text == "signal SIGUSR1" || text == "signal SIGUSR2";
    // Varnholt releases the first hold and turns later ones off; it never asks for a hold.
    if (name == "hold")
        return text == "hold release" || text == "hold off";
    // A server is confirmed as it stands, never replaced by another.
    return allowed.count(name) > 0 || text == "remote ACCEPT";
}

Relay::Relay(Ends ends, TunnelDns& dns, TunnelRoutes& routes, std::function<void()> accepted,
             std::function<std::string()> connected)
    : m_ends(ends)
    , m_dns(dns)
    , m_routes(routes)
    , m_accepted(std::move(accepted))
    , m_connected(std::move(connected))
{
    m_channelDeadline = nowMs() + kChannelWaitMs;
}

Relay::~Relay()
{
    for (const int fd : {m_channel, m_ends.listener, m_ends.varnholt, m_ends.clientFd, m_ends.clientOutput}) {
        if (fd >= 0)
            ::close(fd);
    }
}

int Relay::run()
{
    while (!m_clientEnded) {
        pollfd fds[9] = {};
        fds[0] = {m_ends.signals, POLLIN, 0};
        fds[1] = {m_ends.listener, POLLIN, 0};
        fds[2] = {m_channel, static_cast<short>(POLLIN | (m_toClient.empty() ? 0 : POLLOUT)), 0};
        // Varnholt's words wait in its socket until the client can take them, and until
        // Varnholt reads what it was told: each refused line adds an answer.
        const bool takeVarnholt = m_channel >= 0 && m_toClient.size() < kMaxBuffered && m_toVarnholt.size() < kMaxBuffered;
        fds[3] = {m_ends.varnholt, static_cast<short>((takeVarnholt ? POLLIN : 0) | (m_toVarnholt.empty() ? 0 : POLLOUT)), 0};
        // Readable once the client has ended, whatever became of SIGCHLD.
        fds[4] = {m_ends.clientFd, POLLIN, 0};
        fds[5] = {m_ends.clientOutput, POLLIN, 0};
        fds[6] = {Output::descriptor(), static_cast<short>(Output::waiting() ? POLLOUT : 0), 0};
        fds[7] = {m_dns.watch(), POLLIN, 0};
        fds[8] = {m_routes.notifications(), POLLIN, 0};
        long long deadline = -1;
        if (m_stopping && !m_killed)
            deadline = std::min(m_killAt, m_termAgainAt);
        else if (!m_stopping && m_channel < 0)
            deadline = m_channelDeadline;
        const int wait = deadline < 0 ? -1 : static_cast<int>(std::max(0LL, deadline - nowMs()));
        const int ready = ::poll(fds, 9, wait);
        if (ready < 0 && errno != EINTR)
            stop();
        const long long now = nowMs();
        if (m_stopping && !m_killed && now >= m_termAgainAt && now < m_killAt) {
            signalClient(SIGTERM);
            m_termAgainAt = now + kTermAgainEveryMs;
        }
        if (m_stopping && !m_killed && now >= m_killAt) {
            signalClient(SIGKILL);
            m_killed = true;
        }
        if (!m_stopping && m_channel < 0 && now >= m_channelDeadline) {
            say("The client did not open its control channel in time.");
            stop();
        }
        if (ready <= 0)
            continue;
        // The client's route changes are recorded before anything it says is passed on.
        if (fds[8].revents) {
            const TunnelRoutes::Notice notice = m_routes.readNotifications();
            for (const std::string& line : notice.lines)
                say(line);
        }
        if (fds[6].revents)
            Output::flush();
        if (fds[7].revents)
            sayAny(m_dns.keep());
        if (fds[5].revents)
            readClientOutput();
        if (fds[0].revents)
            readSignals();
        if (fds[4].revents)
            reapClient();
        if (fds[1].revents)
            acceptClient();
        if (fds[2].revents & (POLLIN | POLLHUP | POLLERR))
            readClient();
        if (m_channel >= 0 && (fds[2].revents & POLLOUT) && !flush(m_channel, m_toClient))
            stop();
        if (fds[3].revents & POLLIN)
            readVarnholt();
        else if (m_ends.varnholt >= 0 && (fds[3].revents & (POLLHUP | POLLERR))) {
            ::close(m_ends.varnholt);
            m_ends.varnholt = -1;
            stop();
        }
        if (m_ends.varnholt >= 0 && (fds[3].revents & POLLOUT) && !flush(m_ends.varnholt, m_toVarnholt))
            stop();
    }
    // The client's last words, which tell Varnholt why it ended, as far as they go at once.
    if (m_channel >= 0)
        readClient();
    // Bounded: a program that the administrator's configuration started may still hold it.
    for (int reads = 0; reads < 64 && m_ends.clientOutput >= 0 && readClientOutput(); ++reads) {
    }
    if (!m_clientOutput.empty())
        Output::pass(m_clientOutput + '\n');
    if (m_ends.varnholt >= 0)
        flush(m_ends.varnholt, m_toVarnholt);
    return m_status;
}

void Relay::stop()
{
    if (m_stopping || m_clientEnded)
        return;
    m_stopping = true;
    const long long now = nowMs();
    m_termAgainAt = now + kTermAgainEveryMs;
    m_killAt = now + kKillAfterMs;
    signalClient(SIGTERM);
}

void Relay::signalClient(int number)
{
    // Through the pidfd: once the client is reaped, its process id may be another process's.
    ::pidfd_send_signal(m_ends.clientFd, number, nullptr, 0);
}

void Relay::readSignals()
{
    signalfd_siginfo info{};
    while (::read(m_ends.signals, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
        if (info.ssi_signo == SIGCHLD)
            reapClient();
        else
            stop();
    }
}

void Relay::reapClient()
{
    if (m_clientEnded)
        return;
    siginfo_t info{};
    if (::waitid(P_PIDFD, static_cast<id_t>(m_ends.clientFd), &info, WEXITED | WNOHANG) != 0 || info.si_pid == 0)
        return;
    m_clientEnded = true;
    m_status = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
    // A client that exits took its routes away itself; a killed one could not.
    if (info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED)
        for (const std::string& line : m_routes.clientKilled())
            say(line);
}

void Relay::acceptClient()
{
    const int fd = ::accept4(m_ends.listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0)
        return;
    // Only root may enter the folder; still, the channel is the client's alone.
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.pid != m_ends.client) {
        ::close(fd);
        return;
    }
    m_channel = fd;
    ::close(m_ends.listener);
    m_ends.listener = -1;
}

void Relay::readClient()
{
    if (!readSome(m_channel, m_fromClient) || m_fromClient.size() > kMaxBuffered) {
        ::close(m_channel);
        m_channel = -1;
        stop();
    }
    std::size_t start = 0;
    for (std::size_t end = 0; (end = m_fromClient.find('\n', start)) != std::string::npos; start = end + 1)
        clientLine(m_fromClient.substr(start, end + 1 - start));
    m_fromClient.erase(0, start);
    if (m_toVarnholt.size() > kMaxBuffered)
        stop();
}

void Relay::clientLine(std::string line)
{
    constexpr std::string_view updown = ">UPDOWN:";
    if (line.compare(0, updown.size(), updown) != 0) {
        // The server is recorded before Varnholt hears that the client connected.
        if (TunnelRoutes::isConnectedState(line)) {
            sayAny(m_routes.connected(TunnelRoutes::serverOfState(line)));
            if (m_connected)
                giveUpRights();
        }
        if (m_ends.varnholt >= 0)
            m_toVarnholt += line;
        return;
    }
    std::string event = line.substr(updown.size());
    while (!event.empty() && (event.back() == '\n' || event.back() == '\r'))
        event.pop_back();
    constexpr std::string_view variable = "ENV,";
    if (event == "UP" || event == "DOWN") {
        m_inUpdown = true;
        m_updownUp = event == "UP";
        m_environment.clear();
    } else if (m_inUpdown && event == "ENV,END") {
        m_inUpdown = false;
        if (m_updownUp) {
            if (const std::optional<Address> server = TunnelRoutes::serverOfEnvironment(m_environment))
                sayAny(m_routes.server(*server));
            // Once reaped, the client's pid may be another process's.
            if (!m_clientEnded)
                say(m_dns.up(m_environment));
            if (m_connected)
                giveUpRights();
        } else {
            m_dns.down();
        }
    } else if (m_inUpdown && event.compare(0, variable.size(), variable) == 0 && m_environment.size() < kMaxEnvironment) {
        const std::string pair = event.substr(variable.size());
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos)
            m_environment.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    }
}

void Relay::giveUpRights()
{
    if (const std::string why = std::exchange(m_connected, nullptr)(); !why.empty()) {
        say(why);
        stop();
    }
}

bool Relay::readClientOutput()
{
    // Whatever the client wrote is taken at once, so that it never waits on the caller.
    const std::size_t before = m_clientOutput.size();
    const bool open = readSome(m_ends.clientOutput, m_clientOutput);
    const bool got = m_clientOutput.size() > before;
    std::size_t start = 0;
    for (std::size_t end = 0; (end = m_clientOutput.find('\n', start)) != std::string::npos; start = end + 1)
        Output::pass(m_clientOutput.substr(start, end + 1 - start));
    m_clientOutput.erase(0, start);
    if (m_clientOutput.size() > kMaxOutputLine) {
        Output::pass(m_clientOutput + '\n');
        m_clientOutput.clear();
    }
    if (!open) {
        ::close(m_ends.clientOutput);
        m_ends.clientOutput = -1;
    }
    return got;
}

void Relay::readVarnholt()
{
    const std::size_t before = m_fromVarnholt.size();
    if (!readSome(m_ends.varnholt, m_fromVarnholt) || m_fromVarnholt.size() > kMaxCommandBytes) {
        ::close(m_ends.varnholt);
        m_ends.varnholt = -1;
        m_toVarnholt.clear();
        stop();
        return;
    }
    if (m_accepted && m_fromVarnholt.size() > before) {
        m_accepted();
        m_accepted = nullptr;
    }
    std::size_t start = 0;
    for (std::size_t end = 0; (end = m_fromVarnholt.find('\n', start)) != std::string::npos; start = end + 1) {
        // The line holds what the user typed: it is passed on or refused, never kept or told.
        const std::string line = m_fromVarnholt.substr(start, end + 1 - start);
        if (channelCommandAllowed(line))
            m_toClient += line;
        else
            m_toVarnholt += "ERROR: the root helper passes on only the commands that Varnholt gives\r\n";
    }
    m_fromVarnholt.erase(0, start);
}

bool Relay::flush(int fd, std::string& buffer)
{
    while (!buffer.empty()) {
        const ssize_t written = ::send(fd, buffer.data(), buffer.size(), MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK;
        buffer.erase(0, static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace varnholt::roothelper
