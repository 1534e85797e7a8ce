#include "TestDocument.h"

#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/framework/ChildFrame.h"
#include "core/framework/CommandRouter.h"
#include "core/framework/CommandTarget.h"
#include "gui/framework/DocumentManager.h"
#include "core/framework/StandardCommands.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace varnholt;
using namespace varnholt::test;

class TestCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void routerAsksTheChainInOrder();
    void enabledState_data();
    void enabledState();
    void menusFollowTheActiveWindow();
    void toolBarMatchesTheTable();
    void keysReachOnlyAnsweredCommands();
    void statusBarShowsPromptsAndReady();
    void windowMenuListsWindowsAndTitleFollows();
    void newWindowAddsAFrameOnTheSameDocument();

private:
    QStringList menuTexts(const QMenu *menu) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CVarnholtApp> m_app;
    ScriptedDialogs *m_dialogs = nullptr;
};

void TestCommands::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    TestDocument::opened.clear();
    m_app = std::make_unique<CVarnholtApp>(testTemplate());
    auto dialogs = std::make_unique<ScriptedDialogs>();
    m_dialogs = dialogs.get();
    m_app->setDialogs(std::move(dialogs));
    QVERIFY(m_app->InitInstance({}));
}

void TestCommands::cleanup()
{
    m_app.reset();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

QStringList TestCommands::menuTexts(const QMenu *menu) const
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

void TestCommands::routerAsksTheChainInOrder()
{
    struct Target : CommandTarget
    {
        QString name;
        QStringList *log;
        Target(const QString &n, QStringList *l, QList<int> commands)
            : name(n)
            , log(l)
        {
            for (int command : commands)
                bindCommand(command, [this, command] { log->append(QStringLiteral("%1:%2").arg(name).arg(command)); });
        }
    };
    QStringList log;
    Target view(QStringLiteral("view"), &log, {1});
    Target doc(QStringLiteral("doc"), &log, {1, 2});
    Target app(QStringLiteral("app"), &log, {2, 3});
    const CommandRouter router([&] { return QList<CommandTarget *>{&view, nullptr, &doc, &app}; });

    QVERIFY(router.route(1));
    QVERIFY(router.route(2));
    QVERIFY(router.route(3));
    QVERIFY(!router.route(4));
    QCOMPARE(log, QStringList({QStringLiteral("view:1"), QStringLiteral("doc:2"), QStringLiteral("app:3")}));
    QVERIFY(!router.state(4).enabled);
    QVERIFY(router.state(3).enabled);
}

void TestCommands::enabledState_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("withoutWindow");
    QTest::addColumn<bool>("withWindow");

    QTest::newRow("New") << cmd::FileNew << false << false;
    QTest::newRow("Open") << cmd::FileOpen << true << true;
    QTest::newRow("Close") << cmd::FileClose << false << true;
    QTest::newRow("Save") << cmd::FileSave << false << true;
    QTest::newRow("Print Setup") << cmd::FilePrintSetup << true << true;
    QTest::newRow("Print") << cmd::FilePrint << false << true;
    QTest::newRow("Print Preview") << cmd::FilePrintPreview << false << true;
    QTest::newRow("Cut") << cmd::EditCut << false << false;
    QTest::newRow("Copy") << cmd::EditCopy << false << false;
    QTest::newRow("Paste") << cmd::EditPaste << false << false;
    QTest::newRow("Undo") << cmd::EditUndo << false << false;
    QTest::newRow("New Window") << cmd::WindowNew << false << true;
    QTest::newRow("Cascade") << cmd::WindowCascade << false << true;
    QTest::newRow("Tile") << cmd::WindowTileHorz << false << true;
    QTest::newRow("Arrange Icons") << cmd::WindowArrange << false << true;
    QTest::newRow("About") << cmd::AppAbout << true << true;
    QTest::newRow("Exit") << cmd::AppExit << true << true;
    QTest::newRow("Next Pane") << cmd::NextPane << false << false;
    QTest::newRow("Previous Pane") << cmd::PrevPane << false << false;
    QTest::newRow("Toolbar") << cmd::ViewToolbar << true << true;
    QTest::newRow("Status Bar") << cmd::ViewStatusBar << true << true;
}

