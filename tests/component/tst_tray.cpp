#include "MainWindowFixture.h"

#include "core/app/DesktopRegistration.h"
#include "core/connection/CVarnholtDoc.h"
#include "core/connection/ClientProcess.h"
#include "core/framework/Settings.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/TrayIcon.h"
#include "gui/framework/DocumentManager.h"
#include "gui/res/Resources.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include <csignal>

using namespace varnholt;
using namespace varnholt::test;

namespace {

using Phase = ConnectionState::Phase;

constexpr int kTimeoutMs = 20000;

QImage picture(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage();
}

QImage stateIcon(OverallState state)
{
    return picture(QIcon(res::stateIconPath(state)));
}

} // namespace

// The notification icon as the connections go: its picture, its tooltip and its menu, with
// connections of our stand-in openvpn client on its control channel.
class TestTray : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void iconFollowsTheConnections();
    void menuOpensAndClosesConfigurations();
    void menuShowsAndExits();
    void startsWithTheDesktop();
    void connectsTickedConfigurationsAtStart_data();
    void connectsTickedConfigurationsAtStart();
    void trafficIsCountedOnlyWhileShown();

private:
    QImage trayPicture() const { return picture(m_main->frame()->trayIcon()->systemTrayIcon()->icon()); }
    QMenu *menu() const { return m_main->frame()->trayIcon()->systemTrayIcon()->contextMenu(); }
    // The menu's items as they read, with [x] before a checked one.
    QStringList menuItems() const;
    QAction *menuItem(const QString &startingWith) const;

    std::unique_ptr<MainWindowFixture> m_main;
};

void TestTray::init()
{
    // The settings folder outlives a run: what a failed one left must not fail the next.
    QFile::remove(DesktopRegistration::autostartEntryPath());
    Settings::open()->remove(QLatin1String(Settings::kOpenAtStartKey));
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerRunCommand(QFile::encodeName(MainWindowFixture::clientPath("channel/openvpn"))
                                          + " --config \"%1\"");
    QVERIFY(m_main->start());
    Settings::setNotifications(true);
}

void TestTray::cleanup()
{
    m_main->finish();
    m_main.reset();
    MainWindowFixture::unregister();
}

QStringList TestTray::menuItems() const
{
    // Brought up to date as it would be when it opens.
    Q_EMIT menu()->aboutToShow();
    QStringList items;
    for (const QAction *action : menu()->actions()) {
        if (!action->isSeparator())
            items.append((action->isChecked() ? QStringLiteral("[x] ") : QString()) + action->text());
    }
    return items;
}

QAction *TestTray::menuItem(const QString &startingWith) const
{
    Q_EMIT menu()->aboutToShow();
    for (QAction *action : menu()->actions()) {
        if (action->text().startsWith(startingWith))
            return action;
    }
    qFatal("the menu has no item starting with %s", qPrintable(startingWith));
}

void TestTray::iconFollowsTheConnections()
{
    CMainFrame *frame = m_main->frame();
    QCOMPARE(trayPicture(), stateIcon(OverallState::Idle));
    QCOMPARE(picture(frame->windowIcon()), stateIcon(OverallState::Idle));

    // Signing in: the icon says the connection is on its way while the dialog is up.
    QImage whileAsked;
    m_main->dialogs().answerDialog = [this, &whileAsked](QDialog &) {
        whileAsked = trayPicture();
        return int(QDialog::Rejected);
    };
    CVarnholtDoc *asking =
        m_main->open(m_main->makeConfiguration(QStringLiteral("asking.ovpn"), "ask >PASSWORD:Need 'Auth' username/password\n"));
    QVERIFY(asking);
    QTRY_COMPARE_WITH_TIMEOUT(m_main->dialogs().dialogsShown, 1, kTimeoutMs);
    QCOMPARE(whileAsked, stateIcon(OverallState::Busy));
    // Cancelled: closed by the user, which is no trouble.
    QVERIFY(reaches(asking, Phase::Disconnected, kTimeoutMs));
    QTRY_COMPARE(trayPicture(), stateIcon(OverallState::Idle));

    CVarnholtDoc *office = m_main->open(m_main->makeConfiguration(QStringLiteral("office.ovpn")));
    QVERIFY(office);
    QVERIFY(reaches(office, Phase::Connected, kTimeoutMs));
    QTRY_COMPARE(trayPicture(), stateIcon(OverallState::Connected));
    QCOMPARE(picture(frame->windowIcon()), stateIcon(OverallState::Connected));
    const QString tip = m_main->frame()->trayIcon()->systemTrayIcon()->toolTip();
    QVERIFY2(tip.endsWith(QLatin1String("\nasking.ovpn: Disconnected: closed by the user"
                                        "\noffice.ovpn: Connected for less than a minute")),
             qPrintable(tip));

    // Lost from outside: the icon tells of the trouble, whatever else is fine.
    CVarnholtDoc *home = m_main->open(m_main->makeConfiguration(QStringLiteral("home.ovpn")));
    QVERIFY(reaches(home, Phase::Connected, kTimeoutMs));
    QVERIFY(::kill(static_cast<pid_t>(home->clientProcessId()), SIGKILL) == 0);
    QVERIFY(reaches(home, Phase::Failed, kTimeoutMs));
    QTRY_COMPARE(trayPicture(), stateIcon(OverallState::Trouble));
    QCOMPARE(picture(frame->windowIcon()), stateIcon(OverallState::Trouble));

    home->closeDocument();
    QTRY_COMPARE(trayPicture(), stateIcon(OverallState::Connected));
}

