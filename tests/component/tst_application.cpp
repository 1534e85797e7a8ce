/*
 * Tests the program from the outside: its start and switches, minimising and restoring, the About
 * box, its exit and its handling of a bad settings file. Each test function, and each data row,
 * gets a new MainWindowFixture from init(), and cleanup() has it check for leftover windows and
 * clients. Tests that look at what remains after the program's end call finish() or ExitInstance()
 * themselves, and cleanup() then runs finish() again.
 */
#include "MainWindowFixture.h"

#include "core/app/DesktopRegistration.h"
#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/TrayIcon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>

#include <sys/stat.h>

using namespace varnholt;
using namespace varnholt::test;

// The program's start and end, its switches, the notification icon and the About box.
class TestApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void fileNameOnTheCommandLineOpensNothing();
    void registerAndUnregister();
    void trayActivation_data();
    void trayActivation();
    void minimiseWithoutNotificationAreaKeepsTheWindow();
    void restoreBringsTheWindowBackNormal();
    void aboutBox();
    void exitClosesEveryDocument();
    void unreadableSettingsFileIsPassedOver_data();
    void unreadableSettingsFileIsPassedOver();

private:
    std::unique_ptr<MainWindowFixture> m_main;
};

void TestApplication::init()
{
    m_main = std::make_unique<MainWindowFixture>();
}

void TestApplication::cleanup()
{
    // The checks are made in finish() and not in the fixture's destructor, so it has to be called
    // before the reset.
    m_main->finish();
    m_main.reset();
}

void TestApplication::fileNameOnTheCommandLineOpensNothing()
{
    const QString path = m_main->makeConfiguration(QStringLiteral("x.conf"));
    QVERIFY(m_main->start({path}));
    QVERIFY(m_main->frame()->isVisible());
    QVERIFY(m_main->frame()->mdiArea()->subWindowList().isEmpty());
    // The fixture has registered a client for configurations, so an opened file would show as a
    // window, a report or a child process; none may appear.
    QVERIFY(m_main->reportFile().isEmpty());
    QVERIFY(livingChildren().isEmpty());
}

void TestApplication::registerAndUnregister()
{
    // Removes what an earlier run may have left, so that the entry read below is from this start.
    QFile::remove(DesktopRegistration::desktopEntryPath());
    // With this switch the start returns false, as there is no window to run; the exit code of 0
    // is what tells success.
    QVERIFY(!m_main->start({QStringLiteral("/Register")}));
    QCOMPARE(m_main->app().exitCode(), 0);
    // Ends the first application, so that the second switch is tried on a new one with the same
    // fixture.
    m_main->finish();
    QFile entry(DesktopRegistration::desktopEntryPath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    // The line breaks on both sides make this match a whole line, so a key that merely ends in
    // Exec, or a longer value, does not pass.
    QVERIFY(text.contains("\nExec=" + DesktopRegistration::execValue(QCoreApplication::applicationFilePath()).toUtf8() + '\n'));
    QVERIFY(text.contains("\nIcon=varnholt\n"));
    QFile icon(DesktopRegistration::iconPath());
    QVERIFY(icon.open(QIODevice::ReadOnly));
    QVERIFY(icon.readAll().contains("<svg"));

    // The switches are given in two styles, one with a slash and one with a dash, so both prefixes
    // are covered.
    QVERIFY(!m_main->start({QStringLiteral("-unregserver")}));
    QCOMPARE(m_main->app().exitCode(), 0);
    QVERIFY(!QFile::exists(DesktopRegistration::desktopEntryPath()));
    QVERIFY(!QFile::exists(DesktopRegistration::iconPath()));
}

void TestApplication::trayActivation_data()
{
    QTest::addColumn<QSystemTrayIcon::ActivationReason>("reason");
    QTest::addColumn<bool>("statusNotifier");
    QTest::addColumn<bool>("restores");
    QTest::newRow("double-click") << QSystemTrayIcon::DoubleClick << false << true;
    QTest::newRow("click") << QSystemTrayIcon::Trigger << false << false;
    QTest::newRow("right click") << QSystemTrayIcon::Context << false << false;
    QTest::newRow("middle click") << QSystemTrayIcon::MiddleClick << false << false;
    // The same reason as in the "click" row but the opposite result: with a status notifier a
    // plain activation restores the window, without one only the double-click does.
    QTest::newRow("activation, status notifier") << QSystemTrayIcon::Trigger << true << true;
    QTest::newRow("context, status notifier") << QSystemTrayIcon::Context << true << false;
}

void TestApplication::trayActivation()
{
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(bool, statusNotifier);
    QFETCH(bool, restores);
    // Needs no window, so the program is not started and finish() finds no application to end.
    QCOMPARE(TrayIcon::restoresOn(reason, statusNotifier), restores);
}

void TestApplication::minimiseWithoutNotificationAreaKeepsTheWindow()
{
    QVERIFY(m_main->start());
    CMainFrame *frame = m_main->frame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    // The precondition of this test: with the icon shown, hiding the window could be right.
    QVERIFY(!frame->trayIcon()->isShown());
    frame->showMinimized();
    QTRY_VERIFY(frame->isMinimized());
    // Lets a hide that was queued by the minimising take effect before the window is checked.
    QCoreApplication::processEvents();
    QVERIFY(frame->isVisible());
}

void TestApplication::restoreBringsTheWindowBackNormal()
{
    QVERIFY(m_main->start());
    CMainFrame *frame = m_main->frame();
    // Maximised, then minimised, then hidden: the restore has to undo all three, not just show the
    // window again.
    frame->showMaximized();
    frame->showMinimized();
    frame->hide();
    // A double-click on the icon, as the notification area reports it.
    Q_EMIT frame->trayIcon()->systemTrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    QTRY_VERIFY(frame->isVisible());
    QVERIFY(!frame->isMinimized());
    QVERIFY(!frame->isMaximized());
    // Activation is reported through the event loop, so it is waited for.
    QTRY_COMPARE(QApplication::activeWindow(), frame);

    // The counterpart: a context activation must leave the hidden window hidden.
    frame->hide();
    Q_EMIT frame->trayIcon()->systemTrayIcon()->activated(QSystemTrayIcon::Context);
    QCoreApplication::processEvents();
    QVERIFY(!frame->isVisible());
}

void TestApplication::aboutBox()
{
    QVERIFY(m_main->start());
    m_main->trigger("ID_APP_ABOUT");
    // No answerDialog is set, so the scripted call returns at once and the count is the only trace
    // of the box. A second one is made below to be looked at.
    QCOMPARE(m_main->dialogs().dialogsShown, 1);

    CAboutDlg dialog(m_main->frame());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Varnholt"));
    const QFont font = dialog.font();
    // The expected sizes go through the dialog's own conversion with its own font, so the test
    // holds whatever font the machine has.
    QCOMPARE(dialog.size(), CAboutDlg::toPixels(QRect(0, 0, 235, 55), font).size());
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("okButton"));
    QVERIFY(ok);
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->geometry(), CAboutDlg::toPixels(QRect(178, 7, 50, 16), font));
    QStringList texts;
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    QVERIFY(texts.contains(QStringLiteral("Varnholt Version " VARNHOLT_EXPECTED_VERSION)));
    const auto *icon = dialog.findChild<QLabel *>(QStringLiteral("icon"));
    QVERIFY(icon);
    QVERIFY(!icon->pixmap().isNull());

    // Shown without exec(), which would block here. Return reaches the default button checked
    // above and so accepts the box.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // A font twice as large doubles the box.
    QFont large = font;
    large.setPixelSize(QFontInfo(font).pixelSize() * 2);
    const QSize small = CAboutDlg::toPixels(QRect(0, 0, 235, 55), font).size();
    const QSize big = CAboutDlg::toPixels(QRect(0, 0, 235, 55), large).size();
    // Only more than one and a half times is asked for, as font metrics do not scale exactly: from
    // a height of 100, anything above 150 passes.
    QVERIFY(big.height() > small.height() * 3 / 2);
}

