#pragma once

#include <QSettings>

#include <memory>

namespace varnholt {

// The program's per-user settings file (INI), named after the organisation and application
// names that the application sets at start.
namespace Settings {

inline constexpr auto kRecentFileSection = "Recent File List";
inline constexpr auto kPreviewPagesKey = "Settings/PreviewPages";
inline constexpr int kPreviewPagesDefault = 1;

std::unique_ptr<QSettings> open();

} // namespace Settings

} // namespace varnholt