void TestTray::menuOpensAndClosesConfigurations()
{
    // Names of their own: the recent configurations of the other tests are listed too.
    const QString office = m_main->makeConfiguration(QStringLiteral("work.ovpn"));
    const QString home = m_main->makeConfiguration(QStringLiteral("R&D lab.ovpn"));
    CVarnholtDoc *first = m_main->open(home);
    QVERIFY(reaches(first, Phase::Connected, kTimeoutMs));
    first->closeDocument();
    QTRY_VERIFY(m_main->app().documentManager()->documents().isEmpty());
    CVarnholtDoc *second = m_main->open(office);
    QVERIFY(reaches(second, Phase::Connected, kTimeoutMs));

    // The open one with its state, then the recent ones; an ampersand is no mnemonic.
    const QStringList items = menuItems();
    QCOMPARE(items.mid(0, 3), (QStringList{QStringLiteral("Show Varnholt"),
                                           QStringLiteral("[x] work.ovpn: Connected for less than a minute"),
                                           QStringLiteral("R&&D lab.ovpn")}));
    QCOMPARE(items.mid(items.size() - 3), (QStringList{QStringLiteral("[x] Notifications"),
                                                       QStringLiteral("Start with the desktop"), QStringLiteral("Exit")}));

    // Chosen when closed, it connects; chosen when open, it disconnects.
    menuItem(QStringLiteral("R&&D lab.ovpn"))->trigger();
    QTRY_COMPARE(m_main->app().documentManager()->documents().size(), 2);
    auto *reopened = qobject_cast<CVarnholtDoc *>(
        m_main->app().documentManager()->findDocument(DocumentManager::normalizedPath(home)));
    QVERIFY(reopened);
    QVERIFY(reaches(reopened, Phase::Connected, kTimeoutMs));
    const QPointer<ClientProcess> client = second->client();
    menuItem(QStringLiteral("work.ovpn:"))->trigger();
    QTRY_COMPARE(m_main->app().documentManager()->documents().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(client.isNull() || !client->isRunning(), kTimeoutMs);
    QVERIFY(menuItems().contains(QStringLiteral("work.ovpn")));
}

void TestTray::menuShowsAndExits()
{
    // Notifications are kept off once turned off.
    QVERIFY(Settings::notifications());
    menuItem(QStringLiteral("Notifications"))->trigger();
    QVERIFY(!Settings::notifications());
    QVERIFY(menuItems().contains(QStringLiteral("Notifications")));
    menuItem(QStringLiteral("Notifications"))->trigger();
    QVERIFY(Settings::notifications());

    CMainFrame *frame = m_main->frame();
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("office.ovpn")));
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    frame->hide();
    menuItem(QStringLiteral("Show Varnholt"))->trigger();
    QTRY_VERIFY(frame->isVisible());

    // Exit ends the program as the menu's Exit does: every connection closes.
    const QPointer<ClientProcess> client = doc->client();
    menuItem(QStringLiteral("Exit"))->trigger();
    QTRY_VERIFY(!frame->isVisible());
    QTRY_VERIFY(m_main->app().documentManager()->documents().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(client.isNull() || !client->isRunning(), kTimeoutMs);
}

