#include "TestDocument.h"

#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/DocumentManager.h"
#include "core/framework/Settings.h"

#include <QDir>
#include <QMdiArea>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace varnholt;
using namespace varnholt::test;

class TestDocuments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void normalizedPath_data();
    void normalizedPath();
    void openTitlesTheWindowAfterTheFile();
    void openingAnOpenPathActivatesItsWindow();
    void failedOpenLeavesNothingBehind();
    void closedDocumentOpensAgain();
    void recentFileListInTheSettings();

private:
    QStringList recentFromSettings() const;

    QTemporaryDir m_dir;
    std::unique_ptr<CVarnholtApp> m_app;
};

void TestDocuments::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestDocuments::init()
{
    TestDocument::opened.clear();
    m_app = std::make_unique<CVarnholtApp>(testTemplate());
    m_app->setDialogs(std::make_unique<ScriptedDialogs>());
    QVERIFY(m_app->InitInstance({}));
}

void TestDocuments::cleanup()
{
    m_app.reset();
    QFile::remove(Settings::open()->fileName());
}

QStringList TestDocuments::recentFromSettings() const
{
    const auto settings = Settings::open();
    QStringList result;
    for (int i = 1; i <= 5; ++i)
        result << settings->value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
    return result;
}

void TestDocuments::normalizedPath_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("expected");

    const QString file = makeFile(m_dir.path(), QStringLiteral("plain.conf"));
    QFile::link(file, m_dir.filePath(QStringLiteral("link.conf")));
    QTest::newRow("plain") << file << file;
    QTest::newRow("quoted") << QStringLiteral("\"%1\"").arg(file) << file;
    QTest::newRow("leading quote only") << QStringLiteral("\"%1").arg(file) << file;
    QTest::newRow("cut at the last quote") << QStringLiteral("\"%1\" --ignored\"").arg(file)
                                           << QStringLiteral("%1\" --ignored").arg(file);
    const QString quoted = makeFile(m_dir.path(), QStringLiteral("say \"hi\".conf"));
    QTest::newRow("quotes inside a name") << quoted << quoted;
    QTest::newRow("symbolic link") << m_dir.filePath(QStringLiteral("link.conf")) << file;
    QTest::newRow("dot segments") << m_dir.path() + QStringLiteral("/./sub/../plain.conf") << file;
    QTest::newRow("relative") << QStringLiteral("rel.conf") << QDir::current().absoluteFilePath(QStringLiteral("rel.conf"));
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
    const QString path = makeFile(m_dir.path(), QStringLiteral("office.conf"));
    Document *doc = m_app->documentManager()->openDocumentFile(path);
    QVERIFY(doc);
    QCOMPARE(doc->pathName(), path);
    QCOMPARE(doc->title(), QStringLiteral("office.conf"));
    QMdiSubWindow *window = m_app->mainFrame()->mdiArea()->activeSubWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("office.conf"));
    QVERIFY(window->isVisible());
    QCOMPARE(TestDocument::opened, QStringList{path});
}

void TestDocuments::openingAnOpenPathActivatesItsWindow()
{
    DocumentManager *docs = m_app->documentManager();
    const QString a = makeFile(m_dir.path(), QStringLiteral("a.conf"));
    QFile::link(a, m_dir.filePath(QStringLiteral("a-link.conf")));
    Document *first = docs->openDocumentFile(a);
    QVERIFY(docs->openDocumentFile(makeFile(m_dir.path(), QStringLiteral("b.conf"))));
    QCOMPARE(m_app->mainFrame()->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("b.conf"));

    QCOMPARE(docs->openDocumentFile(QStringLiteral("\"%1\"").arg(a)), first);
    QCOMPARE(m_app->mainFrame()->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("a.conf"));
    QVERIFY(docs->openDocumentFile(makeFile(m_dir.path(), QStringLiteral("b.conf"))));
    QCOMPARE(docs->openDocumentFile(m_dir.filePath(QStringLiteral("a-link.conf"))), first);
    QCOMPARE(m_app->mainFrame()->mdiArea()->activeSubWindow()->windowTitle(), QStringLiteral("a.conf"));

    QCOMPARE(TestDocument::opened.size(), 2);
    QCOMPARE(m_app->mainFrame()->mdiArea()->subWindowList().size(), 2);
}

void TestDocuments::failedOpenLeavesNothingBehind()
{
    DocumentManager *docs = m_app->documentManager();
    QSignalSpy failed(docs, &DocumentManager::openFailed);
    const QString bad = makeFile(m_dir.path(), QStringLiteral("fail.conf"));

    QCOMPARE(docs->openDocumentFile(bad), nullptr);
    QCOMPARE(TestDocument::opened, QStringList{bad});
    QVERIFY(m_app->mainFrame()->mdiArea()->subWindowList().isEmpty());
    QVERIFY(docs->documents().isEmpty());
    QCOMPARE(failed.size(), 1);
    QCOMPARE(m_app->mainFrame()->statusBar()->currentMessage(), QStringLiteral("cannot open"));
    QVERIFY(docs->recentFiles().paths().isEmpty());
    // No message box: the main window is the only window shown.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!window->isVisible() || window == m_app->mainFrame());

    // A failed path can be tried again: nothing of it was remembered as open.
    QCOMPARE(docs->openDocumentFile(bad), nullptr);
    QCOMPARE(TestDocument::opened.size(), 2);
}

void TestDocuments::closedDocumentOpensAgain()
{
    DocumentManager *docs = m_app->documentManager();
    const QString path = makeFile(m_dir.path(), QStringLiteral("again.conf"));
    QPointer<Document> doc = docs->openDocumentFile(path);
    QVERIFY(doc);
    doc->closeDocument();
    QTRY_VERIFY(doc.isNull());
    QVERIFY(docs->documents().isEmpty());

    QVERIFY(docs->openDocumentFile(path));
    QCOMPARE(TestDocument::opened, QStringList({path, path}));
}

void TestDocuments::recentFileListInTheSettings()
{
    DocumentManager *docs = m_app->documentManager();
    QStringList paths;
    for (const char *name : {"one.conf", "two.conf", "three.conf", "four.conf", "five.conf"})
        paths << makeFile(m_dir.path(), QString::fromLatin1(name));
    for (const QString &path : paths)
        QVERIFY(docs->openDocumentFile(path));
    // Already open: activated, not moved in the list.
    QVERIFY(docs->openDocumentFile(paths.at(1)));
    // A failed open is not remembered.
    QVERIFY(!docs->openDocumentFile(makeFile(m_dir.path(), QStringLiteral("fail.conf"))));

    m_app.reset();
    QCOMPARE(recentFromSettings(),
             QStringList({paths.at(4), paths.at(3), paths.at(2), paths.at(1), QString()}));

    // Read back at the next start; a path opened again moves to the head without duplicates.
    m_app = std::make_unique<CVarnholtApp>(testTemplate());
    m_app->setDialogs(std::make_unique<ScriptedDialogs>());
    QVERIFY(m_app->InitInstance({}));
    QCOMPARE(m_app->documentManager()->recentFiles().paths().size(), 4);
    QVERIFY(m_app->documentManager()->openDocumentFile(paths.at(2)));
    m_app.reset();
    QCOMPARE(recentFromSettings(), QStringList({paths.at(2), paths.at(4), paths.at(3), paths.at(1), QString()}));
}

QTEST_MAIN(TestDocuments)
#include "tst_documents.moc"
