#include "TestDocument.h"

#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "core/connection/CVarnholtDoc.h"
#include "core/connection/ClientProcess.h"
#include "gui/framework/DocumentManager.h"
#include "core/framework/Settings.h"
#include "core/framework/StandardCommands.h"
#include "gui/view/CVarnholtView.h"

#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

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
    void openingAnOpenConfigurationStartsNothing();
    void reopeningAfterCloseStartsANewClient();
    void missingRegistrationOpensNoWindow();
    void clientThatCannotStartSaysWhyInThePane();
    void twoViewsShowTheSameLines();
    void closingStopsTheClientAndItsChildren();
    void saveWritesTheLogAndSparesTheConfiguration();
    void printToPdfHoldsThePage();
    void printPreviewShowsThePageAndKeepsItsPageCount();
    void exitStopsEveryClient();
    void printSwitchOpensPrintsAndEnds();

private:
    void registerRunCommand(const QByteArray &command);
    QString makeConfiguration(const QString &name, const QByteArray &bytes = "remote 127.0.0.1\n");
    CVarnholtDoc *open(const QString &path);
    QByteArray reportFile(const QString &suffix = {}) const;
    static bool processExists(qint64 pid);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CVarnholtApp> m_app;
    ScriptedDialogs *m_dialogs = nullptr;
    QString m_report;
};

namespace {
QString client(const char *name)
{
    return qEnvironmentVariable("VARNHOLT_TEST_CLIENTS") + QLatin1Char('/') + QLatin1String(name);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

bool TestConnections::processExists(qint64 pid)
{
    // A zombie still exists for kill(); its state in /proc tells it has ended.
    const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return false;
    const qsizetype close = stat.lastIndexOf(')');
    return close < 0 || stat.mid(close + 2, 1) != "Z";
}

void TestConnections::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_report = m_dir->filePath(QStringLiteral("report"));
    qputenv("VARNHOLT_REPORT", QFile::encodeName(m_report));
    registerRunCommand(QFile::encodeName(client("report-client")) + " \"%1\"");
    m_app = std::make_unique<CVarnholtApp>();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    m_dialogs = dialogs.get();
    m_app->setDialogs(std::move(dialogs));
    QVERIFY(m_app->InitInstance({}));
}

void TestConnections::cleanup()
{
    m_app.reset();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestConnections::registerRunCommand(const QByteArray &command)
{
    const QString dir = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/varnholt");
    QVERIFY(QDir().mkpath(dir));
    QFile file(dir + QStringLiteral("/classes.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("OpenVPNFile\\shell\\run\\command=" + command + "\n");
}

QString TestConnections::makeConfiguration(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir->filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return QFileInfo(file).canonicalFilePath();
}

CVarnholtDoc *TestConnections::open(const QString &path)
{
    return qobject_cast<CVarnholtDoc *>(m_app->documentManager()->openDocumentFile(path));
}

QByteArray TestConnections::reportFile(const QString &suffix) const
{
    return readAll(m_report + suffix);
}

void TestConnections::clientStartsInTheConfigurationsFolder()
{
    const QString path = makeConfiguration(QStringLiteral("office vpn/it's \"$(x)\" `y`;.conf"));
    CVarnholtDoc *doc = open(path);
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!reportFile().isEmpty(), 20000);

    QCOMPARE(reportFile(QStringLiteral(".args")), QFile::encodeName(path) + '\0');
    const QByteArray report = reportFile();
    QVERIFY2(report.contains("cwd=" + QFile::encodeName(QFileInfo(path).absolutePath()) + '\n'), report);
    QVERIFY2(report.contains("stdin=pipe,silent\n"), report);
    QVERIFY(report.contains("pid=" + QByteArray::number(doc->clientProcessId()) + '\n'));
    QVERIFY(report.contains("sid=" + QByteArray::number(doc->clientProcessId()) + '\n'));
    QCOMPARE(doc->commandLine(), QFile::encodeName(client("report-client")) + "   \"" + QFile::encodeName(path) + '"');

    // Standard output and standard error both reach the pane.
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().text().contains("report-client stderr"), 20000);
    QVERIFY(doc->log().text().contains("report-client stdout"));
    QCOMPARE(m_app->mainFrame()->mdiArea()->activeSubWindow()->windowTitle(), QFileInfo(path).fileName());
}

void TestConnections::openingAnOpenConfigurationStartsNothing()
{
    const QString a = makeConfiguration(QStringLiteral("a.conf"));
    CVarnholtDoc *doc = open(a);
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!reportFile().isEmpty(), 20000);
    const qint64 pid = doc->clientProcessId();
    registerRunCommand(QFile::encodeName(client("stubborn-client")) + " \"%1\"");
    QVERIFY(open(makeConfiguration(QStringLiteral("b.conf"))));

    QCOMPARE(open(a), doc);
    QCOMPARE(doc->clientProcessId(), pid);
    QCOMPARE(m_app->mainFrame()->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("a.conf"));
    QCOMPARE(m_app->mainFrame()->mdiArea()->subWindowList().size(), 2);
}

void TestConnections::reopeningAfterCloseStartsANewClient()
{
    const QString path = makeConfiguration(QStringLiteral("again.conf"));
    QPointer<CVarnholtDoc> doc = open(path);
    QVERIFY(doc);
    const qint64 first = doc->clientProcessId();
    QVERIFY(first > 0);
    m_app->mainFrame()->action(cmd::FileClose)->trigger();
    QTRY_VERIFY(doc.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(first), 20000);

    CVarnholtDoc *again = open(path);
    QVERIFY(again);
    QVERIFY(again->clientProcessId() > 0);
    QVERIFY(again->clientProcessId() != first);
}

void TestConnections::missingRegistrationOpensNoWindow()
{
    QFile::remove(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/varnholt/classes.conf"));
    QVERIFY(!open(makeConfiguration(QStringLiteral("a.conf"))));
    QVERIFY(m_app->mainFrame()->mdiArea()->subWindowList().isEmpty());
    QVERIFY(m_app->mainFrame()->statusBar()->currentMessage().contains(QLatin1String("No run command is registered")));

    registerRunCommand(QByteArray(300, 'x'));
    QVERIFY(!open(makeConfiguration(QStringLiteral("b.conf"))));
    QVERIFY(m_app->mainFrame()->statusBar()->currentMessage().contains(QLatin1String("255")));
    QVERIFY(m_app->mainFrame()->mdiArea()->subWindowList().isEmpty());
}

void TestConnections::clientThatCannotStartSaysWhyInThePane()
{
    registerRunCommand("/nonexistent/openvpn --config \"%1\"");
    CVarnholtDoc *doc = open(makeConfiguration(QStringLiteral("a.conf")));
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().currentPage().rows.size() == 1, 20000);
    const QByteArray line = doc->log().currentPage().rows.constFirst().bytes;
    QVERIFY2(line.contains("/nonexistent/openvpn"), line);
    QCOMPARE(m_app->mainFrame()->mdiArea()->subWindowList().size(), 1);

    // An empty run command: the window opens too, and says so.
    registerRunCommand("");
    CVarnholtDoc *empty = open(makeConfiguration(QStringLiteral("b.conf")));
    QVERIFY(empty);
    QCOMPARE(empty->log().currentPage().rows.size(), 1);
}

void TestConnections::twoViewsShowTheSameLines()
{
    registerRunCommand(QFile::encodeName(client("lines-client")) + " \"%1\"");
    CVarnholtDoc *doc = open(makeConfiguration(QStringLiteral("a.conf")));
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().partialLine() == "no line feed", 20000);
    const qint64 pid = doc->clientProcessId();
    m_app->mainFrame()->action(cmd::WindowNew)->trigger();
    QCOMPARE(doc->viewCount(), 2);

