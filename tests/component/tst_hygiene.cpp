#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/framework/DocumentManager.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <unistd.h>

using namespace varnholt;
using namespace varnholt::test;

// A program that runs for weeks opens and closes connections many times: each cycle must
// give back what it took.
class TestHygiene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cyclesGiveBackDescriptorsThreadsAndProcesses();
    void cyclesGiveBackMemory();
    void openDialogCyclesGiveBackMemory();

private:
    void cycle(int times);
    void cycleThroughOpenDialog(int times);
    std::unique_ptr<MainWindowFixture> m_main;
};

namespace {

constexpr int kCycles = 100;

qsizetype openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size();
}

int threads()
{
    for (const QByteArray &line : readAll(QStringLiteral("/proc/self/status")).split('\n')) {
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    }
    return -1;
}

qint64 residentBytes()
{
    const QList<QByteArray> fields = readAll(QStringLiteral("/proc/self/statm")).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

} // namespace

void TestHygiene::init()
{
    m_main = std::make_unique<MainWindowFixture>();
    MainWindowFixture::registerClient("lines-client");
    QVERIFY(m_main->start());
}

void TestHygiene::cleanup()
{
    m_main->finish();
    m_main.reset();
}

void TestHygiene::cycle(int times)
{
    const QString path = m_main->makeConfiguration(QStringLiteral("cycle.conf"));
    for (int i = 0; i < times; ++i) {
        QPointer<CVarnholtDoc> doc = m_main->open(path);
        QVERIFY(doc);
        QTRY_VERIFY_WITH_TIMEOUT(doc->log().partialLine() == "no line feed", 20000);
        m_main->trigger("ID_FILE_CLOSE");
        QTRY_VERIFY_WITH_TIMEOUT(doc.isNull() && m_main->app().clients().count() == 0, 20000);
    }
    // Released clients are deleted on the event loop's next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHygiene::cycleThroughOpenDialog(int times)
{
    const QString path = m_main->makeConfiguration(QStringLiteral("cycle.conf"));
    m_main->dialogs().realOpenDialog = true;
    // Answers the Open dialog as the user does once it is up: types the path and presses Return.
    QTimer answerer;
    answerer.setInterval(10);
    QString leftName;
    connect(&answerer, &QTimer::timeout, this, [&path, &leftName] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->windowTitle() != QLatin1String("Open"))
            return;
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            dialog->reject();
            return;
        }
        leftName = name->text();
        name->clear();
        QTest::keyClicks(name, path);
        QTest::keyClick(name, Qt::Key_Return);
    });
    answerer.start();
    for (int i = 0; i < times; ++i) {
        m_main->trigger("ID_FILE_OPEN");
        // Each Open starts with no name in it, as the first did, and leaves no popup up, nor
        // the typing to undo in a dialog that is kept (which would grow with every Open).
        QVERIFY2(leftName.isEmpty(), qPrintable(leftName));
        QVERIFY(!QApplication::activePopupWidget());
        for (const QLineEdit *name : m_main->frame()->findChildren<QLineEdit *>(QStringLiteral("fileNameEdit")))
            QVERIFY(!name->isUndoAvailable());
        const QList<Document *> documents = m_main->app().documentManager()->documents();
        QCOMPARE(documents.size(), 1);
        QPointer<CVarnholtDoc> doc = qobject_cast<CVarnholtDoc *>(documents.first());
        QVERIFY(doc);
        QCOMPARE(doc->pathName(), path);
        QTRY_VERIFY_WITH_TIMEOUT(doc->log().partialLine() == "no line feed", 20000);
        m_main->trigger("ID_FILE_CLOSE");
        QTRY_VERIFY_WITH_TIMEOUT(doc.isNull() && m_main->app().clients().count() == 0, 20000);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestHygiene::cyclesGiveBackDescriptorsThreadsAndProcesses()
{
    // Qt's own pool converts and scales large images in threads, as many as the machine has
    // cores and the moment needs, each with a descriptor of its event dispatcher, and keeps
    // them for 30 s: they are not the program's. Ended as soon as they are idle, they are
    // gone once the cycles are.
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    // The first cycles load what stays for the program's life (the printing system is not
    // among them, the process machinery is).
    // A pool thread still ending at the first count may be gone at the second: only growth
    // is a leak.
    cycle(3);
    const qsizetype descriptors = openDescriptors();
    const int threadCount = threads();
    cycle(kCycles);
    QTRY_VERIFY2_WITH_TIMEOUT(openDescriptors() <= descriptors,
                              qPrintable(QStringLiteral("%1 descriptors, %2 before").arg(openDescriptors()).arg(descriptors)), 20000);
    QTRY_VERIFY2_WITH_TIMEOUT(threads() <= threadCount,
                              qPrintable(QStringLiteral("%1 threads, %2 before").arg(threads()).arg(threadCount)), 20000);
    QVERIFY(livingChildren().isEmpty());
}

void TestHygiene::cyclesGiveBackMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer holds freed memory in quarantine, so resident memory says nothing here");
#endif
    cycle(10);
    const qint64 before = residentBytes();
    cycle(kCycles);
    const qint64 grown = residentBytes() - before;
    qInfo("resident memory grew by %lld KiB over %d cycles", grown / 1024, kCycles);
    QVERIFY2(grown < 2 * 1024 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grown / 1024)));
}

// The same through the real Open dialog, answered as the user does. A new dialog each time
// brought new icons whose scaled copies piled up in Qt's pixmap cache, about 20 KiB a cycle.
void TestHygiene::openDialogCyclesGiveBackMemory()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer holds freed memory in quarantine, so resident memory says nothing here");
#endif
    cycleThroughOpenDialog(10);
    const qint64 before = residentBytes();
    cycleThroughOpenDialog(kCycles);
    const qint64 grown = residentBytes() - before;
    qInfo("resident memory grew by %lld KiB over %d cycles through the Open dialog", grown / 1024, kCycles);
    QVERIFY2(grown < 1024 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grown / 1024)));
}

QTEST_MAIN(TestHygiene)
#include "tst_hygiene.moc"
