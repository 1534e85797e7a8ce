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

// The documents to open when the program starts, by their canonical paths.
inline constexpr auto kOpenAtStartKey = "Settings/OpenAtStart";

std::unique_ptr<QSettings> open();

int previewPages();
void setPreviewPages(int pages);

bool notifications();
void setNotifications(bool on);

QStringList openAtStart();
bool opensAtStart(const QString &path);
void setOpensAtStart(const QString &path, bool on);

} // namespace Settings

} // namespace varnholt
