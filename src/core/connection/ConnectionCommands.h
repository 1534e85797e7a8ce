#pragma once

// The commands of a connection, beside the framework's standard ones, which they do not
// overlap.
namespace varnholt::cmd {

inline constexpr int ConnectionReconnect = 32771;
// Checked: the configuration connects when the program starts.
inline constexpr int ConnectionConnectAtStart = 32772;
// The message pane's find, backwards.
inline constexpr int EditFindPrevious = 32773;

} // namespace varnholt::cmd
