/*
 * Drives the main window against small client programs and checks what reaches the pane, the
 * status bar, the disk, the printer and the process table. A typical test registers a run command,
 * writes a configuration with the fixture, opens it to get a document, and waits until the
 * client's output or report file shows that it has got far enough. Menu commands are then
 * triggered by identifier, with dialog answers queued beforehand. The registration outlives a
 * single test, so cleanup puts the usual client back. Clients run asynchronously, hence the timed
 * waits ahead of many plain comparisons.
 */
#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/connection/Connection.h"
#include "core/framework/Settings.h"
#include "gui/view/PageFollower.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QStatusBar>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace varnholt;
using namespace varnholt::test;

// The connection windows of the real program, with small clients of our own registered as
// the run command.
class TestConnections : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void clientStartsInTheConfigurationsFolder();
    void missingRegistrationOpensNoWindow();
    void refusedRegistrationFileIsNamed();
    void laterOpenTakesTheFailureAway();
    void clientThatNeverOpensItsChannelIsNamed();
    void clientThatCannotStartSaysWhyInThePane();
    void twoViewsShowTheSameLines();
    void closingStopsTheClientAndItsChildren();
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void clientThatEndsByItselfSaysHow_data();
    void clientThatEndsByItselfSaysHow();
    void polkitRefusalSaysWhy_data();
    void polkitRefusalSaysWhy();
    void whatAnEndedClientLeftIsEnded();
    void saveWritesTheLogAndSparesTheConfiguration();
    void failedSaveLeavesTheOldFileAndSaysWhy();
    void printToPdfHoldsThePage();
    void smallWindowPrintsTheWholePage();
    void failedPrintSaysSoInTheStatusBar();
    void printPreviewShowsThePageAndKeepsItsPageCount();
    void exitStopsEveryClient();
    void printSwitchOpensPrintsAndEnds();

private:
    static QByteArray pdfText(const QString &pdf);
    // Replaced for each test function and data row, so windows, dialog answers and warnings do not
    // carry over from one to the next.
    std::unique_ptr<MainWindowFixture> m_main;
};

// Runs before each test function and data row. If the check fails here, Qt Test does not run the
// test function itself.
void TestConnections::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    QVERIFY(m_main->start());
}

void TestConnections::cleanup()
{
    // Some tests have already called finish() themselves by now, so it has to bear a second call
    // on the same fixture.
    m_main->finish();
    m_main.reset();
    // Several tests, such as failedPrintSaysSoInTheStatusBar, open a configuration without
    // registering a client, and others leave a broken or empty registration behind. Without this
    // line the next test would inherit it.
    MainWindowFixture::registerClient("report-client");
}

// Extracts the text of a PDF with the external pdftotext tool, so that tests can look for the
// printed words rather than compare pixels.
QByteArray TestConnections::pdfText(const QString &pdf)
{
    QProcess text;
    // The last argument, a dash, sends the text to standard output, and -layout keeps words of one
    // row together on one line.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // False both when the tool cannot be started and when it takes over 20 seconds. The sentence
    // returned then holds none of the expected words, so the caller's check fails and prints it as
    // the reason.
    if (!text.waitForFinished(20000))
        return "pdftotext (poppler-utils) is needed";
    return text.readAllStandardOutput();
}

