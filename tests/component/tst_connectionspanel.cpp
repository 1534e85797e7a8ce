/*
 * Checks the docked list of connections: what it shows when empty, whether it stays hidden after a
 * restart, and how importing, searching, connecting and removing work from it. Each run starts
 * with an empty connection store and no settings file. Tests that need entries call importTwo(),
 * which queues the answer of the import dialog and then triggers the command. What the panel shows
 * is read from the model of its list view and compared with the open documents or with the store.
 */
#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/framework/Settings.h"
#include "core/list/ConnectionListModel.h"
#include "core/list/ConnectionStore.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/ConnectionsPanel.h"
#include "gui/framework/DocumentManager.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

class TestConnectionsPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void emptySaysHowToAdd();
    void viewConnectionsIsRemembered();
    void importedEntriesShowAndConnect();
    void searchKeys_data();
    void searchKeys();
    void removeAsksFirst_data();
    void removeAsksFirst();

private:
    // Asked of the application at each call, because viewConnectionsIsRemembered() replaces the
    // fixture and the panel with it.
    ConnectionsPanel *panel() const { return m_main->app().connectionsPanel(); }
    QStringList shownNames() const;
    void importTwo();

    std::unique_ptr<MainWindowFixture> m_main;
};

void TestConnectionsPanel::init()
{
    // Both have to go before the application starts, or entries and a hidden panel of the run
    // before would still be there.
    QDir(ConnectionStore::defaultRoot()).removeRecursively();
    QFile::remove(Settings::open()->fileName());
    MainWindowFixture::registerClient("report-client");
    m_main = std::make_unique<MainWindowFixture>();
    QVERIFY(m_main->start());
}

void TestConnectionsPanel::cleanup()
{
    m_main->finish();
    m_main.reset();
}

// Reads the view's own model, so the names come in the order of display and a search narrows them.
QStringList TestConnectionsPanel::shownNames() const
{
    QStringList names;
    const QAbstractItemModel *model = panel()->listView()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 0).data(ConnectionListModel::NameRole).toString());
    return names;
}

// The files are given as de-fra-01.udp.ovpn and Berlin.ovpn but come back with Berlin first, so
// row 0 is Berlin in the tests that use this. A name loses only its last suffix:
// de-fra-01.udp.ovpn becomes de-fra-01.udp.
void TestConnectionsPanel::importTwo()
{
    // One answer with two paths: a single import dialog in which both files are chosen. It has to
    // be queued before the command asks for it.
    m_main->dialogs().importAnswers.append(
        {m_main->makeConfiguration(QStringLiteral("de-fra-01.udp.ovpn"), "remote fra.example.net 1194\n"),
         m_main->makeConfiguration(QStringLiteral("Berlin.ovpn"), "remote ber.example.net\n")});
    m_main->trigger("ID_CONNECTION_IMPORT");
    QCOMPARE(shownNames(), QStringList({QStringLiteral("Berlin"), QStringLiteral("de-fra-01.udp")}));
}

void TestConnectionsPanel::emptySaysHowToAdd()
{
    QDockWidget *dock = m_main->app().connectionsDock();
    QVERIFY(dock->isVisible());
    QCOMPARE(m_main->frame()->dockWidgetArea(dock), Qt::LeftDockWidgetArea);
    auto *empty = panel()->findChild<QLabel *>(QStringLiteral("connectionsEmpty"));
    QVERIFY(empty->isVisible());
    QVERIFY(empty->text().contains(QStringLiteral("Ctrl+I")));
    // The hint and the list take each other's place.
    QVERIFY(!panel()->listView()->isVisible());
}

void TestConnectionsPanel::viewConnectionsIsRemembered()
{
    QAction *view = m_main->action("ID_VIEW_CONNECTIONS");
    // Brings the check mark up to date before it is read; the same is done after the panel has
    // been hidden.
    m_main->frame()->updateCommandUI();
    QVERIFY(view->isChecked());
    m_main->trigger("ID_VIEW_CONNECTIONS");
    QVERIFY(!m_main->app().connectionsDock()->isVisible());
    m_main->frame()->updateCommandUI();
    QVERIFY(!view->isChecked());
    // The first application has to end before the second starts from what it stored. init() does
    // not run in between, so the settings file is kept.
    m_main->finish();
    m_main = std::make_unique<MainWindowFixture>();
    QVERIFY(m_main->start());
    QVERIFY(!m_main->app().connectionsDock()->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(m_main->frame()));
    // Ctrl+K brings it back, with the cursor in the search field.
    QTest::keyClick(m_main->frame(), Qt::Key_K, Qt::ControlModifier);
    QVERIFY(m_main->app().connectionsDock()->isVisible());
    // Focus may arrive only through the event loop, so it is awaited.
    QTRY_VERIFY(panel()->searchField()->hasFocus());
}

