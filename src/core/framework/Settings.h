#pragma once

#include <QSettings>
#include <QStringList>

#include <memory>

namespace varnholt {

// The program's per-user settings file (INI), named after the organisation and application
// names that the application sets at start, and every key it holds.
namespace Settings {

// The recent-file list: File1..FileN in this section.
inline constexpr auto kRecentFileSection = "Recent File List";
// How many pages Print Preview shows side by side: 1 or 2.
inline constexpr auto kPreviewPagesKey = "Settings/PreviewPages";
inline constexpr int kPreviewPagesDefault = 1;

// Whether the program tells of what happens in desktop notifications.
inline constexpr auto kNotificationsKey = "Settings/Notifications";

// Whether the main window shows the list of connections; shown unless hidden.
inline constexpr auto kConnectionsShownKey = "Settings/ConnectionsShown";

// Only a regular file of at most this size is read or written.
inline constexpr qint64 kMaxFileBytes = 64 * 1024;

// The documents to open when the program starts, by their canonical paths.
inline constexpr auto kOpenAtStartKey = "Settings/OpenAtStart";

// The settings file, or, when it cannot be used (see refusal()), a private one that lasts
// until the program ends.
std::unique_ptr<QSettings> open();
// Why the settings file is passed over, or empty when it is used: a FIFO or a device would
// hold the program up in open(), and a huge file would take seconds at start and at exit.
QString refusal();

int previewPages();
void setPreviewPages(int pages);

bool connectionsShown();
void setConnectionsShown(bool shown);

bool notifications();
void setNotifications(bool on);

QStringList openAtStart();
bool opensAtStart(const QString &path);
void setOpensAtStart(const QString &path, bool on);

} // namespace Settings

} // namespace varnholt
