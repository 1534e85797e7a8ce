#include "roothelper/CleanStart.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

// A closed standard descriptor would be taken by the next file the helper opens, and what
// the helper tells on stdout would go there, such as into the client's control channel.
bool standardDescriptorsOpen()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0)
            continue;
        const int null = ::open("/dev/null", O_RDWR);
        if (null != fd)
            return false;
    }
    return true;
}

// A niced or idle helper and client could miss the two seconds in which they must stop, and
// an oom_score_adj of 1000 would have the kernel kill the client first, before it takes its
// routes down.
bool defaultScheduling()
{
    const sched_param normal{};
    if (::sched_setscheduler(0, SCHED_OTHER, &normal) != 0 || ::setpriority(PRIO_PROCESS, 0, 0) != 0)
        return false;
    const int fd = ::open("/proc/self/oom_score_adj", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "0", 1) == 1;
    ::close(fd);
    return written;
}

void defaultSignals()
{
    struct sigaction standard{};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    // The C library keeps some real-time signals for itself and refuses them: nothing to undo.
    for (int number = 1; number < NSIG; ++number) {
        if (number != SIGKILL && number != SIGSTOP)
            ::sigaction(number, &standard, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // The caller's terminal may send these to the helper, which stays in its process group,
    // without any right to signal root: Ctrl-Z would stop it with its client's routes and DNS.
    for (const int number : {SIGTSTP, SIGTTIN, SIGTTOU})
        ::signal(number, SIG_IGN);
}

bool rootsLimits()
{
    constexpr rlim_t kStack = 8 * 1024 * 1024;
    const struct
    {
        int resource;
        rlimit limit;
        // A limit that would end the helper or the client halfway; the others only keep
        // them from starting, and where root may not raise them (a container without
        // CAP_SYS_RESOURCE) the most that is allowed does.
        bool needed;
    } limits[] = {
        {RLIMIT_CPU, {RLIM_INFINITY, RLIM_INFINITY}, true},
        {RLIMIT_FSIZE, {RLIM_INFINITY, RLIM_INFINITY}, true},
        {RLIMIT_DATA, {RLIM_INFINITY, RLIM_INFINITY}, true},
        {RLIMIT_AS, {RLIM_INFINITY, RLIM_INFINITY}, true},
        {RLIMIT_STACK, {kStack, RLIM_INFINITY}, true},
        {RLIMIT_MEMLOCK, {RLIM_INFINITY, RLIM_INFINITY}, false},
        {RLIMIT_NPROC, {RLIM_INFINITY, RLIM_INFINITY}, false},
        {RLIMIT_SIGPENDING, {RLIM_INFINITY, RLIM_INFINITY}, false},
        {RLIMIT_MSGQUEUE, {RLIM_INFINITY, RLIM_INFINITY}, false},
        {RLIMIT_RTTIME, {RLIM_INFINITY, RLIM_INFINITY}, false},
        {RLIMIT_NOFILE, {1024, 4096}, false},
        // The helper and the client hold keys: no core file of them.
        {RLIMIT_CORE, {0, 0}, true},
    };
    for (const auto& [resource, limit, needed] : limits) {
        if (::setrlimit(resource, &limit) == 0)
            continue;
        rlimit current{};
        if (needed || ::getrlimit(resource, &current) != 0)
            return false;
        current.rlim_cur = current.rlim_max;
        if (::setrlimit(resource, &current) != 0)
            return false;
    }
    return true;
}

} // namespace

std::string startClean()
{
    if (!standardDescriptorsOpen())
        return "The helper could not open /dev/null for its standard descriptors.";
    defaultSignals();
    // Timers survive exec: one set before pkexec would end the helper at the caller's moment.
    const itimerval stopped{};
    for (const int timer : {ITIMER_REAL, ITIMER_VIRTUAL, ITIMER_PROF}) {
        if (::setitimer(timer, &stopped, nullptr) != 0)
            return "The helper could not stop the timers it was started with.";
    }
    if (!rootsLimits())
        return "The helper could not set its resource limits.";
    if (!defaultScheduling())
        return "The helper could not set its scheduling back to the default.";
    return {};
}

} // namespace varnholt::roothelper