    const auto views = m_app->mainFrame()->mdiArea()->subWindowList();
    for (QMdiSubWindow *window : views)
        window->resize(400, 300);
    const QImage first = views.at(0)->widget()->grab().toImage();
    const QImage second = views.at(1)->widget()->grab().toImage();
    QCOMPARE(first, second);
    // Green text on white: the header and the lines are drawn.
    int green = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x)
            green += first.pixelColor(x, y).green() > first.pixelColor(x, y).red() + 40;
    }
    QVERIFY(green > 100);

    // Closing the first view stops the client; the second view does nothing and still shows
    // the lines.
    QPointer<QMdiSubWindow> remaining = views.at(1);
    views.at(0)->close();
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(pid), 20000);
    QTRY_COMPARE(doc->viewCount(), 1);
    QCOMPARE(remaining->widget()->grab().toImage(), second);
    QPointer<CVarnholtDoc> watch(doc);
    remaining->close();
    QTRY_VERIFY(watch.isNull());
}

void TestConnections::closingStopsTheClientAndItsChildren()
{
    registerRunCommand(QFile::encodeName(client("forking-client")) + " \"%1\"");
    CVarnholtDoc *doc = open(makeConfiguration(QStringLiteral("a.conf")));
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(!reportFile().isEmpty(), 20000);
    const qint64 child = reportFile().trimmed().toLongLong();
    const qint64 pid = doc->clientProcessId();
    QVERIFY(processExists(child));

    m_app->mainFrame()->mdiArea()->activeSubWindow()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(pid), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(child), 20000);
}

