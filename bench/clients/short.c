/* short LINES EVERY CONFIG
 *
 * Writes LINES lines of three bytes (four with the '\n'), so that a million of them fit in
 * the program's 4 MB log: "hit" every EVERY lines, "abc" otherwise. Then says "done" and
 * waits until it is ended. The configuration path that the program appends is ignored. */
#define _POSIX_C_SOURCE 200809L
#include <errno.h>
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
        fprintf(stderr, "usage: short LINES EVERY CONFIG\n");
        return 2;
    }
    const long long lines = atoll(argv[1]);
    const long long every = atoll(argv[2]);
    if (lines < 0 || every < 1)
        return 2;
    enum { kBlock = 65536 };
    static char block[kBlock];
    long long number = 0;
    while (number < lines) {
        size_t used = 0;
        while (used + 4 <= kBlock && number < lines) {
            memcpy(block + used, number % every == 0 ? "hit\n" : "abc\n", 4);
            used += 4;
            ++number;
        }
        if (write_all(block, used) != 0)
            return 1;
    }
    if (write_all("done\n", 5) != 0)
        return 1;
    for (;;)
        pause();
}
