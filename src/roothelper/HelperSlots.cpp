/*
 * Limits how many connections run through the helper at once, per user and in total, by locking
 * files instead of storing a counter. take() needs one lock from the user's own slots and then one
 * from the shared slots, and the object it returns holds both until it is destroyed. The kernel
 * drops a flock when its last descriptor closes, so a killed helper leaves no slot taken.
 */
#include "roothelper/HelperSlots.h"

#include "roothelper/RunFolder.h"
#include "roothelper/dns/SafeFiles.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt::roothelper {

namespace {

// The first free one of count slots named prefix0, prefix1, ...: a locked descriptor, -1
// when all are taken, -2 with why when a slot cannot be used.
int takeOne(int folder, const std::string& prefix, int count, std::string& why)
{
    for (int number = 0; number < count; ++number) {
        const std::string name = prefix + std::to_string(number);
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat info{};
        // With two names for one file, two slots would share one lock, so a link count other than
        // 1 is refused too.
        if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != 0 || info.st_nlink != 1) {
            why = fd < 0 ? std::strerror(errno) : name + " is not a plain file of root's";
            if (fd >= 0)
                ::close(fd);
            return -2;
        }
        int locked = -1;
        do
            locked = ::flock(fd, LOCK_EX | LOCK_NB);
        while (locked != 0 && errno == EINTR);
        if (locked == 0)
            return fd;
        // Saved before close(), which may change errno. EWOULDBLOCK means the slot is held, and
        // the loop goes on to the next number.
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK) {
            why = std::strerror(error);
            return -2;
        }
    }
    return -1;
}

} // namespace

std::unique_ptr<HelperSlots> HelperSlots::take(uid_t user, std::string& error)
{
    const std::string cannot = std::string("The helper could not keep count of its connections in ") + kFolder + ": ";
    if (const std::string why = makePrivateFolder(RunFolder::kBase, kFolder); !why.empty()) {
        error = cannot + why + ".";
        return nullptr;
    }
    const int folder = ::open(kFolder, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info{};
    // Mode 0700 passes, as 0700 & 077 is 0; mode 0750 leaves 050 and is refused.
    if (folder < 0 || ::fstat(folder, &info) != 0 || info.st_uid != 0 || (info.st_mode & 077) != 0) {
        if (folder >= 0)
            ::close(folder);
        error = cannot + "it is not a folder of root's alone.";
        return nullptr;
    }
    std::string why;
    const int mine = takeOne(folder, "user-" + std::to_string(user) + '-', kPerUser, why);
    // Not tried without a slot of the user's own, so -1 here can also mean that; the messages
    // below therefore check mine as well.
    const int all = mine < 0 ? -1 : takeOne(folder, "all-", kInAll, why);
    ::close(folder);
    if (mine >= 0 && all >= 0)
        return std::unique_ptr<HelperSlots>(new HelperSlots(mine, all));
    if (mine >= 0)
        ::close(mine);
    if (mine == -1)
        error = "Refused: you already run " + std::to_string(kPerUser)
            + " connections through the helper, the most one user may run at once.";
    else if (mine >= 0 && all == -1)
        error = "Refused: " + std::to_string(kInAll) + " connections already run through the helper, the most it runs at once.";
    else
        error = cannot + why + ".";
    return nullptr;
}

HelperSlots::HelperSlots(int user, int all)
    : m_user(user)
    , m_all(all)
{
}

HelperSlots::~HelperSlots()
{
    ::close(m_user);
    ::close(m_all);
}

} // namespace varnholt::roothelper
