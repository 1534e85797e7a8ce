/*
 * Writes and removes the user's own desktop files for the program: a menu entry, its icon and an
 * autostart entry. No state is kept in memory, so whether autostart is on is read from the disk
 * each time. Both entries put the program's path through execValue() and are saved by writeFile().
 * Registering and unregistering leave the autostart entry as it is.
 */
#include "core/app/DesktopRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace varnholt::DesktopRegistration {

namespace {

QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // A link in its place is replaced, never written through: QSaveFile would write to
    // whatever file of the user's the link names.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The result is not checked here because commit() fails after a failed write. Until commit()
    // the bytes sit in a temporary file, so a reader finds the old content or the whole new one.
    file.write(bytes);
    return file.commit();
}

} // namespace

QString desktopEntryPath()
{
    return dataHome() + QStringLiteral("/applications/varnholt.desktop");
}

QString autostartEntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart/varnholt.desktop");
}

bool startsWithDesktop()
{
    return QFileInfo::exists(autostartEntryPath());
}

// Switching off succeeds when there is no entry, so it can be repeated.
bool setStartsWithDesktop(const QString &programPath, bool on)
{
    const QString path = autostartEntryPath();
    if (!on)
        return !QFileInfo::exists(path) || QFile::remove(path);
    // arg() does not scan the text it inserts, so percent signs in the path stay as execValue()
    // wrote them. "/tray" stands outside the quotes and is an argument of its own.
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Varnholt\n"
                                         "Comment=Start and watch VPN connections\n"
                                         "Exec=%1 /tray\n"
                                         "Icon=varnholt\n"
                                         "Terminal=false\n")
                              .arg(execValue(programPath));
    return writeFile(path, entry.toUtf8());
}

QString iconPath()
{
    // The file's base name must match the Icon key of the entries, which name the icon without a
    // path.
    return dataHome() + QStringLiteral("/icons/hicolor/scalable/apps/varnholt.svg");
}

QString execValue(const QString &programPath)
{
    // Inside double quotes, the characters " ` $ and \ are escaped with a backslash, and
    // the key's string form doubles every backslash once more.
    static const QString reserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`");
    bool needsQuotes = false;
    for (const QChar c : programPath)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString value = programPath;
    // A percent sign starts a field code in an Exec key, so it is doubled even in a path that
    // needs no quotes: /opt/50%/v becomes /opt/50%%/v.
    value.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!needsQuotes)
        return value;
    QString quoted;
    // A dollar sign becomes two backslashes and the sign; reading the string leaves one backslash,
    // which the quoting rule then removes. A backslash becomes four, which shrink to two and then
    // to one.
    for (const QChar c : value) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$'))
            quoted += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("\\\\\\");
        // Control characters take the string escapes, so that the value stays on its line.
        if (c == QLatin1Char('\n'))
            quoted += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            quoted += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            quoted += QStringLiteral("\\r");
        else
            quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool registerProgram(const QString &programPath, const QByteArray &iconSvg)
{
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Varnholt\n"
                                   "Comment=Start and watch VPN connections\n"
                                   "Exec=%1\n"
                                   "Icon=varnholt\n"
                                   "Terminal=false\n"
                                   "Categories=Network;\n")
                        .arg(execValue(programPath));
    // The icon goes first, so a failure there leaves no new menu entry without its icon.
    return writeFile(iconPath(), iconSvg) && writeFile(desktopEntryPath(), entry.toUtf8());
}

bool unregisterProgram()
{
    // A file that is already gone counts as removed. The first failure stops the loop, so the icon
    // stays when the entry cannot be deleted.
    for (const QString &path : {desktopEntryPath(), iconPath()}) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return false;
    }
    return true;
}

} // namespace varnholt::DesktopRegistration
