/*
 * Presents the store's entries as rows and adds the live state of whichever open connection has
 * the same path. The store announces each change before and after it happens, and the model turns
 * these signals into row insertions, removals and updates. Nothing is cached: data() looks up the
 * entry, the connection, the start setting or the files on disk at each request, so an update only
 * has to tell the view to ask again. In the other direction, state changes of a connection write
 * the time it came up into the store. The filter model sits on top, searching and sorting by name.
 */
#include "core/list/ConnectionListModel.h"

#include "core/connection/Connection.h"
#include "core/connection/ConnectionList.h"
#include "core/framework/Settings.h"
#include "core/list/ConnectionStore.h"

#include <QFileInfo>

namespace varnholt {

ConnectionListModel::ConnectionListModel(ConnectionStore &store, ConnectionList &connections, QObject *parent)
    : QAbstractListModel(parent)
    , m_store(store)
    , m_connections(connections)
{
    // The signal must come before the store grows, since the first new row is the present size:
    // with 5 entries and 2 to come, rows 5 to 6 are announced.
    connect(&store, &ConnectionStore::aboutToAppend, this, [this](int count) {
        const int first = int(m_store.entries().size());
        beginInsertRows({}, first, first + count - 1);
    });
    connect(&store, &ConnectionStore::appended, this, [this] { endInsertRows(); });
    connect(&store, &ConnectionStore::aboutToRemove, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(&store, &ConnectionStore::removed, this, [this] { endRemoveRows(); });
    connect(&store, &ConnectionStore::changed, this, [this](int row) { Q_EMIT dataChanged(index(row), index(row)); });
    // Connections that are already open are watched here, later ones through added(); without this
    // loop their rows would not follow their state.
    for (Connection *connection : connections.connections())
        watch(connection);
    connect(&connections, &ConnectionList::added, this, &ConnectionListModel::watch);
    // The row's state is looked up among the open connections, so asking the view to read it again
    // is enough once one has gone.
    connect(&connections, &ConnectionList::removed, this, [this](Connection *connection) { rowOfPathChanged(connection->path()); });
}

ConnectionListModel::~ConnectionListModel() = default;

void ConnectionListModel::watch(Connection *connection)
{
    connect(connection, &Connection::stateChanged, this, [this, connection] {
        const QString path = connection->path();
        // The row is looked up at each signal rather than captured, because removals shift the
        // rows. A connection whose configuration is not in the store has none and is passed over.
        const int row = m_store.indexOfPath(path);
        if (row < 0)
            return;
        // Kept across starts: when it last came up, from the state's own time.
        const ConnectionState &state = connection->state();
        // The comparison keeps further signals of the same connected phase from writing the index
        // file again, as setLastConnected() saves each time.
        if (state.phase() == ConnectionState::Phase::Connected && m_store.entries()[row].lastConnected != state.since())
            m_store.setLastConnected(path, state.since());
        Q_EMIT dataChanged(index(row), index(row));
    });
}

void ConnectionListModel::rowOfPathChanged(const QString &path)
{
    const int row = m_store.indexOfPath(path);
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row));
}

int ConnectionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_store.entries().size());
}

Connection *ConnectionListModel::connectionAt(int row) const
{
    // Rows outside the list give null, so callers may pass the row of no selection, -1.
    if (row < 0 || row >= m_store.entries().size())
        return nullptr;
    const QString path = m_store.path(m_store.entries()[row]);
    for (Connection *connection : m_connections.connections()) {
        if (connection->path() == path)
            return connection;
    }
    return nullptr;
}

void ConnectionListModel::setConnectAtStart(int row, bool on)
{
    if (row < 0 || row >= m_store.entries().size())
        return;
    Settings::setOpensAtStart(m_store.path(m_store.entries()[row]), on);
    Q_EMIT dataChanged(index(row), index(row), {ConnectAtStartRole});
}

QString ConnectionListModel::lastConnectedText(const QDateTime &when, const QDateTime &now)
{
    if (!when.isValid())
        return tr("never connected");
    const QDateTime local = when.toLocalTime();
    const QString time = local.toString(QStringLiteral("HH:mm"));
    // Calendar days in local time count, not spans of 24 hours: a connection at 23:50 seen at
    // 00:10 is one day back and reads "yesterday". A time on a later date than now gives a
    // negative number and falls through to the plain date.
    const qint64 days = local.date().daysTo(now.toLocalTime().date());
    if (days == 0)
        return tr("connected today at %1").arg(time);
    if (days == 1)
        return tr("connected yesterday at %1").arg(time);
    return tr("connected on %1").arg(local.date().toString(Qt::ISODate));
}

