#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace varnholt::roothelper {

// The content of a regular file that is no link, at most maxBytes long; nothing otherwise.
// Files of /proc count as regular, and are read to their end whatever size they report.
std::optional<std::string> readRegularFile(const std::string &path, std::size_t maxBytes);

} // namespace varnholt::roothelper
