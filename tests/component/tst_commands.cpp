/*
 * Drives the main window through its commands, menus and keys, and checks how it behaves with no
 * connection window, with one and with several. Qt Test calls init() before and cleanup() after
 * each test function and each data row, so every run has a newly started application of its own.
 * The tests reach it through the fixture: open() brings up a window for a configuration file,
 * action() and trigger() address a command by its identifier, and dialogs() holds counters that
 * tell which dialogs were asked for. Changes that may need the event loop are awaited with the
 * QTRY macros, the others are compared at once.
 */
#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/framework/StandardCommands.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/framework/MdiFrame.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

// The commands of the main window: which are enabled, what their keys and menus do, and the
// window commands, all against real connection windows.
class TestCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void enabledState_data();
    void enabledState();
    void menuBarFollowsTheActiveWindow();
    void keysReachOnlyAnsweredCommands();
    void closeKeyOfTheDesktopLeavesTheConnection();
    void statusBarShowsPromptsAndReady();
    void windowMenuListsWindowsAndTitleFollows();
    void maximisedWindowNamesItselfOnce();
    void newWindowAddsAFrameOnTheSameDocument();
    void tileLaysWindowsInFullWidthStrips();
    void frameWithoutMenusStillWorks();

private:
    QMenu *menu(const QString &title) const;
    // Set from init() to cleanup() and null between runs, so no state of one application reaches
    // the next.
    std::unique_ptr<MainWindowFixture> m_main;
};

void TestCommands::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    // A failure here keeps the test function from running, so the tests can rely on a started
    // application.
    QVERIFY(m_main->start());
}

void TestCommands::cleanup()
{
    m_main->finish();
    m_main.reset();
}

// Finds a top-level menu by its exact text, the '&' of the mnemonic included. It searches the bar
// on each call because the entries change with the active window. A title that is not in the bar
// gives null, so check the result or compare the titles first.
QMenu *TestCommands::menu(const QString &title) const
{
    for (QAction *entry : m_main->frame()->menuBar()->actions()) {
        if (entry->text() == title)
            return entry->menu();
    }
    return nullptr;
}

// Each row names a command and whether it is enabled without a connection window and with one.
// enabledState() checks the first value twice, before the window opens and after it has closed.
void TestCommands::enabledState_data()
{
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<bool>("withoutWindow");
    QTest::addColumn<bool>("withWindow");

    QTest::newRow("New") << QByteArray("ID_FILE_NEW") << false << false;
    QTest::newRow("Open") << QByteArray("ID_FILE_OPEN") << true << true;
    QTest::newRow("Close") << QByteArray("ID_FILE_CLOSE") << false << true;
    QTest::newRow("Save") << QByteArray("ID_FILE_SAVE") << false << true;
    QTest::newRow("Print Setup") << QByteArray("ID_FILE_PRINT_SETUP") << true << true;
    QTest::newRow("Print") << QByteArray("ID_FILE_PRINT") << false << true;
    QTest::newRow("Print Preview") << QByteArray("ID_FILE_PRINT_PREVIEW") << false << true;
    // The test client has no control channel to restart it through.
    QTest::newRow("Reconnect") << QByteArray("ID_CONNECTION_RECONNECT") << false << false;
    QTest::newRow("Connect When Varnholt Starts") << QByteArray("ID_CONNECTION_CONNECT_AT_START") << false << true;
    // The four editing commands stay disabled even with a connection window, although its menu bar
    // has an Edit menu.
    QTest::newRow("Cut") << QByteArray("ID_EDIT_CUT") << false << false;
    QTest::newRow("Copy") << QByteArray("ID_EDIT_COPY") << false << false;
    QTest::newRow("Paste") << QByteArray("ID_EDIT_PASTE") << false << false;
    QTest::newRow("Undo") << QByteArray("ID_EDIT_UNDO") << false << false;
    QTest::newRow("New Window") << QByteArray("ID_WINDOW_NEW") << false << true;
    QTest::newRow("Cascade") << QByteArray("ID_WINDOW_CASCADE") << false << true;
    QTest::newRow("Tile") << QByteArray("ID_WINDOW_TILE_HORZ") << false << true;
    QTest::newRow("Arrange Icons") << QByteArray("ID_WINDOW_ARRANGE") << false << true;
    QTest::newRow("About") << QByteArray("ID_APP_ABOUT") << true << true;
    QTest::newRow("Exit") << QByteArray("ID_APP_EXIT") << true << true;
    QTest::newRow("Next Pane") << QByteArray("ID_NEXT_PANE") << false << false;
    QTest::newRow("Previous Pane") << QByteArray("ID_PREV_PANE") << false << false;
    QTest::newRow("Toolbar") << QByteArray("ID_VIEW_TOOLBAR") << true << true;
    QTest::newRow("Status Bar") << QByteArray("ID_VIEW_STATUS_BAR") << true << true;
}

