/*
 * Checks how output appended to a LineLog becomes a page of rows: where a page ends, where a long
 * line is cut, and the y position of each row. page_data() pairs raw output with the expected
 * page, and page() feeds that output to two logs and compares what their followers report with the
 * table. The followers are attached before anything is appended, because the page follows from all
 * the output that came in, not from the lines the log still holds.
 */
#include "core/log/LineLog.h"
#include "gui/view/PageFollower.h"
#include "gui/view/PageLayout.h"

#include <QTest>

using varnholt::LineLog;
using varnholt::PageFollower;
using varnholt::PageLayout;

namespace {

// Both ends are included, and each line ends in a newline, so the last one counts as finished and
// not as a partial line.
QByteArray numberedLines(int from, int to)
{
    QByteArray text;
    for (int i = from; i <= to; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    return text;
}

// The row expected for the rest of a cut line: 23 spaces, then the bytes after the cut.
QByteArray indented(QByteArrayView rest)
{
    return QByteArray(23, ' ') + rest.toByteArray();
}

} // namespace

class TestPageLayout final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void page_data();
    void page();
    void capacityDoesNotChangeThePage();
};

void TestPageLayout::page_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("header");
    QTest::addColumn<QList<int>>("ys");
    QTest::addColumn<QByteArrayList>("rows");

    // A full page has rows at y = 17, 34, ... 255. The later pages reuse the same positions with
    // other lines.
    QList<int> fullPage;
    QByteArrayList fullPageRows;
    for (int i = 1; i <= 15; ++i) {
        fullPage.append(17 * i);
        fullPageRows.append("line " + QByteArray::number(i));
    }
    // The letter changes exactly at byte 100, so a cut one byte off would put an "a" or a "b" in
    // the wrong row.
    const QByteArray long250 = QByteArray(100, 'a') + QByteArray(150, 'b');

    QTest::newRow("nothing") << QByteArray() << true << QList<int>{} << QByteArrayList{};
    QTest::newRow("empty line skipped") << QByteArray("a\n\nb\n") << true << QList<int>{17, 34}
                                        << QByteArrayList{"a", "b"};
    QTest::newRow("line of 100 bytes") << QByteArray(100, 'x') + '\n' << true << QList<int>{17}
                                       << QByteArrayList{QByteArray(100, 'x')};
    QTest::newRow("line of 101 bytes")
        << QByteArray(101, 'x') + '\n' << true << QList<int>{17, 34}
        << QByteArrayList{QByteArray(100, 'x'), indented("x")};
    // A line is cut once at most: the remaining 150 bytes stay in one row although they exceed
    // 100.
    QTest::newRow("line of 250 bytes")
        << long250 + '\n' << true << QList<int>{17, 34}
        << QByteArrayList{QByteArray(100, 'a'), indented(QByteArray(150, 'b'))};
    QTest::newRow("15 lines fill the page") << numberedLines(1, 15) << true << fullPage
                                            << fullPageRows;
    // The 16th line does not scroll the page. It starts an empty one at y = 17, and the header is
    // gone from then on.
    QTest::newRow("16th line clears the pane")
        << numberedLines(1, 16) << false << QList<int>{17} << QByteArrayList{"line 16"};
    QTest::newRow("second page") << numberedLines(1, 30) << false << fullPage
                                 << [] {
                                        QByteArrayList rows;
                                        for (int i = 16; i <= 30; ++i)
                                            rows.append("line " + QByteArray::number(i));
                                        return rows;
                                    }();
    QTest::newRow("third page") << numberedLines(1, 31) << false << QList<int>{17}
                                << QByteArrayList{"line 31"};
    // The page may run over by one row: the line starts in row 15 at y = 255, and its rest goes to
    // 16 * 17 = 272 instead of a new page.
    QTest::newRow("wrap as the 15th row continues below")
        << numberedLines(1, 14) + long250 + '\n' << true << fullPage + QList<int>{272}
        << fullPageRows.first(14)
               + QByteArrayList{QByteArray(100, 'a'), indented(QByteArray(150, 'b'))};
    QTest::newRow("line after a wrap below the page clears")
        << numberedLines(1, 14) + long250 + "\nnext\n" << false << QList<int>{17}
        << QByteArrayList{"next"};
    // Here 15 rows are already taken when the long line starts, so both of its rows go to the new
    // page.
    QTest::newRow("wrap as the 16th line starts the new page")
        << numberedLines(1, 15) + long250 + '\n' << false << QList<int>{17, 34}
        << QByteArrayList{QByteArray(100, 'a'), indented(QByteArray(150, 'b'))};
    // The two bytes of the character are at offsets 99 and 100, so a cut at 100 would split it.
    // The cut moves back to 99, and the whole character goes to the second row.
    QTest::newRow("cut moved before a two-byte character")
        << QByteArray(99, 'x') + "\xc3\xa9zz\n" << true << QList<int>{17, 34}
        << QByteArrayList{QByteArray(99, 'x'), indented("\xc3\xa9zz")};
    QTest::newRow("cut moved before a three-byte character")
        << QByteArray(98, 'x') + "\xe2\x82\xacz\n" << true << QList<int>{17, 34}
        << QByteArrayList{QByteArray(98, 'x'), indented("\xe2\x82\xacz")};
    QTest::newRow("cut moved before a four-byte character")
        << QByteArray(97, 'x') + "\xf0\x9f\x98\x80z\n" << true << QList<int>{17, 34}
        << QByteArrayList{QByteArray(97, 'x'), indented("\xf0\x9f\x98\x80z")};
    // Offset 100 is already the start of a character, so the cut stays where it is.
    QTest::newRow("character starting at the cut")
        << QByteArray(100, 'x') + "\xc3\xa9\n" << true << QList<int>{17, 34}
        << QByteArrayList{QByteArray(100, 'x'), indented("\xc3\xa9")};
    // The limit counts bytes, not characters: 50 characters of two bytes are exactly 100 and still
    // fit.
    QTest::newRow("100 bytes in two-byte characters not wrapped")
        << QByteArray("\xc3\xa9").repeated(50) + '\n' << true << QList<int>{17}
        << QByteArrayList{QByteArray("\xc3\xa9").repeated(50)};
    // 0x80 can only continue a UTF-8 character, and no lead byte comes before these six. With no
    // character to keep whole, the cut stays at 100: four of them in the first row, two in the
    // second.
    QTest::newRow("bytes that are not UTF-8 cut at 100")
        << QByteArray(96, 'x') + QByteArray(6, '\x80') + '\n' << true << QList<int>{17, 34}
        << QByteArrayList{QByteArray(96, 'x') + QByteArray(4, '\x80'),
                          indented(QByteArray(2, '\x80'))};
    QTest::newRow("partial line shown last") << QByteArray("a\nb") << true
                                             << QList<int>{17, 34} << QByteArrayList{"a", "b"};
    // An unfinished line takes a row like a finished one, so it starts the new page before its
    // newline arrives.
    QTest::newRow("partial line clears the pane")
        << numberedLines(1, 15) + "partial" << false << QList<int>{17}
        << QByteArrayList{"partial"};
    QTest::newRow("partial line wraps")
        << "a\n" + long250 << true << QList<int>{17, 34, 51}
        << QByteArrayList{"a", QByteArray(100, 'a'), indented(QByteArray(150, 'b'))};
    QTest::newRow("trailing carriage return removed")
        << QByteArray("a\r\nb\r") << true << QList<int>{17, 34} << QByteArrayList{"a", "b"};
    // The carriage return is dropped before the length is measured: 101 bytes come in, but the
    // line counts as 100.
    QTest::newRow("carriage return not counted for the wrap")
        << QByteArray(100, 'x') + "\r\n" << true << QList<int>{17}
        << QByteArrayList{QByteArray(100, 'x')};
    QTest::newRow("inner carriage return kept") << QByteArray("a\rb\n") << true << QList<int>{17}
                                                << QByteArrayList{"a\rb"};
}

