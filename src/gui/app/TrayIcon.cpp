#include "gui/app/TrayIcon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace varnholt {

namespace {
const QString kStatusNotifierWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

// The names a StatusNotifier host takes on the bus, with its process id after the dash.
bool isHostName(const QString &name)
{
    return name.startsWith(QLatin1String("org.kde.StatusNotifierHost-"))
           || name.startsWith(QLatin1String("org.freedesktop.StatusNotifierHost-"));
}
} // namespace

TrayIcon::TrayIcon(const QIcon &icon, const QString &toolTip, QObject *parent)
    : QObject(parent)
    , m_icon(icon)
    , m_toolTip(toolTip)
{
    m_icon.setToolTip(toolTip);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (restoresOn(reason, m_statusNotifier))
            Q_EMIT restoreRequested();
    });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::setLines(const QStringList &lines)
{
    // An area that speaks StatusNotifierItem is told of each new tip over the bus.
    if (lines == m_lines)
        return;
    m_lines = lines;
    QStringList tip{m_toolTip};
    tip.append(lines);
    m_icon.setToolTip(tip.join(QLatin1Char('\n')));
}

void TrayIcon::setIcon(const QIcon &icon)
{
    m_icon.setIcon(icon);
}

void TrayIcon::setMenu(QMenu *menu)
{
    m_icon.setContextMenu(menu);
}

void TrayIcon::add()
{
    watchStatusNotifier();
    m_icon.show();
}

void TrayIcon::watchStatusNotifier()
{
    // Asked without waiting, and kept up to date as the area comes and goes: neither a click
    // nor the start may wait on the session bus.
    if (m_watching)
        return;
    m_watching = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return;
    auto *watcher = new QDBusServiceWatcher(kStatusNotifierWatcher, bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) {
                m_statusNotifier = !newOwner.isEmpty();
                m_statusNotifierSeen = true;
            });
    // Subscribed before the names are listed: the bus answers in order, so the list holds
    // every change made before it and the signal every change after.
    bus.connect(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameOwnerChanged"), this,
                SLOT(nameOwnerChanged(QString, QString, QString)));
    auto *names = new QDBusPendingCallWatcher(bus.interface()->asyncCall(QStringLiteral("ListNames")), this);
    connect(names, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        const QDBusPendingReply<QStringList> reply = *call;
        if (reply.isValid()) {
            for (const QString &name : reply.value()) {
                if (isHostName(name)) {
                    m_hosts.insert(name);
                    m_hostSeen = true;
                }
            }
        }
        call->deleteLater();
    });
    auto *pending = new QDBusPendingCallWatcher(
        bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), kStatusNotifierWatcher), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        const QDBusPendingReply<bool> reply = *call;
        // A change seen since the question was asked is newer than its answer.
        if (reply.isValid() && !m_statusNotifierSeen)
            m_statusNotifier = reply.value();
        call->deleteLater();
    });
}

void TrayIcon::nameOwnerChanged(const QString &name, const QString &, const QString &newOwner)
{
    if (!isHostName(name))
        return;
    if (newOwner.isEmpty()) {
        m_hosts.remove(name);
    } else {
        m_hosts.insert(name);
        m_hostSeen = true;
    }
}

void TrayIcon::remove()
{
    m_icon.hide();
}

bool TrayIcon::isShown() const
{
    if (m_hostSeen && m_hosts.isEmpty())
        return false;
    return m_icon.isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

bool TrayIcon::restoresOn(QSystemTrayIcon::ActivationReason reason, bool statusNotifier)
{
    if (reason == QSystemTrayIcon::DoubleClick)
        return true;
    return statusNotifier && reason == QSystemTrayIcon::Trigger;
}

} // namespace varnholt
