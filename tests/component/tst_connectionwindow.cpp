/*
 * Follows a connection window while its client runs, is killed from outside and is started again
 * in place, by command or from the list. The clients are real processes, so their effects are
 * awaited with a long limit. The document's log tells the runs apart: "ready" shows that a client
 * is up, and a fixed line stands between the old run and the new one. Two further tests add an
 * opened file to the list of connections and check that titles follow an entry's name.
 */
#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/framework/Settings.h"
#include "core/list/ConnectionListModel.h"
#include "core/list/ConnectionStore.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/ConnectionsPanel.h"
#include "gui/app/SignInController.h"
#include "gui/app/TrayIcon.h"
#include "gui/app/SignInDialog.h"
#include "gui/framework/DocumentManager.h"

#include <QAction>
#include <QDir>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>

#include <signal.h>

using namespace varnholt;
using namespace varnholt::test;

namespace {

// Limit for waits that depend on a client starting, answering or ending, well above the 5 seconds
// of the plain QTRY macros. A wait ends as soon as its condition holds, so a passing test does not
// use it up.
constexpr int kTimeoutMs = 20000;

// Compared byte for byte with a line of the log, so it has to be changed together with the
// application's text.
const QByteArray kAgain = "The connection was started again.";

} // namespace

// The window of a connection: started again in place once its client has ended, added to
// the list of connections, and titled with its entry's name.
class TestConnectionWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void connectAgainInTheSameWindow();
    void signInIsAskedAgainAfterConnect();
    void theListConnectsAnEndedWindowAgain();
    void addToConnections_data();
    void addToConnections();
    void titleFollowsTheEntrysName();

private:
    ConnectionsPanel *panel() const { return m_main->app().connectionsPanel(); }
    QMdiSubWindow *onlyWindow() const;
    // Imports one configuration and connects it from the list with Enter.
    CVarnholtDoc *importAndConnect(const QString &fileName);
    static void killClient(const CVarnholtDoc *doc);

    std::unique_ptr<MainWindowFixture> m_main;
};

void TestConnectionWindow::init()
{
    // An entry left by an earlier run would give importAndConnect() two rows, and it would return
    // null.
    QDir(ConnectionStore::defaultRoot()).removeRecursively();
    QFile::remove(Settings::open()->fileName());
    m_main = std::make_unique<MainWindowFixture>();
    QVERIFY(m_main->start());
}

void TestConnectionWindow::cleanup()
{
    m_main->finish();
    m_main.reset();
}

// Null unless there is exactly one window, so a check of the result also proves that no second one
// was opened.
QMdiSubWindow *TestConnectionWindow::onlyWindow() const
{
    const QList<QMdiSubWindow *> windows = m_main->frame()->mdiArea()->subWindowList();
    return windows.size() == 1 ? windows.constFirst() : nullptr;
}

// Needs an empty list. It returns null if the import did not leave exactly one entry or if Enter
// did not leave exactly one document. The client may still be starting when it returns, so callers
// wait for the log themselves. The entry stays the current row, and a later Enter reaches it
// again.
CVarnholtDoc *TestConnectionWindow::importAndConnect(const QString &fileName)
{
    m_main->dialogs().importAnswers.append({m_main->makeConfiguration(fileName, "remote 127.0.0.1\n")});
    m_main->trigger("ID_CONNECTION_IMPORT");
    QListView *list = panel()->listView();
    if (list->model()->rowCount() != 1)
        return nullptr;
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Return);
    const QList<Document *> documents = m_main->app().documentManager()->documents();
    return documents.size() == 1 ? qobject_cast<CVarnholtDoc *>(documents.constFirst()) : nullptr;
}

// Ends the client from outside. SIGKILL cannot be caught, so the client has no chance to say
// goodbye and the application has to notice the end by itself.
void TestConnectionWindow::killClient(const CVarnholtDoc *doc)
{
    const qint64 pid = doc->clientProcessId();
    // kill() takes 0 as the caller's own process group and negative numbers as other groups, so
    // the signal would hit more than the client, the test itself included.
    QVERIFY(pid > 0);
    QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
}

