// varnholt-watchdog GROUP
//
// Ends a VPN client's process group when the program that started it is gone without
// stopping it: killed outright, crashed, or ended by the loss of its display. The program
// starts one watchdog per client with a pipe on standard input. A byte on it means that the
// client's group has ended and the watchdog may go; the pipe's end without one (the
// program's death closes it) starts the same stop sequence that the program itself would
// run: SIGTERM to the group, again after 500 ms, SIGKILL after 1,000 ms. Until then it sleeps
// in read() and costs nothing.
#include "stoptimes/StopTimes.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

namespace {

using varnholt::stoptimes::kKillMs;
constexpr int kSecondTerminateMs = varnholt::stoptimes::kTermAgainMs;

bool groupLives(pid_t group)
{
    return ::kill(-group, 0) == 0 || errno == EPERM;
}

// Waits until the group is gone or the time has passed; true when it is gone.
bool waitForGroup(pid_t group, int milliseconds)
{
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (!groupLives(group))
            return true;
        const timespec step{0, 10'000'000};
        ::nanosleep(&step, nullptr);
    }
    return !groupLives(group);
}

void stopGroup(pid_t group)
{
    ::kill(-group, SIGTERM);
    if (waitForGroup(group, kSecondTerminateMs))
        return;
    ::kill(-group, SIGTERM);
    if (waitForGroup(group, kKillMs - kSecondTerminateMs))
        return;
    ::kill(-group, SIGKILL);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    char *end = nullptr;
    const long group = std::strtol(argv[1], &end, 10);
    if (group <= 1 || *end != '\0')
        return 2;
    // Signals meant for the program's terminal or session are not for the watchdog: it goes
    // when its client's group has gone.
    ::signal(SIGHUP, SIG_IGN);
    ::signal(SIGINT, SIG_IGN);
    ::signal(SIGPIPE, SIG_IGN);
    for (;;) {
        char byte = 0;
        const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got > 0)
            return 0;
        if (got < 0 && errno == EINTR)
            continue;
        stopGroup(static_cast<pid_t>(group));
        return 0;
    }
}
