#pragma once

// The commands of a connection, beside the framework's standard ones, which they do not
// overlap.
namespace varnholt::cmd {

inline constexpr int ConnectionReconnect = 32771;
// Checked: the configuration connects when the program starts.
inline constexpr int ConnectionConnectAtStart = 32772;
// The message pane's find, backwards.
inline constexpr int EditFindPrevious = 32773;
// Copies configurations into the list of connections: files, or a folder.
inline constexpr int ConnectionImport = 32774;
inline constexpr int ConnectionImportFolder = 32775;
// Checked: the list of connections is shown in the main window.
inline constexpr int ViewConnections = 32776;

} // namespace varnholt::cmd