void TestConnectionWindow::connectAgainInTheSameWindow()
{
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf")));
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().lines().contains("ready"), kTimeoutMs);
    QAction *connect = m_main->action("ID_CONNECTION_CONNECT");
    QVERIFY(connect);
    // One client per configuration: never a second while the first runs.
    QVERIFY(!connect->isEnabled());
    // The key tells whether two icons share the same data, which lets the icon of the running
    // state be recognised later without comparing pixels.
    const qint64 runningIcon = onlyWindow()->windowIcon().cacheKey();

    killClient(doc);
    // Enabled as the client ends, with nothing else done in the window.
    QTRY_VERIFY_WITH_TIMEOUT(connect->isEnabled(), kTimeoutMs);
    QVERIFY(!doc->isActive());
    QVERIFY(onlyWindow()->windowIcon().cacheKey() != runningIcon);
    // Taken once the client has ended. Its size is the index at which the lines of the next run
    // begin.
    const QList<QByteArray> before = doc->log().lines();

    m_main->trigger("ID_CONNECTION_CONNECT");
    QVERIFY(doc->isActive());
    QVERIFY(!connect->isEnabled());
    QVERIFY(onlyWindow());
    // Its icon is no longer the greyed one of an ended connection.
    QCOMPARE(onlyWindow()->windowIcon().cacheKey(), runningIcon);
    QCOMPARE(m_main->app().documentManager()->documents(), QList<Document *>({doc}));
    // Waits for a "ready" of the new run, as the old one is still in the log. With 3 old lines the
    // line of the restart is at index 3, so the new "ready" is at 4 or later and the log has at
    // least 5 lines.
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().lines().size() > before.size() + 1
                                 && doc->log().lines().lastIndexOf("ready") > before.size(),
                             kTimeoutMs);
    QCOMPARE(doc->log().lines().mid(0, before.size()), before);
    QCOMPARE(doc->log().lines().at(before.size()), kAgain);
    QVERIFY(!doc->statusText().isEmpty());

    // Close still stops the client and closes the window.
    m_main->trigger("ID_FILE_CLOSE");
    QTRY_VERIFY_WITH_TIMEOUT(m_main->frame()->mdiArea()->subWindowList().isEmpty(), kTimeoutMs);
    // The window may be gone before the process is, so the clients are awaited separately.
    QTRY_COMPARE_WITH_TIMEOUT(m_main->app().clients().count(), 0, kTimeoutMs);
}

void TestConnectionWindow::signInIsAskedAgainAfterConnect()
{
    // The question needs a client with a control channel. Its command is registered before open(),
    // which starts the client.
    MainWindowFixture::registerRunCommand(QFile::encodeName(MainWindowFixture::clientPath("channel/openvpn"))
                                          + " --config \"%1\"");
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"),
                                                                "ask >PASSWORD:Need 'Auth' username/password\n"));
    QVERIFY(doc);
    SignInController *signIn = m_main->app().signIn();
    // There is no dialog until the question has arrived. The null check comes first because the
    // whole condition is evaluated again at each poll.
    QTRY_VERIFY_WITH_TIMEOUT(signIn->dialogOf(&doc->connection()) && signIn->dialogOf(&doc->connection())->isVisible(),
                             kTimeoutMs);
    // The client dies while it asks: its question and dialog go with it.
    killClient(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!signIn->dialogOf(&doc->connection()), kTimeoutMs);
    QVERIFY(!doc->connection().question());

    m_main->trigger("ID_CONNECTION_CONNECT");
    QTRY_VERIFY_WITH_TIMEOUT(signIn->dialogOf(&doc->connection()) && signIn->dialogOf(&doc->connection())->isVisible(),
                             kTimeoutMs);
    // The number is read from the question of the new run, as the one asked before the kill has
    // gone with its client. The wait for the dialog ensures that there is a question to read it
    // from.
    doc->connection().answer(doc->connection().question()->number, {"alice", "made-up", {}});
    QVERIFY(reaches(doc, ConnectionState::Phase::Connected, kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(!signIn->dialogOf(&doc->connection()), kTimeoutMs);
}

void TestConnectionWindow::theListConnectsAnEndedWindowAgain()
{
    CVarnholtDoc *doc = importAndConnect(QStringLiteral("Berlin.ovpn"));
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().lines().contains("ready"), kTimeoutMs);
    killClient(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!doc->isActive(), kTimeoutMs);

    // Enter on its entry again: the same window and document, with the log kept.
    QTest::keyClick(panel()->listView(), Qt::Key_Return);
    QVERIFY(doc->isActive());
    QCOMPARE(m_main->app().documentManager()->documents(), QList<Document *>({doc}));
    QVERIFY(onlyWindow());
    QCOMPARE(doc->log().lines().count(kAgain), 1);
    // One "ready" for each run, both in the same log.
    QTRY_COMPARE_WITH_TIMEOUT(doc->log().lines().count("ready"), 2, kTimeoutMs);
    // Enter while it runs asks it to disconnect, as before: never a second client.
    QTest::keyClick(panel()->listView(), Qt::Key_Return);
    // Only the key was pressed, so the window has to close by itself when the client has gone.
    QTRY_VERIFY_WITH_TIMEOUT(m_main->frame()->mdiArea()->subWindowList().isEmpty(), kTimeoutMs);
}

