#pragma once

#include "core/framework/CommandRouter.h"
#include "core/framework/CommandTarget.h"
#include "gui/framework/CommandSpec.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace varnholt {

class ChildFrame;
class DocumentManager;

// The MDI main window of the document/view layer: actions built from a command table, one
// menu bar while no child window is active and another while one is, a toolbar, a status
// bar, and the routing of every command to the first target that answers it.
class MdiFrame : public QMainWindow, public CommandTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MdiFrame)

public:
    struct Resources
    {
        QString title;
        QList<CommandSpec> commands;
        QList<Accelerator> accelerators;
        QList<MenuSpec> frameMenu;    // while no child window is active
        QList<MenuSpec> documentMenu; // while a child window is active
        QList<MenuItemSpec> contextMenu; // a child window's own, on its view
        ToolBarSpec toolBar;
        QString idleMessage;
    };

    explicit MdiFrame(const Resources &resources, QWidget *parent = nullptr);
    ~MdiFrame() override;

    void setDocumentManager(DocumentManager *manager) { m_documents = manager; }
    // The application: last on the routing chain.
    void setApplicationTarget(CommandTarget *target) { m_appTarget = target; }

    QMdiArea *mdiArea() const { return m_area; }
    ChildFrame *activeChildFrame() const;
    QAction *action(int command) const { return m_actions.value(command); }
    QMenu *contextMenu() const { return m_contextMenu; }
    // The child window's menu at a point of the screen, for that window, which it activates.
    void showContextMenu(ChildFrame *child, const QPoint &globalPos);
    QToolBar *toolBar() const { return m_toolBar; }
    const CommandRouter &router() const { return m_router; }
    QList<QAction *> windowListActions() const { return m_windowListActions; }

    // Recomputes every action's enabled and checked state from the routing chain.
    void updateCommandUI();

    // Shows text in the status bar of the main window that holds widget.
    static void showStatusMessage(QWidget *widget, const QString &text);
    // Brings the commands' enabled states up to date, for a widget whose state they follow
    // (a selection that Copy needs).
    static void updateCommands(QWidget *widget);

protected:
    QLabel *addIndicator(const QString &text);
    void changeEvent(QEvent *event) override;

private:
    QList<CommandTarget *> routingChain() const;
    void buildActions(const Resources &resources);
    QList<QMenu *> buildMenus(const QList<MenuSpec> &specs);
    void showMenusFor(QMdiSubWindow *active);
    void fillWindowMenu(QMenu *menu);
    void updateTitle();
    void updateDocumentStatus();
    void newWindow();
    // Each window as wide as the area, one below the other.
    void tileHorizontally();

    QString m_appTitle;
    QMdiArea *m_area;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_documentStatus = nullptr;
    QHash<int, QAction *> m_actions;
    QList<QMenu *> m_frameMenus;
    QList<QMenu *> m_documentMenus;
    QMenu *m_contextMenu = nullptr;
    QList<QAction *> m_windowListActions;
    DocumentManager *m_documents = nullptr;
    CommandTarget *m_appTarget = nullptr;
    CommandRouter m_router;
    QMetaObject::Connection m_activeTitleConnection;
    QMetaObject::Connection m_activeStateConnection;
};

} // namespace varnholt
