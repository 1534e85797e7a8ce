#include "TestDocument.h"

#include "gui/app/CAboutDlg.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "core/app/DesktopRegistration.h"
#include "core/app/ShellCommandLine.h"
#include "gui/app/TrayIcon.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/DocumentManager.h"
#include "core/framework/StandardCommands.h"

#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

Q_DECLARE_METATYPE(ShellCommandLine::Command)

class TestApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void shellCommandLine_data();
    void shellCommandLine();
    void fileNameOnTheCommandLineOpensNothing();
    void registerAndUnregister();
    void execValueQuotesThePath_data();
    void execValueQuotesThePath();
    void trayActivation_data();
    void trayActivation();
    void minimiseWithoutNotificationAreaKeepsTheWindow();
    void restoreBringsTheWindowBackNormal();
    void aboutBox();
    void exitClosesEveryDocument();

private:
    std::unique_ptr<CVarnholtApp> makeApp();
    ScriptedDialogs *m_dialogs = nullptr;
};

std::unique_ptr<CVarnholtApp> TestApplication::makeApp()
{
    auto app = std::make_unique<CVarnholtApp>(testTemplate());
    auto dialogs = std::make_unique<ScriptedDialogs>();
    m_dialogs = dialogs.get();
    app->setDialogs(std::move(dialogs));
    return app;
}

void TestApplication::init()
{
    TestDocument::opened.clear();
}

void TestApplication::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestApplication::shellCommandLine_data()
{
    using C = ShellCommandLine::Command;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<ShellCommandLine::Command>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("printer");

    QTest::newRow("nothing") << QStringList() << C::Nothing << QString() << QString();
    QTest::newRow("file name") << QStringList{QStringLiteral("/home/x.ovpn")} << C::Nothing << QString() << QString();
    QTest::newRow("register") << QStringList{QStringLiteral("/Register")} << C::Register << QString() << QString();
    QTest::newRow("regserver, any case") << QStringList{QStringLiteral("-REGSERVER")} << C::Register << QString()
                                         << QString();
    QTest::newRow("unregister") << QStringList{QStringLiteral("-unregister")} << C::Unregister << QString()
                                << QString();
    QTest::newRow("unregserver") << QStringList{QStringLiteral("/UnRegServer")} << C::Unregister << QString()
                                 << QString();
    QTest::newRow("switch is the whole argument") << QStringList{QStringLiteral("/registered")} << C::Nothing
                                                  << QString() << QString();
    QTest::newRow("double dash is no switch") << QStringList{QStringLiteral("--register")} << C::Nothing << QString()
                                              << QString();
    QTest::newRow("dde, embedding, automation")
        << QStringList{QStringLiteral("/dde"), QStringLiteral("-Embedding"), QStringLiteral("/AUTOMATION")}
        << C::Nothing << QString() << QString();
    QTest::newRow("print") << QStringList{QStringLiteral("-p"), QStringLiteral("/etc/a.conf")} << C::Print
                           << QStringLiteral("/etc/a.conf") << QString();
    QTest::newRow("print to") << QStringList{QStringLiteral("/PT"), QStringLiteral("a.conf"), QStringLiteral("Office"),
                                             QStringLiteral("driver"), QStringLiteral("port")}
                              << C::PrintTo << QStringLiteral("a.conf") << QStringLiteral("Office");
    QTest::newRow("file before print") << QStringList{QStringLiteral("x.conf"), QStringLiteral("/p"),
                                                      QStringLiteral("y.conf")}
                                       << C::Print << QStringLiteral("y.conf") << QString();
}

void TestApplication::shellCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(ShellCommandLine::Command, command);
    QFETCH(QString, file);
    QFETCH(QString, printer);
    const ShellCommandLine parsed = ShellCommandLine::parse(arguments);
    QCOMPARE(parsed.command, command);
    QCOMPARE(parsed.fileName, file);
    QCOMPARE(parsed.printerName, printer);
}

void TestApplication::fileNameOnTheCommandLineOpensNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    auto app = makeApp();
    QVERIFY(app->InitInstance({path}));
    QVERIFY(app->mainFrame()->isVisible());
    QVERIFY(app->mainFrame()->mdiArea()->subWindowList().isEmpty());
    QVERIFY(TestDocument::opened.isEmpty());
}