void TestConnectionWindow::addToConnections_data()
{
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<bool>("added");
    QTest::newRow("a configuration") << QByteArray("remote 127.0.0.1\n") << true;
    // Such a file still opens in a window, but it names no server and is refused by the list.
    QTest::newRow("no configuration") << QByteArray("no server is named here\n") << false;
}

void TestConnectionWindow::addToConnections()
{
    QFETCH(QByteArray, configuration);
    QFETCH(bool, added);
    const QString path = m_main->makeConfiguration(QStringLiteral("Oslo.ovpn"), configuration);
    CVarnholtDoc *doc = m_main->open(path);
    QVERIFY(doc);
    QAction *add = m_main->action("ID_CONNECTION_ADD_TO_LIST");
    QVERIFY(add);
    QVERIFY(add->isEnabled());
    const ConnectionStore &store = m_main->app().connectionStore();

    m_main->trigger("ID_CONNECTION_ADD_TO_LIST");
    QCOMPARE(store.entries().size(), added ? 1 : 0);
    // The window goes on with the file it opened.
    QCOMPARE(doc->pathName(), path);
    QVERIFY(doc->isActive());
    // A refusal has to name the file in its warning, and the command stays enabled because nothing
    // was added. The rest of the test needs the entry, so this row ends here.
    if (!added) {
        QCOMPARE(m_main->dialogs().warnings.size(), 1);
        QVERIFY2(m_main->dialogs().warnings.constFirst().contains(path), qPrintable(m_main->dialogs().warnings.constFirst()));
        QVERIFY(add->isEnabled());
        return;
    }
    QVERIFY(m_main->dialogs().warnings.isEmpty());
    QCOMPARE(m_main->frame()->statusBar()->currentMessage(), QStringLiteral("Oslo was added to the list of connections."));
    QVERIFY(QFile::exists(store.path(store.entries().constFirst())));
    // Disabled once the file is in the list, so the same window cannot add it twice.
    QVERIFY(!add->isEnabled());
    QCOMPARE(onlyWindow()->windowTitle(), QStringLiteral("Oslo"));

    // Opened again from its file after a new start, it is still known to be in the list.
    // The first keeps its folder, where the file is, until the end of the case.
    const std::unique_ptr<MainWindowFixture> first = std::move(m_main);
    // The first application ends before the second one starts on the same store. cleanup() then
    // finishes only the second, which is in m_main by that time.
    first->finish();
    m_main = std::make_unique<MainWindowFixture>();
    QVERIFY(m_main->start());
    QVERIFY(m_main->open(path));
    QVERIFY(!m_main->action("ID_CONNECTION_ADD_TO_LIST")->isEnabled());
    // Opening the file again must not add another entry.
    QCOMPARE(m_main->app().connectionStore().entries().size(), 1);
}

void TestConnectionWindow::titleFollowsTheEntrysName()
{
    CVarnholtDoc *doc = importAndConnect(QStringLiteral("de-fra-01.udp.ovpn"));
    QVERIFY(doc);
    // The entry's name, not the copy's file name.
    QCOMPARE(doc->title(), QStringLiteral("de-fra-01.udp"));
    QCOMPARE(onlyWindow()->windowTitle(), QStringLiteral("de-fra-01.udp"));
    QVERIFY(!m_main->action("ID_CONNECTION_ADD_TO_LIST")->isEnabled());

    QAbstractItemModel *model = panel()->listView()->model();
    // Renames through the model as editing the entry in place would. The titles are compared right
    // after it without waiting, so they have to change within this call.
    QVERIFY(model->setData(model->index(0, 0), QStringLiteral("Frankfurt"), Qt::EditRole));
    QCOMPARE(doc->title(), QStringLiteral("Frankfurt"));
    QCOMPARE(onlyWindow()->windowTitle(), QStringLiteral("Frankfurt"));
    QVERIFY(m_main->frame()->windowTitle().contains(QStringLiteral("Frankfurt")));
    // The icon's tooltip names the connection as its window does.
    QTRY_VERIFY2(m_main->frame()->trayIcon()->systemTrayIcon()->toolTip().contains(QStringLiteral("\nFrankfurt: ")),
                 qPrintable(m_main->frame()->trayIcon()->systemTrayIcon()->toolTip()));
}

QTEST_MAIN(TestConnectionWindow)
#include "tst_connectionwindow.moc"
