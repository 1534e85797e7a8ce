#include "roothelper/Capabilities.h"

#include <cerrno>
#include <cstring>

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace varnholt::roothelper::Capabilities {

std::uint64_t kept(bool resolvconf)
{
    return (std::uint64_t(1) << CAP_NET_ADMIN) | (std::uint64_t(1) << CAP_KILL)
        | (resolvconf ? std::uint64_t(1) << CAP_DAC_OVERRIDE : 0);
}

std::string keepOnlyKept(bool resolvconf)
{
    // The bounding set first, while CAP_SETPCAP is still there. Numbers past what this kernel
    // knows are refused with EINVAL; where the helper has no CAP_SETPCAP (a container that took
    // it), the bounding set is already not the helper's to narrow.
    for (int number = 0; number < 64; ++number) {
        if ((kept(resolvconf) >> number) & 1)
            continue;
        if (::prctl(PR_CAPBSET_DROP, number, 0, 0, 0) != 0 && errno != EINVAL && (errno != EPERM || ::prctl(PR_CAPBSET_READ, number, 0, 0, 0) == 1))
            return std::string("The helper could not give up its other rights: ") + std::strerror(errno) + ".";
    }
    // Only ever fewer: a kept one that the helper was started without stays away.
    __user_cap_header_struct header{};
    header.version = _LINUX_CAPABILITY_VERSION_3;
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return std::string("The helper could not read its rights: ") + std::strerror(errno) + ".";
    for (int word = 0; word < _LINUX_CAPABILITY_U32S_3; ++word) {
        const auto bits = static_cast<std::uint32_t>(kept(resolvconf) >> (32 * word));
        data[word].effective &= bits;
        data[word].permitted &= bits;
        data[word].inheritable = 0;
    }
    if (::syscall(SYS_capset, &header, data) != 0)
        return std::string("The helper could not give up its other rights: ") + std::strerror(errno) + ".";
    return {};
}

} // namespace varnholt::roothelper::Capabilities
