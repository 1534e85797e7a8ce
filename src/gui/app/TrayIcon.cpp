#include "gui/app/TrayIcon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

namespace varnholt {

TrayIcon::TrayIcon(const QIcon &icon, const QString &toolTip, QObject *parent)
    : QObject(parent)
    , m_icon(icon)
{
    m_icon.setToolTip(toolTip);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (restoresOn(reason, m_statusNotifier))
            Q_EMIT restoreRequested();
    });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::add()
{
    // Asked once, as Qt chooses the protocol when the icon is shown; a click must never wait
    // on the session bus.
    m_statusNotifier = usesStatusNotifier();
    m_icon.show();
}

void TrayIcon::remove()
{
    m_icon.hide();
}

bool TrayIcon::isShown() const
{
    return m_icon.isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::usesStatusNotifier()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
           && bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher")).value();
}

bool TrayIcon::restoresOn(QSystemTrayIcon::ActivationReason reason, bool statusNotifier)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        return true;
    return statusNotifier && reason == QSystemTrayIcon::Trigger;
}

} // namespace varnholt
