/*
 * Replaces whole files and prepares private folders, returning "" on success and otherwise the
 * reason. writeAtomically normally fills a temporary file beside the target and renames it over
 * it, so that a reader finds the old content or the new, not a part of it. A mount point cannot be
 * renamed over, so its file is rewritten in place. makePrivateFolder checks the parent before it
 * makes or checks the folder inside.
 */
#include "SafeFiles.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

std::string failure(std::string_view what, const std::string &path)
{
    // Reads errno, so it has to run before any cleanup call that could change it, such as the
    // unlink of a temporary file.
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// A closed descriptor whatever happens.
struct Fd
{
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// forbidden: the mode bits that the folder must not have.
std::string ensureFolder(const std::string &path, mode_t forbidden)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return failure("cannot make", path);
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0)
        return failure("cannot look at", path);
    // lstat does not follow links, so a link to a folder fails here too. Mode 0755 passes with
    // forbidden 022, but not with 077, which leaves 055.
    if (!S_ISDIR(st.st_mode) || st.st_uid != 0 || (st.st_mode & forbidden) != 0)
        return path + " is not a folder that root alone may change";
    return {};
}

} // namespace

namespace {

bool isMountPoint(const std::string &path)
{
    // The mask tells whether the attribute is reported at all; where it is not, the answer is
    // false and the rename is tried.
    struct statx info{};
    return ::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &info) == 0
        && (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) && (info.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

std::string writeInPlace(const std::string &path, const std::string &content)
{
    // Opened without O_TRUNC, so the old content stays until it is overwritten; O_NONBLOCK keeps a
    // FIFO from blocking the open.
    Fd file{::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK)};
    struct stat st{};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode))
        return failure("cannot write", path);
    for (std::size_t done = 0; done < content.size();) {
        const ssize_t written = ::pwrite(file.fd, content.data() + done, content.size() - done, off_t(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return failure("cannot write", path);
        done += std::size_t(written);
    }
    // Cut last: 100 bytes written over 300 leave 200 old ones until here.
    if (::ftruncate(file.fd, off_t(content.size())) != 0 || ::fsync(file.fd) != 0)
        return failure("cannot write", path);
    return {};
}

} // namespace

std::string writeAtomically(const std::string &path, const std::string &content, mode_t mode)
{
    struct stat st{};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return path + " is not a regular file";
    if (isMountPoint(path))
        return writeInPlace(path, content);
    const std::string temporary = path + ".varnholt-new";
    // A stale one of ours from a helper that died while writing.
    ::unlink(temporary.c_str());
    // O_EXCL makes the open fail if anything has taken the name since the unlink.
    Fd file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode)};
    if (file.fd < 0)
        return failure("cannot write", temporary);
    std::string_view rest = content;
    while (!rest.empty()) {
        const ssize_t written = ::write(file.fd, rest.data(), rest.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const std::string why = failure("cannot write", temporary);
            ::unlink(temporary.c_str());
            return why;
        }
        rest.remove_prefix(std::size_t(written));
    }
    // The umask must not narrow what readers of resolv.conf need.
    if (::fchmod(file.fd, mode) != 0 || ::fsync(file.fd) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = failure("cannot replace", path);
        ::unlink(temporary.c_str());
        return why;
    }
    return {};
}

std::string makePrivateFolder(const std::string &parent, const std::string &folder)
{
    // The parent is shared with the rest of the helper, which may let others look in.
    if (std::string why = ensureFolder(parent, 022); !why.empty())
        return why;
    return ensureFolder(folder, 077);
}

} // namespace varnholt::roothelper
