#pragma once

#include <QDBusConnection>
#include <QObject>

namespace varnholt {

// Tells when the machine is about to sleep and when it has woken up, as logind announces it
// on the system bus (PrepareForSleep). Only logind's own announcements count. Without a
// system bus, or without logind on it, it never tells, and nothing waits for it.
class SleepWatcher final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SleepWatcher)

public:
    explicit SleepWatcher(const QDBusConnection &systemBus, QObject *parent = nullptr);
    ~SleepWatcher() override;

    // Whether it listens: there is a system bus, and it took the subscription.
    bool isWatching() const { return m_watching; }

Q_SIGNALS:
    void goingToSleep();
    void wokeUp();

private Q_SLOTS:
    // QtDBus delivers signals of the bus to slots named by their signature only.
    void prepareForSleep(bool start);

private:
    QDBusConnection m_bus;
    bool m_watching = false;
};

} // namespace varnholt
