#include "MainWindowFixture.h"

#include "core/connection/ConnectionNews.h"
#include "core/connection/ConnectionState.h"
#include "core/connection/SignIn.h"
#include "core/list/ConnectionListModel.h"
#include "core/list/ConnectionStore.h"
#include "core/framework/Settings.h"
#include "gui/app/CAboutDlg.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/SignInController.h"
#include "gui/app/SignInDialog.h"
#include "gui/app/Translations.h"
#include "gui/app/TrayIcon.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace varnholt;
using namespace varnholt::test;

namespace {

// What of a text the translation did not reach: every line with its marked pieces (nested
// ones too, a sentence around a count) taken out, and the key text after a tab left aside.
// Empty when the whole text came through the translation.
QString unmarked(const QString &text)
{
    static const QRegularExpression innermost(QStringLiteral("\\[\\[(?!\\[)((?!\\[\\[|\\]\\]).)*\\]\\]"));
    QStringList left;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        QString rest = line.section(QLatin1Char('\t'), 0, 0);
        for (QString before; before != rest;) {
            before = rest;
            rest.remove(innermost);
        }
        if (!rest.trimmed().isEmpty())
            left.append(rest);
    }
    return left.join(QLatin1String(" / "));
}

// Adds to escaped each of the texts that did not come through the translation, with where
// it was shown.
void check(QStringList &escaped, const QString &where, const QString &text)
{
    if (const QString rest = unmarked(text); !rest.isEmpty())
        escaped.append(QStringLiteral("%1: \"%2\" (unmarked: \"%3\")").arg(where, text, rest));
}

// The texts of a dialog's title, labels and buttons, but for those named in outside (which
// show what came from outside; "title" for the title) and Qt's own buttons.
void checkDialog(QStringList &escaped, const QDialog &dialog, const QStringList &outside)
{
    if (!outside.contains(QLatin1String("title")))
        check(escaped, QStringLiteral("title"), dialog.windowTitle());
    for (const QLabel *label : dialog.findChildren<QLabel *>()) {
        if (!outside.contains(label->objectName()) && !label->text().isEmpty())
            check(escaped, QStringLiteral("label %1").arg(label->objectName()), label->text());
    }
    for (const QAbstractButton *button : dialog.findChildren<QAbstractButton *>()) {
        const auto *box = qobject_cast<QDialogButtonBox *>(button->parentWidget());
        if (box && box->standardButton(const_cast<QAbstractButton *>(button)) == QDialogButtonBox::Cancel)
            continue;
        check(escaped, QStringLiteral("button %1").arg(button->objectName()), button->text());
        if (!button->toolTip().isEmpty())
            check(escaped, QStringLiteral("tip of %1").arg(button->objectName()), button->toolTip());
    }
}

} // namespace

// The program under a pseudo-translation made from the .ts files at build time: each text
// that reaches the translation comes back wrapped in [[ and ]]. A text whose context in the
// .ts files is not the one the code asks at run time comes back unmarked.
class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void theMenusComeTranslated();
    void theListsTextsComeTranslated();
    void theListsDatesComeTranslated_data();
    void theListsDatesComeTranslated();
    void theIconsTipAndMenuComeTranslated();
    void statusBarFailuresComeTranslated();
    void everyMenuAndCommandComesTranslated();
    void theAboutBoxComesTranslated();
    void theSignInDialogComesTranslated();
    void stateLinesComeTranslated_data();
    void stateLinesComeTranslated();
    void notificationsComeTranslated_data();
    void notificationsComeTranslated();
    void helpComesTranslated();
    void englishLoadsNothing();
    void englishHasItsPluralForms();

private:
    Translations m_translations;
    std::unique_ptr<MainWindowFixture> m_main;
};

void TestTranslations::init()
{
    QDir(ConnectionStore::defaultRoot()).removeRecursively();
    QFile::remove(Settings::open()->fileName());
    QCOMPARE(m_translations.install({QStringLiteral("xx"), QStringLiteral("pseudo")}, QStringLiteral(VARNHOLT_PSEUDO_FOLDER)),
             QStringLiteral("pseudo"));
    m_main = std::make_unique<MainWindowFixture>();
    QVERIFY(m_main->start());
}

