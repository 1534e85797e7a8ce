#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/connection/ClientProcess.h"
#include "core/framework/Settings.h"
#include "core/list/ConnectionListModel.h"
#include "core/list/ConnectionStore.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/ConnectionsPanel.h"
#include "gui/app/TrayIcon.h"
#include "gui/framework/DocumentManager.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

constexpr int kTimeoutMs = 20000;

} // namespace

// The list's connections in the notification icon's menu, with our stand-in openvpn client on
// its control channel: their states, what choosing one does, and how the menu follows the list.
class TestTrayMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listsTheConnectionsWithTheirStates();
    void followsRenameRemovalAndImport();
    void allConnectionsShowsTheList();

private:
    QMenu *menu() const { return m_main->frame()->trayIcon()->systemTrayIcon()->contextMenu(); }
    // The list's connections as the menu reads now, with [x] before a checked one; not brought
    // up to date first, so that what they show is what the menu followed by itself.
    QStringList listed() const;
    QAction *listedItem(const QString &startingWith) const;
    // The menu's items, brought up to date as when it opens.
    QStringList menuItems() const;
    void import(const QStringList &names);
    QString pathOf(const QString &name) const;
    CVarnholtDoc *documentOf(const QString &path) const;

    std::unique_ptr<MainWindowFixture> m_main;
};

void TestTrayMenu::init()
{
    // The store and the settings outlive a run: what a failed one left must not fail the next.
    QDir(ConnectionStore::defaultRoot()).removeRecursively();
    QFile::remove(Settings::open()->fileName());
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerRunCommand(QFile::encodeName(MainWindowFixture::clientPath("channel/openvpn"))
                                          + " --config \"%1\"");
    QVERIFY(m_main->start());
}

void TestTrayMenu::cleanup()
{
    m_main->finish();
    m_main.reset();
    MainWindowFixture::unregister();
}

QStringList TestTrayMenu::listed() const
{
    QStringList items;
    for (const QAction *action : menu()->actions()) {
        if (action->objectName() == QLatin1String("trayListConnection"))
            items.append((action->isChecked() ? QStringLiteral("[x] ") : QString()) + action->text());
    }
    return items;
}

QAction *TestTrayMenu::listedItem(const QString &startingWith) const
{
    for (QAction *action : menu()->actions()) {
        if (action->objectName() == QLatin1String("trayListConnection") && action->text().startsWith(startingWith))
            return action;
    }
    qFatal("the menu lists no connection starting with %s", qPrintable(startingWith));
}

QStringList TestTrayMenu::menuItems() const
{
    Q_EMIT menu()->aboutToShow();
    QStringList items;
    for (const QAction *action : menu()->actions()) {
        if (!action->isSeparator() && action->isVisible())
            items.append(action->text());
    }
    return items;
}

void TestTrayMenu::import(const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths.append(m_main->makeConfiguration(name + QStringLiteral(".ovpn")));
    m_main->dialogs().importAnswers.append(paths);
    m_main->trigger("ID_CONNECTION_IMPORT");
}

QString TestTrayMenu::pathOf(const QString &name) const
{
    const ConnectionStore &store = m_main->app().connectionStore();
    for (const ConnectionStore::Entry &entry : store.entries()) {
        if (entry.name == name)
            return store.path(entry);
    }
    return {};
}

CVarnholtDoc *TestTrayMenu::documentOf(const QString &path) const
{
    return qobject_cast<CVarnholtDoc *>(m_main->app().documentManager()->findDocument(DocumentManager::normalizedPath(path)));
}