void TestConnectionsPanel::importedEntriesShowAndConnect()
{
    importTwo();
    const QModelIndex first = panel()->listView()->model()->index(0, 0);
    QVERIFY(first.data(ConnectionListModel::DetailRole).toString().startsWith(QStringLiteral("ber.example.net · never connected")));
    // Empty as long as no document is open for the entry.
    QCOMPARE(first.data(ConnectionListModel::StateRole).toString(), QString());
    // The copy is what connects: the download may go.
    const QString path = first.data(ConnectionListModel::PathRole).toString();
    QVERIFY(path.startsWith(ConnectionStore::defaultRoot()) || path.contains(QStringLiteral("/varnholt/connections/")));
    panel()->listView()->setFocus();
    panel()->listView()->setCurrentIndex(first);
    QTest::keyClick(panel()->listView(), Qt::Key_Return);
    QTRY_COMPARE(m_main->app().documentManager()->documents().size(), 1);
    auto *doc = qobject_cast<CVarnholtDoc *>(m_main->app().documentManager()->documents().first());
    // Compares with the path of the entry, not with the file that was imported.
    QCOMPARE(doc->pathName(), path);
    // Its state shows live in the entry.
    QTRY_VERIFY(!panel()->listView()->model()->index(0, 0).data(ConnectionListModel::StateRole).toString().isEmpty());
    // Connecting from the list again is the same document, never a second client.
    m_main->app().documentManager()->openDocumentFile(path);
    // The document is opened directly here and not with Enter, which would ask a running
    // connection to disconnect.
    QCOMPARE(m_main->app().documentManager()->documents().size(), 1);
}

void TestConnectionsPanel::searchKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("part of a name, another case") << "FRA" << QStringList{QStringLiteral("de-fra-01.udp")};
    // The r is in both Berlin and de-fra-01.udp, so neither entry is filtered out.
    QTest::newRow("a letter both hold") << "r" << QStringList{QStringLiteral("Berlin"), QStringLiteral("de-fra-01.udp")};
    QTest::newRow("nothing matches") << "zzz" << QStringList{};
}

void TestConnectionsPanel::searchKeys()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    importTwo();
    QVERIFY(QTest::qWaitForWindowActive(m_main->frame()));
    QTest::keyClick(m_main->frame(), Qt::Key_K, Qt::ControlModifier);
    QLineEdit *search = panel()->searchField();
    // The typed text is sent to the field itself, so this wait is what proves that Ctrl+K moved
    // the focus.
    QTRY_VERIFY(search->hasFocus());
    QTest::keyClicks(search, typed);
    QCOMPARE(shownNames(), shown);
    QCOMPARE(panel()->findChild<QLabel *>(QStringLiteral("connectionsNoMatch"))->isVisible(), shown.isEmpty());
    // Without a match there is nothing to move to or to connect, so that row goes straight on to
    // Escape.
    if (!shown.isEmpty()) {
        // Down moves into the list; back in the field, Enter connects the first match.
        QTest::keyClick(search, Qt::Key_Down);
        QTRY_VERIFY(panel()->listView()->hasFocus());
        QCOMPARE(panel()->listView()->currentIndex().row(), 0);
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Return);
        QTRY_COMPARE(m_main->app().documentManager()->documents().size(), 1);
        // completeBaseName() drops only the last suffix, so de-fra-01.udp.ovpn compares equal to
        // the name de-fra-01.udp.
        QCOMPARE(QFileInfo(m_main->app().documentManager()->documents().first()->pathName()).completeBaseName(), shown.first());
    }
    // Escape clears it, and every entry is back.
    QTest::keyClick(search, Qt::Key_Escape);
    QCOMPARE(search->text(), QString());
    QCOMPARE(shownNames().size(), 2);
}

void TestConnectionsPanel::removeAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QStringList{QStringLiteral("de-fra-01.udp")};
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QStringList{QStringLiteral("Berlin"), QStringLiteral("de-fra-01.udp")};
}

void TestConnectionsPanel::removeAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    importTwo();
    // Read before the key is sent, since row 0 is another entry once Berlin has been removed.
    const QString folder = QFileInfo(panel()->listView()->model()->index(0, 0).data(ConnectionListModel::PathRole).toString()).path();
    QString asked;
    // Answers in place of the user and keeps the question's text. It writes to a local variable by
    // reference, so it must not be called after the test function has returned.
    m_main->dialogs().answerDialog = [&asked, answer](QDialog &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            asked = box->text();
        return answer;
    };
    panel()->listView()->setFocus();
    panel()->listView()->setCurrentIndex(panel()->listView()->model()->index(0, 0));
    QTest::keyClick(panel()->listView(), Qt::Key_Delete);
    QTRY_VERIFY(!asked.isEmpty());
    QVERIFY(asked.contains(QStringLiteral("Berlin")));
    QTRY_COMPARE(shownNames(), left);
    // Yes leaves one entry and the folder has to be gone; Cancel leaves two and it has to be there
    // still.
    QCOMPARE(QFileInfo::exists(folder), left.size() == 2);
    // A store made here, apart from the application's own, so the count does not come from what
    // the panel holds in memory.
    QCOMPARE(ConnectionStore().entries().size(), left.size());
}

QTEST_MAIN(TestConnectionsPanel)
#include "tst_connectionspanel.moc"
