/* idle [--ignore-term] CONFIG
 *
 * First thing, reads CLOCK_MONOTONIC and prints "started <ns> <pid>"; then waits for a
 * signal without using any CPU. With --ignore-term it ignores SIGTERM, so only SIGKILL ends
 * it. */
#define _POSIX_C_SOURCE 200809L
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const long long start = (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
    if (argc > 1 && strcmp(argv[1], "--ignore-term") == 0)
        signal(SIGTERM, SIG_IGN);
    char line[96];
    int n = snprintf(line, sizeof line, "started %lld %ld\n", start, (long)getpid());
    if (write(1, line, (size_t)n) != n)
        return 1;
    for (;;)
        pause();
}
