#pragma once

#include "core/connection/ClientOwner.h"
#include "core/connection/Connection.h"

#include <QList>
#include <QObject>

namespace varnholt {

// Every opened connection, owned here from its creation until it is closed, and the owner of
// their clients, which may go on stopping after their connection has gone. Whoever shows
// connections (the desktop, the sign-in dialogs) listens here.
class ConnectionList final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectionList)

public:
    explicit ConnectionList(QObject *parent = nullptr);
    // Closes whatever is still open; clients still running are killed by their owner.
    ~ConnectionList() override;

    // A new connection, not opened yet; added() tells of it.
    Connection *create();
    // Stops its client, tells removed() and deletes the connection once control returns to
    // the event loop; what it emits meanwhile reaches nobody.
    void close(Connection *connection);

    QList<Connection *> connections() const { return m_connections; }

    // What happens to the machine, told to every connection: it is about to sleep, it has
    // woken up, its network is gone or back, or it has another network.
    void goingToSleep();
    void wokeUp();
    void setNetworkUp(bool up);
    void networkChanged();
    ClientOwner &clients() { return m_clients; }

Q_SIGNALS:
    void added(Connection *connection);
    // The connection is closed and about to go.
    void removed(Connection *connection);

private:
    // Declared first, so that it goes last: every connection hands its client back to it.
    ClientOwner m_clients;
    QList<Connection *> m_connections;
    bool m_networkUp = true;
};

} // namespace varnholt
