#pragma once

#include "roothelper/system/RegularFile.h"

#include <cstddef>
#include <optional>
#include <string>

#include <sys/types.h>

namespace varnholt::roothelper {

// Reading and writing root's files without following a link that someone planted.

// Replaces the file at path (a regular file, or none; never a link) with content, all at once:
// a new file beside it, synced, then renamed over it; where the file is a mount point (a
// container's /etc/resolv.conf), which nothing can be renamed over, written in place.
// "" on success, else why.
std::string writeAtomically(const std::string &path, const std::string &content, mode_t mode);

// Makes the folder (and its parent) if missing, mode 0700, and checks that both are
// folders owned by root, not links, that no one else may change; the folder itself no one
// else may read either. "" on success, else why.
std::string makePrivateFolder(const std::string &parent, const std::string &folder);

} // namespace varnholt::roothelper
