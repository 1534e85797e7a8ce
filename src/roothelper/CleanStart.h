#pragma once

#include <string>

namespace varnholt::roothelper {

// Undoes what the user's side could set before pkexec, which passes it on: closed standard
// descriptors, ignored or blocked signals, resource limits, scheduling and oom_score_adj. An ignored SIGCHLD would hide
// the client's end (the kernel reaps it unasked), a blocked signal would reach the programs
// the helper starts, and a limit on CPU time, file size or memory would end the helper or the
// client halfway. Runs first; "" on success, else why (one sentence).
std::string startClean();

} // namespace varnholt::roothelper