void TestConnections::clientStartsInTheConfigurationsFolder()
{
    // The name holds a space, both kinds of quotes, a command substitution, backticks and a
    // semicolon. A shell anywhere between the program and the client would split or expand it.
    const QString path = m_main->makeConfiguration(QStringLiteral("office vpn/it's \"$(x)\" `y`;.conf"));
    CVarnholtDoc *doc = m_main->open(path);
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!m_main->reportFile().isEmpty(), 20000);

    // The arguments are compared whole: the path and one terminating NUL, so the client got
    // exactly one argument, byte for byte the file's name.
    QCOMPARE(m_main->reportFile(QStringLiteral(".args")), QFile::encodeName(path) + '\0');
    const QByteArray report = m_main->reportFile();
    QVERIFY2(report.contains("cwd=" + QFile::encodeName(QFileInfo(path).absolutePath()) + '\n'), report);
    QVERIFY2(report.contains("stdin=pipe,silent\n"), report);
    // The reporting process is the one the document knows, with no wrapper in between. The session
    // id checked next equals the process id, which makes the client the leader of a session of its
    // own.
    QVERIFY(report.contains("pid=" + QByteArray::number(doc->clientProcessId()) + '\n'));
    QVERIFY(report.contains("sid=" + QByteArray::number(doc->clientProcessId()) + '\n'));
    // The three spaces and the quotes are part of the comparison: the command line shown must keep
    // its spacing.
    QCOMPARE(doc->commandLine(), QFile::encodeName(MainWindowFixture::clientPath("report-client")) + "   \"" + QFile::encodeName(path) + '"');

    // Standard output and standard error both reach the pane.
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().text().contains("report-client stderr"), 20000);
    QVERIFY(doc->log().text().contains("report-client stdout"));
    QCOMPARE(m_main->frame()->mdiArea()->activeSubWindow()->windowTitle(), QFileInfo(path).fileName());
}

// Both refusals, no registration at all and one that is too long, must leave the MDI area empty
// and explain themselves in the status bar.
void TestConnections::missingRegistrationOpensNoWindow()
{
    MainWindowFixture::unregister();
    QVERIFY(!m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"))));
    QVERIFY(m_main->frame()->mdiArea()->subWindowList().isEmpty());
    QVERIFY(m_main->frame()->statusBar()->currentMessage().contains(QLatin1String("No run command is registered")));

    // 300 bytes is more than the 255 that the message is expected to name as the limit.
    MainWindowFixture::registerRunCommand(QByteArray(300, 'x'));
    QVERIFY(!m_main->open(m_main->makeConfiguration(QStringLiteral("b.conf"))));
    QVERIFY(m_main->frame()->statusBar()->currentMessage().contains(QLatin1String("255")));
    QVERIFY(m_main->frame()->mdiArea()->subWindowList().isEmpty());
}

// Unlike a missing registration, a registered command that fails to start still gives a window,
// and the reason becomes the one row of its page.
void TestConnections::clientThatCannotStartSaysWhyInThePane()
{
    MainWindowFixture::registerRunCommand("/nonexistent/openvpn --config \"%1\"");
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf")));
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(PageFollower::find(doc)->page().rows.size() == 1, 20000);
    const QByteArray line = PageFollower::find(doc)->page().rows.constFirst().bytes;
    QVERIFY2(line.contains("/nonexistent/openvpn"), line);
    QCOMPARE(m_main->frame()->mdiArea()->subWindowList().size(), 1);

    // An empty run command: the window opens too, and says so.
    MainWindowFixture::registerRunCommand("");
    CVarnholtDoc *empty = m_main->open(m_main->makeConfiguration(QStringLiteral("b.conf")));
    QVERIFY(empty);
    // Checked without waiting: with nothing to start, the row has to be there when open() returns.
    QCOMPARE(PageFollower::find(empty)->page().rows.size(), 1);
}

void TestConnections::twoViewsShowTheSameLines()
{
    MainWindowFixture::registerClient("lines-client");
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf")));
    QVERIFY(doc);
    // This unterminated text is the end of the client's output, so once it is the partial line,
    // the lines before it have arrived too.
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().partialLine() == "no line feed", 20000);
    // Taken while the client runs, because the check after closing needs the number of a process
    // that is gone by then.
    const qint64 pid = doc->clientProcessId();
    m_main->trigger("ID_WINDOW_NEW");
    QCOMPARE(doc->viewCount(), 2);

    const auto views = m_main->frame()->mdiArea()->subWindowList();
    // Both windows get one size, since the grabbed images can be equal only if their dimensions
    // are.
    for (QMdiSubWindow *window : views)
        window->resize(400, 300);
    const QImage first = views.at(0)->widget()->grab().toImage();
    const QImage second = views.at(1)->widget()->grab().toImage();
    QCOMPARE(first, second);
    // Green text on white: the header and the lines are drawn.
    int green = 0;
    for (int y = 0; y < first.height(); ++y) {
        // Counts pixels whose green exceeds red by more than 40. White has 255 in both, a
        // difference of 0, and greys likewise do not count.
        for (int x = 0; x < first.width(); ++x)
            green += first.pixelColor(x, y).green() > first.pixelColor(x, y).red() + 40;
    }
    QVERIFY(green > 100);

    // Closing the first view stops the client; the second view still shows the lines, and
    // below them that the client was stopped.
    QPointer<QMdiSubWindow> remaining = views.at(1);
    views.at(0)->close();
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(pid), 20000);
    QTRY_COMPARE(doc->viewCount(), 1);
    // The partial line is completed before the program's own sentence is added, so the two do not
    // run together. The carriage return and the UTF-8 bytes stay as the client sent them.
    QCOMPARE(doc->log().lines(), QByteArrayList({"first line", "second line\r", "caf\xc3\xa9 au lait", "no line feed",
                                                  "The VPN client was stopped."}));
    QVERIFY(!doc->isActive());
    QVERIFY(remaining->widget()->grab().toImage() != second);
    // Turns null when the document is destroyed, which is how the test sees that closing the last
    // view deletes it.
    QPointer<CVarnholtDoc> watch(doc);
    remaining->close();
    QTRY_VERIFY(watch.isNull());
}

