#pragma once

#include <QList>
#include <QObject>

namespace varnholt {

class ClientProcess;

// Owns every client the program starts, from its start until nothing of it runs any more.
// A connection that goes away hands its client back to be stopped, and can go at once; at the
// end of the program every client still running is asked to stop at once and waited for, so
// that ending with many connections takes about one second, not one second each.
class ClientOwner final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClientOwner)

public:
    explicit ClientOwner(QObject* parent = nullptr);
    // Kills whatever still runs.
    ~ClientOwner() override;

    // The watchdog program that each new client starts beside it (empty: none).
    void setWatchdog(const QString& program) { m_watchdog = program; }
    // The watchdog beside the program in the build, else where installing puts it; empty
    // when neither exists.
    static QString findWatchdog(const QString& programFolder);

    // A new client, not started yet, owned here until released.
    ClientProcess* create();
    // Stops the client and deletes it once nothing of it runs; its listeners are cut off now.
    void release(ClientProcess* client);
    // Asks every client that still runs to stop, and runs the event loop until none runs (or
    // a few seconds have passed); released clients are deleted.
    void stopAllAndWait();

    // Clients that are still owned here: running, or not yet released.
    qsizetype count() const { return m_clients.size(); }

private:
    void remove(ClientProcess* client);

    QList<ClientProcess*> m_clients;
    QString m_watchdog;
};

} // namespace varnholt
