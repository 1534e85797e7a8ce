#pragma once

// How long a VPN client is given to end, written once for the three programs that stop one:
// the program itself and its watchdog (SIGTERM to the client's group, SIGTERM again, then
// SIGKILL), and the root helper (SIGTERM to its client, again every kTermAgainMs, SIGKILL
// after kHelperKillMs). Plain C++: the watchdog and the helper have no Qt.
namespace varnholt::stoptimes {

// A second SIGTERM ends a client's wait to tell its server that it leaves
// (explicit-exit-notify), and the client still takes its routes down itself, which SIGKILL
// would leave. Signals do not queue: one that came while the client was busy counts once.
constexpr int kTermAgainMs = 500;
// Past this, a client of the program's or the watchdog's is killed with its group.
constexpr int kKillMs = 1000;
// The root helper's client is given longer, since it reaches its server before it ends and a
// killed one leaves its routes for the helper to put back.
constexpr int kHelperKillMs = 2000;

} // namespace varnholt::stoptimes