void TestCommands::enabledState()
{
    QFETCH(QByteArray, command);
    QFETCH(bool, withoutWindow);
    QFETCH(bool, withWindow);

    // The same action is kept through the whole test and the test itself asks for no update, so
    // the state has to follow the windows on its own. For Close the three comparisons run false,
    // true, false.
    QAction *action = m_main->action(command.constData());
    QVERIFY(action);
    QCOMPARE(action->isEnabled(), withoutWindow);

    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"))));
    QCOMPARE(action->isEnabled(), withWindow);

    m_main->frame()->mdiArea()->closeAllSubWindows();
    // The windows may go only once the event loop runs, and the state is worth comparing only
    // after the last one has left.
    QTRY_VERIFY(m_main->frame()->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(action->isEnabled(), withoutWindow);
}

void TestCommands::menuBarFollowsTheActiveWindow()
{
    // Reads the bar anew at each call, which lets QTRY_COMPARE below repeat it until the window
    // has gone.
    const auto titles = [this] {
        QStringList result;
        for (const QAction *entry : m_main->frame()->menuBar()->actions())
            result << entry->text();
        return result;
    };
    const QStringList withoutWindow{QStringLiteral("&Connect"), QStringLiteral("&View"), QStringLiteral("&Help")};
    QCOMPARE(titles(), withoutWindow);
    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"))));
    QCOMPARE(titles(), QStringList({QStringLiteral("&Connect"), QStringLiteral("&Edit"), QStringLiteral("&View"), QStringLiteral("&Window"),
                                    QStringLiteral("&Help")}));
    // The connection's own menu offers printing; the other does not.
    QVERIFY(menu(QStringLiteral("&Connect"))->actions().contains(m_main->action("ID_FILE_PRINT")));
    m_main->trigger("ID_FILE_CLOSE");
    QTRY_COMPARE(titles(), withoutWindow);
    // Looked up again, not kept from above: the same title now leads to a menu without printing.
    QVERIFY(!menu(QStringLiteral("&Connect"))->actions().contains(m_main->action("ID_FILE_PRINT")));
}

void TestCommands::keysReachOnlyAnsweredCommands()
{
    CMainFrame *frame = m_main->frame();
    frame->activateWindow();
    // Qt matches shortcuts only in the active window. Without this wait the keys could be lost,
    // and the checks for keys that do nothing would pass without proving anything.
    QVERIFY(QTest::qWaitForWindowActive(frame));

    QTest::keyClick(frame, Qt::Key_O, Qt::ControlModifier);
    // A key that is answered comes first, to show that keys reach commands at all.
    QCOMPARE(m_main->dialogs().openCalls, 1);

    // Unanswered commands: their keys do nothing, and no About box or open dialog follows.
    const QList<QKeySequence> silent = {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_F6),
                                        QKeySequence(Qt::SHIFT | Qt::Key_F6), QKeySequence(Qt::CTRL | Qt::Key_S),
                                        QKeySequence(Qt::CTRL | Qt::Key_P)};
    for (const QKeySequence &key : silent)
        QTest::keySequence(frame, key);
    // Still 1 from Ctrl+O above: the counters run on through the test, so the unchanged value
    // means that none of the five keys asked for the open dialog.
    QCOMPARE(m_main->dialogs().openCalls, 1);
    QCOMPARE(m_main->dialogs().dialogsShown, 0);
    QCOMPARE(m_main->dialogs().printCalls, 0);
    QVERIFY(frame->mdiArea()->subWindowList().isEmpty());

    // With a connection window, Ctrl+P reaches its pane.
    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"))));
    QTest::keySequence(frame, QKeySequence(Qt::CTRL | Qt::Key_P));
    // Ctrl+P was among the silent keys before, so the step from 0 to 1 comes from the connection
    // window alone.
    QCOMPARE(m_main->dialogs().printCalls, 1);
}

