/*
 * Plays short scripts of scrolling and arriving lines against a LogScroll and checks where the
 * pane ends up. Each row sets up a log and a pane and lists its moves; the test function fills the
 * log, runs the moves in order and compares the final state. The pane is either live, following
 * the newest lines, or back at a fixed line number. After each change to the log the script calls
 * logChanged(), so that a top whose line was let go can move to the first kept one.
 */
#include "core/log/LineLog.h"
#include "core/log/LogScroll.h"

#include <QTest>

using varnholt::LineLog;
using varnholt::LogScroll;

namespace {

// Each line of the log is six bytes with its '\n', so a capacity counts lines.
constexpr qsizetype kLineBytes = 6;

void addLines(LineLog &log, int count)
{
    QByteArray chunk;
    for (int i = 0; i < count; ++i) {
        const qint64 number = log.endLineNumber() + i;
        chunk += QByteArray::number(number).rightJustified(kLineBytes - 2, '0').prepend('l') + '\n';
    }
    // One append for the whole chunk, so a flood such as "add 100" reaches the scroll as a single
    // change.
    log.append(chunk);
}

} // namespace

// Where a pane's top is as the user scrolls and as lines arrive or are let go.
class TestLogScroll final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void moves_data();
    void moves();
};

void TestLogScroll::moves_data()
{
    // The log starts with `lines` lines, at most `kept` of them kept, in a pane of `rows` rows.
    // Each move is "to N", "by N", "page N" (pages), "live", "add N" (lines arrive) or
    // "write TEXT" (an unfinished line). `top` is -1 for the live page; `changed` is what the
    // last move that scrolls said.
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArrayList>("moves");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<bool>("waiting");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<qint64>("lastTop");

    // More lines than a row here ever adds, so nothing is let go in the rows that use it.
    const int all = 1000;
    QTest::newRow("lines at the end stay live") << all << 20 << 5 << QByteArrayList{"add 10"} << qint64(-1) << false << false << qint64(25);
    QTest::newRow("lines while back keep the top and wait")
        << all << 20 << 5 << QByteArrayList{"to 3", "add 10"} << qint64(3) << true << true << qint64(25);
    // 20 + 2 lines in 5 rows put the last top at 17. Scrolling from 5 to 3 does not show the two
    // new lines, so they still wait.
    QTest::newRow("lines while back, then further back: still waiting")
        << all << 20 << 5 << QByteArrayList{"to 5", "add 2", "to 3"} << qint64(3) << true << true << qint64(17);
    // Going live shows the lines that arrived, which ends the waiting; scrolling back afterwards
    // does not bring it back.
    QTest::newRow("back from the live page, nothing waits yet")
        << all << 20 << 5 << QByteArrayList{"to 3", "add 2", "live", "to 4"} << qint64(4) << false << true << qint64(17);
    QTest::newRow("going live from the live page changes nothing")
        << all << 20 << 5 << QByteArrayList{"live"} << qint64(-1) << false << false << qint64(15);
    QTest::newRow("to the same top changes nothing") << all << 20 << 5 << QByteArrayList{"to 3", "to 3"} << qint64(3) << false << false << qint64(15);
    // 15 lines with 10 kept leave 5 to 14, so top 2 is gone and becomes 5. The last top is 15 - 3
    // = 12.
    QTest::newRow("lines let go move the top to the first kept")
        << 10 << 10 << 3 << QByteArrayList{"to 2", "add 5"} << qint64(5) << true << true << qint64(12);
    QTest::newRow("a flood lets go the top, the pane stays back")
        << 10 << 10 << 3 << QByteArrayList{"to 2", "add 100"} << qint64(100) << true << true << qint64(107);
    QTest::newRow("lines let go below the top leave it") << 10 << 10 << 3 << QByteArrayList{"to 6", "add 3"} << qint64(6) << true << true << qint64(10);
    QTest::newRow("before the first kept line is the first") << 10 << 20 << 3 << QByteArrayList{"to 0"} << qint64(10) << false << true << qint64(17);
    // A page is one line less than the pane, here 4, and the live page's top is 20 - 5 = 15, so
    // the new top is 11.
    QTest::newRow("page up from the live page") << all << 20 << 5 << QByteArrayList{"page -1"} << qint64(11) << false << true << qint64(15);
    QTest::newRow("page up stops at the first line") << all << 20 << 5 << QByteArrayList{"to 2", "page -1"} << qint64(0) << false << true << qint64(15);
    QTest::newRow("page up at the first line changes nothing")
        << all << 20 << 5 << QByteArrayList{"to 0", "page -1"} << qint64(0) << false << false << qint64(15);
    QTest::newRow("page down short of the last page") << all << 20 << 5 << QByteArrayList{"to 10", "page 1"} << qint64(14) << false << true << qint64(15);
    // 11 + 4 = 15 is the last top, and reaching it means live again. From 10, in the row above,
    // the page ends at 14, one short of it.
    QTest::newRow("page down onto the last page goes live") << all << 20 << 5 << QByteArrayList{"to 11", "page 1"} << qint64(-1) << false << true << qint64(15);
    QTest::newRow("page down past the end goes live") << all << 20 << 5 << QByteArrayList{"to 13", "page 3"} << qint64(-1) << false << true << qint64(15);
    // One line less than one row would be a page of nothing, so a page is at least one line.
    QTest::newRow("a pane of one row pages by a line") << all << 20 << 1 << QByteArrayList{"to 5", "page -1"} << qint64(4) << false << true << qint64(19);
    QTest::newRow("a pane of two rows pages by a line") << all << 20 << 2 << QByteArrayList{"to 5", "page 1"} << qint64(6) << false << true << qint64(18);
    QTest::newRow("the last top is live") << all << 20 << 5 << QByteArrayList{"to 15"} << qint64(-1) << false << false << qint64(15);
    QTest::newRow("a line down from the live page stays live") << all << 20 << 5 << QByteArrayList{"by 1"} << qint64(-1) << false << false << qint64(15);
    QTest::newRow("a line up from the live page") << all << 20 << 5 << QByteArrayList{"by -1"} << qint64(14) << false << true << qint64(15);
    // The unfinished line is the 21st, which moves the last top from 15 to 16, so 15 is no longer
    // the live page.
    QTest::newRow("an unfinished line is the newest") << all << 20 << 5 << QByteArrayList{"write part", "to 15"} << qint64(15) << false << true << qint64(16);
    QTest::newRow("an unfinished line arriving while back waits")
        << all << 20 << 5 << QByteArrayList{"to 14", "write part"} << qint64(14) << true << true << qint64(16);
    // 3 - 5 would be negative; the last top stops at the first line instead, so the only place to
    // scroll to is live.
    QTest::newRow("a log shorter than the pane is live") << all << 3 << 5 << QByteArrayList{"to 0"} << qint64(-1) << false << false << qint64(0);
    QTest::newRow("an empty log is live") << all << 0 << 5 << QByteArrayList{"page -1"} << qint64(-1) << false << false << qint64(0);
}