void TestTranslations::cleanup()
{
    m_main->finish();
    m_main.reset();
}

void TestTranslations::theMenusComeTranslated()
{
    QStringList texts;
    QAction *import = nullptr;
    for (QAction *menu : m_main->frame()->menuBar()->actions()) {
        for (QAction *action : menu->menu()->actions()) {
            texts.append(action->text());
            if (action->text().startsWith(QLatin1String("[[&Import...]]")))
                import = action;
        }
    }
    QVERIFY2(texts.contains(QStringLiteral("[[&Connections]]")), qPrintable(texts.join(QLatin1String(" | "))));
    QVERIFY2(import, qPrintable(texts.join(QLatin1String(" | "))));
    // The key stays a key: the shortcut is read from the text after the tab.
    QCOMPARE(import->text(), QStringLiteral("[[&Import...]]\tCtrl+I"));
    QCOMPARE(import->statusTip(), QStringLiteral("[[Copy configurations into the list of connections]]"));
}

void TestTranslations::theListsTextsComeTranslated()
{
    auto *dock = m_main->frame()->findChild<QDockWidget *>(QStringLiteral("connectionsDock"));
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("[[Connections]]"));

    // A reason of the store's, whose texts are written by functions outside its class.
    const QString fifo = QDir(m_main->dir()).filePath(QStringLiteral("pipe.ovpn"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ConnectionStore store(QDir(m_main->dir()).filePath(QStringLiteral("store")));
    const ConnectionStore::ImportReport report = store.import({fifo});
    QCOMPARE(report.refused.size(), 1);
    QCOMPARE(report.refused.constFirst().reason, QStringLiteral("[[It is a FIFO, not a file.]]"));
}

void TestTranslations::theListsDatesComeTranslated_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<bool>("ever");
    QTest::newRow("never") << qint64(0) << false;
    QTest::newRow("today") << qint64(0) << true;
    QTest::newRow("yesterday") << qint64(86400) << true;
    QTest::newRow("long ago") << qint64(40 * 86400) << true;
}

void TestTranslations::theListsDatesComeTranslated()
{
    QFETCH(qint64, secondsAgo);
    QFETCH(bool, ever);
    // Noon, so that a day back is yesterday in any time zone's local day.
    const QDateTime now(QDate(2026, 12, 15), QTime(12, 0, 0));
    const QDateTime when = ever ? now.addSecs(-secondsAgo) : QDateTime();
    QStringList escaped;
    check(escaped, QStringLiteral("last connected"), ConnectionListModel::lastConnectedText(when, now));
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QLatin1Char('\n'))));
}

void TestTranslations::theIconsTipAndMenuComeTranslated()
{
    // A client that runs until it is stopped, so that its connection has a line in the tip.
    MainWindowFixture::registerClient("lines-client");
    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("demo.ovpn"))));
    QSystemTrayIcon *icon = m_main->frame()->trayIcon()->systemTrayIcon();
    QTRY_VERIFY2_WITH_TIMEOUT(icon->toolTip().contains(QLatin1Char('\n')), qPrintable(icon->toolTip()), 20000);
    QStringList escaped;
    // The first line is the program's name.
    const QStringList lines = icon->toolTip().split(QLatin1Char('\n'));
    for (const QString &line : lines.mid(1))
        check(escaped, QStringLiteral("tip"), line);
    QMenu *menu = icon->contextMenu();
    QVERIFY(menu);
    Q_EMIT menu->aboutToShow();
    QVERIFY(menu->findChild<QAction *>(QStringLiteral("trayConnection")));
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator() && action->isVisible())
            check(escaped, QStringLiteral("icon's menu, %1").arg(action->objectName()), action->text());
    }
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QLatin1Char('\n'))));
}

