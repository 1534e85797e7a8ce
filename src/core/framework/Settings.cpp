#include "core/framework/Settings.h"

#include <QCoreApplication>

namespace varnholt::Settings {

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QCoreApplication::organizationName(), QCoreApplication::applicationName());
}

} // namespace varnholt::Settings
