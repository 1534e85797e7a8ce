#pragma once

#include <string>

namespace varnholt::roothelper {

// Whether path is a configuration that the administrator put in /etc/openvpn/client/: a
// regular file directly in that folder whose name ends in .conf, reached without a link, and
// the file, the folder and every folder above it owned by root and writable by root alone.
// Such a file runs as it was written; any other file, even one of root's, is checked like a
// user's.
bool isAdminConfiguration(const std::string& path);

inline constexpr char kAdminFolder[] = "/etc/openvpn/client";

} // namespace varnholt::roothelper
