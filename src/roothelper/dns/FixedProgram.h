#pragma once

#include <string>
#include <vector>

namespace varnholt::roothelper {

// Runs a program of the system at a fixed path with a fixed environment, nothing of the
// caller's passed on: input written to its stdin, its stderr kept for the reason of a failure.
// "" when it ended with status 0, else why, in one sentence.
std::string runFixedProgram(const std::string &path, const std::vector<std::string> &arguments, const std::string &input = {});

} // namespace varnholt::roothelper
