// Feeds fuzzed client output to LineLog whole and in fuzzed chunks, and checks the logs
// against each other and against the documented rules for lines, the capacity and the page.
//
// Input: a capacity byte, a count byte N, N chunk-size bytes (used in turn; below 0xF0 that
// many bytes, from 0xF0 on 4 KiB to 64 KiB), then the output. In the output, 0xFF 0x00 stands
// for the byte 0xFF, and 0xFF HI LO L followed by (L & 7) + 1 pattern bytes for the pattern
// repeated HI * 256 + LO times, so that a short input can hold lines long enough to be cut.
// The output is cut short at 136 KiB and at 2000 lines.

#include "FuzzSupport.h"

#include "core/log/LineLog.h"
#include "gui/view/PageLayout.h"

#include <QByteArray>
#include <QList>

#include <algorithm>

namespace {

using varnholt::LineLog;
using varnholt::PageLayout;

// Room for two cuts of a long line, and for enough lines to fill several pages and drop old
// lines at a small capacity, while keeping a run short: each line costs several allocations.
constexpr qsizetype kMaxOutputBytes = 136 * 1024;
constexpr qsizetype kMaxOutputLines = 2000;
// After this many chunks the rest of the output is appended at once: tiny chunks all along a
// long output cost much time and reach nothing that a few large chunks cannot.
constexpr qsizetype kMaxChunks = 4096;
// Checking the change signal after every append copies the kept lines each time, so it is
// done for short outputs only.
constexpr qsizetype kMaxSignalCheckedBytes = 2 * 1024;

qsizetype capacityFrom(uint8_t selector)
{
    const qsizetype step = (selector & 63) + 1;
    switch (selector >> 6) {
    case 0:
        return LineLog::kDefaultCapacityBytes;
    case 1:
        return step;
    case 2:
        return step * 128;
    default:
        return step * 8192;
    }
}

QList<qsizetype> chunkSizesFrom(QByteArrayView bytes)
{
    QList<qsizetype> sizes;
    qsizetype total = 0;
    for (const char b : bytes) {
        const auto value = static_cast<uint8_t>(b);
        sizes.append(value < 0xF0 ? value : (value - 0xEF) * 4096);
        total += sizes.last();
    }
    // Chunks that are all empty would never reach the end of the output.
    if (total == 0)
        sizes = {1};
    return sizes;
}

QByteArray decodeOutput(QByteArrayView encoded)
{
    varnholt::fuzz::ByteReader input(encoded);
    QByteArray output;
    while (!input.atEnd() && output.size() < kMaxOutputBytes) {
        const uint8_t b = input.byte();
        if (b != 0xFF) {
            output.append(static_cast<char>(b));
            continue;
        }
        const int high = input.byte();
        if (high == 0) {
            output.append('\xFF');
            continue;
        }
        const qsizetype count = high << 8 | input.byte();
        const QByteArrayView pattern = input.take((input.byte() & 7) + 1);
        if (pattern.isEmpty())
            break;
        const qsizetype room = (kMaxOutputBytes - output.size() + pattern.size() - 1) / pattern.size();
        output.append(pattern.toByteArray().repeated(std::min(count, room)));
    }
    output.truncate(kMaxOutputBytes);
    qsizetype lineFeed = -1;
    for (qsizetype lines = 0; lines <= kMaxOutputLines; ++lines) {
        lineFeed = output.indexOf('\n', lineFeed + 1);
        if (lineFeed < 0)
            return output;
    }
    output.truncate(lineFeed);
    return output;
}

bool isContinuation(char c)
{
    return (static_cast<uint8_t>(c) & 0xC0) == 0x80;
}

// Where a line longer than limit is cut: at the start of the UTF-8 character that holds the
// byte at limit when that start is at most three bytes earlier, else at limit itself.
qsizetype expectedCut(QByteArrayView line, qsizetype limit)
{
    qsizetype start = limit;
    while (start > 0 && isContinuation(line[start]))
        --start;
    return limit - start <= 3 && !isContinuation(line[start]) ? start : limit;
}

struct ExpectedLog
{
    // Every line ever completed, including those a small capacity drops.
    QList<QByteArray> lines;
    QByteArray partialLine;
};

ExpectedLog expectedLog(const QByteArray& output)
{
    ExpectedLog expected;
    const QList<QByteArray> pieces = output.split('\n');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QByteArrayView piece = pieces[i];
        while (piece.size() > LineLog::kMaxLineBytes) {
            const qsizetype cut = expectedCut(piece, LineLog::kMaxLineBytes);
            expected.lines.append(piece.first(cut).toByteArray());
            piece = piece.sliced(cut);
        }
        // Only the last piece has no line feed after it.
        if (i + 1 < pieces.size()) {
            if (!piece.isEmpty())
                expected.lines.append(piece.toByteArray());
        } else {
            expected.partialLine = piece.toByteArray();
        }
    }
    return expected;
}

// The page after all lines, dropped or not, and then the partial line: a line takes two rows
// when it is wider than the wrap, and one that starts after a row below the clear threshold
// starts a new page.
PageLayout::Page expectedPage(const ExpectedLog& log)
{
    QList<QByteArrayView> laidOut(log.lines.cbegin(), log.lines.cend());
    if (!log.partialLine.isEmpty())
        laidOut.append(log.partialLine);
    for (QByteArrayView& line : laidOut) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    PageLayout::Page page;
    int y = 0;
    qsizetype pageStart = 0;
    for (qsizetype i = 0; i < laidOut.size(); ++i) {
        if (y > PageLayout::kClearThreshold) {
            page.showHeader = false;
            pageStart = i;
            y = 0;
        }
        y += laidOut[i].size() > PageLayout::kWrapBytes ? 2 * PageLayout::kPitch : PageLayout::kPitch;
    }
    y = 0;
    for (const QByteArrayView line : laidOut.sliced(pageStart)) {
        y += PageLayout::kPitch;
        if (line.size() <= PageLayout::kWrapBytes) {
            page.rows.append({y, line.toByteArray()});
            continue;
        }
        const qsizetype cut = expectedCut(line, PageLayout::kWrapBytes);
        page.rows.append({y, line.first(cut).toByteArray()});
        y += PageLayout::kPitch;
        page.rows.append({y, QByteArray(PageLayout::kContinuationIndent, ' ').append(line.sliced(cut))});
    }
    return page;
}

