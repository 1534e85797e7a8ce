#include "gui/framework/MdiFrame.h"

#include "core/framework/Document.h"
#include "core/framework/StandardCommands.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/DocumentManager.h"
#include "gui/framework/View.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace varnholt {

MdiFrame::MdiFrame(const Resources &resources, QWidget *parent)
    : QMainWindow(parent)
    , m_appTitle(resources.title)
    , m_area(new QMdiArea(this))
    , m_router([this] { return routingChain(); })
{
    setCentralWidget(m_area);
    buildActions(resources);

    m_frameMenus = buildMenus(resources.frameMenu);
    m_documentMenus = buildMenus(resources.documentMenu);
    m_contextMenu = buildMenus({MenuSpec{"", resources.contextMenu, false}}).constFirst();
    m_contextMenu->setObjectName(QStringLiteral("contextMenu"));

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    for (int command : resources.toolBar) {
        if (command == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(m_actions.value(command));
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    // The idle text is a normal widget: Qt's temporary messages (command prompts while a
    // menu item or button is hovered) cover it and uncover it again.
    auto *idle = new QLabel(resources.idleMessage, this);
    idle->setObjectName(QStringLiteral("idleMessage"));
    statusBar()->addWidget(idle, 1);
    // QStatusBar hides the widgets under a message only when they are visible: a message
    // shown while the window is hidden (at a start in the notification area) would be
    // painted over the idle text once it shows.
    connect(statusBar(), &QStatusBar::messageChanged, idle, [idle](const QString &message) { idle->setVisible(message.isEmpty()); });
    // What the active document has to tell (its work has ended, say); left of the indicators.
    m_documentStatus = new QLabel(this);
    m_documentStatus->setObjectName(QStringLiteral("documentStatus"));
    // The state's text holds what the client sent: shown as it is, never guessed to be markup.
    m_documentStatus->setTextFormat(Qt::PlainText);
    m_documentStatus->hide();
    statusBar()->addPermanentWidget(m_documentStatus);

    // The window commands act on child windows; without an active one they are disabled.
    const auto hasChild = [this] { return activeChildFrame() != nullptr; };
    bindCommand(cmd::WindowNew, [this] { newWindow(); }, hasChild);
    bindCommand(cmd::WindowCascade, [this] { m_area->cascadeSubWindows(); }, hasChild);
    bindCommand(cmd::WindowTileHorz, [this] { tileHorizontally(); }, hasChild);
    // Qt lays minimised child windows along the bottom of the area; arranging them again
    // lays them out there afresh.
    bindCommand(cmd::WindowArrange, [this] {
        for (QMdiSubWindow *window : m_area->subWindowList()) {
            if (window->isMinimized()) {
                window->showNormal();
                window->showMinimized();
            }
        }
    }, hasChild);
    bindCommand(cmd::ViewToolbar, [this] { m_toolBar->setVisible(!m_toolBar->isVisible()); }, {},
                [this] { return m_toolBar->isVisible(); });
    bindCommand(cmd::ViewStatusBar, [this] { statusBar()->setVisible(!statusBar()->isVisible()); }, {},
                [this] { return statusBar()->isVisible(); });
    bindCommand(cmd::AppExit, [this] { close(); });

    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *window) {
        showMenusFor(window);
        // The active window's title can change while it stays active (a second window on
        // the same document renames the first); the frame's title follows it.
        disconnect(m_activeTitleConnection);
        disconnect(m_activeStateConnection);
        if (window)
            m_activeTitleConnection = connect(window, &QWidget::windowTitleChanged, this, &MdiFrame::updateTitle);
        if (const ChildFrame *frame = activeChildFrame(); frame && frame->document())
            m_activeStateConnection = connect(frame->document(), &Document::stateChanged, this, [this] {
                updateDocumentStatus();
                // What may be done to the document changes with its state (its work ended).
                updateCommandUI();
            });
        updateTitle();
        updateDocumentStatus();
        updateCommandUI();
    });
    showMenusFor(nullptr);
    updateTitle();
    updateCommandUI();
}

MdiFrame::~MdiFrame()
{
    // Deleting the area deactivates its windows; this frame must no longer hear of it.
    disconnect(m_area, nullptr, this, nullptr);
    disconnect(m_activeTitleConnection);
    disconnect(m_activeStateConnection);
}

ChildFrame *MdiFrame::activeChildFrame() const
{
    return qobject_cast<ChildFrame *>(m_area->activeSubWindow());
}

QList<CommandTarget *> MdiFrame::routingChain() const
{
    QList<CommandTarget *> chain;
    if (ChildFrame *frame = activeChildFrame()) {
        if (View *view = frame->view()) {
            chain << view << view->document();
        }
        chain << frame;
    }
    chain << const_cast<MdiFrame *>(this) << m_appTarget;
    return chain;
}

void MdiFrame::buildActions(const Resources &resources)
{
    for (const CommandSpec &spec : resources.commands) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(spec.name));
        action->setText(toolTipText(spec));
        action->setStatusTip(statusText(spec));
        action->setToolTip(toolTipText(spec));
        if (spec.icon)
            action->setIcon(QIcon(QString::fromLatin1(spec.icon)));
        connect(action, &QAction::triggered, this, [this, id = spec.id] {
            m_router.route(id);
            updateCommandUI();
        });
        // Added to the window itself, so that its keys work whether or not a menu shows it.
        addAction(action);
        m_actions.insert(spec.id, action);
    }
    QHash<int, QList<QKeySequence>> keys;
    for (const Accelerator &accelerator : resources.accelerators)
        keys[accelerator.command].append(accelerator.key);
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (QAction *action = m_actions.value(it.key()))
            action->setShortcuts(it.value());
    }
}

