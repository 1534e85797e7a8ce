/*
 * Checks how configuration files are opened, through a main window that is started anew around
 * each test function. Paths go in by way of the fixture's open(), and the results are read from
 * the document, the MDI area, the document manager and the saved settings. The tests share two
 * things beyond the fixture, the settings file and the registered run command, and cleanup() puts
 * both back, so no test depends on the one before it. The path rules are tested apart from the
 * window, as a table of raw and expected strings.
 */
#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/framework/Settings.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/framework/DocumentManager.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

// Opening configurations by path: one window per path, titles, failures, the recent list.
class TestDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void normalizedPath_data();
    void normalizedPath();
    void openTitlesTheWindowAfterTheFile();
    void openingAnOpenPathActivatesItsWindow();
    void failedOpenLeavesNothingBehind();
    void closedDocumentOpensAgain();
    void recentFileListInTheSettings();
    void managerOutlivingTheMainWindowOpensNothing();

private:
    QStringList recentFromSettings() const;
    // Goes through m_main, so it can be called only between init() and cleanup().
    DocumentManager *documents() const { return m_main->app().documentManager(); }
    // Needs a living main window as well, so it is of no use once a test has deleted the frame.
    QMdiArea *area() const { return m_main->frame()->mdiArea(); }

    std::unique_ptr<MainWindowFixture> m_main;
};

void TestDocuments::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    QVERIFY(m_main->start());
}

// Qt Test runs this after a failed check too, so a test that returns early between unregister()
// and registerClient() does not leave the next one without a run command. finish() may already
// have been called by the test, or the frame deleted.
void TestDocuments::cleanup()
{
    m_main->finish();
    m_main.reset();
    // Removed only after the fixture has finished, since the recent list is in the settings by
    // then. Left in place, it would be read at the next start, and failedOpenLeavesNothingBehind()
    // expects an empty list.
    QFile::remove(Settings::open()->fileName());
    MainWindowFixture::registerClient("report-client");
}

QStringList TestDocuments::recentFromSettings() const
{
    const auto settings = Settings::open();
    QStringList result;
    // Asks for one entry more than the list keeps. A missing key reads as an empty string, so the
    // result has five elements, and an empty fifth shows that the list stopped at four.
    for (int i = 1; i <= 5; ++i)
        result << settings->value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
    return result;
}

void TestDocuments::normalizedPath_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("expected");

    // Made in a folder of their own: the fixture's goes with each test function.
    static QTemporaryDir dir;
    // Opening for writing creates the file, which must exist before canonicalFilePath() can give a
    // path. Expected values are canonical, so the rows hold even where the temporary folder is
    // itself reached through a link. The lambda can use dir without capturing it because dir is
    // static.
    const auto makeFile = [](const QString &name) {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::WriteOnly) ? QFileInfo(file).canonicalFilePath() : QString();
    };
    const QString file = makeFile(QStringLiteral("plain.conf"));
    QFile::link(file, dir.filePath(QStringLiteral("link.conf")));
    QTest::newRow("plain") << file << file;
    QTest::newRow("quoted") << QStringLiteral("\"%1\"").arg(file) << file;
    QTest::newRow("leading quote only") << QStringLiteral("\"%1").arg(file) << file;
    // The cut is at the last quote, not at the one that closes the path: "/t/plain.conf"
    // --ignored" becomes /t/plain.conf" --ignored, which names no file and still comes back.
    QTest::newRow("cut at the last quote") << QStringLiteral("\"%1\" --ignored\"").arg(file)
                                           << QStringLiteral("%1\" --ignored").arg(file);
    // Quotes are stripped only when the text begins with one. This path begins with a slash, so
    // those around hi stay.
    const QString quoted = makeFile(QStringLiteral("say \"hi\".conf"));
    QTest::newRow("quotes inside a name") << quoted << quoted;
    QTest::newRow("symbolic link") << dir.filePath(QStringLiteral("link.conf")) << file;
    // The folder sub is not created, so sub/.. has to be dropped as text; looking it up on disk
    // would fail.
    QTest::newRow("dot segments") << dir.path() + QStringLiteral("/./sub/../plain.conf") << file;
    QTest::newRow("relative") << QStringLiteral("rel.conf") << QDir::current().absoluteFilePath(QStringLiteral("rel.conf"));
    // Empty stays empty and does not turn into the current folder, as making it absolute would do.
    QTest::newRow("empty") << QString() << QString();
}

void TestDocuments::normalizedPath()
{
    QFETCH(QString, raw);
    QFETCH(QString, expected);
    QCOMPARE(DocumentManager::normalizedPath(raw), expected);
}

void TestDocuments::openTitlesTheWindowAfterTheFile()
{
    const QString path = m_main->makeConfiguration(QStringLiteral("office.conf"));
    CVarnholtDoc *doc = m_main->open(path);
    QVERIFY(doc);
    QCOMPARE(doc->pathName(), path);
    QCOMPARE(doc->title(), QStringLiteral("office.conf"));
    QMdiSubWindow *window = area()->activeSubWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("office.conf"));
    QVERIFY(window->isVisible());
}

