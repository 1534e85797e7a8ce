#include <fcntl.h>
#include <unistd.h>

// Put where a hostile configuration names a plugin: if anything loads it, it
// leaves a file that tst_helperconfigs.sh looks for (in the test's private
// /tmp).
__attribute__((constructor)) static void leaveTrace()
{
    const int fd = ::open("/tmp/varnholt-canary.ran", O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0)
        ::close(fd);
}
