#include "core/framework/Settings.h"

#include <QCoreApplication>

namespace varnholt::Settings {

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

int previewPages()
{
    return open()->value(QLatin1String(kPreviewPagesKey), kPreviewPagesDefault).toInt() == 2 ? 2 : 1;
}

void setPreviewPages(int pages)
{
    open()->setValue(QLatin1String(kPreviewPagesKey), pages == 2 ? 2 : 1);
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
