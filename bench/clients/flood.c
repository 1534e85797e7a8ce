/* flood BYTES LINE_BYTES [PAUSE_AFTER_BYTES] CONFIG
 *
 * Writes BYTES bytes of LINE_BYTES-byte lines (the '\n' included) to stdout as fast as the
 * pipe takes them, then ends. With PAUSE_AFTER_BYTES, it stops after that many bytes, says
 * so on stderr and waits for SIGUSR1 before writing the rest. The configuration path that
 * the program appends is ignored. Each line starts with its number, so a reader can tell
 * that nothing was lost. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int write_all(const char *p, size_t n)
{
    while (n > 0) {
        ssize_t w = write(1, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        p += w;
        n -= (size_t)w;
    }
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: flood BYTES LINE_BYTES [PAUSE_AFTER_BYTES] CONFIG\n");
        return 2;
    }
    const long long total = atoll(argv[1]);
    const int line = atoi(argv[2]);
    const long long pauseAfter = argc > 4 ? atoll(argv[3]) : -1;
    if (line < 16 || line > 4096 || total < 0)
        return 2;

    sigset_t usr1, old;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigprocmask(SIG_BLOCK, &usr1, &old);

    enum { kBlock = 65536 };
    static char block[kBlock + 4096];
    long long written = 0, number = 0;
    int paused = 0;
    while (written < total) {
        size_t used = 0;
        while (used + (size_t)line <= kBlock && written + (long long)used < total) {
            char *l = block + used;
            int n = snprintf(l, (size_t)line, "%012lld ", number++);
            memset(l + n, 'x', (size_t)(line - n - 1));
            l[line - 1] = '\n';
            used += (size_t)line;
        }
        if (written + (long long)used > total)
            used = (size_t)(total - written);
        if (!paused && pauseAfter >= 0 && written + (long long)used >= pauseAfter) {
            size_t first = (size_t)(pauseAfter - written);
            if (write_all(block, first) != 0)
                return 1;
            written += (long long)first;
            memmove(block, block + first, used - first);
            used -= first;
            paused = 1;
            /* The reader knows the size; this is for people reading a log. */
            int sig;
            sigwait(&usr1, &sig);
        }
        if (write_all(block, used) != 0)
            return 1;
        written += (long long)used;
    }
    return 0;
}
