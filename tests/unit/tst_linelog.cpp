/*
 * Appends chunks of bytes to a LineLog and checks the finished lines, the unfinished rest, the
 * joined text and the number of change signals. Finished lines count against a capacity and the
 * oldest are dropped, while a line sink is still told of each one. A line longer than
 * kMaxLineBytes is cut into several, and the last tests show that the cuts depend on the bytes
 * alone and not on how they were split into chunks.
 */
#include "core/log/LineLog.h"

#include <QSignalSpy>
#include <QTest>

#include <limits>

using varnholt::LineLog;

class TestLineLog final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitting_data();
    void splitting();
    void capacity_data();
    void capacity();
    void everyLineIsToldAlsoThoseLetGo();
    void endlessLineIsCutAtItsLimit();
    void lineOfExactlyTheLimitStaysWhole();
    void longLinesAreCutTheSameWhateverTheChunks_data();
    void longLinesAreCutTheSameWhateverTheChunks();
};

void TestLineLog::splitting_data()
{
    QTest::addColumn<QByteArrayList>("chunks");
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QByteArray>("partial");
    QTest::addColumn<QByteArray>("text");
    // One signal for each append that changed something, however many lines it brought.
    QTest::addColumn<int>("changes");

    QTest::newRow("one line") << QByteArrayList{"abc\n"} << QByteArrayList{"abc"} << QByteArray()
                              << QByteArray("abc\n") << 1;
    QTest::newRow("line across chunks") << QByteArrayList{"ab", "c", "d\n"}
                                        << QByteArrayList{"abcd"} << QByteArray()
                                        << QByteArray("abcd\n") << 3;
    // The lone line feed counts as a change, since it turns the partial text into a line.
    QTest::newRow("line feed in its own chunk")
        << QByteArrayList{"abc", "\n", "def"} << QByteArrayList{"abc"} << QByteArray("def")
        << QByteArray("abc\ndef") << 3;
    QTest::newRow("unfinished last line") << QByteArrayList{"a\nb\nc"} << QByteArrayList{"a", "b"}
                                          << QByteArray("c") << QByteArray("a\nb\nc") << 1;
    QTest::newRow("several lines in one chunk, then the rest")
        << QByteArrayList{"one\ntwo\nth", "ree\nfour\n"}
        << QByteArrayList{"one", "two", "three", "four"} << QByteArray()
        << QByteArray("one\ntwo\nthree\nfour\n") << 2;
    // The second chunk holds only a line feed with no partial text before it, so it adds nothing
    // and sends no signal.
    QTest::newRow("empty lines skipped")
        << QByteArrayList{"\n\na\n\n\nb\n", "\n"} << QByteArrayList{"a", "b"} << QByteArray()
        << QByteArray("a\nb\n") << 1;
    QTest::newRow("only line feeds change nothing")
        << QByteArrayList{"\n", "\n\n", ""} << QByteArrayList{} << QByteArray() << QByteArray()
        << 0;
    QTest::newRow("empty chunk changes nothing")
        << QByteArrayList{"a", "", "\n"} << QByteArrayList{"a"} << QByteArray()
        << QByteArray("a\n") << 2;
    // Lines are kept as bytes, so a character split between chunks is whole again once its last
    // byte arrives.
    QTest::newRow("character split across chunks")
        << QByteArrayList{"caf\xc3", "\xa9\n\xe2\x82", "\xac"}
        << QByteArrayList{"caf\xc3\xa9"} << QByteArray("\xe2\x82\xac")
        << QByteArray("caf\xc3\xa9\n\xe2\x82\xac") << 3;
    QTest::newRow("carriage return kept in the log")
        << QByteArrayList{"a\r\nb\r", "\n"} << QByteArrayList{"a\r", "b\r"} << QByteArray()
        << QByteArray("a\r\nb\r\n") << 2;
    // The lengths are given because a QByteArray made from a bare literal ends at the first NUL.
    QTest::newRow("NUL bytes kept") << QByteArrayList{QByteArray("a\0b\n", 4)}
                                    << QByteArrayList{QByteArray("a\0b", 3)} << QByteArray()
                                    << QByteArray("a\0b\n", 4) << 1;
}