void TestApplication::exitClosesEveryDocument()
{
    QVERIFY(m_main->start());
    // A QPointer turns null when its object is deleted, which is how the end of the documents and
    // the frame is seen below.
    QList<QPointer<CVarnholtDoc>> docs;
    QList<qint64> clients;
    for (const char *name : {"a.conf", "b.conf"}) {
        docs << m_main->open(m_main->makeConfiguration(QLatin1String(name)));
        QVERIFY(docs.last());
        // Noted now, because the documents that know the process ids are gone by the time they are
        // checked.
        clients << docs.last()->clientProcessId();
    }
    QPointer<CMainFrame> frame = m_main->frame();
    m_main->trigger("ID_APP_EXIT");
    QVERIFY(!frame->isVisible());
    // The command has only hidden the frame; this call deletes it and the documents. cleanup()
    // calls it again through finish(), so it has to bear a second call.
    m_main->app().ExitInstance();
    QVERIFY(frame.isNull());
    QVERIFY(docs.at(0).isNull());
    QVERIFY(docs.at(1).isNull());
    for (const qint64 pid : std::as_const(clients))
        QVERIFY(!processExists(pid));
}

void TestApplication::unreadableSettingsFileIsPassedOver_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    // Reading a FIFO waits for a writer for ever; a huge file takes seconds to read at start
    // and to write again at the end.
    QTest::newRow("FIFO") << QStringLiteral("fifo") << QStringLiteral("not a regular file");
    QTest::newRow("100 MB") << QStringLiteral("huge") << QStringLiteral("larger than");
}

void TestApplication::unreadableSettingsFileIsPassedOver()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Local AppWizard-Generated Applications");
    const QString settings = folder + QStringLiteral("/Varnholt.ini");
    QVERIFY(QDir().mkpath(folder));
    // mkfifo() fails on a path that exists.
    QFile::remove(settings);
    // Runs on every way out, a failed check included, so that no later test starts with this file.
    const auto removeSettings = qScopeGuard([&] { QFile::remove(settings); });
    constexpr qint64 kHuge = 100 * 1024 * 1024;
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);
    } else {
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Begins with valid settings, so that only the size can be the reason for passing the file
        // over.
        QVERIFY(file.write("[Settings]\nPreviewPages=2\n") > 0);
        // Extends the file to 104857600 bytes without writing them one by one.
        QVERIFY(file.resize(kHuge));
    }
    QVERIFY(m_main->start());
    const QString message = m_main->frame()->statusBar()->currentMessage();
    QVERIFY2(message.contains(settings) && message.contains(why), qPrintable(message));
    // The program goes on with what it holds in memory, and never writes over the file.
    m_main->finish();
    if (kind == QLatin1String("fifo")) {
        struct stat info = {};
        // Asks for the file's type without opening it, since opening a FIFO to read would wait for
        // a writer.
        QCOMPARE(::stat(QFile::encodeName(settings).constData(), &info), 0);
        QVERIFY(S_ISFIFO(info.st_mode));
    } else {
        QCOMPARE(QFileInfo(settings).size(), kHuge);
    }
}

// Makes one QApplication for the whole run; the fixtures' applications come and go within it.
QTEST_MAIN(TestApplication)
#include "tst_application.moc"