void TestTranslations::statusBarFailuresComeTranslated()
{
    auto *signIn = m_main->app().findChild<SignInController *>();
    QVERIFY(signIn);
    // The store's own reason is its own text, marked apart.
    Q_EMIT signIn->storeFailed(QStringLiteral("[[not stored]]"));
    QStringList escaped;
    check(escaped, QStringLiteral("status bar"), m_main->frame()->statusBar()->currentMessage());
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QLatin1Char('\n'))));
}

void TestTranslations::everyMenuAndCommandComesTranslated()
{
    QStringList escaped;
    // Both sets of menus and the pane's menu, whichever the frame shows now; the window list's
    // entries, the windows' titles, are made only as the menu opens.
    const QList<QMenu *> menus = m_main->frame()->findChildren<QMenu *>();
    QVERIFY(menus.size() > 1);
    for (const QMenu *menu : menus) {
        if (!menu->title().isEmpty())
            check(escaped, QStringLiteral("menu"), menu->title());
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                check(escaped, QStringLiteral("in %1").arg(menu->title()), action->text());
        }
    }
    // Every command: its text, its prompt in the status bar and its tip.
    int commands = 0;
    for (const QAction *action : m_main->frame()->findChildren<QAction *>()) {
        if (!action->objectName().startsWith(QLatin1String("ID_")) || action->text().isEmpty())
            continue;
        ++commands;
        check(escaped, action->objectName(), action->text());
        check(escaped, QStringLiteral("status tip of %1").arg(action->objectName()), action->statusTip());
        check(escaped, QStringLiteral("tip of %1").arg(action->objectName()), action->toolTip());
    }
    QVERIFY(commands > 0);
    auto *idle = m_main->frame()->findChild<QLabel *>(QStringLiteral("idleMessage"));
    QVERIFY(idle);
    check(escaped, QStringLiteral("status bar"), idle->text());
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QLatin1Char('\n'))));
}

void TestTranslations::theAboutBoxComesTranslated()
{
    CAboutDlg about(m_main->frame());
    QStringList escaped;
    checkDialog(escaped, about, {QStringLiteral("icon")});
    QVERIFY(about.findChildren<QLabel *>().size() > 1);
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QLatin1Char('\n'))));
}

void TestTranslations::theSignInDialogComesTranslated()
{
    // The title, the server's message and the address come from outside.
    const QStringList outside{QStringLiteral("title"), QStringLiteral("signInMessage"), QStringLiteral("signInAddress")};
    SignInDialog dialog(QStringLiteral("office.ovpn"), m_main->frame());
    dialog.offerRemember(true, false);
    QStringList escaped;
    SignInDialog::Fields signIn;
    signIn.user = signIn.password = signIn.response = true;
    SignInDialog::Fields unlock;
    unlock.password = unlock.passphrase = true;
    unlock.confirmation = true;
    for (const SignInDialog::Fields &fields : {signIn, unlock}) {
        dialog.setQuestion(QStringLiteral("Please enter your token"), fields, QStringLiteral("anna"),
                           QStringLiteral("https://vpn.example/sign-in"));
        checkDialog(escaped, dialog, outside);
    }
    // Each field's refusal of an answer too long to send.
    dialog.setQuestion(QStringLiteral("Please enter your token"), signIn, {}, {});
    for (const char *name : {"signInUser", "signInPassword", "signInResponse"}) {
        auto *field = dialog.findChild<QLineEdit *>(QLatin1String(name));
        QVERIFY(field);
        dialog.clearTyped();
        field->setText(QString(SignIn::kMaxValueBytes + 1, QLatin1Char('x')));
        dialog.accept();
        auto *refusal = dialog.findChild<QLabel *>(QStringLiteral("signInRefusal"));
        QVERIFY(refusal && !refusal->isHidden());
        check(escaped, QStringLiteral("refusal for %1").arg(QLatin1String(name)), refusal->text());
    }
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QLatin1Char('\n'))));
}