void TestLineLog::splitting()
{
    QFETCH(QByteArrayList, chunks);
    QFETCH(QByteArrayList, lines);
    QFETCH(QByteArray, partial);
    QFETCH(QByteArray, text);
    QFETCH(int, changes);

    LineLog log;
    QSignalSpy changed(&log, &LineLog::changed);
    for (const QByteArray& chunk : std::as_const(chunks))
        log.append(chunk);
    QCOMPARE(log.lines(), lines);
    QCOMPARE(log.partialLine(), partial);
    QCOMPARE(log.text(), text);
    QCOMPARE(changed.count(), changes);
}

void TestLineLog::capacity_data()
{
    QTest::addColumn<qsizetype>("capacity");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArrayList>("lines");

    // Each line counts with its line feed: "aaaa" takes 5 bytes.
    QTest::newRow("within capacity") << qsizetype(15) << QByteArray("aaaa\nbbbb\ncccc\n")
                                     << QByteArrayList{"aaaa", "bbbb", "cccc"};
    // Three lines take 15 bytes, one too many; without the oldest, 10 remain.
    QTest::newRow("oldest dropped") << qsizetype(14) << QByteArray("aaaa\nbbbb\ncccc\n")
                                    << QByteArrayList{"bbbb", "cccc"};
    // Two lines take 4 bytes and three would take 6, so only the last two fit in 5.
    QTest::newRow("several oldest dropped") << qsizetype(5) << QByteArray("a\nb\nc\nd\ne\nf\n")
                                            << QByteArrayList{"e", "f"};
    // "cdefgh" takes 7 bytes against a capacity of 4, yet the log is not left empty.
    QTest::newRow("newest line kept even when larger")
        << qsizetype(4) << QByteArray("ab\ncdefgh\n") << QByteArrayList{"cdefgh"};
    // The two lines fill the 10 bytes exactly; the 12 bytes of partial text push neither of them
    // out.
    QTest::newRow("partial line not counted")
        << qsizetype(10) << QByteArray("aaaa\nbbbb\ncccccccccccc")
        << QByteArrayList{"aaaa", "bbbb"};
}

void TestLineLog::capacity()
{
    QFETCH(qsizetype, capacity);
    QFETCH(QByteArray, input);
    QFETCH(QByteArrayList, lines);

    LineLog log(capacity);
    log.append(input);
    QCOMPARE(log.lines(), lines);
    // Each line, the last one included, is followed by a line feed, and the partial text comes
    // after them.
    QCOMPARE(log.text(), lines.join('\n') + '\n' + log.partialLine());
}

void TestLineLog::everyLineIsToldAlsoThoseLetGo()
{
    // Even "third line" with its 11 bytes exceeds this capacity, so each new line drives out the
    // one before it.
    LineLog small(8);
    QByteArrayList told;
    // A view does not own its bytes, so the test keeps a copy.
    small.setLineSink([&told](QByteArrayView line) { told.append(line.toByteArray()); });
    small.append("first line\nsecond line\nthird line\nunfinished");
    QCOMPARE(small.lines(), QByteArrayList{"third line"});
    // The extra parentheses keep the commas in the list from being read as macro arguments.
    QCOMPARE(told, (QByteArrayList{"first line", "second line", "third line"}));
}

