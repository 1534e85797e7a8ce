/*
 * Relays logind's sleep announcements from the system bus as two Qt signals: the constructor
 * subscribes, the slot turns the boolean into one signal or the other, and the destructor
 * withdraws the subscription.
 */
#include "gui/app/SleepWatcher.h"

namespace varnholt {

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSignal = QStringLiteral("PrepareForSleep");
} // namespace

SleepWatcher::SleepWatcher(const QDBusConnection &systemBus, QObject *parent)
    : QObject(parent)
    , m_bus(systemBus)
{
    // Named by its service, the subscription takes only what logind's own name sends.
    m_watching = m_bus.isConnected() && m_bus.connect(kService, kPath, kInterface, kSignal, this, SLOT(prepareForSleep(bool)));
}

SleepWatcher::~SleepWatcher()
{
    if (m_watching)
        m_bus.disconnect(kService, kPath, kInterface, kSignal, this, SLOT(prepareForSleep(bool)));
}

void SleepWatcher::prepareForSleep(bool start)
{
    // logind sends true before the sleep and false after it, so one cycle gives goingToSleep(),
    // then wokeUp().
    if (start)
        Q_EMIT goingToSleep();
    else
        Q_EMIT wokeUp();
}

} // namespace varnholt
