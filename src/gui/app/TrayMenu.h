#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QAction;
class QMenu;

namespace varnholt {

// The menu of the notification icon: the main window, the configurations (recent and open,
// each with its state), the list's connections that menuConnections() picks and All
// Connections..., what can be done with the active connection, whether to show notifications
// and to start with the desktop, and Exit. It only tells what was chosen.
class TrayMenu final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayMenu)

public:
    struct Entry
    {
        QString path;
        // The file's name, with the connection's state when it is open.
        QString label;
        bool open = false;

        bool operator==(const Entry &) const = default;
    };

    explicit TrayMenu(QObject *parent = nullptr);
    ~TrayMenu() override;

    QMenu *menu() const { return m_menu.get(); }
    // Rebuilt only when they differ from those shown.
    void setEntries(const QList<Entry> &entries);
    // A connection of the list.
    struct ListEntry
    {
        QString path;
        QString name;
        // The state word, empty when it is not open.
        QString state;
        // Up or on its way: choosing it disconnects it.
        bool active = false;

        bool operator==(const ListEntry &) const = default;
    };
    // Rebuilt only when they differ from those shown.
    void setConnections(const QList<ListEntry> &connections);
    void setNotifications(bool on);
    void setStartsWithDesktop(bool on);
    // The active connection's commands, named after it; none without one.
    struct Active
    {
        QString name;
        bool canReconnect = false;
        bool connectsAtStart = false;
    };
    void setActive(const Active &active);

Q_SIGNALS:
    // Just before the menu shows: time to bring the entries up to date.
    void aboutToShow();
    void showRequested();
    // A configuration was chosen: to connect when closed, to disconnect when open.
    void entryChosen(const QString &path, bool open);
    // A connection of the list was chosen.
    void connectionChosen(const QString &path);
    void allConnectionsRequested();
    void notificationsToggled(bool on);
    void startsWithDesktopToggled(bool on);
    void reconnectRequested();
    void connectAtStartToggled();
    void exitRequested();

private:
    std::unique_ptr<QMenu> m_menu;
    QAction *m_entriesEnd = nullptr;
    QAction *m_allConnections = nullptr;
    QAction *m_notifications = nullptr;
    QAction *m_autostart = nullptr;
    QAction *m_reconnect = nullptr;
    QAction *m_connectAtStart = nullptr;
    QList<QAction *> m_entryActions;
    QList<Entry> m_entries;
    QList<QAction *> m_connectionActions;
    QList<ListEntry> m_connections;
};

} // namespace varnholt