// The client starts a child and reports its process id. Both must vanish after the window closes,
// not just the process the program started itself.
void TestConnections::closingStopsTheClientAndItsChildren()
{
    MainWindowFixture::registerClient("forking-client");
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf")));
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!m_main->reportFile().isEmpty(), 20000);
    const qint64 child = m_main->reportFile().trimmed().toLongLong();
    const qint64 pid = doc->clientProcessId();
    // Makes the later wait meaningful: a child that had never run would also count as gone.
    QVERIFY(processExists(child));

    m_main->frame()->mdiArea()->activeSubWindow()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(pid), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(child), 20000);
}

void TestConnections::refusedRegistrationFileIsNamed()
{
    // The user's registration is a FIFO: it is passed over, without waiting for a writer, and
    // the status bar names it.
    const QString user = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/varnholt/classes.conf");
    MainWindowFixture::unregister();
    // mkfifo fails if the path already exists, so the registration has to be removed first.
    QCOMPARE(::mkfifo(QFile::encodeName(user).constData(), 0600), 0);
    QVERIFY(!m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"))));
    const QString message = m_main->frame()->statusBar()->currentMessage();
    QVERIFY2(message.contains(user) && message.contains(QLatin1String("not a regular file")), qPrintable(message));
    // The same message must carry both facts: which file was passed over, and that no run command
    // was found as a result.
    QVERIFY2(message.contains(QLatin1String("No run command is registered")), qPrintable(message));
    // Cleanup registers a client again, and the FIFO must not be standing in the registration's
    // place by then.
    QFile::remove(user);
}

// A message about a failed open must not remain once a later one succeeds, or it would seem to
// speak of the new window.
void TestConnections::laterOpenTakesTheFailureAway()
{
    MainWindowFixture::unregister();
    QVERIFY(!m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"))));
    QVERIFY(m_main->frame()->statusBar()->currentMessage().contains(QLatin1String("No run command is registered")));
    MainWindowFixture::registerClient("report-client");
    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("b.conf"))));
    QVERIFY2(m_main->frame()->statusBar()->currentMessage().isEmpty(),
             qPrintable(m_main->frame()->statusBar()->currentMessage()));
}

