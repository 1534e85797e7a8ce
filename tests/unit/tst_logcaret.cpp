/*
 * Moves a selection's caret by one step through a small log and compares where it lands. Each row
 * gives a start, a step and the expected position, and the test function builds the same log
 * afresh for each row, so rows cannot affect one another. A position is a line number and a byte
 * offset in that line. Line numbers go on counting when a line is let go, so the first kept line
 * here is 1, not 0.
 */
#include "core/log/LineLog.h"
#include "core/log/LogCaret.h"

#include <QTest>

using varnholt::LineLog;
using varnholt::LogPosition;
namespace LogCaret = varnholt::LogCaret;

// The table's columns hold these types as QVariants, so QTest has to know them as metatypes.
Q_DECLARE_METATYPE(LogPosition)
Q_DECLARE_METATYPE(LogCaret::Step)

// Where Shift with the arrows, Page Up/Down, Home and End move a selection's caret.
class TestLogCaret final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moved_data();
    void moved();
};

void TestLogCaret::moved_data()
{
    QTest::addColumn<LogPosition>("from");
    QTest::addColumn<LogCaret::Step>("step");
    QTest::addColumn<LogPosition>("to");

    using Step = LogCaret::Step;
    // The log of moved(): line 0 let go, 1 "a", "é" (two bytes), "b" and a '\r', 2 "xy",
    // 3 "a longer line", and the unfinished line 4 "pa". A page is two lines.
    QTest::newRow("right over a character of two bytes") << LogPosition{1, 1} << Step::Right << LogPosition{1, 3};
    QTest::newRow("left over a character of two bytes") << LogPosition{1, 3} << Step::Left << LogPosition{1, 1};
    QTest::newRow("right stops before the CR") << LogPosition{1, 3} << Step::Right << LogPosition{1, 4};
    QTest::newRow("right at a line's end goes to the next") << LogPosition{1, 4} << Step::Right << LogPosition{2, 0};
    QTest::newRow("right at the newest line's end stays") << LogPosition{4, 2} << Step::Right << LogPosition{4, 2};
    QTest::newRow("right from the last complete line to the unfinished one")
        << LogPosition{3, 13} << Step::Right << LogPosition{4, 0};
    QTest::newRow("left at a line's start goes to the end of the one above")
        << LogPosition{2, 0} << Step::Left << LogPosition{1, 4};
    QTest::newRow("left at the first kept line's start stays") << LogPosition{1, 0} << Step::Left << LogPosition{1, 0};
    QTest::newRow("up keeps the offset") << LogPosition{3, 1} << Step::Up << LogPosition{2, 1};
    QTest::newRow("up onto a shorter line goes to its end") << LogPosition{3, 9} << Step::Up << LogPosition{2, 2};
    QTest::newRow("up never stops inside a character") << LogPosition{2, 2} << Step::Up << LogPosition{1, 1};
    QTest::newRow("up at the first kept line stays on it") << LogPosition{1, 3} << Step::Up << LogPosition{1, 3};
    QTest::newRow("down onto a shorter line goes to its end") << LogPosition{1, 4} << Step::Down << LogPosition{2, 2};
    QTest::newRow("down onto the unfinished line") << LogPosition{3, 5} << Step::Down << LogPosition{4, 2};
    QTest::newRow("down at the newest line stays") << LogPosition{4, 1} << Step::Down << LogPosition{4, 1};
    QTest::newRow("page up by a page") << LogPosition{3, 3} << Step::PageUp << LogPosition{1, 3};
    QTest::newRow("page up never stops inside a character") << LogPosition{3, 2} << Step::PageUp << LogPosition{1, 1};
    QTest::newRow("page up stops at the first kept line") << LogPosition{2, 0} << Step::PageUp << LogPosition{1, 0};
    QTest::newRow("page down by a page") << LogPosition{1, 1} << Step::PageDown << LogPosition{3, 1};
    QTest::newRow("page down stops at the newest line") << LogPosition{3, 7} << Step::PageDown << LogPosition{4, 2};
    QTest::newRow("home goes to the first kept line") << LogPosition{3, 7} << Step::First << LogPosition{1, 0};
    QTest::newRow("end goes to the end of the newest line") << LogPosition{1, 2} << Step::Last << LogPosition{4, 2};
}

void TestLogCaret::moved()
{
    QFETCH(LogPosition, from);
    QFETCH(LogCaret::Step, step);
    QFETCH(LogPosition, to);

    // Room for every line but the first.
    LineLog log(23);
    log.append("gone\na\xc3\xa9" "b\r\nxy\na longer line\npa");
    QCOMPARE(log.firstLineNumber(), 1);
    // The end number is one past the last complete line, which makes it the number of the
    // unfinished "pa".
    QCOMPARE(log.endLineNumber(), 4);
    QCOMPARE(LogCaret::moved(log, from, step, 2), to);
}

QTEST_GUILESS_MAIN(TestLogCaret)
#include "tst_logcaret.moc"
