#pragma once

#include <QString>

namespace varnholt {

// The per-user desktop entry and icon that make Varnholt appear in the desktop's menus.
namespace DesktopRegistration {

QString desktopEntryPath();
QString iconPath();

// Writes both for the program at programPath; false when either could not be written.
bool registerProgram(const QString &programPath, const QByteArray &iconSvg);
// Removes both; true when neither remains.
bool unregisterProgram();

// The entry in the user's autostart folder that starts the program at login, hidden in the
// notification area.
QString autostartEntryPath();
bool startsWithDesktop();
// Writes (on) or removes (off) that entry for the program at programPath; false when it
// could not be done.
bool setStartsWithDesktop(const QString &programPath, bool on);

// The desktop entry's Exec value for a program path, quoted as desktop entries require.
QString execValue(const QString &programPath);

} // namespace DesktopRegistration

} // namespace varnholt