void TestTranslations::stateLinesComeTranslated_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    // What the program tells the state after the lines: "close" (the user closed it and the
    // client ended), "failed" (a sign-in refused, and the client ended), "ended" (it ended by
    // itself), "sleep" or nothing.
    QTest::addColumn<QString>("then");
    QTest::addColumn<qint64>("secondsLater");

    const QByteArray connected = ">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,11940,,";
    const QByteArray counted = ">BYTECOUNT:3410,2364";
    const QByteArray reconnecting = ">STATE:1797358990,RECONNECTING,ping-restart,,,,,";
    QTest::newRow("connecting") << QList<QByteArray>{">STATE:1797358930,WAIT,,,,,,"} << QString() << qint64(30);
    QTest::newRow("signing in") << QList<QByteArray>{">PASSWORD:Need 'Auth' username/password"} << QString() << qint64(90);
    QTest::newRow("connected, minutes") << QList<QByteArray>{connected, counted} << QString() << qint64(300);
    QTest::newRow("connected, hours") << QList<QByteArray>{connected} << QString() << qint64(3900);
    QTest::newRow("connected, days") << QList<QByteArray>{connected} << QString() << qint64(2 * 86400 + 3600);
    QTest::newRow("going to sleep") << QList<QByteArray>{connected} << QStringLiteral("sleep") << qint64(60);
    QTest::newRow("reconnecting") << QList<QByteArray>{connected, reconnecting} << QString() << qint64(120);
    QTest::newRow("closed") << QList<QByteArray>{connected} << QStringLiteral("close") << qint64(0);
    QTest::newRow("refused") << QList<QByteArray>{">PASSWORD:Verification Failed: 'Auth'"} << QStringLiteral("failed")
                             << qint64(0);
    QTest::newRow("ended by the client") << QList<QByteArray>{connected} << QStringLiteral("ended") << qint64(0);
}

void TestTranslations::stateLinesComeTranslated()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QString, then);
    QFETCH(qint64, secondsLater);

    const QDateTime start(QDate(2026, 12, 15), QTime(10, 0, 0), Qt::UTC);
    ConnectionState state(true, start);
    for (const QByteArray &line : lines)
        state.apply(ManagementProtocol::parse(line), start.addSecs(1));
    const QDateTime ending = start.addSecs(2);
    if (then == QLatin1String("sleep")) {
        state.goingToSleep();
    } else if (then == QLatin1String("close")) {
        state.closeRequested();
        state.clientEnded(QStringLiteral("[[exit status 0]]"), true, ending);
    } else if (then == QLatin1String("failed")) {
        state.channelClosed(ending);
        state.clientEnded(QStringLiteral("[[exit status 0]]"), true, ending);
    } else if (then == QLatin1String("ended")) {
        state.clientEnded(QStringLiteral("[[exit status 0]]"), true, ending);
    }
    QStringList escaped;
    check(escaped, QStringLiteral("phase"), ConnectionState::phaseName(state.phase()));
    check(escaped, QStringLiteral("brief"), state.brief());
    check(escaped, QStringLiteral("summary"), state.summary());
    check(escaped, QStringLiteral("lasting"), state.lasting(start.addSecs(secondsLater)));
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QLatin1Char('\n'))));
}

void TestTranslations::notificationsComeTranslated_data()
{
    QTest::addColumn<QList<QByteArray>>("lines");
    // What the program tells the state after the lines, as in stateLinesComeTranslated.
    QTest::addColumn<QString>("then");
    QTest::addColumn<ConnectionState::Phase>("before");

    const QByteArray connected = ">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,11940,,";
    const QByteArray bare = ">STATE:1797358932,CONNECTED,SUCCESS,,127.0.0.1,11940,,";
    const QByteArray reconnecting = ">STATE:1797358990,RECONNECTING,ping-restart,,,,,";
    using Phase = ConnectionState::Phase;
    QTest::newRow("connected") << QList<QByteArray>{connected} << QString() << Phase::Connecting;
    QTest::newRow("connected, no address") << QList<QByteArray>{bare} << QString() << Phase::Connecting;
    QTest::newRow("reconnecting") << QList<QByteArray>{connected, reconnecting} << QString() << Phase::Connected;
    QTest::newRow("disconnected") << QList<QByteArray>{connected} << QStringLiteral("ended") << Phase::Connected;
    QTest::newRow("refused") << QList<QByteArray>{">PASSWORD:Verification Failed: 'Auth'"} << QStringLiteral("failed")
                             << Phase::SigningIn;
}