void TestLineLog::endlessLineIsCutAtItsLimit()
{
    LineLog log;
    // Three bytes of "é€" fall across the limit, so the cut moves before the character.
    const QByteArray head(LineLog::kMaxLineBytes - 2, 'x');
    // Two bytes short of the limit, so there is nothing to cut yet.
    log.append(head);
    QVERIFY(log.lines().isEmpty());
    // Two of the character's three bytes would still fit. The cut therefore leaves the first line
    // at limit - 2 bytes, and the next begins with the whole character.
    log.append("\xe2\x82\xac and more");
    // 40 * 16384 bytes are ten times the limit, so many cuts follow with no line feed in the
    // input.
    for (int i = 0; i < 40; ++i)
        log.append(QByteArray(16384, 'y'));
    log.append("\n");

    const QList<QByteArray> lines = log.lines();
    QVERIFY(lines.size() >= 10);
    QCOMPARE(lines.constFirst(), head);
    QVERIFY(lines.at(1).startsWith("\xe2\x82\xac and more"));
    for (const QByteArray &line : lines)
        QVERIFY(line.size() <= LineLog::kMaxLineBytes);
    // No byte may be lost: the text holds the head, the 3 bytes of the character, the 9 of " and
    // more", all the y's, and one line feed for each line.
    QCOMPARE(log.text().size(), head.size() + 3 + 9 + 40 * 16384 + lines.size());
    QVERIFY(log.partialLine().isEmpty());
}

void TestLineLog::lineOfExactlyTheLimitStaysWhole()
{
    // Four chunks of the largest size that the client process hands on.
    LineLog log;
    // 4 * 16384 = 65536 bytes, exactly the limit.
    for (int i = 0; i < 4; ++i)
        log.append(QByteArray(16384, 'z'));
    QVERIFY(log.lines().isEmpty());
    QCOMPARE(log.partialLine().size(), LineLog::kMaxLineBytes);
    // Only a byte beyond the limit forces the cut, and that byte starts the next line.
    log.append("z");
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(log.lines().constFirst().size(), LineLog::kMaxLineBytes);
    QCOMPARE(log.partialLine(), QByteArray("z"));
}

void TestLineLog::longLinesAreCutTheSameWhateverTheChunks_data()
{
    QTest::addColumn<QList<qsizetype>>("chunkSizes"); // repeated until the input is used up

    const qsizetype limit = LineLog::kMaxLineBytes;
    // Larger than the whole input, so the loop takes everything at once.
    QTest::newRow("one chunk") << QList<qsizetype>{std::numeric_limits<int>::max()};
    QTest::newRow("chunks of the client's largest read") << QList<qsizetype>{16384};
    // The sizes alternate, so later chunk ends drift and fall at other places in the long lines.
    QTest::newRow("boundary one byte before the limit") << QList<qsizetype>{limit - 1, 7};
    QTest::newRow("boundary at the limit") << QList<qsizetype>{limit, 3};
    QTest::newRow("boundary one byte past the limit") << QList<qsizetype>{limit + 1, 5};
    QTest::newRow("uneven small chunks") << QList<qsizetype>{1, 2, 4093, 7, 1};
}

void TestLineLog::longLinesAreCutTheSameWhateverTheChunks()
{
    QFETCH(QList<qsizetype>, chunkSizes);
    const qsizetype limit = LineLog::kMaxLineBytes;
    // A line one byte over the limit that ends in its own line feed, a long line whose cut
    // falls inside a character, and an over-long line that ends the output unfinished.
    QByteArray input = QByteArray(limit + 1, 'a') + '\n';
    // One byte of the three-byte character would still fit after the b's, so the cut has to come
    // before it.
    input += QByteArray(limit - 1, 'b') + "\xe2\x82\xac tail\n";
    // Gives two full lines and leaves 10 bytes as partial text.
    input += QByteArray(2 * limit + 10, 'c');

    LineLog log;
    qsizetype at = 0;
    for (qsizetype i = 0; at < input.size(); ++i) {
        // The sizes are used in turn, and the last chunk is shortened to what is left.
        const qsizetype size = std::min(chunkSizes.at(i % chunkSizes.size()), input.size() - at);
        log.append(QByteArrayView(input).sliced(at, size));
        at += size;
    }

    // The first line becomes a full one and a single "a". Its own line feed ends that rest and
    // adds no empty line.
    QCOMPARE(log.lines(), QByteArrayList({QByteArray(limit, 'a'), "a", QByteArray(limit - 1, 'b'),
                                          "\xe2\x82\xac tail", QByteArray(limit, 'c'), QByteArray(limit, 'c')}));
    QCOMPARE(log.partialLine(), QByteArray(10, 'c'));
}

QTEST_GUILESS_MAIN(TestLineLog)
#include "tst_linelog.moc"
