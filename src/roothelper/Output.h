#pragma once

#include <string>

#include <sys/types.h>

namespace varnholt::roothelper {

// The helper's lines for the pane, and the client's output, on their way to the caller's
// stdout. That descriptor is the caller's: a pipe it stops reading, a terminal it stops
// (Ctrl-S), would hold every write to it, and its file status flags are shared with the
// caller, so the helper never makes it non-blocking. Once start() has run, a writer process
// with the caller's ids alone holds it and copies to it from a pipe of the helper's own,
// which never blocks: what does not fit waits in memory, up to a bound.
namespace Output {

// Most bytes that wait in memory; past it the caller is not reading, and overflowed() says so.
constexpr std::size_t kMaxWaiting = 1024 * 1024;

// Hands stdout to the writer with the caller's ids; false with a sentence in error. Before
// it, say() writes to stdout directly, which only the caller's own helper waits on: nothing
// is changed yet.
bool start(uid_t uid, gid_t gid, std::string &error);
// A line for the pane (the line end is added).
void say(const std::string &line);
// Bytes that go out as they are: the client's output, in whole lines where it has them.
void pass(const std::string &bytes);
// The descriptor to poll for POLLOUT while something waits; -1 before start().
int descriptor();
bool waiting();
// Writes what the pipe takes now.
void flush();
// More than kMaxWaiting bytes waited: later ones were dropped.
bool overflowed();
// At the end: waits a little for what is left to go, then for the writer to copy it.
void finish();

} // namespace Output

} // namespace varnholt::roothelper
