/* openvpn [--prompts P] [--changes N] [--rate R] [--settle MS] --config CONFIG --management SOCKET unix ...
 *
 * Stands in for the VPN client on its control channel. The program gives a channel only to a
 * program called openvpn, hence the name; it is built in a folder of its own and never put on
 * the PATH. It connects to SOCKET, greets and holds as the client does, and answers every
 * command with SUCCESS. Once released it reports CONNECTED, waits SETTLE ms (default 1000,
 * time for the window to be shown and painted) and then writes N byte counts (default 1000)
 * at R a second (default 100), paced against absolute times. Count i is "in,out" with
 * in = 1000 + 100 i, which the status line shows as a kB figure of its own for every i below
 * 9,990, and out = CLOCK_MONOTONIC in ns read just before the line is written: the program
 * keeps it as the bytes out, so whoever watches the state knows when the line was sent.
 * With P, it first asks P times for a user name and password with a static challenge whose
 * text ends with CLOCK_MONOTONIC in ns read just before the question is written, each after
 * the answer to the one before, and reports CONNECTED after the last answer.
 * Ends on "signal SIGTERM", on SIGTERM, or when the channel closes. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

static long long now_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void say(int fd, const char *text)
{
    size_t left = strlen(text);
    while (left > 0) {
        const ssize_t n = write(fd, text, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            exit(1);
        text += n;
        left -= (size_t)n;
    }
}

static const char *option(int argc, char **argv, const char *name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (strcmp(argv[i], name) == 0)
            return argv[i + 1];
    }
    return NULL;
}

int main(int argc, char **argv)
{
    const char *socket_path = option(argc, argv, "--management");
    const char *changes_arg = option(argc, argv, "--changes");
    const char *rate_arg = option(argc, argv, "--rate");
    const char *settle_arg = option(argc, argv, "--settle");
    const char *prompts_arg = option(argc, argv, "--prompts");
    long long prompts = prompts_arg ? atoll(prompts_arg) : 0;
    const long long changes = changes_arg ? atoll(changes_arg) : 1000;
    const long long rate = rate_arg ? atoll(rate_arg) : 100;
    const long long settle_ms = settle_arg ? atoll(settle_arg) : 1000;
    struct sockaddr_un address = {.sun_family = AF_UNIX};
    if (!socket_path || strlen(socket_path) >= sizeof address.sun_path || changes < 0 || rate <= 0 || settle_ms < 0 || prompts < 0) {
        fprintf(stderr, "usage: openvpn [--prompts P] [--changes N] [--rate R] [--settle MS] --management SOCKET unix\n");
        return 2;
    }
    /* A closed channel shows as a failed write, which ends the client. */
    signal(SIGPIPE, SIG_IGN);
    strcpy(address.sun_path, socket_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, (const struct sockaddr *)&address, sizeof address) != 0) {
        perror("openvpn (bench): connect");
        return 1;
    }
    say(fd, ">INFO:OpenVPN Management Interface Version 5 -- type 'help' for more info\n"
            ">HOLD:Waiting for hold release:0\n");

    const long long period = 1000000000LL / rate;
    char input[4096];
    size_t held = 0;
    int released = 0;
    long long sent = 0;
    long long due = 0;
    for (;;) {
        int timeout_ms = -1;
        if (released && sent < changes) {
            const long long wait = due - now_ns();
            timeout_ms = wait <= 0 ? 0 : (int)((wait + 999999) / 1000000);
        }
        struct pollfd watch = {.fd = fd, .events = POLLIN};
        const int ready = poll(&watch, 1, timeout_ms);
        if (ready < 0 && errno != EINTR)
            return 1;
        if (ready > 0) {
            const ssize_t got = read(fd, input + held, sizeof input - held);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return 0;
            held += (size_t)got;
            char *newline;
            while ((newline = memchr(input, '\n', held)) != NULL) {
                *newline = '\0';
                if (newline > input && newline[-1] == '\r')
                    newline[-1] = '\0';
                char answer[256];
                if (strcmp(input, "signal SIGTERM") == 0) {
                    say(fd, "SUCCESS: signal SIGTERM thrown\n");
                    return 0;
                } else if (strcmp(input, "hold release") == 0 || strncmp(input, "password ", 9) == 0) {
                    say(fd, "SUCCESS: done\n");
                    if (prompts > 0) {
                        --prompts;
                        snprintf(answer, sizeof answer,
                                 ">PASSWORD:Need 'Auth' username/password SC:0,Question written at %lld\n", now_ns());
                        say(fd, answer);
                    } else if (!released) {
                        released = 1;
                        snprintf(answer, sizeof answer, ">STATE:%lld,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,1194,,\n",
                                 (long long)time(NULL));
                        say(fd, answer);
                        due = now_ns() + settle_ms * 1000000LL;
                    }
                } else {
                    snprintf(answer, sizeof answer, "SUCCESS: %.200s\n", input);
                    say(fd, answer);
                }
                const size_t used = (size_t)(newline - input) + 1;
                memmove(input, input + used, held - used);
                held -= used;
            }
            /* A line that fills the buffer is no command of the program's: dropped. */
            if (held == sizeof input)
                held = 0;
        }
        if (released && sent < changes && now_ns() >= due) {
            char line[96];
            const long long in = 1000 + 100 * sent;
            snprintf(line, sizeof line, ">BYTECOUNT:%lld,%lld\n", in, now_ns());
            say(fd, line);
            ++sent;
            due += period;
        }
    }
}
