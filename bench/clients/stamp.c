/* stamp RATE COUNT CONFIG
 *
 * Writes COUNT lines at RATE lines per second, each "T <ns> <n>" followed by padding to 80
 * bytes, where <ns> is CLOCK_MONOTONIC read just before the line is written. The lines are
 * paced against absolute times, so a late line does not delay the ones after it. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long long now_ns(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: stamp RATE COUNT CONFIG\n");
        return 2;
    }
    const long long rate = atoll(argv[1]);
    const long long count = atoll(argv[2]);
    if (rate <= 0 || count < 0)
        return 2;
    const long long period = 1000000000LL / rate;
    long long due = now_ns() + period;
    for (long long i = 0; i < count; ++i, due += period) {
        struct timespec at = {(time_t)(due / 1000000000LL), (long)(due % 1000000000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, NULL) == EINTR) {
        }
        char line[81];
        int n = snprintf(line, sizeof line, "T %lld %lld ", now_ns(), i);
        memset(line + n, '.', (size_t)(79 - n));
        line[79] = '\n';
        if (write(1, line, 80) != 80)
            return 1;
    }
    return 0;
}
