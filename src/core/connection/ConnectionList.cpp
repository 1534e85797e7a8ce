#include "core/connection/ConnectionList.h"

#include "core/connection/Connection.h"

#include <utility>

namespace varnholt {

ConnectionList::ConnectionList(QObject *parent)
    : QObject(parent)
{
}

ConnectionList::~ConnectionList()
{
    for (Connection *connection : std::exchange(m_connections, {}))
        delete connection;
}

Connection *ConnectionList::create()
{
    // A child, so that one closed too late for its deferred deletion still goes with the list.
    auto *connection = new Connection(m_clients, this);
    m_connections.append(connection);
    connection->setNetworkUp(m_networkUp);
    Q_EMIT added(connection);
    return connection;
}

void ConnectionList::close(Connection *connection)
{
    if (!m_connections.removeOne(connection))
        return;
    connection->close();
    Q_EMIT removed(connection);
    connection->disconnect();
    // Deferred: the close may come from inside one of the connection's own signals.
    connection->deleteLater();
}

void ConnectionList::goingToSleep()
{
    for (Connection *connection : std::as_const(m_connections))
        connection->goingToSleep();
}

void ConnectionList::wokeUp()
{
    // What a connection emits meanwhile may close another; the list is copied.
    const QList<Connection *> connections = m_connections;
    for (Connection *connection : connections)
        connection->restartAfter(tr("after sleep"));
}

void ConnectionList::setNetworkUp(bool up)
{
    m_networkUp = up;
    const QList<Connection *> connections = m_connections;
    for (Connection *connection : connections)
        connection->setNetworkUp(up);
}

void ConnectionList::networkChanged()
{
    setNetworkUp(true);
    const QList<Connection *> connections = m_connections;
    for (Connection *connection : connections)
        connection->restartAfter(tr("the network changed"));
}

} // namespace varnholt
