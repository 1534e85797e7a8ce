/*
 * Opens the path once and checks and reads through that one descriptor, so a path replaced
 * meanwhile cannot slip past the checks.
 */
#include "roothelper/system/RegularFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::roothelper {

std::optional<std::string> readRegularFile(const std::string &path, std::size_t maxBytes)
{
    // O_NONBLOCK keeps a FIFO without a writer from blocking here, before its type is known.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    struct stat st{};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::size_t(st.st_size) > maxBytes) {
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // Counted again because st_size may be 0 or outdated: with maxBytes 4096, one byte after a
        // full buffer discards everything.
        if (got <= 0 || content.size() + std::size_t(got) > maxBytes) {
            ::close(fd);
            if (got == 0)
                return content;
            return std::nullopt;
        }
        content.append(buffer, std::size_t(got));
    }
}

} // namespace varnholt::roothelper
