/*
 * Checks the line log, the selection and the finder on small logs whose line numbers and byte
 * offsets can be counted by hand. A test appends output to a LineLog, then hands that log to a
 * LogSelection or a LogFinder, which answer with LogPosition values: a line number and a byte
 * offset in that line. Numbers go on counting while the log drops its oldest lines, so after an
 * append a selection has to be clamped, and a finder stepped again, before what they hold matches
 * the log.
 */
#include "core/log/LineLog.h"
#include "core/log/LogFinder.h"
#include "core/log/LogSelection.h"

#include <QTest>

using varnholt::LineLog;
using varnholt::LogFinder;
using varnholt::LogPosition;
using varnholt::LogSelection;

// Lets a LogPosition travel through a Qt Test data column and come back out of QFETCH.
Q_DECLARE_METATYPE(LogPosition)

// Places in a log, what a selection copies and what a find finds, also as the capped log
// lets lines go and new ones arrive.
class TestLogSearch final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbersStayWithTheirLines();
    // Qt Test pairs this slot with selectedText() by the _data suffix and runs that test once for
    // each row added here.
    void selectedText_data();
    void selectedText();
    void selectionLeavesLinesLetGo();
    void wordAround_data();
    void wordAround();
    void findMatches_data();
    void findMatches();
    void findGoesOnInStepsAndWithNewLines();
    void nextAndPreviousGoRound();
};

void TestLogSearch::numbersStayWithTheirLines()
{
    // With their line feeds the first three lines take 14 bytes and fit the cap of 20. After the
    // second append "three" to "six" take exactly 20, so "one" and "two" go; the unfinished "part"
    // does not count towards the cap.
    LineLog log(20);
    log.append("one\ntwo\nthree\n");
    QCOMPARE(log.firstLineNumber(), 0);
    QCOMPARE(log.line(2), QByteArrayView("three"));
    log.append("four\nfive\nsix\npart");
    // The cap has let the first lines go; the others keep their numbers.
    QCOMPARE(log.firstLineNumber(), 2);
    // The end is one past the last finished line. The unfinished line can still be read at that
    // number, 6, while a dropped line or a number further on gives an empty view.
    QCOMPARE(log.endLineNumber(), 6);
    QCOMPARE(log.line(2), QByteArrayView("three"));
    QCOMPARE(log.line(5), QByteArrayView("six"));
    QCOMPARE(log.line(1), QByteArrayView());
    QCOMPARE(log.line(6), QByteArrayView("part"));
    QCOMPARE(log.line(7), QByteArrayView());
}

void TestLogSearch::selectedText_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<LogPosition>("from");
    QTest::addColumn<LogPosition>("to");
    QTest::addColumn<QByteArray>("text");

    const QByteArray output = "alpha beta\r\ngamma\ndelta epsilon\nunfinished";
    QTest::newRow("inside a line") << output << LogPosition{0, 6} << LogPosition{0, 10} << QByteArray("beta");
    QTest::newRow("backwards") << output << LogPosition{0, 10} << LogPosition{0, 6} << QByteArray("beta");
    QTest::newRow("over lines, without the CR") << output << LogPosition{0, 6} << LogPosition{2, 5}
                                                << QByteArray("beta\ngamma\ndelta");
    QTest::newRow("a whole line and its end") << output << LogPosition{1, 0} << LogPosition{2, 0}
                                              << QByteArray("gamma\n");
    QTest::newRow("into the partial line") << output << LogPosition{2, 6} << LogPosition{3, 3}
                                           << QByteArray("epsilon\nunf");
    QTest::newRow("past a line's end") << output << LogPosition{1, 2} << LogPosition{1, 99} << QByteArray("mma");
    QTest::newRow("nothing") << output << LogPosition{1, 2} << LogPosition{1, 2} << QByteArray();
}

void TestLogSearch::selectedText()
{
    QFETCH(QByteArray, output);
    QFETCH(LogPosition, from);
    QFETCH(LogPosition, to);
    QFETCH(QByteArray, text);

    LineLog log;
    log.append(output);
    LogSelection selection;
    selection.select(from, to);
    QCOMPARE(selection.text(log), text);
}

void TestLogSearch::selectionLeavesLinesLetGo()
{
    LineLog log(24);
    log.append("first\nsecond\nthird\n");
    LogSelection selection;
    selection.selectAll(log);
    QCOMPARE(selection.text(log), QByteArray("first\nsecond\nthird"));
    log.append("fourth\nfifth\n");
    QCOMPARE(log.firstLineNumber(), 2);
    selection.clamp(log);
    QCOMPARE(selection.start(), (LogPosition{2, 0}));
    QCOMPARE(selection.text(log), QByteArray("third"));
}

void TestLogSearch::wordAround_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("word");

    // Offset 17 lies in "Error:", 45 in the address that starts at 44 behind the bracket, and 70
    // in the path from 60 to 78. The blank at 10 takes the word before it.
    const QByteArray line = "2026-12-16 TLS Error: cannot reach [AF_INET]10.8.0.1:1194 (\"/etc/openvpn/ca.crt\")";
    QTest::newRow("date") << line << 3 << QByteArray("2026-12-16");
    QTest::newRow("word with colon") << line << 17 << QByteArray("Error:");
    QTest::newRow("address in brackets") << line << 45 << QByteArray("10.8.0.1:1194");
    QTest::newRow("path in quotes") << line << 70 << QByteArray("/etc/openvpn/ca.crt");
    QTest::newRow("on a blank") << line << 10 << QByteArray("2026-12-16");
    QTest::newRow("UTF-8") << QByteArray("ça marche") << 1 << QByteArray("ça");
}