void TestDocuments::openingAnOpenPathActivatesItsWindow()
{
    const QString a = m_main->makeConfiguration(QStringLiteral("a.conf"));
    QFile::link(a, m_main->dir() + QStringLiteral("/a-link.conf"));
    CVarnholtDoc *first = m_main->open(a);
    QVERIFY(first);
    const qint64 client = first->clientProcessId();
    // Opening b.conf takes the activation away from a.conf, so that the next open of a.conf has
    // something to change. The same is done again before the open through the link.
    QVERIFY(m_main->open(m_main->makeConfiguration(QStringLiteral("b.conf"))));
    QCOMPARE(area()->activeSubWindow()->windowTitle(), QStringLiteral("b.conf"));

    QCOMPARE(m_main->open(QStringLiteral("\"%1\"").arg(a)), first);
    QCOMPARE(area()->activeSubWindow()->windowTitle(), QStringLiteral("a.conf"));
    QVERIFY(m_main->open(m_main->dir() + QStringLiteral("/b.conf")));
    QCOMPARE(m_main->open(m_main->dir() + QStringLiteral("/a-link.conf")), first);
    QCOMPARE(area()->activeSubWindow()->windowTitle(), QStringLiteral("a.conf"));

    // Activated, not started again.
    QCOMPARE(first->clientProcessId(), client);
    // Five opens, two windows: the quoted path and the link both count as a.conf.
    QCOMPARE(area()->subWindowList().size(), 2);
}

void TestDocuments::failedOpenLeavesNothingBehind()
{
    // Without a registered run command the open has to fail, although the configuration file
    // exists.
    MainWindowFixture::unregister();
    QSignalSpy failed(documents(), &DocumentManager::openFailed);
    const QString path = m_main->makeConfiguration(QStringLiteral("a.conf"));

    QCOMPARE(m_main->open(path), nullptr);
    QVERIFY(area()->subWindowList().isEmpty());
    QVERIFY(documents()->documents().isEmpty());
    QCOMPARE(failed.size(), 1);
    QVERIFY(m_main->frame()->statusBar()->currentMessage().startsWith(QLatin1String("No run command is registered")));
    QVERIFY(documents()->recentFiles().paths().isEmpty());
    QVERIFY(livingChildren().isEmpty());
    // No message box: the main window is the only window shown.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!window->isVisible() || window == m_main->frame());

    // A failed path can be tried again: nothing of it was remembered as open.
    MainWindowFixture::registerClient("report-client");
    QVERIFY(m_main->open(path));
}

void TestDocuments::closedDocumentOpensAgain()
{
    const QString path = m_main->makeConfiguration(QStringLiteral("again.conf"));
    // A QPointer, because closing deletes the document: it turns null then, where a plain pointer
    // would dangle.
    QPointer<CVarnholtDoc> doc = m_main->open(path);
    QVERIFY(doc);
    const qint64 first = doc->clientProcessId();
    doc->closeDocument();
    QTRY_VERIFY(doc.isNull());
    QVERIFY(documents()->documents().isEmpty());
    // The client process may end later than its document, so its end is waited for separately,
    // before the second open.
    QTRY_VERIFY_WITH_TIMEOUT(!processExists(first), 20000);

    CVarnholtDoc *again = m_main->open(path);
    QVERIFY(again);
    QVERIFY(again->clientProcessId() > 0);
    QVERIFY(again->clientProcessId() != first);
}

void TestDocuments::recentFileListInTheSettings()
{
    QStringList paths;
    for (const char *name : {"one.conf", "two.conf", "three.conf", "four.conf", "five.conf"})
        paths << m_main->makeConfiguration(QString::fromLatin1(name));
    for (const QString &path : paths)
        QVERIFY(m_main->open(path));
    // Already open: activated, not moved in the list.
    QVERIFY(m_main->open(paths.at(1)));
    // A failed open is not remembered.
    MainWindowFixture::unregister();
    QVERIFY(!m_main->open(m_main->makeConfiguration(QStringLiteral("fail.conf"))));
    MainWindowFixture::registerClient("report-client");

    m_main->finish();
    // Five files were opened and four are kept, newest first: five, four, three, two. The first,
    // one.conf, has dropped off the end.
    QCOMPARE(recentFromSettings(), QStringList({paths.at(4), paths.at(3), paths.at(2), paths.at(1), QString()}));

    // Read back at the next start; a path opened again moves to the head without duplicates.
    QVERIFY(m_main->start());
    QCOMPARE(documents()->recentFiles().paths().size(), 4);
    // After the restart three.conf is no longer open, so this is a real open and moves it from
    // third place to the head, unlike the repeated open of two.conf above.
    QVERIFY(m_main->open(paths.at(2)));
    m_main->finish();
    QCOMPARE(recentFromSettings(), QStringList({paths.at(2), paths.at(4), paths.at(3), paths.at(1), QString()}));
}

void TestDocuments::managerOutlivingTheMainWindowOpensNothing()
{
    // Fetched before the frame goes. The manager does not die with the frame, so a call can still
    // reach it, and must then return null and start no client.
    DocumentManager *manager = documents();
    delete m_main->frame();
    QCOMPARE(manager->openDocumentFile(m_main->makeConfiguration(QStringLiteral("a.conf"))), nullptr);
    QVERIFY(livingChildren().isEmpty());
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