void TestTranslations::notificationsComeTranslated()
{
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QString, then);
    QFETCH(ConnectionState::Phase, before);

    const QDateTime start(QDate(2026, 12, 15), QTime(10, 0, 0), Qt::UTC);
    ConnectionState state(true, start);
    for (const QByteArray &line : lines)
        state.apply(ManagementProtocol::parse(line), start.addSecs(1));
    const QDateTime ending = start.addSecs(2);
    if (then == QLatin1String("failed"))
        state.channelClosed(ending);
    if (!then.isEmpty())
        state.clientEnded(QStringLiteral("[[exit status 1]]"), true, ending);
    // The name is the configuration's file name, and comes inside the sentence.
    const std::optional<ConnectionNews> news = newsOf(QStringLiteral("demo.ovpn"), before, state);
    QVERIFY2(news, qPrintable(ConnectionState::phaseName(state.phase())));
    QStringList escaped;
    check(escaped, QStringLiteral("summary"), news->summary);
    check(escaped, QStringLiteral("body"), news->body);
    QVERIFY2(escaped.isEmpty(), qPrintable(escaped.join(QLatin1Char('\n'))));
}

void TestTranslations::helpComesTranslated()
{
    // The program beside a translations folder that holds the pseudo-translation, where it
    // looks for its own; the help is printed before any application with a display exists.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("varnholt"));
    QVERIFY(QFile::copy(QStringLiteral(VARNHOLT_PROGRAM), program));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("translations")));
    QVERIFY(QFile::copy(QStringLiteral(VARNHOLT_PSEUDO_FOLDER "/varnholt_pseudo.qm"),
                        folder.filePath(QStringLiteral("translations/varnholt_pseudo.qm"))));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MESSAGES", "LANG"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("pseudo"));
    for (const char *help : {"--help", "-h"}) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {QLatin1String(help)});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(out.startsWith(QLatin1String("[[Usage: varnholt [SWITCH]]]\n")), qPrintable(out));
        // Each line is marked on its own; "[SWITCH]" shows that a line's own brackets may
        // meet the mark's.
        for (const QString &line : out.split(QLatin1Char('\n'))) {
            QVERIFY2(line.isEmpty() || (line.startsWith(QLatin1String("[[")) && line.endsWith(QLatin1String("]]"))),
                     qPrintable(line));
        }
    }
}

void TestTranslations::englishLoadsNothing()
{
    Translations english;
    QCOMPARE(english.install({}, QStringLiteral(VARNHOLT_PSEUDO_FOLDER)), QString());
    QCOMPARE(english.install({QStringLiteral("xx")}, QStringLiteral(VARNHOLT_PSEUDO_FOLDER)), QString());
}

// English is the source, but "%n matches" alone cannot say "1 match": the English catalogue
// the build makes holds the plural forms, and is what a user of no other language gets.
void TestTranslations::englishHasItsPluralForms()
{
    Translations english;
    QCOMPARE(english.install({QStringLiteral("xx")}, QStringLiteral(VARNHOLT_TRANSLATIONS_FOLDER)), QString());
    QCOMPARE(QCoreApplication::translate("varnholt::FindController", "%n matches", nullptr, 1), QStringLiteral("1 match"));
    QCOMPARE(QCoreApplication::translate("varnholt::FindController", "%n matches", nullptr, 3001), QStringLiteral("3001 matches"));
    QCOMPARE(QCoreApplication::translate("varnholt::FindController", "%1 of %n matches", nullptr, 1).arg(1),
             QStringLiteral("1 of 1 match"));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
