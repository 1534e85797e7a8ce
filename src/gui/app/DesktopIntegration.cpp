/*
 * Keeps the tray icon, its menu and the desktop notifications in step with the connections.
 * Signals from the connection list, the store, the window area and a timer lead to update(), which
 * gathers the present state anew and hands it over whole. A connection's own state changes first
 * pass through m_news, which decides whether to redraw and whether there is something for tell()
 * to say. Choices in the menu go the other way, as documents opened or closed, routed commands, or
 * signals for the owner. After stop(), update() and tell() do nothing.
 */
#include "gui/app/DesktopIntegration.h"

#include "core/app/DesktopRegistration.h"
#include "core/connection/Connection.h"
#include "core/connection/ConnectionCommands.h"
#include "core/connection/ConnectionList.h"
#include "core/connection/ConnectionNotifier.h"
#include "core/framework/Document.h"
#include "core/framework/Settings.h"
#include "core/list/ConnectionStore.h"
#include "core/list/MenuConnections.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/TrayIcon.h"
#include "gui/app/TrayMenu.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/DesktopNotifier.h"
#include "gui/framework/DocumentManager.h"
#include "gui/res/Resources.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMdiArea>
#include <QStatusBar>

namespace varnholt {

DesktopIntegration::DesktopIntegration(CMainFrame *frame, DocumentManager *documents, ConnectionList &connections,
                                       QObject *parent)
    : QObject(parent)
    , m_frame(frame)
    , m_documents(documents)
    , m_connections(connections)
    , m_menu(new TrayMenu(this))
    , m_notifier(new DesktopNotifier(res::string(res::AFX_IDS_APP_TITLE), QStringLiteral("varnholt"), this))
{
    // The menu has to exist before the icon can take it, which the member initializers see to.
    m_frame->trayIcon()->setMenu(m_menu->menu());
    connect(m_menu, &TrayMenu::aboutToShow, this, &DesktopIntegration::update);
    connect(m_menu, &TrayMenu::showRequested, m_frame, &CMainFrame::restoreFromTray);
    connect(m_menu, &TrayMenu::exitRequested, m_frame, &QWidget::close);
    connect(m_menu, &TrayMenu::entryChosen, this, &DesktopIntegration::chooseFromTray);
    connect(m_menu, &TrayMenu::connectionChosen, this, &DesktopIntegration::chooseFromList);
    connect(m_menu, &TrayMenu::allConnectionsRequested, this, &DesktopIntegration::allConnectionsRequested);
    m_notifications = Settings::notifications();
    // The saved setting is put in before the toggle is connected, so showing it cannot run the
    // handler that writes it back.
    m_menu->setNotifications(m_notifications);
    connect(m_menu, &TrayMenu::notificationsToggled, this, [this](bool on) {
        m_notifications = on;
        Settings::setNotifications(on);
    });
    m_menu->setStartsWithDesktop(DesktopRegistration::startsWithDesktop());
    connect(m_menu, &TrayMenu::startsWithDesktopToggled, this, [this](bool on) {
        if (DesktopRegistration::setStartsWithDesktop(QCoreApplication::applicationFilePath(), on))
            return;
        // The tick returns to what still holds: switching on that failed shows as off again, and
        // the status bar names the file concerned.
        m_menu->setStartsWithDesktop(!on);
        const QString failure = on ? tr("%1 could not be written.") : tr("%1 could not be removed.");
        m_frame->statusBar()->showMessage(failure.arg(DesktopRegistration::autostartEntryPath()));
    });
    // The active connection's commands, as its window's menu routes them.
    connect(m_menu, &TrayMenu::reconnectRequested, this, [this] {
        // The window is held by a QPointer and may be gone while the menu can still send signals.
        if (m_frame)
            m_frame->router().route(cmd::ConnectionReconnect);
    });
    connect(m_menu, &TrayMenu::connectAtStartToggled, this, [this] {
        if (m_frame)
            m_frame->router().route(cmd::ConnectionConnectAtStart);
        // The menu's tick is read back from the router in update(), so it shows what the command
        // led to rather than what was clicked.
        update();
    });
    connect(m_frame->mdiArea(), &QMdiArea::subWindowActivated, this, &DesktopIntegration::update);
    connect(m_notifier, &DesktopNotifier::activated, this, &DesktopIntegration::showConnection);
    // In milliseconds: the durations shown run behind by about half a minute at most.
    m_clock.setInterval(30'000);
    connect(&m_clock, &QTimer::timeout, this, &DesktopIntegration::update);
    // Connections already in the list have had their added signal, so they are taken up here;
    // later ones arrive through the signal.
    for (Connection *connection : connections.connections())
        watch(connection);
    connect(&connections, &ConnectionList::added, this, &DesktopIntegration::watch);
    connect(&connections, &ConnectionList::removed, this, [this](Connection *connection) { m_news.forget(connection); });
    // Queued: the list no longer holds it once it is gone.
    connect(&connections, &ConnectionList::removed, this, &DesktopIntegration::update, Qt::QueuedConnection);
}

DesktopIntegration::~DesktopIntegration() = default;

void DesktopIntegration::listConnections(ConnectionStore &store)
{
    // The store is not owned. It is held by a QPointer, so once it is destroyed updateListed()
    // lists nothing.
    m_store = &store;
    // An import, a removal, a rename, a new time last connected: the menu follows.
    connect(&store, &ConnectionStore::appended, this, &DesktopIntegration::update);
    connect(&store, &ConnectionStore::removed, this, &DesktopIntegration::update);
    connect(&store, &ConnectionStore::changed, this, &DesktopIntegration::update);
    update();
}

const Connection *DesktopIntegration::openConnection(const QString &path) const
{
    for (const Connection *connection : m_connections.connections()) {
        // One whose open failed is no connection.
        if (connection->path() == path && connection->openFailure().isEmpty())
            return connection;
    }
    return nullptr;
}

QSet<QString> DesktopIntegration::updateListed()
{
    QList<TrayMenu::ListEntry> listed;
    QSet<QString> paths;
    // Without a store both results stay empty, and update() then offers the open connections and
    // recent files as entries of their own.
    if (m_store) {
        QSet<QString> open;
        for (const Connection *connection : m_connections.connections()) {
            if (!connection->path().isEmpty() && connection->openFailure().isEmpty())
                open.insert(connection->path());
        }
        // The rows are indexes into entries(), so the store must not change while this loop runs.
        for (const int row : menuConnections(*m_store, open)) {
            const ConnectionStore::Entry &entry = m_store->entries()[row];
            const QString path = m_store->path(entry);
            // Null when the configuration is not open: its entry then has an empty state word and
            // counts as inactive.
            const Connection *connection = openConnection(path);
            // The state word, as the list's entries show it.
            listed.append({path, entry.name, connection ? ConnectionState::phaseName(connection->state().phase()) : QString(),
                           connection && connection->isActive()});
            paths.insert(path);
        }
    }
    m_menu->setConnections(listed);
    return paths;
}

void DesktopIntegration::watch(Connection *connection)
{
    // The present state is handed over before the signal is connected, so m_news knows the
    // connection when its first change arrives.
    m_news.watch(connection, connection->state());
    connect(connection, &Connection::stateChanged, this, [this, connection] {
        const ConnectionNotifier::Change change = m_news.changed(connection, titleOf(connection), connection->state());
        // The two results are independent: a change may alter the display without being worth a
        // notification.
        if (change.shownChanged)
            update();
        if (change.news)
            tell(connection, change.news->summary, change.news->body);
    });
}

void DesktopIntegration::stop()
{
    // Connections can still change state after this. The flag makes update() return early, which
    // also keeps it from starting the clock again.
    m_stopped = true;
    m_clock.stop();
    if (m_frame && m_frame->trayIcon())
        m_frame->trayIcon()->remove();
}

void DesktopIntegration::update()
{
    // At the exit the main window is being destroyed while its connections stop.
    if (m_stopped || !m_frame || !m_frame->trayIcon())
        return;
    // One moment serves all the lines, so their durations are measured to the same instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList lines;
    QList<ConnectionState::Phase> phases;
    QList<TrayMenu::Entry> entries;
    bool lasting = false;
    // A configuration of the list is listed once, among the list's connections.
    const QSet<QString> listed = updateListed();
    for (const Connection *connection : m_connections.connections()) {
        // One that is being opened, or whose open failed, is no connection yet.
        if (connection->path().isEmpty() || !connection->openFailure().isEmpty())
            continue;
        const ConnectionState &state = connection->state();
        const QString line = tr("%1: %2", "a connection in the icon's tip: its name, how long it is in its state")
                                 .arg(titleOf(connection), state.lasting(now));
        // The tip has a line for this connection even if the menu's list already has it; only the
        // menu entry below is left out then.
        lines.append(line);
        phases.append(state.phase());
        if (!listed.contains(connection->path()))
            entries.append({connection->path(), line, true});
        // One connection that has not ended is enough to keep the clock running.
        lasting = lasting || !state.hasEnded();
    }
    for (const QString &path : m_documents->recentFiles().paths()) {
        // A recent file is offered for opening only if it is neither open nor listed. With a, b
        // and c recent, a open and b listed, only c is added here.
        if (!m_documents->findDocument(path) && !listed.contains(path))
            entries.append({path, QFileInfo(path).fileName(), false});
    }
    TrayIcon *tray = m_frame->trayIcon();
    tray->setLines(lines);
    m_menu->setEntries(entries);
    TrayMenu::Active active;
    // With no active document window the default Active goes to the menu, which clears what the
    // previous window had set there.
    if (const ChildFrame *child = m_frame->activeChildFrame(); child && child->document()) {
        active.name = child->document()->title();
        const CommandRouter::State reconnect = m_frame->router().state(cmd::ConnectionReconnect);
        active.canReconnect = reconnect.answered && reconnect.enabled;
        active.connectsAtStart = m_frame->router().state(cmd::ConnectionConnectAtStart).checked;
    }
    m_menu->setActive(active);
    const OverallState overall = overallState(phases);
    // m_overall starts empty, so the first update sets the icons whatever the state; later ones
    // load a picture only when the overall state differs.
    if (overall != m_overall) {
        m_overall = overall;
        const QIcon icon(res::stateIconPath(overall));
        tray->setIcon(icon);
        m_frame->setWindowIcon(icon);
    }
    // Starting a running QTimer begins its interval again, so frequent updates would keep putting
    // off the tick. It is therefore started only when idle.
    if (lasting && !m_clock.isActive())
        m_clock.start();
    else if (!lasting)
        m_clock.stop();
}

void DesktopIntegration::signInAsked(const Connection *connection, const QString &text)
{
    // A window in view needs no notification, as the question is already before the user.
    if (m_frame && (!m_frame->isVisible() || m_frame->isMinimized()))
        tell(connection, tr("%1 asks you to sign in").arg(titleOf(connection)), text);
}

void DesktopIntegration::tell(const Connection *connection, const QString &summary, const QString &body)
{
    // The path goes along so that a click on the notification can bring it back to
    // showConnection().
    if (m_notifications && !m_stopped)
        m_notifier->notify(connection->path(), summary, body);
}

void DesktopIntegration::chooseFromTray(const QString &path, bool open)
{
    // An entry works as a switch: one that was not open is opened, an open one is closed.
    if (!open) {
        m_documents->openDocumentFile(path);
        return;
    }
    // The document may have been closed since the menu was filled; then there is nothing to do.
    if (Document *doc = m_documents->findDocument(path))
        doc->closeDocument();
}

void DesktopIntegration::chooseFromList(const QString &path)
{
    const Connection *connection = openConnection(path);
    // A configuration that is not open and one that is open but no longer active both ask to
    // connect.
    if (connection && connection->isActive())
        Q_EMIT disconnectRequested(path);
    else
        Q_EMIT connectRequested(path);
}

void DesktopIntegration::showConnection(const QString &path)
{
    // A notification can outlast its connection. Without this check a late click would open the
    // configuration again instead of showing its window.
    if (!m_frame || !m_documents->findDocument(path))
        return;
    m_frame->restoreFromTray();
    // Brings the open connection's window to the front.
    m_documents->openDocumentFile(path);
}

// As its window is titled: the entry's name in the list, else the file's name.
QString DesktopIntegration::titleOf(const Connection *connection) const
{
    if (const Document *document = m_documents->findDocument(connection->path()))
        return document->title();
    // The suffix stays: /home/me/office.ovpn gives office.ovpn.
    return QFileInfo(connection->path()).fileName();
}

} // namespace varnholt