void TestTray::startsWithTheDesktop()
{
    const QString entry = DesktopRegistration::autostartEntryPath();
    QVERIFY2(entry.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + QLatin1Char('/')), qPrintable(entry));
    QVERIFY(!QFile::exists(entry));
    QVERIFY(!menuItems().contains(QStringLiteral("[x] Start with the desktop")));

    menuItem(QStringLiteral("Start with the desktop"))->trigger();
    QVERIFY(menuItems().contains(QStringLiteral("[x] Start with the desktop")));
    const QByteArray written = readAll(entry);
    const QByteArray exec = "\nExec=" + DesktopRegistration::execValue(QCoreApplication::applicationFilePath()).toUtf8() + " /tray\n";
    QVERIFY2(written.startsWith("[Desktop Entry]\n") && written.contains(exec), written.constData());

    // Read again at the next start.
    m_main->finish();
    m_main = std::make_unique<MainWindowFixture>();
    QVERIFY(m_main->start({QStringLiteral("/tray")}));
    QVERIFY(menuItems().contains(QStringLiteral("[x] Start with the desktop")));
    // Started for the notification area where there is none: the window shows.
    QVERIFY(!m_main->frame()->trayIcon()->isShown());
    QVERIFY(m_main->frame()->isVisible());

    menuItem(QStringLiteral("Start with the desktop"))->trigger();
    QVERIFY(!QFile::exists(entry));
    QVERIFY(menuItems().contains(QStringLiteral("Start with the desktop")));
}

void TestTray::connectsTickedConfigurationsAtStart_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("started by the user") << QStringList();
    QTest::newRow("started with the desktop") << QStringList{QStringLiteral("/tray")};
}

void TestTray::connectsTickedConfigurationsAtStart()
{
    QFETCH(QStringList, arguments);

    // Ticked as a user would: one in its window's menu, the other in the icon's menu.
    const QString home = m_main->makeConfiguration(QStringLiteral("home.ovpn"));
    const QString office = m_main->makeConfiguration(QStringLiteral("office.ovpn"));
    QVERIFY(reaches(m_main->open(home), Phase::Connected, kTimeoutMs));
    QAction *command = m_main->action("ID_CONNECTION_CONNECT_AT_START");
    m_main->frame()->updateCommandUI();
    QVERIFY(command->isCheckable());
    QVERIFY(!command->isChecked());
    m_main->trigger("ID_CONNECTION_CONNECT_AT_START");
    m_main->frame()->updateCommandUI();
    QVERIFY(command->isChecked());
    QVERIFY(reaches(m_main->open(office), Phase::Connected, kTimeoutMs));
    QAction *item = menuItem(QStringLiteral("Connect office.ovpn when Varnholt starts"));
    QVERIFY(item);
    QVERIFY(item->isVisible());
    QVERIFY(!item->isChecked());
    item->trigger();
    QVERIFY(menuItems().contains(QStringLiteral("[x] Connect office.ovpn when Varnholt starts")));
    QCOMPARE(Settings::openAtStart(), (QStringList{home, office}));
    m_main->finish();

    // The office's configuration is gone by the next start.
    QVERIFY(QFile::remove(office));
    QVERIFY(m_main->start(arguments));
    DocumentManager *documents = m_main->app().documentManager();
    QCOMPARE(documents->documents().size(), 1);
    auto *doc = qobject_cast<CVarnholtDoc *>(documents->findDocument(home));
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    const QString message = m_main->frame()->statusBar()->currentMessage();
    QVERIFY2(message.contains(QLatin1String("office.ovpn")), qPrintable(message));
    QVERIFY2(!message.contains(QLatin1String("home.ovpn")), qPrintable(message));
    // Shown before the window was, the message still covers the idle text.
    QVERIFY(!m_main->frame()->statusBar()->findChild<QLabel *>(QStringLiteral("idleMessage"))->isVisible());
    // Nothing else is shown: no dialog, no warning, no window but the main one.
    QCOMPARE(m_main->dialogs().dialogsShown, 0);
    QVERIFY(m_main->dialogs().warnings.isEmpty());
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY2(!window->isVisible() || window == m_main->frame(), qPrintable(window->objectName()));
    QCOMPARE(Settings::openAtStart(), QStringList{home});
}

void TestTray::trafficIsCountedOnlyWhileShown()
{
    // The traffic shows under the page and in the status bar, not in the icon's tip or menu:
    // while the window is hidden in the notification area the client is not asked for it.
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("office.ovpn")));
    QVERIFY(doc);
    QVERIFY(reaches(doc, Phase::Connected, kTimeoutMs));
    const auto told = [this] { return m_main->reportFile(QStringLiteral(".channel")); };
    QTRY_VERIFY_WITH_TIMEOUT(told().contains("bytecount 1\n"), kTimeoutMs);
    QCOMPARE(told().count("bytecount"), 1);
    m_main->frame()->hide();
    QTRY_VERIFY_WITH_TIMEOUT(told().endsWith("bytecount 0\n"), kTimeoutMs);
    m_main->frame()->show();
    QTRY_VERIFY_WITH_TIMEOUT(told().endsWith("bytecount 1\n"), kTimeoutMs);
    QCOMPARE(told().count("bytecount"), 3);
}

QTEST_MAIN(TestTray)
#include "tst_tray.moc"
