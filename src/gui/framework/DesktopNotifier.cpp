#include "gui/framework/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace varnholt {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDefaultAction = QStringLiteral("default");
} // namespace

DesktopNotifier::DesktopNotifier(const QString &appName, const QString &iconName, QObject *parent)
    : QObject(parent)
    , m_appName(appName)
    , m_iconName(iconName)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    // From any sender: a service name here would have QtDBus ask the bus for its owner, and
    // wait for the answer, at start. Only ids of our own notifications are acted on.
    bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this, SLOT(onActionInvoked(uint, QString)));
    bus.connect(QString(), kPath, kInterface, QStringLiteral("NotificationClosed"), this, SLOT(onClosed(uint, uint)));
}

DesktopNotifier::~DesktopNotifier() = default;

void DesktopNotifier::notify(const QString &key, const QString &summary, const QString &body)
{
    if (!QDBusConnection::sessionBus().isConnected())
        return;
    // Only the newest news waits: a server that answers slowly never sees what has passed.
    m_waiting.insert(key, {summary, body});
    if (!m_sending.contains(key))
        sendNext(key);
}

void DesktopNotifier::sendNext(const QString &key)
{
    const auto waiting = m_waiting.constFind(key);
    if (waiting == m_waiting.constEnd())
        return;
    const Text text = *waiting;
    m_waiting.erase(waiting);
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), m_iconName}};
    // Servers that take markup in the body would read it in texts that come from outside.
    call << m_appName << m_ids.value(key) << m_iconName << text.summary << text.body.toHtmlEscaped()
         << QStringList{kDefaultAction, tr("Show")} << hints << -1;
    m_sending.insert(key);
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher *finished) {
        const QDBusPendingReply<uint> reply = *finished;
        finished->deleteLater();
        m_sending.remove(key);
        if (reply.isValid()) {
            m_ids.insert(key, reply.value());
            m_keys.insert(reply.value(), key);
        }
        sendNext(key);
    });
}

void DesktopNotifier::onActionInvoked(uint id, const QString &action)
{
    const auto found = m_keys.constFind(id);
    if (found != m_keys.constEnd() && action == kDefaultAction)
        Q_EMIT activated(*found);
}

void DesktopNotifier::onClosed(uint id, uint)
{
    const QString key = m_keys.take(id);
    if (!key.isEmpty() && m_ids.value(key) == id)
        m_ids.remove(key);
}

} // namespace varnholt
