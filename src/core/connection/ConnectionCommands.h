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
// Starts the configuration's client again in its window, once the last one has ended.
inline constexpr int ConnectionConnect = 32777;
// Imports the window's configuration into the list of connections.
inline constexpr int ConnectionAddToList = 32778;

} // namespace varnholt::cmd
