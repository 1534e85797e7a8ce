#include "FixedProgram.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

constexpr std::size_t kMaxReason = 400;
// Longer than resolvectl's own wait for an answer on the bus (25 s): a resolver that hangs
// must not keep the helper from undoing the rest and ending.
constexpr auto kDeadline = std::chrono::seconds(40);

void closeBoth(int pipe[2])
{
    ::close(pipe[0]);
    ::close(pipe[1]);
}

// The first line of what the program said, for the window.
std::string firstLine(const std::string &text)
{
    std::string line = text.substr(0, text.find('\n'));
    for (char &c : line) {
        if (c < 0x20 || c == 0x7f)
            c = ' ';
    }
    return line;
}

} // namespace

std::string runFixedProgram(const std::string &path, const std::vector<std::string> &arguments, const std::string &input)
{
    std::vector<std::string> argv{path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char *> argvPointers;
    for (std::string &word : argv)
        argvPointers.push_back(word.data());
    argvPointers.push_back(nullptr);
    char path_[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
    char locale[] = "LC_ALL=C";
    char *environment[] = {path_, locale, nullptr};

    int in[2];
    int err[2];
    if (::pipe2(in, O_CLOEXEC) != 0)
        return "cannot start " + path + ": " + std::strerror(errno);
    if (::pipe2(err, O_CLOEXEC) != 0) {
        closeBoth(in);
        return "cannot start " + path + ": " + std::strerror(errno);
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        closeBoth(in);
        closeBoth(err);
        return "cannot start " + path + ": " + std::strerror(errno);
    }
    if (pid == 0) {
        // A session of its own: the caller's terminal can neither stop it nor end it halfway
        // (tcsetpgrp lets the caller bring any group of the session to the foreground), and
        // as its group's leader what it starts ends with it at the deadline.
        if (::setsid() < 0)
            ::_exit(127);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0 || ::dup2(in[0], STDIN_FILENO) < 0 || ::dup2(null, STDOUT_FILENO) < 0 || ::dup2(err[1], STDERR_FILENO) < 0)
            ::_exit(127);
        // Nothing else the helper holds open reaches the program.
        ::close_range(3, ~0U, 0);
        // The helper's umask of 077 is its own: resolvconf's hooks write files that services
        // running as other users read.
        ::umask(022);
        // The helper's blocked signals are its own, not the program's.
        for (const int number : {SIGPIPE, SIGTSTP, SIGTTIN, SIGTTOU})
            ::signal(number, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execve(path.c_str(), argvPointers.data(), environment);
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(err[1]);
    // The input is small: a pipe holds it, and the program reads it before it says much. A
    // program that ends without reading it is no reason for the helper to die of SIGPIPE.
    {
        struct sigaction quiet{};
        struct sigaction previous{};
        quiet.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &quiet, &previous);
        std::string_view rest = input;
        while (!rest.empty()) {
            const ssize_t written = ::write(in[1], rest.data(), rest.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
            rest.remove_prefix(std::size_t(written));
        }
        ::sigaction(SIGPIPE, &previous, nullptr);
    }
    ::close(in[1]);
    // Its stderr ends when it and whatever it started have ended, or at the deadline.
    std::string said;
    char buffer[512];
    bool late = false;
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{err[0], POLLIN, 0};
        const int ready = left.count() > 0 ? ::poll(&readable, 1, int(left.count())) : 0;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            late = true;
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
            break;
        }
        const ssize_t got = ready > 0 ? ::read(err[0], buffer, sizeof buffer) : -1;
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        if (said.size() < kMaxReason)
            said.append(buffer, std::size_t(got));
    }
    ::close(err[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return "lost " + path + ": " + std::strerror(errno);
    }
    if (late)
        return path + " did not end within " + std::to_string(kDeadline.count()) + " seconds";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {};
    std::string why = path + " failed";
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && said.empty())
        why = "cannot run " + path;
    if (const std::string line = firstLine(said); !line.empty())
        why += ": " + line.substr(0, kMaxReason);
    return why;
}

} // namespace varnholt::roothelper