void TestCommands::enabledState()
{
    QFETCH(int, command);
    QFETCH(bool, withoutWindow);
    QFETCH(bool, withWindow);

    CMainFrame *frame = m_app->mainFrame();
    QAction *action = frame->action(command);
    QVERIFY(action);
    QCOMPARE(action->isEnabled(), withoutWindow);

    QVERIFY(m_app->documentManager()->openDocumentFile(makeFile(m_dir->path(), QStringLiteral("a.conf"))));
    QCOMPARE(action->isEnabled(), withWindow);

    frame->mdiArea()->closeAllSubWindows();
    QTRY_VERIFY(frame->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(action->isEnabled(), withoutWindow);
}

void TestCommands::menusFollowTheActiveWindow()
{
    CMainFrame *frame = m_app->mainFrame();
    const auto titles = [frame] {
        QStringList result;
        for (const QAction *menu : frame->menuBar()->actions())
            result << menu->text();
        return result;
    };
    const auto connectMenu = [frame] { return frame->menuBar()->actions().constFirst()->menu(); };

    QCOMPARE(titles(), QStringList({QStringLiteral("&Connect"), QStringLiteral("&View"), QStringLiteral("&Help")}));
    QCOMPARE(menuTexts(connectMenu()),
             QStringList({QStringLiteral("&Open...\tCtrl+O"), QStringLiteral("-"), QStringLiteral("P&rint Setup..."),
                          QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("&Close"), QStringLiteral("E&xit")}));

    QVERIFY(m_app->documentManager()->openDocumentFile(makeFile(m_dir->path(), QStringLiteral("a.conf"))));
    QCOMPARE(titles(), QStringList({QStringLiteral("&Connect"), QStringLiteral("&View"), QStringLiteral("&Window"),
                                    QStringLiteral("&Help")}));
    QCOMPARE(menuTexts(connectMenu()),
             QStringList({QStringLiteral("&Open...\tCtrl+O"), QStringLiteral("&Close"), QStringLiteral("-"),
                          QStringLiteral("&Print...\tCtrl+P"), QStringLiteral("Print Pre&view"),
                          QStringLiteral("P&rint Setup..."), QStringLiteral("-"), QStringLiteral("-"),
                          QStringLiteral("E&xit")}));
    QCOMPARE(menuTexts(frame->menuBar()->actions().at(1)->menu()),
             QStringList({QStringLiteral("&Toolbar"), QStringLiteral("&Status Bar")}));
    QCOMPARE(menuTexts(frame->menuBar()->actions().at(3)->menu()), QStringList({QStringLiteral("&About Varnholt...")}));
}

void TestCommands::toolBarMatchesTheTable()
{
    QStringList names;
    for (const QAction *action : m_app->mainFrame()->toolBar()->actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    QCOMPARE(names, QStringList({QStringLiteral("ID_FILE_NEW"), QStringLiteral("ID_FILE_OPEN"),
                                 QStringLiteral("ID_FILE_SAVE"), QStringLiteral("-"), QStringLiteral("ID_EDIT_CUT"),
                                 QStringLiteral("ID_EDIT_COPY"), QStringLiteral("ID_EDIT_PASTE"), QStringLiteral("-"),
                                 QStringLiteral("ID_FILE_PRINT"), QStringLiteral("ID_APP_ABOUT")}));
    const QAction *open = m_app->mainFrame()->action(cmd::FileOpen);
    QCOMPARE(open->toolTip(), QStringLiteral("Open"));
    QCOMPARE(open->statusTip(), QStringLiteral("Open an existing document"));
    for (const QAction *action : m_app->mainFrame()->toolBar()->actions())
        QVERIFY2(action->isSeparator() || !action->icon().pixmap(16, 16).isNull(), qPrintable(action->objectName()));
}

void TestCommands::keysReachOnlyAnsweredCommands()
{
    CMainFrame *frame = m_app->mainFrame();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));

    QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_dialogs->openCalls, 1);

    // Unanswered commands: their keys do nothing, and no About box or open dialog follows.
    const QList<QKeySequence> silent = {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_F6),
                                        QKeySequence(Qt::SHIFT | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_S),
                                        QKeySequence(Qt::CTRL | Qt::Key_P)};
    for (const QKeySequence &key : silent)
        QTest::keySequence(frame, key);
    QCOMPARE(m_dialogs->openCalls, 1);
    QCOMPARE(m_dialogs->execCalls, 0);
    QVERIFY(frame->mdiArea()->subWindowList().isEmpty());
}