void TestPageLayout::page()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, header);
    QFETCH(QList<int>, ys);
    QFETCH(QByteArrayList, rows);
    // Guards the loop below, which uses one index for both lists.
    QCOMPARE(ys.size(), rows.size());

    PageLayout::Page expected;
    expected.showHeader = header;
    for (qsizetype i = 0; i < ys.size(); ++i)
        expected.rows.append({ys.at(i), rows.at(i)});

    // Fed in one piece and byte by byte, the page must be the same.
    LineLog whole;
    // The follower refers to the log, so it is declared after it and destroyed before it.
    const PageFollower wholePages(whole);
    whole.append(output);
    LineLog pieces;
    const PageFollower piecesPages(pieces);
    for (const char byte : std::as_const(output))
        pieces.append(QByteArrayView(&byte, 1));

    const PageLayout::Page page = wholePages.page();
    // Compared part by part so that a failure names what differs. The sizes come first, since the
    // loop indexes both lists.
    QCOMPARE(page.showHeader, expected.showHeader);
    QCOMPARE(page.rows.size(), expected.rows.size());
    for (qsizetype i = 0; i < page.rows.size(); ++i) {
        QCOMPARE(page.rows.at(i).y, expected.rows.at(i).y);
        QCOMPARE(page.rows.at(i).bytes, expected.rows.at(i).bytes);
    }
    // Fed byte by byte, the log passes through states that must leave no trace. For "a\rb\n" the
    // partial line ends in a carriage return after two bytes, yet the final row has to keep it.
    QVERIFY(piecesPages.page() == expected);
}

void TestPageLayout::capacityDoesNotChangeThePage()
{
    LineLog small(8);
    const PageFollower smallPages(small);
    LineLog large;
    const PageFollower largePages(large);
    const QByteArray input = "first line\nsecond line\nthird line\n";
    small.append(input);
    large.append(input);
    // The small log has already dropped the first two lines, yet its page below still has all
    // three rows.
    QCOMPARE(small.lines(), QByteArrayList{"third line"});
    QCOMPARE(smallPages.page(), largePages.page());
    QCOMPARE(smallPages.page().rows.size(), 3);
}

QTEST_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