void TestConnections::saveWritesTheLogAndSparesTheConfiguration()
{
    registerRunCommand(QFile::encodeName(client("lines-client")) + " \"%1\"");
    const QByteArray configuration = "client\nremote 127.0.0.1 1194\n";
    const QString path = makeConfiguration(QStringLiteral("home.ovpn"), configuration);
    CVarnholtDoc *doc = open(path);
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().partialLine() == "no line feed", 20000);
    QCOMPARE(doc->suggestedLogPath(), m_dir->filePath(QStringLiteral("home.log")));

    const QString log = m_dir->filePath(QStringLiteral("saved.log"));
    QFile::link(path, m_dir->filePath(QStringLiteral("link.ovpn")));
    m_dialogs->saveAnswers = {path, m_dir->filePath(QStringLiteral("link.ovpn")),
                              m_dir->path() + QStringLiteral("/sub/../home.ovpn"), log};
    for (int i = 0; i < 4; ++i)
        m_app->mainFrame()->action(cmd::FileSave)->trigger();
    QCOMPARE(m_dialogs->warnings.size(), 3);
    QCOMPARE(readAll(path), configuration);
    QCOMPARE(readAll(log), QByteArray("first line\nsecond line\r\ncaf\xc3\xa9 au lait\nno line feed"));

    m_app->mainFrame()->action(cmd::FileClose)->trigger();
    m_app.reset();
    QCOMPARE(readAll(path), configuration);
}

void TestConnections::printToPdfHoldsThePage()
{
    registerRunCommand(QFile::encodeName(client("lines-client")) + " \"%1\"");
    const QByteArray configuration = "client\n";
    const QString path = makeConfiguration(QStringLiteral("a.conf"), configuration);
    CVarnholtDoc *doc = open(path);
    QVERIFY(doc);
    QTRY_VERIFY_WITH_TIMEOUT(doc->log().partialLine() == "no line feed", 20000);

    const QString pdf = m_dir->filePath(QStringLiteral("page.pdf"));
    m_app->printer()->setOutputFormat(QPrinter::PdfFormat);
    m_app->printer()->setOutputFileName(pdf);
    m_app->mainFrame()->action(cmd::FilePrint)->trigger();
    QVERIFY(QFileInfo(pdf).size() > 0);

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(text.waitForFinished(20000), "pdftotext (poppler-utils) is needed");
    const QByteArray out = text.readAllStandardOutput();
    QVERIFY2(out.contains("----Messages----"), out);
    QVERIFY2(out.contains("first line"), out);
    QVERIFY2(out.contains("caf\xc3\xa9 au lait"), out);
    QVERIFY2(out.contains("no line feed"), out);
    QCOMPARE(readAll(path), configuration);
}

void TestConnections::printPreviewShowsThePageAndKeepsItsPageCount()
{
    QVERIFY(open(makeConfiguration(QStringLiteral("a.conf"))));
    Settings::open()->setValue(QLatin1String(Settings::kPreviewPagesKey), 2);
    m_app->printer()->setOutputFormat(QPrinter::PdfFormat);

    int pages = 0;
    QPrintPreviewWidget::ViewMode shownMode = QPrintPreviewWidget::AllPagesView;
    m_dialogs->onExec = [&](QDialog &dialog) {
        auto *preview = dialog.findChild<QPrintPreviewWidget *>();
        if (!preview)
            return 0;
        preview->updatePreview();
        pages = preview->pageCount();
        shownMode = preview->viewMode();
        // The user switches to one page at a time.
        preview->setViewMode(QPrintPreviewWidget::SinglePageView);
        return 0;
    };
    m_app->mainFrame()->action(cmd::FilePrintPreview)->trigger();
    QCOMPARE(pages, 1);
    QCOMPARE(shownMode, QPrintPreviewWidget::FacingPagesView);
    QCOMPARE(Settings::open()->value(QLatin1String(Settings::kPreviewPagesKey)).toInt(), 1);
}

void TestConnections::exitStopsEveryClient()
{
    registerRunCommand(QFile::encodeName(client("stubborn-client")) + " \"%1\"");
    QList<qint64> pids;
    for (const char *name : {"a.conf", "b.conf", "c.conf"}) {
        CVarnholtDoc *doc = open(makeConfiguration(QLatin1String(name)));
        QVERIFY(doc);
        pids << doc->clientProcessId();
    }
    m_app->mainFrame()->action(cmd::AppExit)->trigger();
    m_app->ExitInstance();
    for (qint64 pid : pids)
        QVERIFY(!processExists(pid));
}

void TestConnections::printSwitchOpensPrintsAndEnds()
{
    m_app.reset();
    const QString path = makeConfiguration(QStringLiteral("p.conf"));
    auto app = std::make_unique<CVarnholtApp>();
    app->setDialogs(std::make_unique<ScriptedDialogs>());
    QVERIFY(!app->InitInstance({QStringLiteral("/p"), path}));
    QTRY_VERIFY_WITH_TIMEOUT(!reportFile().isEmpty(), 20000);
    qint64 pid = 0;
    for (const QByteArray &line : reportFile().split('\n')) {
        if (line.startsWith("pid="))
            pid = line.mid(4).toLongLong();
    }
    app.reset();
    QVERIFY(pid > 0);
    QVERIFY(!processExists(pid));
}

QTEST_MAIN(TestConnections)
#include "tst_connections.moc"
