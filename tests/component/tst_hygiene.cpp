#include "MainWindowFixture.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/app/CVarnholtApp.h"

#include <QDir>
#include <QTest>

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

private:
    void cycle(int times);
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

void TestHygiene::cyclesGiveBackDescriptorsThreadsAndProcesses()
{
    // The first cycles load what stays for the program's life (the printing system is not
    // among them, the process machinery is).
    cycle(3);
    const qsizetype descriptors = openDescriptors();
    const int threadCount = threads();
    cycle(kCycles);
    QCOMPARE(openDescriptors(), descriptors);
    QCOMPARE(threads(), threadCount);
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

QTEST_MAIN(TestHygiene)
#include "tst_hygiene.moc"
