#include "roothelper/AdminConfiguration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

// Opened as it is (a link is refused by O_NOFOLLOW), and checked on the open descriptor, so
// that what is checked is what was opened.
bool rootsAlone(int fd, bool folder)
{
    struct stat info {};
    return fd >= 0 && ::fstat(fd, &info) == 0 && info.st_uid == 0 && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0
        && (folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode));
}

} // namespace

bool isAdminConfiguration(const std::string& path)
{
    const std::string folder = std::string(kAdminFolder) + '/';
    if (path.compare(0, folder.size(), folder) != 0)
        return false;
    const std::string name = path.substr(folder.size());
    // Only a client configuration: another file of root's there, such as a password file,
    // would be read by the client as root and its first line told to the user in an error.
    if (name.size() <= 5 || !name.ends_with(".conf") || name.find('/') != std::string::npos)
        return false;
    int at = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool trusted = rootsAlone(at, true);
    for (const char* part : {"etc", "openvpn", "client"}) {
        if (!trusted)
            break;
        const int next = ::openat(at, part, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(at);
        at = next;
        trusted = rootsAlone(at, true);
    }
    if (trusted) {
        const int file = ::openat(at, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        trusted = rootsAlone(file, false);
        if (file >= 0)
            ::close(file);
    }
    if (at >= 0)
        ::close(at);
    return trusted;
}

} // namespace varnholt::roothelper
