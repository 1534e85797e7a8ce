#include "roothelper/dns/DnsRecord.h"
#include "roothelper/system/Process.h"

#include <QTest>

#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace varnholt::roothelper;

// The root helper's reading of /proc/PID/stat, by which a later helper tells whether the one
// that left a record or a folder is still there: a command name may hold anything, and a
// zombie, which nobody reaped, has ended.
class TestRootHelperProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesStat_data();
    void parsesStat();
    void zombieIsGone();
};

namespace {

// Fields 4 to 21 of a real line, between the state and the start time, and what follows it.
const std::string kMiddle = " 14693 14693 9984 0 -1 4194304 101 0 0 0 0 0 0 0 20 0 1 0 ";
const std::string kAfter = " 3133440 395 18446744073709551615 93953826856960 0 17 14 0 0\n";

std::string line(const std::string &name, const std::string &state, const std::string &start)
{
    return "14698 (" + name + ") " + state + kMiddle + start + kAfter;
}

} // namespace

void TestRootHelperProcess::parsesStat_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QString>("state");
    QTest::addColumn<qulonglong>("start");

    QTest::newRow("plain") << QByteArray::fromStdString(line("openvpn", "S", "170316")) << true << QStringLiteral("S") << 170316ULL;
    QTest::newRow("zombie") << QByteArray::fromStdString(line("varnholt-openvp", "Z", "42")) << true << QStringLiteral("Z") << 42ULL;
    QTest::newRow("dead") << QByteArray::fromStdString(line("x", "X", "7")) << true << QStringLiteral("X") << 7ULL;
    // Whoever names the program chooses the name: it may look like fields of its own.
    QTest::newRow("blanks and parentheses") << QByteArray::fromStdString(line("a) R 1 2 (b", "T", "99")) << true << QStringLiteral("T")
                                            << 99ULL;
    QTest::newRow("only parentheses") << QByteArray::fromStdString(line(")) ((", "R", "5")) << true << QStringLiteral("R") << 5ULL;
    QTest::newRow("a newline in the name") << QByteArray::fromStdString(line("two\nlines", "S", "11")) << true << QStringLiteral("S")
                                           << 11ULL;
    QTest::newRow("an empty name") << QByteArray::fromStdString(line("", "D", "3")) << true << QStringLiteral("D") << 3ULL;
    QTest::newRow("the largest start time") << QByteArray::fromStdString(line("p", "S", "18446744073709551615")) << true
                                            << QStringLiteral("S") << 18446744073709551615ULL;
    QTest::newRow("no parenthesis") << QByteArray("14698 openvpn S 1 2 3") << false << QString() << 0ULL;
    QTest::newRow("empty") << QByteArray() << false << QString() << 0ULL;
    QTest::newRow("cut before the start time")
        << QByteArray::fromStdString("14698 (openvpn) S" + kMiddle) << false << QString() << 0ULL;
    QTest::newRow("a start time that is no number") << QByteArray::fromStdString(line("p", "S", "12a")) << false << QString()
                                                    << 0ULL;
    QTest::newRow("a start time too large") << QByteArray::fromStdString(line("p", "S", "18446744073709551616")) << false
                                            << QString() << 0ULL;
    QTest::newRow("a state of two letters") << QByteArray::fromStdString(line("p", "SZ", "1")) << false << QString() << 0ULL;
}

void TestRootHelperProcess::parsesStat()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, whole);
    QFETCH(QString, state);
    QFETCH(qulonglong, start);

    const std::optional<ProcessStat> stat = parseProcessStat(text.toStdString());
    QCOMPARE(stat.has_value(), whole);
    if (stat) {
        QCOMPARE(QString(QChar::fromLatin1(stat->state)), state);
        QCOMPARE(qulonglong(stat->startTime), start);
    }
}

// A child that has ended and that nobody reaped keeps its start time, but owns nothing any more;
// the same process while it runs still does.
void TestRootHelperProcess::zombieIsGone()
{
    int pipeFds[2];
    QVERIFY(::pipe(pipeFds) == 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        char byte = 0;
        ::close(pipeFds[1]);
        while (::read(pipeFds[0], &byte, 1) < 0) {
        }
        ::_exit(0);
    }
    ::close(pipeFds[0]);
    const std::optional<unsigned long long> start = processStartTime(child);
    QVERIFY(start.has_value());
    const DnsRecord record{"tun0", 0, "file", child, *start};
    QVERIFY(processRunning(child, *start));
    QVERIFY(record.ownerAlive());
    QVERIFY(!processRunning(child, *start + 1));

    ::close(pipeFds[1]);
    QTRY_VERIFY_WITH_TIMEOUT(processStartTime(child) == start && !processRunning(child, *start), 30000);
    QCOMPARE(DnsRecord::startTimeOf(child), start);
    QVERIFY(!record.ownerAlive());

    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(!processStartTime(child).has_value());
}

QTEST_GUILESS_MAIN(TestRootHelperProcess)
#include "tst_roothelperprocess.moc"
