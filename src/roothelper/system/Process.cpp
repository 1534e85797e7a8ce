#include "roothelper/system/Process.h"

#include "roothelper/system/RegularFile.h"

#include <charconv>
#include <sstream>

namespace varnholt::roothelper {

namespace {

// A stat line is one line of about 300 bytes; a command name holds at most 64.
constexpr std::size_t kMaxStatBytes = 4096;

std::optional<ProcessStat> statOf(pid_t pid)
{
    if (pid <= 0)
        return std::nullopt;
    const std::optional<std::string> text = readRegularFile("/proc/" + std::to_string(pid) + "/stat", kMaxStatBytes);
    return text ? parseProcessStat(*text) : std::nullopt;
}

} // namespace

std::optional<ProcessStat> parseProcessStat(const std::string &text)
{
    // The name in parentheses may hold anything, blanks and parentheses too; the fields after
    // its last ")" are plain: the state (field 3) first, the start time (field 22) 20th.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream words(text.substr(close + 1));
    std::string state;
    std::string field;
    if (!(words >> state) || state.size() != 1)
        return std::nullopt;
    for (int read = 1; read < 20; ++read) {
        if (!(words >> field))
            return std::nullopt;
    }
    ProcessStat stat;
    stat.state = state.front();
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), stat.startTime);
    if (error != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return stat;
}

std::optional<unsigned long long> processStartTime(pid_t pid)
{
    const std::optional<ProcessStat> stat = statOf(pid);
    if (!stat)
        return std::nullopt;
    return stat->startTime;
}

bool processRunning(pid_t pid, unsigned long long start)
{
    const std::optional<ProcessStat> stat = statOf(pid);
    return stat && stat->state != 'Z' && stat->state != 'X' && stat->startTime == start;
}

} // namespace varnholt::roothelper