void TestLogSearch::wordAround()
{
    QFETCH(QByteArray, line);
    QFETCH(int, offset);
    QFETCH(QByteArray, word);

    const auto [begin, end] = LogSelection::wordAround(line, offset);
    QCOMPARE(line.mid(begin, end - begin), word);
}

void TestLogSearch::findMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<LogPosition>>("matches");

    // The log: "Error one\nno error\nERRORS and errors\nerrérr\n"
    QTest::newRow("lower case finds every case")
        << QStringLiteral("error")
        << QList<LogPosition>{{0, 0}, {1, 3}, {2, 0}, {2, 11}};
    QTest::newRow("a capital makes case count") << QStringLiteral("Error") << QList<LogPosition>{{0, 0}};
    QTest::newRow("all capitals") << QStringLiteral("ERROR") << QList<LogPosition>{{2, 0}};
    // In the last line "é" takes bytes 3 and 4, so the second "rr" is at 5.
    QTest::newRow("matches do not overlap") << QStringLiteral("rr") << QList<LogPosition>{{0, 1}, {1, 4}, {2, 1}, {2, 12}, {3, 1}, {3, 5}};
    QTest::newRow("beyond ASCII") << QStringLiteral("érr") << QList<LogPosition>{{3, 3}};
    QTest::newRow("not across lines") << QStringLiteral("one no") << QList<LogPosition>{};
    QTest::newRow("nothing to find") << QString() << QList<LogPosition>{};
}

void TestLogSearch::findMatches()
{
    QFETCH(QString, text);
    QFETCH(QList<LogPosition>, matches);

    LineLog log;
    log.append("Error one\nno error\nERRORS and errors\nerr\xc3\xa9rr\n");
    LogFinder finder;
    finder.setText(text);
    // step() returns true while lines are left to scan; the largest budget has to finish in one
    // call.
    QVERIFY(!finder.step(log, std::numeric_limits<qint64>::max()));
    QCOMPARE(QList<LogPosition>(finder.matches().cbegin(), finder.matches().cend()), matches);
}

void TestLogSearch::findGoesOnInStepsAndWithNewLines()
{
    LineLog log(64 * 1024);
    // Ten lines take 207 bytes, so all 20000 make 414000, far over the cap of 65536. Dropping
    // 16834 lines leaves 65532 bytes.
    for (int i = 0; i < 20000; ++i)
        log.append(i % 10 == 0 ? "a line with a needle in it\n" : "a line with nothing\n");
    LogFinder finder;
    finder.setText(QStringLiteral("needle"));
    // A budget of nothing still scans a group of lines a step.
    int steps = 1;
    while (finder.step(log, 0))
        ++steps;
    QVERIFY(steps > 1);
    // Line i holds the needle when i is a multiple of 10.
    qint64 expected = 0;
    for (qint64 i = log.firstLineNumber(); i < log.endLineNumber(); ++i)
        expected += i % 10 == 0 ? 1 : 0;
    QCOMPARE(static_cast<qint64>(finder.matches().size()), expected);
    // Rounds the first line number up to a multiple of 10: 16834 gives 16840. The needle follows
    // the 14 bytes of "a line with a ".
    QCOMPARE(finder.matches().front(), (LogPosition{(log.firstLineNumber() + 9) / 10 * 10, 14}));
    // New lines are scanned by the next step; matches on lines let go leave.
    const qint64 firstBefore = log.firstLineNumber();
    // These 14 bytes push an old line out because the log stands only 4 bytes below its cap.
    log.append("needle\nneedle\n");
    QVERIFY(log.firstLineNumber() > firstBefore);
    QVERIFY(!finder.isDone(log));
    finder.step(log, std::numeric_limits<qint64>::max());
    QVERIFY(finder.isDone(log));
    QVERIFY(finder.matches().front().line >= log.firstLineNumber());
    QCOMPARE(finder.matches().back(), (LogPosition{log.endLineNumber() - 1, 0}));
    QCOMPARE(finder.matches()[finder.matches().size() - 2], (LogPosition{log.endLineNumber() - 2, 0}));
}

void TestLogSearch::nextAndPreviousGoRound()
{
    LineLog log;
    log.append("x\nfind\nx\nfind find\n");
    LogFinder finder;
    finder.setText(QStringLiteral("find"));
    // Nothing has been scanned yet, so there is no match to return.
    QVERIFY(!finder.next({0, 0}));
    finder.step(log, std::numeric_limits<qint64>::max());
    QCOMPARE(finder.next({0, 0}), (LogPosition{1, 0}));
    QCOMPARE(finder.next({1, 0}), (LogPosition{3, 0}));
    QCOMPARE(finder.next({3, 0}), (LogPosition{3, 5}));
    // Past the last match the search starts again at the first; previous() wraps the other way.
    QCOMPARE(finder.next({3, 5}), (LogPosition{1, 0}));
    QCOMPARE(finder.previous({1, 0}), (LogPosition{3, 5}));
    QCOMPARE(finder.previous({3, 5}), (LogPosition{3, 0}));
    // An index into the matches {1,0}, {3,0}, {3,5}: the first one not before {2,0}.
    QCOMPARE(finder.lowerBound({2, 0}), 1u);
}

QTEST_GUILESS_MAIN(TestLogSearch)
#include "tst_logsearch.moc"