void TestCommands::closeKeyOfTheDesktopLeavesTheConnection()
{
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf")));
    QVERIFY(doc);
    // Becomes null if the window is deleted, so the checks below can tell a closed window from a
    // kept one without using a dangling pointer.
    QPointer<QMdiSubWindow> window = m_main->frame()->mdiArea()->activeSubWindow();
    m_main->frame()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main->frame()));
    window->widget()->setFocus();
    // The bindings depend on the platform and there may be several. The focus widget is asked for
    // again at each key, as a key may move the focus.
    for (const QKeySequence &key : QKeySequence::keyBindings(QKeySequence::Close))
        QTest::keySequence(QApplication::focusWidget(), key);
    // A window that deletes itself on close only posts its deletion. Handling the posted deletions
    // here makes such a close visible as a null pointer instead of leaving it pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(doc->isActive());
}

void TestCommands::statusBarShowsPromptsAndReady()
{
    CMainFrame *frame = m_main->frame();
    auto *idle = frame->statusBar()->findChild<QLabel *>(QStringLiteral("idleMessage"));
    QVERIFY(idle);
    QCOMPARE(idle->text(), QStringLiteral("Ready"));
    QVERIFY(idle->isVisible());

    // Sends the status tip that pointing at the menu entry would send, so no menu has to be
    // opened.
    m_main->action("ID_FILE_OPEN")->showStatusText(frame);
    QCOMPARE(frame->statusBar()->currentMessage(), QStringLiteral("Open an existing document"));
    QVERIFY(!idle->isVisible());

    // An empty tip is what a widget gets when the pointer leaves an entry. It clears the message,
    // and the idle label has to come back.
    QStatusTipEvent leave{QString()};
    QApplication::sendEvent(frame, &leave);
    QVERIFY(frame->statusBar()->currentMessage().isEmpty());
    QVERIFY(idle->isVisible());
}

void TestCommands::windowMenuListsWindowsAndTitleFollows()
{
    CMainFrame *frame = m_main->frame();
    QCOMPARE(frame->windowTitle(), QStringLiteral("Varnholt"));
    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("first.conf"))));
    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("R&D office.conf"))));
    QCOMPARE(frame->windowTitle(), QStringLiteral("Varnholt - R&D office.conf"));

    QMenu *windowMenu = menu(QStringLiteral("&Window"));
    QVERIFY(windowMenu);
    // Emitted by hand in place of opening the menu, so the list is read in the state a user would
    // see.
    Q_EMIT windowMenu->aboutToShow();
    QStringList texts;
    for (const QAction *action : frame->windowListActions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // The '&' of the name is doubled: shown as itself, not taken as a mnemonic.
    QCOMPARE(texts, QStringList({QStringLiteral("-"), QStringLiteral("&1 first.conf"),
                                 QStringLiteral("&2 R&&D office.conf")}));
    // The window opened last is the active one, so its entry carries the check mark.
    QVERIFY(frame->windowListActions().last()->isChecked());

    // Index 0 is the separator, so index 1 is the first window.
    frame->windowListActions().at(1)->trigger();
    QCOMPARE(frame->windowTitle(), QStringLiteral("Varnholt - first.conf"));
}

void TestCommands::maximisedWindowNamesItselfOnce()
{
    CMainFrame *frame = m_main->frame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("a.ovpn"))));
    QMdiSubWindow *window = frame->mdiArea()->activeSubWindow();
    window->showMaximized();
    QTRY_VERIFY(window->isMaximized());
    // Qt itself adds the title of a maximised subwindow to that of its main window. The frame's
    // title already holds the name, which would then stand there twice.
    QCOMPARE(frame->windowTitle().count(QStringLiteral("a.ovpn")), 1);
    window->showNormal();
    QTRY_COMPARE(frame->windowTitle(), QStringLiteral("Varnholt - a.ovpn"));
}