void TestConnections::clientThatNeverOpensItsChannelIsNamed()
{
    // The stand-in for openvpn gets the control channel, and never connects to it.
    MainWindowFixture::registerRunCommand(QFile::encodeName(MainWindowFixture::clientPath("channel/openvpn"))
                                          + " --config \"%1\"");
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"), "silent\n"));
    QVERIFY(doc);
    // The notice is due only after the program's own waiting time, so the limit is that time plus
    // 30 seconds rather than the usual 20.
    QTRY_VERIFY_WITH_TIMEOUT(doc->statusText().contains(QLatin1String("has not opened its control channel")),
                             Connection::kChannelWaitMs + 30000);
    QVERIFY2(doc->statusText().startsWith(QLatin1String("Connecting since")), qPrintable(doc->statusText()));
    // The silence is reported but not treated as a failure: the phase remains Connecting.
    QCOMPARE(doc->connectionState().phase(), ConnectionState::Phase::Connecting);
    // The window says what that means.
    const QByteArray said = doc->connection().log().lines().join('\n');
    QVERIFY2(said.contains("has not opened Varnholt's control channel") && said.contains("cannot tell how the connection"),
             said.constData());
}

void TestConnections::clientThatEndsByItselfSaysHow_data()
{
    // This text becomes the configuration file, and the client takes from it how to end: "status
    // 3" gives exit status 3, and "signal SEGV" gives death by that signal.
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("state");
    QTest::newRow("exit status") << QByteArray("status 3\n") << QStringLiteral("The VPN client has ended (exit status 3).")
                                 << QStringLiteral("Ended: exit status 3");
    QTest::newRow("crash") << QByteArray("signal SEGV\n")
                           << QStringLiteral("The VPN client has ended (signal SIGSEGV: Segmentation fault).")
                           << QStringLiteral("Ended: signal SIGSEGV: Segmentation fault");
}

void TestConnections::clientThatEndsByItselfSaysHow()
{
    QFETCH(QByteArray, configuration);
    QFETCH(QString, sentence);
    QFETCH(QString, state);
    MainWindowFixture::registerClient("ending-client");
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"), configuration));
    QVERIFY(doc);
    // Kept now, because opening the second window below makes that one active.
    QMdiSubWindow *window = m_main->frame()->mdiArea()->activeSubWindow();
    // The icon of the running state, to be compared with the one shown after the end.
    const QImage running = window->windowIcon().pixmap(16).toImage();
    QVERIFY(doc->isActive());

    // The pane's last line tells how it ended; the window and the status bar say so too.
    QTRY_VERIFY_WITH_TIMEOUT(!doc->isActive(), 20000);
    QCOMPARE(doc->log().lines(), QByteArrayList({"ending", sentence.toUtf8()}));
    auto *status = m_main->frame()->statusBar()->findChild<QLabel *>(QStringLiteral("documentStatus"));
    QVERIFY(status);
    QCOMPARE(status->text(), state);
    QVERIFY(status->isVisible());
    QVERIFY(window->windowIcon().pixmap(16).toImage() != running);

    // Another window shows its own client's state.
    MainWindowFixture::registerClient("report-client");
    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("b.conf"))));
    // The label is shared by the windows and follows the active one, so it must leave the ended
    // client's text and show the new client's.
    QTRY_VERIFY(status->text().startsWith(QLatin1String("Running since ")));
}

void TestConnections::polkitRefusalSaysWhy_data()
{
    QTest::addColumn<QByteArray>("pkexecSays");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("no agent") << QByteArray("Error executing command as another user: No authentication agent found.\n")
                              << QStringLiteral("No polkit authentication agent is running, so the administrator's password cannot be asked for.");
    // Here the refusal is followed by a blank line and a further sentence, so it must be
    // recognised even when it is not the last thing said.
    QTest::newRow("not authorized")
        << QByteArray("Error executing command as another user: Not authorized\n\nThis incident has been reported.\n")
        << QStringLiteral("polkit did not allow the VPN helper to start: an administrator's password is needed, or membership of the group varnholt.");
}

