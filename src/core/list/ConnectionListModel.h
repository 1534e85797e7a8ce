#pragma once

#include "core/connection/ConnectionState.h"

#include <QAbstractListModel>
#include <QCollator>
#include <QSortFilterProxyModel>

#include <optional>

namespace varnholt {

class Connection;
class ConnectionList;
class ConnectionStore;

// The entries of the store, one row each, with the live state of the connection opened on
// each (found among the open connections by the configuration's path).
class ConnectionListModel final : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectionListModel)

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        PathRole,
        ServerRole,
        LastConnectedRole, // QDateTime, invalid when never
        // The open connection's phase (ConnectionState::Phase as int), or invalid when none.
        PhaseRole,
        // The state word ("Connected"), empty when not open.
        StateRole,
        // The second line: the server and when it was last connected, or what is missing.
        DetailRole,
        ConnectAtStartRole,
        // When it was last connected, as the second line says it ("never connected").
        LastConnectedTextRole,
        // What is missing of the files it names, empty when nothing is.
        MissingRole,
    };

    ConnectionListModel(ConnectionStore &store, ConnectionList &connections, QObject *parent = nullptr);
    ~ConnectionListModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The name is edited in place: setData() renames the entry.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QHash<int, QByteArray> roleNames() const override;

    ConnectionStore &store() const { return m_store; }
    // The open connection of the row's configuration, or null.
    Connection *connectionAt(int row) const;
    // The row's configuration connects when the program starts.
    void setConnectAtStart(int row, bool on);

    // When an entry was last connected, for its second line: "today at 09:15", "never".
    static QString lastConnectedText(const QDateTime &when, const QDateTime &now);

Q_SIGNALS:
    // A rename was refused: why.
    void renameRefused(const QString &reason);

private:
    void watch(Connection *connection);
    void rowOfPathChanged(const QString &path);

    ConnectionStore &m_store;
    ConnectionList &m_connections;
};

// The rows whose name holds the search text, in any case, sorted by name. Its source is a
// ConnectionListModel.
class ConnectionFilterModel final : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectionFilterModel)

public:
    explicit ConnectionFilterModel(QObject *parent = nullptr);
    ~ConnectionFilterModel() override;

    void setSearch(const QString &text);
    QString search() const { return m_search; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QString m_search;
    QCollator m_collator;
};

} // namespace varnholt
