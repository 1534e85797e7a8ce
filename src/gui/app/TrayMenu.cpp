/*
 * Builds the notification icon's menu once and afterwards changes only its moving parts. The
 * constructor lays out the fixed actions and connects them to signals that pass the choice on;
 * nothing here acts on a connection itself. Two of those actions also serve as anchors:
 * setEntries() and setConnections() each delete their own earlier actions and insert new ones
 * before their anchor, so the groups can be refreshed in either order. The setters for check marks
 * show a state decided elsewhere and are kept from reporting it back as a choice of the user.
 */
#include "gui/app/TrayMenu.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

namespace varnholt {

namespace {

// An ampersand in a file name is no mnemonic.
QString plain(QString text)
{
    // Qt draws a doubled ampersand as one: "R&D" becomes "R&&D" here and reads "R&D" in the menu,
    // where a single one would vanish and underline the D.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// A QMenu takes only a widget as parent and this object is none, so the unique_ptr owns the menu;
// the menu in turn owns its actions.
TrayMenu::TrayMenu(QObject *parent)
    : QObject(parent)
    , m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    QAction *show = m_menu->addAction(tr("Show Varnholt"));
    show->setObjectName(QStringLiteral("trayShow"));
    connect(show, &QAction::triggered, this, &TrayMenu::showRequested);
    m_menu->addSeparator();
    // Entries go in before this separator. While there are none it follows the one above directly,
    // and QMenu by default shows such neighbours as one.
    m_entriesEnd = m_menu->addSeparator();
    m_allConnections = m_menu->addAction(tr("All Connections..."));
    m_allConnections->setObjectName(QStringLiteral("trayAllConnections"));
    connect(m_allConnections, &QAction::triggered, this, &TrayMenu::allConnectionsRequested);
    m_menu->addSeparator();
    m_reconnect = m_menu->addAction(QString());
    m_reconnect->setObjectName(QStringLiteral("trayReconnect"));
    m_reconnect->setVisible(false);
    connect(m_reconnect, &QAction::triggered, this, &TrayMenu::reconnectRequested);
    m_connectAtStart = m_menu->addAction(QString());
    m_connectAtStart->setObjectName(QStringLiteral("trayConnectAtStart"));
    m_connectAtStart->setCheckable(true);
    m_connectAtStart->setVisible(false);
    // Unlike toggled, triggered is not emitted by setChecked(), so setActive() can set this mark
    // without a signal blocker.
    connect(m_connectAtStart, &QAction::triggered, this, &TrayMenu::connectAtStartToggled);
    // Collapsed into the one before while the active connection's commands are hidden.
    m_menu->addSeparator();
    m_notifications = m_menu->addAction(tr("Notifications"));
    m_notifications->setObjectName(QStringLiteral("trayNotifications"));
    m_notifications->setCheckable(true);
    connect(m_notifications, &QAction::toggled, this, &TrayMenu::notificationsToggled);
    m_autostart = m_menu->addAction(tr("Start with the desktop"));
    m_autostart->setObjectName(QStringLiteral("trayAutostart"));
    m_autostart->setCheckable(true);
    connect(m_autostart, &QAction::toggled, this, &TrayMenu::startsWithDesktopToggled);
    m_menu->addSeparator();
    QAction *exit = m_menu->addAction(tr("Exit"));
    exit->setObjectName(QStringLiteral("trayExit"));
    connect(exit, &QAction::triggered, this, &TrayMenu::exitRequested);
    connect(m_menu.get(), &QMenu::aboutToShow, this, &TrayMenu::aboutToShow);
}

TrayMenu::~TrayMenu() = default;

void TrayMenu::setNotifications(bool on)
{
    // The action's toggled signal is passed on as the user's choice and setChecked() emits it too,
    // so it is silenced until this returns.
    const QSignalBlocker quiet(m_notifications);
    m_notifications->setChecked(on);
}

void TrayMenu::setStartsWithDesktop(bool on)
{
    const QSignalBlocker quiet(m_autostart);
    m_autostart->setChecked(on);
}

void TrayMenu::setActive(const Active &active)
{
    const QString name = plain(active.name);
    m_reconnect->setText(tr("Reconnect %1").arg(name));
    m_reconnect->setEnabled(active.canReconnect);
    m_reconnect->setVisible(!active.name.isEmpty());
    m_connectAtStart->setText(tr("Connect %1 when Varnholt starts").arg(name));
    m_connectAtStart->setChecked(active.connectsAtStart);
    m_connectAtStart->setVisible(!active.name.isEmpty());
}

void TrayMenu::setEntries(const QList<Entry> &entries)
{
    // The menu is kept as it is while nothing shown changes: states change often.
    if (entries == m_entries)
        return;
    m_entries = entries;
    // A deleted QAction takes itself out of the menu, so no removal is needed first.
    qDeleteAll(std::exchange(m_entryActions, {}));
    for (const Entry &entry : entries) {
        auto *action = new QAction(plain(entry.label), m_menu.get());
        action->setObjectName(QStringLiteral("trayConnection"));
        action->setCheckable(true);
        action->setChecked(entry.open);
        action->setData(entry.path);
        // The open state is captured because Qt flips the check mark before triggered arrives: an
        // open entry would already read as unchecked. A changed state makes the lists differ,
        // which rebuilds the action with the new value.
        connect(action, &QAction::triggered, this,
                [this, path = entry.path, open = entry.open] { Q_EMIT entryChosen(path, open); });
        m_menu->insertAction(m_entriesEnd, action);
        m_entryActions.append(action);
    }
}

void TrayMenu::setConnections(const QList<ListEntry> &connections)
{
    if (connections == m_connections)
        return;
    m_connections = connections;
    qDeleteAll(std::exchange(m_connectionActions, {}));
    for (const ListEntry &entry : connections) {
        // Both values go into one arg() call, which fills the places in a single pass: with
        // chained calls, a name such as "a%2" would have the state put into it.
        const QString label = entry.state.isEmpty()
                                  ? plain(entry.name)
                                  : tr("%1 — %2", "a connection in the icon's menu: its name, its state").arg(plain(entry.name), entry.state);
        auto *action = new QAction(label, m_menu.get());
        action->setObjectName(QStringLiteral("trayListConnection"));
        action->setCheckable(true);
        action->setChecked(entry.active);
        action->setData(entry.path);
        // Whether it connects or disconnects is decided when it is chosen, as the state is then.
        connect(action, &QAction::triggered, this, [this, path = entry.path] { Q_EMIT connectionChosen(path); });
        m_menu->insertAction(m_allConnections, action);
        m_connectionActions.append(action);
    }
}

} // namespace varnholt