void TestTrayMenu::listsTheConnectionsWithTheirStates()
{
    QCOMPARE(listed(), QStringList());
    // Never connected: by name, after nothing.
    import({QStringLiteral("de-fra-01.udp"), QStringLiteral("Berlin")});
    QCOMPARE(listed(), (QStringList{QStringLiteral("Berlin"), QStringLiteral("de-fra-01.udp")}));

    // Chosen, it connects through the list's own way: its copy, in a window of its own.
    const QString berlin = pathOf(QStringLiteral("Berlin"));
    listedItem(QStringLiteral("Berlin"))->trigger();
    QTRY_COMPARE(m_main->app().documentManager()->documents().size(), 1);
    CVarnholtDoc *doc = documentOf(berlin);
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QTRY_COMPARE(listed(), (QStringList{QStringLiteral("[x] Berlin — Connected"), QStringLiteral("de-fra-01.udp")}));
    // Listed once: not again among the open and recent configurations.
    QVERIFY(menuItems().contains(QStringLiteral("Berlin — Connected")));
    for (const QAction *action : menu()->actions()) {
        if (action->objectName() == QLatin1String("trayConnection"))
            QVERIFY2(action->data().toString() != berlin, qPrintable(action->text()));
    }

    // The other one comes first while it is open, then Berlin, connected more lately.
    CVarnholtDoc *other = m_main->open(pathOf(QStringLiteral("de-fra-01.udp")));
    QVERIFY(reaches(other, Phase::Connected, kTimeoutMs));
    QTRY_COMPARE(listed(), (QStringList{QStringLiteral("[x] de-fra-01.udp — Connected"), QStringLiteral("[x] Berlin — Connected")}));

    // Chosen when it is up, it disconnects: its window closes and its client stops.
    const QPointer<ClientProcess> client = doc->client();
    listedItem(QStringLiteral("Berlin"))->trigger();
    QTRY_COMPARE(m_main->app().documentManager()->documents().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(client.isNull() || !client->isRunning(), kTimeoutMs);
    QTRY_COMPARE(listed(), (QStringList{QStringLiteral("[x] de-fra-01.udp — Connected"), QStringLiteral("Berlin")}));

    // Chosen again, it connects again, with one client for it.
    listedItem(QStringLiteral("Berlin"))->trigger();
    QTRY_COMPARE(m_main->app().documentManager()->documents().size(), 2);
    QVERIFY(reaches(documentOf(berlin), Phase::Connected, kTimeoutMs));
}

void TestTrayMenu::followsRenameRemovalAndImport()
{
    import({QStringLiteral("Berlin"), QStringLiteral("de-fra-01.udp")});
    QCOMPARE(listed(), (QStringList{QStringLiteral("Berlin"), QStringLiteral("de-fra-01.udp")}));
    ConnectionStore &store = m_main->app().connectionStore();

    CVarnholtDoc *doc = m_main->open(pathOf(QStringLiteral("Berlin")));
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    QTRY_COMPARE(listed(), (QStringList{QStringLiteral("[x] Berlin — Connected"), QStringLiteral("de-fra-01.udp")}));

    QCOMPARE(store.rename(store.indexOfPath(pathOf(QStringLiteral("Berlin"))), QStringLiteral("Office & Lab")), QString());
    // An ampersand in a name is no mnemonic.
    QCOMPARE(listed(), (QStringList{QStringLiteral("[x] Office && Lab — Connected"), QStringLiteral("de-fra-01.udp")}));

    QCOMPARE(store.remove(store.indexOfPath(pathOf(QStringLiteral("de-fra-01.udp"))), nullptr), QString());
    QCOMPARE(listed(), QStringList{QStringLiteral("[x] Office && Lab — Connected")});

    import({QStringLiteral("Amsterdam")});
    QCOMPARE(listed(), (QStringList{QStringLiteral("[x] Office && Lab — Connected"), QStringLiteral("Amsterdam")}));

    // Closed, it shows no state, and stays first: it was connected last.
    const QPointer<ClientProcess> client = doc->client();
    doc->closeDocument();
    QTRY_VERIFY_WITH_TIMEOUT(client.isNull() || !client->isRunning(), kTimeoutMs);
    QTRY_COMPARE(listed(), (QStringList{QStringLiteral("Office && Lab"), QStringLiteral("Amsterdam")}));
}

void TestTrayMenu::allConnectionsShowsTheList()
{
    QDockWidget *dock = m_main->app().connectionsDock();
    m_main->trigger("ID_VIEW_CONNECTIONS");
    QVERIFY(!dock->isVisible());
    QVERIFY(!Settings::connectionsShown());
    CMainFrame *frame = m_main->frame();
    if (!frame->hideInTray())
        frame->hide();
    QVERIFY(!frame->isVisible());

    QVERIFY(menuItems().contains(QStringLiteral("All Connections...")));
    auto *all = menu()->findChild<QAction *>(QStringLiteral("trayAllConnections"));
    QVERIFY(all);
    all->trigger();
    QTRY_VERIFY(frame->isVisible());
    QVERIFY(!frame->isMinimized());
    QVERIFY(dock->isVisible());
    QVERIFY(Settings::connectionsShown());
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QTRY_VERIFY(m_main->app().connectionsPanel()->searchField()->hasFocus());
}

QTEST_MAIN(TestTrayMenu)
#include "tst_traymenu.moc"
