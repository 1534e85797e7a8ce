/*
 * Passes client output through EchoedCommands and checks what comes out for the log. The filter
 * keeps state between calls: pass returns what may be logged now and holds back what could be the
 * start of an echoed command, and finish hands over whatever is still held at the end. One table
 * checks whole lines, another cuts the same output at every pair of places, and the last tests
 * look at the moment when text is let go.
 */
#include "core/connection/EchoedCommands.h"

#include <QTest>

using namespace varnholt;

// The client's log of the commands it receives passes through the filter: answers are hidden
// however the output is cut into chunks, everything else goes on unchanged and at once.
class TestEchoedCommands final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesInOneChunk_data();
    void linesInOneChunk();
    void secretNeverPassesWhateverTheCut_data();
    void secretNeverPassesWhateverTheCut();
    void unfinishedLinesGoOnAtOnce();
    void heldEchoIsRedactedWhenTheClientEnds();
};

void TestEchoedCommands::linesInOneChunk_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("logged");
    const QByteArray at = "2026-12-16 15:00:01 ";
    QTest::newRow("other lines") << at + "TCP/UDP: Preserving recently used remote address\n"
                                 << at + "TCP/UDP: Preserving recently used remote address\n";
    // The command's name stays readable; what follows it is replaced.
    QTest::newRow("one-time code") << at + "MANAGEMENT: CMD 'cr-response T1RQLTEyMzQ1Ng=='\n"
                                   << at + "MANAGEMENT: CMD 'cr-response [...]'\n";
    // The name of the question is kept and only the typed text after it is hidden.
    QTest::newRow("text typed at a question") << at + "MANAGEMENT: CMD 'needstr \"token\" \"s3cret\"'\n"
                                              << at + "MANAGEMENT: CMD 'needstr \"token\" [...]'\n";
    QTest::newRow("password, already hidden by the client") << at + "MANAGEMENT: CMD 'password [...]'\n"
                                                            << at + "MANAGEMENT: CMD 'password [...]'\n";
    QTest::newRow("user name stays") << at + "MANAGEMENT: CMD 'username \"Auth\" alice'\n"
                                     << at + "MANAGEMENT: CMD 'username \"Auth\" alice'\n";
    // Without the closing quote, everything after the opening one is hidden, the command's name
    // included. The line feed stays.
    QTest::newRow("no closing quote") << at + "MANAGEMENT: CMD 'cr-response abc\n" << at + "MANAGEMENT: CMD '[...]\n";
    QTest::newRow("between other lines")
        << "a\n" + at + "MANAGEMENT: CMD 'cr-response QUJD'\r\nb\n"
        << "a\n" + at + "MANAGEMENT: CMD 'cr-response [...]'\r\nb\n";
}

void TestEchoedCommands::linesInOneChunk()
{
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, logged);
    EchoedCommands echoes;
    // What pass holds back comes out only with finish, so both parts together make the log.
    QByteArray passed = echoes.pass(output);
    passed += echoes.finish();
    QCOMPARE(passed, logged);
}

void TestEchoedCommands::secretNeverPassesWhateverTheCut_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("secret");
    QTest::newRow("cr-response") << QByteArray("x\n2026-12-16 MANAGEMENT: CMD 'cr-response T1RQLTEy'\nafter") << QByteArray("T1RQLTEy");
    QTest::newRow("needstr") << QByteArray("MANAGEMENT: CMD 'needstr \"pin\" \"4711\"'\n") << QByteArray("4711");
}

void TestEchoedCommands::secretNeverPassesWhateverTheCut()
{
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, secret);
    // The output in one piece sets the standard. It is checked once for the secret, so each cut
    // version that equals it is free of the secret as well.
    EchoedCommands whole;
    QByteArray expected = whole.pass(output);
    expected += whole.finish();
    QVERIFY(!expected.contains(secret));
    for (qsizetype first = 0; first <= output.size(); ++first) {
        // Both cuts may fall at the ends or on the same place, so empty chunks are covered too.
        // The needstr row has 39 bytes, which gives 40 * 41 / 2 = 820 pairs, each with a fresh
        // filter.
        for (qsizetype second = first; second <= output.size(); ++second) {
            EchoedCommands echoes;
            QByteArray logged = echoes.pass(output.first(first));
            logged += echoes.pass(output.sliced(first, second - first));
            logged += echoes.pass(output.sliced(second));
            logged += echoes.finish();
            QVERIFY2(logged == expected, qPrintable(QStringLiteral("cut at %1 and %2: %3").arg(first).arg(second).arg(QString::fromUtf8(logged))));
        }
    }
}

void TestEchoedCommands::unfinishedLinesGoOnAtOnce()
{
    EchoedCommands echoes;
    // A prompt with no line end yet is shown as it comes.
    QCOMPARE(echoes.pass("Enter Private Key Password:"), QByteArray("Enter Private Key Password:"));
    // Only what may begin an echo waits for more.
    QCOMPARE(echoes.pass("\n2026-12-16 MANAGEM"), QByteArray("\n2026-12-16 "));
    // Together with the held MANAGEM this is still a possible echo, so nothing comes out yet.
    QCOMPARE(echoes.pass("ENT: CMD 'cr-resp"), QByteArray());
    // The line end settles it, and the held pieces come out as one redacted line.
    QCOMPARE(echoes.pass("onse QUJD'\n"), QByteArray("MANAGEMENT: CMD 'cr-response [...]'\n"));
    // The S stands where an echo has its colon, so the text is let go without waiting for a line
    // end.
    QCOMPARE(echoes.pass("MANAGEMENTS ARE"), QByteArray("MANAGEMENTS ARE"));
}

void TestEchoedCommands::heldEchoIsRedactedWhenTheClientEnds()
{
    EchoedCommands echoes;
    // The closing quote is there, but without a line end the echo stays held.
    QCOMPARE(echoes.pass("MANAGEMENT: CMD 'cr-response QUJD'"), QByteArray());
    QCOMPARE(echoes.finish(), QByteArray("MANAGEMENT: CMD 'cr-response [...]'"));
    // An echo that never ends its line is not held without bound.
    const QByteArray endless = "MANAGEMENT: CMD 'needstr \"x\" \"" + QByteArray(8192, 'A');
    // The check is on what pass returns, whatever its length: no run of the typed text may be in
    // it.
    QVERIFY(!echoes.pass(endless).contains("AAAA"));
}

QTEST_GUILESS_MAIN(TestEchoedCommands)
#include "tst_echoedcommands.moc"