void TestConnections::polkitRefusalSaysWhy()
{
    QFETCH(QByteArray, pkexecSays);
    QFETCH(QString, sentence);
    // The package's run command, with a pkexec that polkit does not let start the helper.
    MainWindowFixture::registerRunCommand(QFile::encodeName(MainWindowFixture::clientPath("polkit/pkexec"))
                                          + " --disable-internal-agent /usr/libexec/varnholt/varnholt-openvpn --config \"%1\"");
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"), pkexecSays));
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!doc->isActive(), 20000);
    // The explanation has to appear in two places: within the status text, and in the log as a
    // line of its own.
    QVERIFY2(doc->statusText().contains(sentence), qPrintable(doc->statusText()));
    QVERIFY(doc->log().lines().contains(sentence.toUtf8()));
}

// The client ends but leaves a process behind, whose id it reports. That process must be ended
// without the user closing the window.
void TestConnections::whatAnEndedClientLeftIsEnded()
{
    MainWindowFixture::registerClient("ending-client");
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"), "leave\n"));
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!m_main->reportFile().isEmpty(), 20000);
    const qint64 left = m_main->reportFile().trimmed().toLongLong();
    // toLongLong() gives 0 for text that is not a number, so this catches an unusable report
    // before the process id is relied on.
    QVERIFY(left > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!doc->isActive(), 20000);
    // It ignores SIGTERM; the window stays open, and still it is ended.
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(left), 20000);
    QCOMPARE(m_main->frame()->mdiArea()->subWindowList().size(), 1);
}

