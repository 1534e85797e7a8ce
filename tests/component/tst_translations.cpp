#include "MainWindowFixture.h"

#include "core/list/ConnectionStore.h"
#include "core/framework/Settings.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/Translations.h"

#include <QAction>
#include <QDir>
#include <QDockWidget>
#include <QMenuBar>
#include <QTest>

#include <sys/stat.h>

using namespace varnholt;
using namespace varnholt::test;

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
    void englishLoadsNothing();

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

void TestTranslations::englishLoadsNothing()
{
    Translations english;
    QCOMPARE(english.install({}, QStringLiteral(VARNHOLT_PSEUDO_FOLDER)), QString());
    QCOMPARE(english.install({QStringLiteral("xx")}, QStringLiteral(VARNHOLT_PSEUDO_FOLDER)), QString());
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