QVariant ConnectionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_store.entries().size())
        return {};
    const ConnectionStore::Entry &entry = m_store.entries()[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case NameRole:
        return entry.name;
    case PathRole:
        return m_store.path(entry);
    case ServerRole:
        return entry.server;
    case LastConnectedRole:
        return entry.lastConnected;
    case PhaseRole: {
        const Connection *connection = connectionAt(index.row());
        return connection ? QVariant(int(connection->state().phase())) : QVariant();
    }
    case StateRole: {
        const Connection *connection = connectionAt(index.row());
        return connection ? ConnectionState::phaseName(connection->state().phase()) : QString();
    }
    case MissingRole:
        // Only files named by absolute path are looked for, since the others were copied with the
        // configuration. The first one missing ends the search, and the disk is asked at each
        // request.
        for (const QString &file : entry.absoluteFiles) {
            if (!QFileInfo::exists(file))
                return tr("%1 is missing").arg(file);
        }
        return QString();
    case LastConnectedTextRole:
        return lastConnectedText(entry.lastConnected, QDateTime::currentDateTime());
    case DetailRole: {
        // A missing file takes the place of the server and the time, as it is the more pressing
        // news.
        if (const QString missing = data(index, MissingRole).toString(); !missing.isEmpty())
            return missing;
        const QString last = lastConnectedText(entry.lastConnected, QDateTime::currentDateTime());
        //: An entry's second line in the list of connections: its server, then when it was last connected.
        return entry.server.isEmpty() ? last : tr("%1 · %2").arg(entry.server, last);
    }
    case ConnectAtStartRole:
        return Settings::opensAtStart(m_store.path(entry));
    case Qt::ToolTipRole:
        return m_store.path(entry);
    default:
        return {};
    }
}

Qt::ItemFlags ConnectionListModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

bool ConnectionListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // A name that is unchanged apart from spaces around it is accepted without a save, so leaving
    // the editor untouched costs nothing.
    if (value.toString().trimmed() == m_store.entries().value(index.row()).name)
        return true;
    // The text covers a refused name as well as an index that could not be written. The view hears
    // of a new name through the store's changed signal, so no dataChanged() is needed here.
    const QString failure = m_store.rename(index.row(), value.toString());
    if (!failure.isEmpty())
        Q_EMIT renameRefused(failure);
    return failure.isEmpty();
}

QHash<int, QByteArray> ConnectionListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(NameRole, "name");
    names.insert(PathRole, "path");
    names.insert(ServerRole, "server");
    names.insert(LastConnectedRole, "lastConnected");
    names.insert(PhaseRole, "phase");
    names.insert(StateRole, "state");
    names.insert(DetailRole, "detail");
    names.insert(ConnectAtStartRole, "connectAtStart");
    return names;
}

ConnectionFilterModel::ConnectionFilterModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
    // Rows move and are filtered again by themselves when an entry is added or renamed.
    setDynamicSortFilter(true);
    // A proxy keeps its source's order until it is given a column to sort by, so without this call
    // lessThan() would not be used.
    sort(0);
}

ConnectionFilterModel::~ConnectionFilterModel() = default;

void ConnectionFilterModel::setSearch(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    // Runs filterAcceptsRow() over the rows again; the order stays as it is.
    invalidateFilter();
}

bool ConnectionFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (m_search.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return index.data(ConnectionListModel::NameRole).toString().contains(m_search, Qt::CaseInsensitive);
}

bool ConnectionFilterModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // One collator for every comparison, and the names read from the store: a sort of
    // thousands of entries then folds no name and makes no QVariant.
    const QList<ConnectionStore::Entry> &entries = static_cast<const ConnectionListModel *>(sourceModel())->store().entries();
    // The proxy passes source indexes here, and a source row is also the position in the store's
    // list. The cast above holds only while the source is a ConnectionListModel itself, not
    // another proxy.
    return m_collator.compare(entries[left.row()].name, entries[right.row()].name) < 0;
}

} // namespace varnholt
