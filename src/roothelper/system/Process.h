#pragma once

#include <optional>
#include <string>

#include <sys/types.h>

namespace varnholt::roothelper {

// What a later helper needs of /proc/PID/stat to tell whether a process that left a record
// or a folder is still the one that did: its state and its start time.
struct ProcessStat
{
    char state = '?';                  // R, S, D, T, Z (a zombie), X (dead), ...
    unsigned long long startTime = 0;  // clock ticks since boot; tells it from a later process with the same id
};

// Parses one /proc/PID/stat line; nothing unless it is whole.
std::optional<ProcessStat> parseProcessStat(const std::string &text);

// The start time of a process, zombie or not; nothing when it is gone.
std::optional<unsigned long long> processStartTime(pid_t pid);

// Whether pid is still the process that started at start and has not ended: a zombie (ended,
// not yet reaped, as when its parent is stopped) is gone for what it owned.
bool processRunning(pid_t pid, unsigned long long start);

} // namespace varnholt::roothelper