void TestLogScroll::moves()
{
    QFETCH(int, kept);
    QFETCH(int, lines);
    QFETCH(int, rows);
    QFETCH(QByteArrayList, moves);
    QFETCH(qint64, top);
    QFETCH(bool, waiting);
    QFETCH(bool, changed);
    QFETCH(qint64, lastTop);

    // The capacity is in bytes, so the number of lines to keep is multiplied by the length of one.
    LineLog log(kept * kLineBytes);
    addLines(log, lines);
    LogScroll scroll(log);
    // Stays false when no move scrolls; "add" and "write" leave it as the last scrolling move set
    // it.
    bool lastChanged = false;
    for (const QByteArray &written : moves) {
        const QString move = QString::fromUtf8(written);
        const QString verb = move.section(QLatin1Char(' '), 0, 0);
        // Takes all that follows the first space, so the text of a "write" may have spaces itself.
        // For "live" it is empty and n is 0, which that move does not use.
        const QString argument = move.section(QLatin1Char(' '), 1);
        const qint64 n = argument.toLongLong();
        if (verb == QLatin1String("to")) {
            lastChanged = scroll.scrollTo(n, rows);
        } else if (verb == QLatin1String("by")) {
            lastChanged = scroll.scrollBy(n, rows);
        } else if (verb == QLatin1String("page")) {
            lastChanged = scroll.scrollBy(n * LogScroll::pageLines(rows), rows);
        } else if (verb == QLatin1String("live")) {
            lastChanged = scroll.goLive();
        } else if (verb == QLatin1String("add")) {
            addLines(log, static_cast<int>(n));
            scroll.logChanged();
        } else if (verb == QLatin1String("write")) {
            log.append(argument.toUtf8());
            scroll.logChanged();
        } else {
            // A misspelt move ends the row as a failure here, instead of being passed over.
            QFAIL(qPrintable(QStringLiteral("no move called %1").arg(move)));
        }
    }
    QCOMPARE(scroll.isLive(), top < 0);
    QCOMPARE(scroll.top().value_or(-1), top);
    QCOMPARE(scroll.newLinesWaiting(), waiting);
    QCOMPARE(lastChanged, changed);
    QCOMPARE(scroll.lastTop(rows), lastTop);
    // While live there is no fixed top, so the first line shown is the last top, worked out from
    // the log and the rows.
    QCOMPARE(scroll.shownTop(rows), top < 0 ? lastTop : top);
}

QTEST_GUILESS_MAIN(TestLogScroll)
#include "tst_logscroll.moc"