QList<QMenu *> MdiFrame::buildMenus(const QList<MenuSpec> &specs)
{
    QList<QMenu *> menus;
    for (const MenuSpec &spec : specs) {
        // The tables' texts are translated in the context "Commands", where they are marked.
        auto *menu = new QMenu(QCoreApplication::translate("Commands", spec.title), this);
        for (const MenuItemSpec &item : spec.items) {
            if (item.command == 0) {
                menu->addSeparator();
                continue;
            }
            QAction *action = m_actions.value(item.command);
            // The menu's own text (with its mnemonic and key text) names the command.
            action->setText(QCoreApplication::translate("Commands", item.text));
            menu->addAction(action);
        }
        connect(menu, &QMenu::aboutToShow, this, [this, menu, listsWindows = spec.listsWindows] {
            updateCommandUI();
            if (listsWindows)
                fillWindowMenu(menu);
        });
        menus.append(menu);
    }
    return menus;
}

void MdiFrame::fillWindowMenu(QMenu *menu)
{
    qDeleteAll(m_windowListActions);
    m_windowListActions.clear();
    const QList<QMdiSubWindow *> windows = m_area->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowListActions.append(menu->addSeparator());
    int number = 1;
    for (QMdiSubWindow *window : windows) {
        // An '&' in a file name is shown as one, never taken as a mnemonic.
        const QString title = window->windowTitle().replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString text = number < 10 ? tr("&%1 %2", "a window's number, its key, then its title").arg(number).arg(title)
                                         : tr("%1 %2", "a window's number, then its title").arg(number).arg(title);
        QAction *entry = menu->addAction(text);
        entry->setCheckable(true);
        entry->setChecked(window == m_area->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(window)] {
            if (window)
                m_area->setActiveSubWindow(window);
        });
        m_windowListActions.append(entry);
        ++number;
    }
}

void MdiFrame::showMenusFor(QMdiSubWindow *active)
{
    const QList<QMenu *> &menus = active ? m_documentMenus : m_frameMenus;
    const QList<QAction *> shown = menuBar()->actions();
    if (!menus.isEmpty() && !shown.isEmpty() && shown.constFirst() == menus.constFirst()->menuAction())
        return;
    menuBar()->clear();
    for (QMenu *menu : menus)
        menuBar()->addMenu(menu);
}

void MdiFrame::updateCommandUI()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const CommandRouter::State state = m_router.state(it.key());
        QAction *action = it.value();
        action->setEnabled(state.answered && state.enabled);
        action->setCheckable(state.checkable);
        if (state.checkable)
            action->setChecked(state.checked);
    }
}

void MdiFrame::updateTitle()
{
    const QMdiSubWindow *active = m_area->activeSubWindow();
    QString title = m_appTitle;
    if (active && active->isMaximized())
        title = tr("%1 - [%2]", "the program's title, then its maximised window's").arg(m_appTitle, active->windowTitle());
    else if (active)
        title = tr("%1 - %2", "the program's title, then its active window's").arg(m_appTitle, active->windowTitle());
    if (windowTitle() != title)
        setWindowTitle(title);
}

void MdiFrame::changeEvent(QEvent *event)
{
    // A maximised child window adds its name to the frame's title, and would add it to a
    // title that already holds it; the frame keeps its own.
    if (event->type() == QEvent::WindowTitleChange)
        updateTitle();
    QMainWindow::changeEvent(event);
}

void MdiFrame::updateDocumentStatus()
{
    const ChildFrame *frame = activeChildFrame();
    const QString text = frame && frame->document() ? frame->document()->statusText() : QString();
    m_documentStatus->setText(text);
    m_documentStatus->setVisible(!text.isEmpty());
}

void MdiFrame::showContextMenu(ChildFrame *child, const QPoint &globalPos)
{
    // The commands act on the active window: the one the menu was asked on.
    m_area->setActiveSubWindow(child);
    m_contextMenu->popup(globalPos);
}

void MdiFrame::showStatusMessage(QWidget *widget, const QString &text)
{
    if (auto *frame = qobject_cast<QMainWindow *>(widget->window()))
        frame->statusBar()->showMessage(text);
}

void MdiFrame::updateCommands(QWidget *widget)
{
    if (auto *frame = qobject_cast<MdiFrame *>(widget->window()))
        frame->updateCommandUI();
}

void MdiFrame::tileHorizontally()
{
    // Minimised windows keep their place along the bottom, as Arrange Icons lays them.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : m_area->subWindowList()) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    const QRect area = m_area->viewport()->rect();
    int top = area.top();
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows.at(i);
        if (window->isMaximized())
            window->showNormal();
        const int height = (area.bottom() + 1 - top) / static_cast<int>(windows.size() - i);
        window->setGeometry(area.left(), top, area.width(), height);
        top += height;
    }
}

QLabel *MdiFrame::addIndicator(const QString &text)
{
    auto *label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 8);
    statusBar()->addPermanentWidget(label);
    return label;
}

void MdiFrame::newWindow()
{
    ChildFrame *active = activeChildFrame();
    if (!active || !m_documents)
        return;
    ChildFrame *frame = m_documents->createFrame(active->document());
    frame->show();
    m_area->setActiveSubWindow(frame);
}

} // namespace varnholt