void TestCommands::newWindowAddsAFrameOnTheSameDocument()
{
    CMainFrame *frame = m_main->frame();
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf")));
    QVERIFY(doc);
    QPointer<CVarnholtDoc> watch(doc);
    // Taken before the second window is made: the same number afterwards shows that the client was
    // neither restarted nor replaced.
    const qint64 pid = doc->clientProcessId();
    m_main->trigger("ID_WINDOW_NEW");

    QCOMPARE(frame->mdiArea()->subWindowList().size(), 2);
    QCOMPARE(doc->viewCount(), 2);
    // The new window is the active one and carries the number 2 after the document's name.
    QCOMPARE(frame->windowTitle(), QStringLiteral("Varnholt - a.conf:2"));
    QCOMPARE(doc->clientProcessId(), pid);

    // Closing one window keeps the document; closing the document closes the other too.
    frame->mdiArea()->activeSubWindow()->close();
    QTRY_COMPARE(doc->viewCount(), 1);
    // With a single view left the number is dropped again.
    QCOMPARE(frame->mdiArea()->subWindowList().constFirst()->windowTitle(), QStringLiteral("a.conf"));
    // The close command works on the active window, so the remaining one is activated first and
    // does not depend on what the other's closing left active.
    frame->mdiArea()->setActiveSubWindow(frame->mdiArea()->subWindowList().constFirst());
    m_main->trigger("ID_FILE_CLOSE");
    QTRY_VERIFY(watch.isNull());
    QTRY_VERIFY(frame->mdiArea()->subWindowList().isEmpty());
}

void TestCommands::tileLaysWindowsInFullWidthStrips()
{
    CMainFrame *frame = m_main->frame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    for (const char *name : {"a.conf", "b.conf", "c.conf"})
        QVERIFY(m_main->open(m_main->makeConfiguration(QLatin1String(name))));
    m_main->trigger("ID_WINDOW_TILE_HORZ");

    // Subwindows are children of the viewport, so their geometry is in its coordinates and can be
    // compared with this rectangle directly.
    const QRect area = frame->mdiArea()->viewport()->rect();
    QList<QRect> strips;
    for (const QMdiSubWindow *window : frame->mdiArea()->subWindowList())
        strips << window->geometry();
    // The list of subwindows need not be in order of position, while the loop below compares
    // neighbours from top to bottom.
    std::sort(strips.begin(), strips.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
    QCOMPARE(strips.size(), 3);
    QCOMPARE(strips.constFirst().top(), area.top());
    QCOMPARE(strips.constLast().bottom(), area.bottom());
    // Checks that the strips cover the area without gap or overlap; their heights are not
    // compared. QRect::bottom() is the last row inside the rectangle, so a strip from 0 to 99 has
    // to be followed by one that starts at 100.
    for (qsizetype i = 0; i < strips.size(); ++i) {
        QCOMPARE(strips.at(i).left(), area.left());
        QCOMPARE(strips.at(i).width(), area.width());
        if (i > 0)
            QCOMPARE(strips.at(i).top(), strips.at(i - 1).bottom() + 1);
    }
}

void TestCommands::frameWithoutMenusStillWorks()
{
    // A frame made from a table without menus switches between its (empty) menu bars.
    MdiFrame bare(MdiFrame::Resources{});
    bare.show();
    auto *window = bare.mdiArea()->addSubWindow(new QWidget);
    window->show();
    // Activating the window and deleting it are the two moments at which the frame changes menu
    // bars. Both have to work with nothing to show.
    bare.mdiArea()->setActiveSubWindow(window);
    QVERIFY(bare.menuBar()->actions().isEmpty());
    delete window;
    QVERIFY(bare.menuBar()->actions().isEmpty());
}

// Makes a main() with a QApplication. The class is declared in a .cpp file, so its moc output is
// included right after this.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