void TestConnections::failedSaveLeavesTheOldFileAndSaysWhy()
{
    MainWindowFixture::registerClient("bulk-client");
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf")));
    QVERIFY(doc);
    // "done" counts only as a complete line, and marks the end of the bulk output.
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().lines().contains("done"), 20000);
    // The log must be larger than the limit set below, 64 * 1024 = 65536 bytes; a smaller one
    // would be saved without an error.
    QVERIFY(doc->log().text().size() > 100000);
    const QString log = QDir(m_main->dir()).filePath(QStringLiteral("kept.log"));
    {
        QFile old(log);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the log saved before\n");
    }

    // A file size limit stands in for a nearly full disk: the write stops part way.
    struct rlimit saved = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing beyond the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with an error that the program can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Just the soft limit is lowered. The hard limit stays as it was, so an unprivileged process
    // may raise the soft one again afterwards.
    small.rlim_cur = 64 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    m_main->dialogs().saveAnswers = {log};
    m_main->trigger("ID_FILE_SAVE");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler are restored before the checks, because a failing check returns at once
    // and would leave both in force for later tests.
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(readAll(log), QByteArray("the log saved before\n"));
    QCOMPARE(m_main->dialogs().warnings.size(), 1);
    QVERIFY2(m_main->dialogs().warnings.constFirst().startsWith(QStringLiteral("The log could not be saved to %1: ").arg(log)),
             qPrintable(m_main->dialogs().warnings.constFirst()));
    // The wildcard also matches a partly written file named after the log, so finding kept.log
    // alone shows that the failed save left no such remnant.
    QCOMPARE(QDir(m_main->dir()).entryList({QStringLiteral("kept.log*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("kept.log")});
}

void TestConnections::smallWindowPrintsTheWholePage()
{
    MainWindowFixture::registerClient("page-client");
    CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf")));
    QVERIFY(doc);
    QTRY_COMPARE_WITH_TIMEOUT(doc->log().lines().size(), 14, 20000);
    // Far too small for 14 rows. The printed page must come from the page's content, not from what
    // the window shows.
    m_main->frame()->mdiArea()->activeSubWindow()->resize(200, 120);

    const QString pdf = QDir(m_main->dir()).filePath(QStringLiteral("page.pdf"));
    // PDF output to a named file needs no real printer and no print dialog to choose one; it has
    // to be set before the command is triggered.
    m_main->app().printer()->setOutputFormat(QPrinter::PdfFormat);
    m_main->app().printer()->setOutputFileName(pdf);
    m_main->trigger("ID_FILE_PRINT");
    const QByteArray text = pdfText(pdf);
    QVERIFY2(text.contains("----Messages----"), text);
    QVERIFY2(text.contains("row 1 of the page"), text);
    QVERIFY2(text.contains("row 14 of the page"), text);
    // Every row at its full width.
    QVERIFY2(text.contains("row 7 of the page"), text);
}

void TestConnections::failedPrintSaysSoInTheStatusBar()
{
    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"))));
    // The folder does not exist, so the file cannot be created.
    const QString pdf = QDir(m_main->dir()).filePath(QStringLiteral("no such folder/page.pdf"));
    m_main->app().printer()->setOutputFormat(QPrinter::PdfFormat);
    m_main->app().printer()->setOutputFileName(pdf);
    for (const char *command : {"ID_FILE_PRINT", "ID_FILE_PRINT_PREVIEW"}) {
        // Without this the message left by printing would satisfy the check for the preview as
        // well.
        m_main->frame()->statusBar()->clearMessage();
        m_main->trigger(command);
        QCOMPARE(m_main->frame()->statusBar()->currentMessage(),
                 QStringLiteral("The page could not be written to %1.").arg(pdf));
    }
}

void TestConnections::saveWritesTheLogAndSparesTheConfiguration()
{
    MainWindowFixture::registerClient("lines-client");
    const QByteArray configuration = "client\nremote 127.0.0.1 1194\n";
    const QString path = m_main->makeConfiguration(QStringLiteral("home.ovpn"), configuration);
    CVarnholtDoc *doc = m_main->open(path);
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().partialLine() == "no line feed", 20000);
    // The suggestion lies beside the configuration, with the suffix replaced: home.ovpn gives
    // home.log.
    QCOMPARE(doc->suggestedLogPath(), QDir(m_main->dir()).filePath(QStringLiteral("home.log")));

    const QString log = QDir(m_main->dir()).filePath(QStringLiteral("saved.log"));
    QFile::link(path, QDir(m_main->dir()).filePath(QStringLiteral("link.ovpn")));
    // Four answers for four saves. The first three reach the configuration itself: by its own
    // path, through a symbolic link, and by a path with "..". Each must bring a warning and write
    // nothing; the fourth names another file and succeeds, hence three warnings.
    m_main->dialogs().saveAnswers = {path, QDir(m_main->dir()).filePath(QStringLiteral("link.ovpn")),
                              m_main->dir() + QStringLiteral("/sub/../home.ovpn"), log};
    for (int i = 0; i < 4; ++i)
        m_main->trigger("ID_FILE_SAVE");
    QCOMPARE(m_main->dialogs().warnings.size(), 3);
    QCOMPARE(readAll(path), configuration);
    // The saved file is the client's output byte for byte: the carriage return stays, and no line
    // feed is added at the end.
    QCOMPARE(readAll(log), QByteArray("first line\nsecond line\r\ncaf\xc3\xa9 au lait\nno line feed"));

    m_main->trigger("ID_FILE_CLOSE");
    m_main->finish();
    // Compared once more after closing and finishing, since neither may write to the configuration
    // either.
    QCOMPARE(readAll(path), configuration);
}

void TestConnections::printToPdfHoldsThePage()
{
    MainWindowFixture::registerClient("lines-client");
    const QByteArray configuration = "client\n";
    const QString path = m_main->makeConfiguration(QStringLiteral("a.conf"), configuration);
    CVarnholtDoc *doc = m_main->open(path);
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().partialLine() == "no line feed", 20000);

    const QString pdf = QDir(m_main->dir()).filePath(QStringLiteral("page.pdf"));
    m_main->app().printer()->setOutputFormat(QPrinter::PdfFormat);
    m_main->app().printer()->setOutputFileName(pdf);
    m_main->trigger("ID_FILE_PRINT");
    QVERIFY(QFileInfo(pdf).size() > 0);

    const QByteArray out = pdfText(pdf);
    // The header line belongs to the printed page along with the client's lines.
    QVERIFY2(out.contains("----Messages----"), out);
    QVERIFY2(out.contains("first line"), out);
    QVERIFY2(out.contains("caf\xc3\xa9 au lait"), out);
    QVERIFY2(out.contains("no line feed"), out);
    QCOMPARE(readAll(path), configuration);
}

// The stored page count goes in and comes back: 2 is set, the preview opens with 2, the user picks
// 1, and 1 must be stored.
void TestConnections::printPreviewShowsThePageAndKeepsItsPageCount()
{
    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("a.conf"))));
    QTRY_VERIFY_WITH_TIMEOUT(!m_main->reportFile().isEmpty(), 20000);
    Settings::setPreviewPages(2);
    const QString pdf = QDir(m_main->dir()).filePath(QStringLiteral("preview.pdf"));
    m_main->app().printer()->setOutputFormat(QPrinter::PdfFormat);
    m_main->app().printer()->setOutputFileName(pdf);
    // The user switches to one page at a time.
    m_main->dialogs().previewAnswer = 1;
    m_main->trigger("ID_FILE_PRINT_PREVIEW");
    QCOMPARE(m_main->dialogs().previewPagesShown, 2);
    QCOMPARE(Settings::previewPages(), 1);
    // The preview's page goes through the same printer, so the PDF set above shows what was drawn.
    QVERIFY2(pdfText(pdf).contains("----Messages----"), pdfText(pdf));
}