void TestCommands::statusBarShowsPromptsAndReady()
{
    CMainFrame *frame = m_app->mainFrame();
    auto *idle = frame->statusBar()->findChild<QLabel *>(QStringLiteral("idleMessage"));
    QVERIFY(idle);
    QCOMPARE(idle->text(), QStringLiteral("Ready"));
    QVERIFY(idle->isVisible());

    frame->action(cmd::FileOpen)->showStatusText(frame);
    QCOMPARE(frame->statusBar()->currentMessage(), QStringLiteral("Open an existing document"));
    QVERIFY(!idle->isVisible());

    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(frame, &leave);
    QVERIFY(frame->statusBar()->currentMessage().isEmpty());
    QVERIFY(idle->isVisible());

    for (const char *name : {"indicatorCaps", "indicatorNum", "indicatorScrl"})
        QVERIFY(frame->statusBar()->findChild<QLabel *>(QLatin1String(name)));
}

void TestCommands::windowMenuListsWindowsAndTitleFollows()
{
    CMainFrame *frame = m_app->mainFrame();
    QCOMPARE(frame->windowTitle(), QStringLiteral("Varnholt"));
    QVERIFY(m_app->documentManager()->openDocumentFile(makeFile(m_dir->path(), QStringLiteral("first.conf"))));
    QVERIFY(m_app->documentManager()->openDocumentFile(makeFile(m_dir->path(), QStringLiteral("second.conf"))));
    QCOMPARE(frame->windowTitle(), QStringLiteral("Varnholt - second.conf"));

    QMenu *windowMenu = frame->menuBar()->actions().at(2)->menu();
    Q_EMIT windowMenu->aboutToShow();
    const QStringList texts = menuTexts(windowMenu);
    QCOMPARE(texts.mid(0, 4), QStringList({QStringLiteral("&New Window"), QStringLiteral("&Cascade"),
                                           QStringLiteral("&Tile"), QStringLiteral("&Arrange Icons")}));
    QCOMPARE(texts.mid(4), QStringList({QStringLiteral("-"), QStringLiteral("&1 first.conf"),
                                        QStringLiteral("&2 second.conf")}));
    QVERIFY(frame->windowListActions().last()->isChecked());

    frame->windowListActions().at(1)->trigger();
    QCOMPARE(frame->windowTitle(), QStringLiteral("Varnholt - first.conf"));
}

void TestCommands::newWindowAddsAFrameOnTheSameDocument()
{
    CMainFrame *frame = m_app->mainFrame();
    Document *doc = m_app->documentManager()->openDocumentFile(makeFile(m_dir->path(), QStringLiteral("a.conf")));
    QVERIFY(doc);
    QPointer<Document> watch(doc);
    frame->action(cmd::WindowNew)->trigger();

    QCOMPARE(frame->mdiArea()->subWindowList().size(), 2);
    QCOMPARE(doc->viewCount(), 2);
    QCOMPARE(frame->windowTitle(), QStringLiteral("Varnholt - a.conf:2"));
    QCOMPARE(TestDocument::opened.size(), 1);

    // Closing one window keeps the document; closing the document closes the other too.
    frame->mdiArea()->activeSubWindow()->close();
    QTRY_COMPARE(doc->viewCount(), 1);
    QCOMPARE(frame->mdiArea()->subWindowList().constFirst()->windowTitle(), QStringLiteral("a.conf"));
    frame->mdiArea()->setActiveSubWindow(frame->mdiArea()->subWindowList().constFirst());
    frame->action(cmd::FileClose)->trigger();
    QTRY_VERIFY(watch.isNull());
    QTRY_VERIFY(frame->mdiArea()->subWindowList().isEmpty());
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