void TestApplication::registerAndUnregister()
{
    QFile::remove(DesktopRegistration::desktopEntryPath());
    {
        auto app = makeApp();
        QVERIFY(!app->InitInstance({QStringLiteral("/Register")}));
        QCOMPARE(app->exitCode(), 0);
    }
    QFile entry(DesktopRegistration::desktopEntryPath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    const QByteArray text = entry.readAll();
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    QVERIFY(text.contains("\nExec=" + DesktopRegistration::execValue(QCoreApplication::applicationFilePath()).toUtf8() + '\n'));
    QVERIFY(text.contains("\nIcon=varnholt\n"));
    QFile icon(DesktopRegistration::iconPath());
    QVERIFY(icon.open(QIODevice::ReadOnly));
    QVERIFY(icon.readAll().contains("<svg"));

    {
        auto app = makeApp();
        QVERIFY(!app->InitInstance({QStringLiteral("-unregserver")}));
        QCOMPARE(app->exitCode(), 0);
    }
    QVERIFY(!QFile::exists(DesktopRegistration::desktopEntryPath()));
    QVERIFY(!QFile::exists(DesktopRegistration::iconPath()));
}

void TestApplication::execValueQuotesThePath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << QStringLiteral("/usr/bin/varnholt") << QStringLiteral("/usr/bin/varnholt");
    QTest::newRow("blank") << QStringLiteral("/opt/my apps/varnholt") << QStringLiteral("\"/opt/my apps/varnholt\"");
    QTest::newRow("shell characters") << QStringLiteral("/opt/$(x)`y`/v")
                                      << QStringLiteral("\"/opt/\\\\$(x)\\\\`y\\\\`/v\"");
    QTest::newRow("percent") << QStringLiteral("/opt/100%/v") << QStringLiteral("/opt/100%%/v");
    QTest::newRow("line feed") << QStringLiteral("/opt/a\nb") << QStringLiteral("\"/opt/a\\nb\"");
    QTest::newRow("backslash and quote") << QStringLiteral("/opt/a\\b\"c") << QStringLiteral("\"/opt/a\\\\\\\\b\\\\\"c\"");
}

void TestApplication::execValueQuotesThePath()
{
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(DesktopRegistration::execValue(path), exec);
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
    QTest::newRow("activation, status notifier") << QSystemTrayIcon::Trigger << true << true;
    QTest::newRow("context, status notifier") << QSystemTrayIcon::Context << true << false;
}

void TestApplication::trayActivation()
{
    QFETCH(QSystemTrayIcon::ActivationReason, reason);
    QFETCH(bool, statusNotifier);
    QFETCH(bool, restores);
    QCOMPARE(TrayIcon::restoresOn(reason, statusNotifier), restores);
}

void TestApplication::minimiseWithoutNotificationAreaKeepsTheWindow()
{
    auto app = makeApp();
    QVERIFY(app->InitInstance({}));
    CMainFrame *frame = app->mainFrame();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QVERIFY(!frame->trayIcon()->isShown());
    frame->showMinimized();
    QTRY_VERIFY(frame->isMinimized());
    QCoreApplication::processEvents();
    QVERIFY(frame->isVisible());
}

void TestApplication::restoreBringsTheWindowBackNormal()
{
    auto app = makeApp();
    QVERIFY(app->InitInstance({}));
    CMainFrame *frame = app->mainFrame();
    frame->showMaximized();
    frame->showMinimized();
    frame->hide();
    // A double-click on the icon, as the notification area reports it.
    Q_EMIT frame->trayIcon()->systemTrayIcon()->activated(QSystemTrayIcon::DoubleClick);
    QTRY_VERIFY(frame->isVisible());
    QVERIFY(!frame->isMinimized());
    QVERIFY(!frame->isMaximized());
    QTRY_COMPARE(QApplication::activeWindow(), frame);

    frame->hide();
    Q_EMIT frame->trayIcon()->systemTrayIcon()->activated(QSystemTrayIcon::Context);
    QCoreApplication::processEvents();
    QVERIFY(!frame->isVisible());
}

void TestApplication::aboutBox()
{
    auto app = makeApp();
    QVERIFY(app->InitInstance({}));
    app->mainFrame()->action(cmd::AppAbout)->trigger();
    QCOMPARE(m_dialogs->execCalls, 1);

    CAboutDlg dialog(app->mainFrame());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About Varnholt"));
    const QFont font = dialog.font();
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
    QVERIFY(texts.contains(QStringLiteral("Varnholt Version 1.9")));
    const auto *icon = dialog.findChild<QLabel *>(QStringLiteral("icon"));
    QVERIFY(icon);
    QVERIFY(!icon->pixmap().isNull());

    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // A font twice as large doubles the box.
    QFont large = font;
    large.setPixelSize(QFontInfo(font).pixelSize() * 2);
    const QSize small = CAboutDlg::toPixels(QRect(0, 0, 235, 55), font).size();
    const QSize big = CAboutDlg::toPixels(QRect(0, 0, 235, 55), large).size();
    QVERIFY(big.height() > small.height() * 3 / 2);
}

void TestApplication::exitClosesEveryDocument()
{
    QTemporaryDir dir;
    auto app = makeApp();
    QVERIFY(app->InitInstance({}));
    QList<QPointer<Document>> docs;
    for (const char *name : {"a.conf", "b.conf"}) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        docs << app->documentManager()->openDocumentFile(file.fileName());
        QVERIFY(docs.last());
    }
    QPointer<CMainFrame> frame = app->mainFrame();
    frame->action(cmd::AppExit)->trigger();
    QVERIFY(!frame->isVisible());
    app->ExitInstance();
    QVERIFY(frame.isNull());
    QVERIFY(docs.at(0).isNull());
    QVERIFY(docs.at(1).isNull());
}

QTEST_MAIN(TestApplication)
#include "tst_application.moc"
