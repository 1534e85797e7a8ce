/*
 * Reads and writes the user's settings through a QSettings object that each call opens for itself,
 * so no value is held here between calls. A change reaches the file at the latest when that object
 * is destroyed. Each opening first checks the file, and when it is refused the same getters and
 * setters work on a temporary one instead.
 */
#include "core/framework/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace varnholt::Settings {

namespace {

// The application shows these texts among its own: one context for translators.
struct SettingsText
{
    Q_DECLARE_TR_FUNCTIONS(varnholt::CVarnholtApp)
};

// Where QSettings keeps the user's settings in INI form, named here so that what is checked is
// what is read.
QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
           + QCoreApplication::organizationName() + QLatin1Char('/') + QCoreApplication::applicationName()
           + QStringLiteral(".ini");
}

} // namespace

std::unique_ptr<QSettings> open()
{
    if (refusal().isEmpty())
        return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
    // Made at the first refused call and kept until the program ends, so that later calls find
    // what earlier ones stored.
    static const QTemporaryDir standIn;
    return std::make_unique<QSettings>(standIn.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
}

QString refusal()
{
    const QString path = filePath();
    struct stat info = {};
    // A file that is not there yet is made when a setting is first kept.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    if (!S_ISREG(info.st_mode))
        return SettingsText::tr("The settings file %1 was not read: it is not a regular file. Settings are kept until "
                                "Varnholt ends.")
            .arg(path);
    // A file of exactly 65536 bytes is still read; one byte more refuses it, and the message then
    // says 64 KiB.
    if (info.st_size > kMaxFileBytes)
        return SettingsText::tr("The settings file %1 was not read: it is larger than %2 KiB. Settings are kept until "
                                "Varnholt ends.")
            .arg(path)
            .arg(kMaxFileBytes / 1024);
    return {};
}

int previewPages()
{
    // Whatever is stored other than 2, text that is no number included, counts as 1.
    return open()->value(QLatin1String(kPreviewPagesKey), kPreviewPagesDefault).toInt() == 2 ? 2 : 1;
}

void setPreviewPages(int pages)
{
    open()->setValue(QLatin1String(kPreviewPagesKey), pages == 2 ? 2 : 1);
}

bool connectionsShown()
{
    return open()->value(QLatin1String(kConnectionsShownKey), true).toBool();
}

void setConnectionsShown(bool shown)
{
    open()->setValue(QLatin1String(kConnectionsShownKey), shown);
}

bool notifications()
{
    return open()->value(QLatin1String(kNotificationsKey), true).toBool();
}

void setNotifications(bool on)
{
    open()->setValue(QLatin1String(kNotificationsKey), on);
}

QStringList openAtStart()
{
    return open()->value(QLatin1String(kOpenAtStartKey)).toStringList();
}

bool opensAtStart(const QString &path)
{
    return openAtStart().contains(path);
}

void setOpensAtStart(const QString &path, bool on)
{
    QStringList paths = openAtStart();
    // Removing the path first keeps it in the list at most once; a path set again moves to the
    // end.
    paths.removeAll(path);
    if (on)
        paths.append(path);
    const auto settings = open();
    if (paths.isEmpty())
        settings->remove(QLatin1String(kOpenAtStartKey));
    else
        settings->setValue(QLatin1String(kOpenAtStartKey), paths);
}

} // namespace varnholt::Settings