void checkPage(const PageLayout::Page& page)
{
    const QByteArray indent(PageLayout::kContinuationIndent, ' ');
    int previousY = 0;
    for (const PageLayout::Row& row : page.rows) {
        FUZZ_CHECK(row.y > previousY);
        previousY = row.y;
        // Only a continuation row can be wider than the wrap.
        FUZZ_CHECK(row.bytes.size() <= PageLayout::kWrapBytes || row.bytes.startsWith(indent));
    }
}

void checkLog(const LineLog& log)
{
    QByteArray text;
    for (const QByteArray& line : log.lines()) {
        FUZZ_CHECK(!line.isEmpty());
        FUZZ_CHECK(!line.contains('\n'));
        FUZZ_CHECK(line.size() <= LineLog::kMaxLineBytes);
        text.append(line).append('\n');
    }
    const QByteArray partialLine = log.partialLine();
    FUZZ_CHECK(!partialLine.contains('\n'));
    FUZZ_CHECK(partialLine.size() <= LineLog::kMaxLineBytes);
    FUZZ_CHECK(log.text() == text.append(partialLine));
}

// The pane's page of a log: every line it was told of, laid out as the pane does.
class Pages
{
public:
    explicit Pages(const LineLog& log)
        : m_log(log)
    {
        log.setLineSink([this](QByteArrayView line) { m_layout.addLine(line); });
    }
    PageLayout::Page page() const
    {
        const PageLayout::Page page = m_layout.page(m_log.partialLine());
        checkPage(page);
        return page;
    }

private:
    const LineLog& m_log;
    PageLayout m_layout;
};

// The kept lines are the newest lines that fit the capacity, and at least the newest one.
void checkCapacity(const LineLog& log, qsizetype capacity, const ExpectedLog& expected)
{
    const QList<QByteArray> kept = log.lines();
    const QList<QByteArray>& all = expected.lines;
    FUZZ_CHECK(kept.size() <= all.size());
    FUZZ_CHECK(kept.isEmpty() == all.isEmpty());
    FUZZ_CHECK(std::equal(kept.cbegin(), kept.cend(), all.cend() - kept.size()));
    qsizetype keptBytes = 0;
    for (const QByteArray& line : kept)
        keptBytes += line.size() + 1;
    if (kept.size() > 1)
        FUZZ_CHECK(keptBytes <= capacity);
    if (kept.size() < all.size())
        FUZZ_CHECK(keptBytes + all[all.size() - kept.size() - 1].size() + 1 > capacity);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    varnholt::fuzz::ByteReader input(data, size);
    const qsizetype capacity = capacityFrom(input.byte());
    const QList<qsizetype> chunkSizes = chunkSizesFrom(input.take(input.byte()));
    const QByteArray output = decodeOutput(input.rest());

    LineLog whole;
    const Pages wholePages(whole);
    whole.append(output);

    LineLog chunked;
    const Pages chunkedPages(chunked);
    LineLog small(capacity);
    const Pages smallPages(small);
    const bool checkSignal = output.size() <= kMaxSignalCheckedBytes;
    int signalCount = 0;
    QObject::connect(&chunked, &LineLog::changed, [&signalCount] { ++signalCount; });
    qsizetype at = 0;
    for (qsizetype i = 0; at < output.size(); ++i) {
        const qsizetype chunkSize = i + 1 < kMaxChunks ? chunkSizes[i % chunkSizes.size()] : output.size();
        const QByteArrayView chunk = QByteArrayView(output).sliced(at, std::min(chunkSize, output.size() - at));
        at += chunk.size();
        small.append(chunk);
        if (!checkSignal) {
            chunked.append(chunk);
            continue;
        }
        const qsizetype linesBefore = chunked.lines().size();
        const QByteArray partialBefore = chunked.partialLine();
        const int signalsBefore = signalCount;
        chunked.append(chunk);
        const bool changed = chunked.lines().size() != linesBefore || chunked.partialLine() != partialBefore;
        FUZZ_CHECK(signalCount - signalsBefore == (changed ? 1 : 0));
    }

    const ExpectedLog expected = expectedLog(output);
    const PageLayout::Page page = wholePages.page();
    checkLog(whole);
    FUZZ_CHECK(whole.lines() == expected.lines);
    FUZZ_CHECK(whole.partialLine() == expected.partialLine);
    FUZZ_CHECK(page == expectedPage(expected));

    // However the output was split, the log is the same.
    checkLog(chunked);
    FUZZ_CHECK(chunked.lines() == whole.lines());
    FUZZ_CHECK(chunked.partialLine() == whole.partialLine());
    FUZZ_CHECK(chunked.text() == whole.text());
    FUZZ_CHECK(chunkedPages.page() == page);

    // Dropping old lines changes what is kept, never the page.
    checkLog(small);
    checkCapacity(small, capacity, expected);
    FUZZ_CHECK(small.partialLine() == whole.partialLine());
    FUZZ_CHECK(smallPages.page() == page);
    return 0;
}
