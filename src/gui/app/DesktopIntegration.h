#pragma once

#include "core/connection/ConnectionNotifier.h"
#include "core/connection/OverallState.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <optional>

namespace varnholt {

class CMainFrame;
class Connection;
class ConnectionList;
class ConnectionStore;
class DesktopNotifier;
class DocumentManager;
class TrayMenu;

// How the desktop is told of the connections: the notification icon (its picture and the
// window's, a line per connection under its tip), the icon's menu (the configurations, the
// list's connections, the main window, notifications, starting with the desktop, Exit), and
// desktop notifications
// of what is news. It listens to the list of connections; what changed and what counts as
// news is decided in core (ConnectionNotifier).
class DesktopIntegration final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DesktopIntegration)

public:
    DesktopIntegration(CMainFrame *frame, DocumentManager *documents, ConnectionList &connections,
                       QObject *parent = nullptr);
    ~DesktopIntegration() override;

    // The icon's menu lists the store's connections from now on, following its changes.
    void listConnections(ConnectionStore &store);
    // The icon and its menu as the connections are now.
    void update();
    // A sign-in question came up: told by a notification when the window is out of sight.
    void signInAsked(const Connection *connection, const QString &text);
    // From now on nothing is shown or told: the program is ending.
    void stop();

Q_SIGNALS:
    // A connection of the list was chosen in the icon's menu: as its entry in the list would ask.
    void connectRequested(const QString &path);
    void disconnectRequested(const QString &path);
    // All Connections...: the main window's list, ready to search.
    void allConnectionsRequested();

private:
    void watch(Connection *connection);
    void chooseFromList(const QString &path);
    // The open connection of the configuration, or null.
    const Connection *openConnection(const QString &path) const;
    QString titleOf(const Connection *connection) const;
    // The menu's list of connections as they are now; the paths it lists.
    QSet<QString> updateListed();
    void tell(const Connection *connection, const QString &summary, const QString &body);
    void chooseFromTray(const QString &path, bool open);
    // The user clicked a notification: the connection's window, in front.
    void showConnection(const QString &path);

    QPointer<CMainFrame> m_frame;
    DocumentManager *m_documents;
    ConnectionList &m_connections;
    QPointer<ConnectionStore> m_store;
    TrayMenu *m_menu;
    DesktopNotifier *m_notifier;
    bool m_notifications = true;
    bool m_stopped = false;
    std::optional<OverallState> m_overall;
    ConnectionNotifier m_news;
    // While a connection lasts, its time in the tooltip and the menu moves on.
    QTimer m_clock;
};

} // namespace varnholt
