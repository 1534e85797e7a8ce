#pragma once

#include <memory>
#include <string>

#include <sys/types.h>

namespace varnholt::roothelper {

// A bound on the helpers that run at once, for each user and in all: each helper holds a
// root process, a reader and a client, and may write to /run. A slot is a file of root's in
// /run/varnholt/slots that the helper holds open and locked (flock) for its life, so that
// the kernel frees it when the helper ends, however it ends; its descriptor closes on exec
// and in the children, which could otherwise keep it or, with the user's rights, unlock it.
class HelperSlots
{
public:
    static constexpr int kPerUser = 8;
    static constexpr int kInAll = 32;
    static constexpr char kFolder[] = "/run/varnholt/slots";

    // A slot of the user's and one of all; nullptr with a sentence in error when none is free.
    static std::unique_ptr<HelperSlots> take(uid_t user, std::string& error);

    ~HelperSlots();
    HelperSlots(const HelperSlots&) = delete;
    HelperSlots& operator=(const HelperSlots&) = delete;

private:
    HelperSlots(int user, int all);

    int m_user = -1;
    int m_all = -1;
};

} // namespace varnholt::roothelper