void TestConnections::exitStopsEveryClient()
{
    MainWindowFixture::registerClient("stubborn-client");
    QList<qint64> pids;
    for (const char *name : {"a.conf", "b.conf", "c.conf"}) {
        CVarnholtDoc *doc = m_main->open(m_main->makeConfiguration(QLatin1String(name)));
        QVERIFY(doc);
        // Collected before the exit, after which the documents can no longer be asked.
        pids << doc->clientProcessId();
    }
    m_main->trigger("ID_APP_EXIT");
    m_main->app().ExitInstance();
    // No waiting here: the clients must be gone by the time ExitInstance() returns, because the
    // program ends after it.
    for (qint64 pid : pids)
        QVERIFY(!processExists(pid));
}

void TestConnections::printSwitchOpensPrintsAndEnds()
{
    // init() has already started the program normally, so that run is finished before the one with
    // the print switch begins.
    m_main->finish();
    const QString path = m_main->makeConfiguration(QStringLiteral("p.conf"));
    // start() is expected to return false, as with this switch the program prints and ends instead
    // of staying open.
    QVERIFY(!m_main->start({QStringLiteral("/p"), path}));
    QTRY_VERIFY_WITH_TIMEOUT(!m_main->reportFile().isEmpty(), 20000);
    qint64 pid = 0;
    for (const QByteArray &line : m_main->reportFile().split('\n')) {
        // The process id is read from the client's report, as no document is at hand here. mid(4)
        // skips "pid=", so "pid=4711" gives 4711; with no such line the id stays 0 and fails the
        // check below.
        if (line.startsWith("pid="))
            pid = line.mid(4).toLongLong();
    }
    m_main->finish();
    QVERIFY(pid > 0);
    QVERIFY(!processExists(pid));
}

// Supplies main(), which runs the test slots in the order of their declaration. The moc file is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestConnections)
#include "tst_connections.moc"
