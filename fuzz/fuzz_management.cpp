// Feeds a fuzzed control channel stream through LineSplitter in fuzzed chunks, parses every
// line and hands the messages to a ConnectionState, which then ends as a client does; checks
// the lines against a model of the line rules and the state against its documented rules.
//
// Input: a flags byte, a time step byte, a count byte N, N chunk-size bytes (used in turn),
// then the stream. In the stream, 0xFF 0x00 stands for the byte 0xFF, and 0xFF C B for the
// byte B repeated C * 512 times, so that a short input can hold lines past the 64 KiB cut.
// The stream is cut short at 136 KiB and at 2000 line feeds; the state gets the first 2000
// lines.

#include "FuzzSupport.h"

#include "core/connection/ChannelText.h"
#include "core/connection/ConnectionState.h"
#include "core/connection/ManagementProtocol.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <algorithm>
#include <cmath>

namespace {

using varnholt::ConnectionState;
namespace Protocol = varnholt::ManagementProtocol;
using Phase = ConnectionState::Phase;

// Room for two cuts of a long line, and for many lines while keeping a run short: each line
// costs several allocations, and the state's texts.
constexpr qsizetype kMaxStreamBytes = 136 * 1024;
constexpr qsizetype kMaxStreamLines = 2000;
// Prompts need no line feed, so the state is fed this many lines at most.
constexpr qsizetype kMaxStateLines = 2000;
// After this many chunks the rest of the stream is appended at once: tiny chunks all along a
// long stream cost much time and reach nothing that a few large chunks cannot.
constexpr qsizetype kMaxChunks = 4096;
// Splitting byte by byte costs a call per byte, so it is done for short streams only.
constexpr qsizetype kMaxByteByByteBytes = 4096;

constexpr QByteArrayView kPrompt = "ENTER PASSWORD:";

// Flags: how the connection goes and ends.
constexpr uint8_t kNoChannel = 0x01;
constexpr uint8_t kCloseRequested = 0x02;
constexpr uint8_t kChannelClosedFirst = 0x04;
constexpr uint8_t kCleanExit = 0x08;
constexpr uint8_t kAnswerQuestions = 0x10;
constexpr uint8_t kRefuseQuestions = 0x20;

const QString kRefusal = QStringLiteral("the configuration asks what the program will not answer");

// What the program's side of the channel will not answer, and closes the channel on.
bool isRefused(Protocol::Kind kind)
{
    using Protocol::Kind;
    return kind == Kind::EnterPassword || kind == Kind::Proxy || kind == Kind::Signature || kind == Kind::NeedCertificate;
}

QByteArray decodeStream(QByteArrayView encoded)
{
    varnholt::fuzz::ByteReader input(encoded);
    QByteArray stream;
    while (!input.atEnd() && stream.size() < kMaxStreamBytes) {
        const uint8_t b = input.byte();
        if (b != 0xFF) {
            stream.append(static_cast<char>(b));
            continue;
        }
        const qsizetype count = input.byte() * qsizetype(512);
        if (count == 0) {
            stream.append('\xFF');
            continue;
        }
        stream.append(QByteArray(std::min(count, kMaxStreamBytes - stream.size()), static_cast<char>(input.byte())));
    }
    stream.truncate(kMaxStreamBytes);
    qsizetype lineFeed = -1;
    for (qsizetype lines = 0; lines <= kMaxStreamLines; ++lines) {
        lineFeed = stream.indexOf('\n', lineFeed + 1);
        if (lineFeed < 0)
            return stream;
    }
    stream.truncate(lineFeed);
    return stream;
}

// The line rules read straight from the stream: at the start of a line the prompt is a line
// of its own; otherwise a line runs to its LF, loses one CR before it, and is dropped when it
// is still longer than the cut; what follows the last LF is no line yet.
QList<QByteArray> expectedLines(QByteArrayView stream)
{
    QList<QByteArray> lines;
    while (!stream.isEmpty()) {
        if (stream.startsWith(kPrompt)) {
            lines.append(kPrompt.toByteArray());
            stream = stream.sliced(kPrompt.size());
            continue;
        }
        const qsizetype lineFeed = stream.indexOf('\n');
        if (lineFeed < 0)
            break;
        QByteArrayView line = stream.first(lineFeed);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.size() <= Protocol::LineSplitter::kMaxLineBytes)
            lines.append(line.toByteArray());
        stream = stream.sliced(lineFeed + 1);
    }
    return lines;
}

QList<QByteArray> splitInChunks(QByteArrayView stream, QByteArrayView chunkSizes)
{
    Protocol::LineSplitter splitter;
    QList<QByteArray> lines;
    qsizetype at = 0;
    for (qsizetype i = 0; at < stream.size(); ++i) {
        // Past kMaxChunks, or without sizes, the rest goes at once, so that sizes that are all
        // zero reach the end of the stream too.
        const qsizetype size = i + 1 < kMaxChunks && !chunkSizes.isEmpty()
            ? static_cast<uint8_t>(chunkSizes[i % chunkSizes.size()])
            : stream.size();
        const QByteArrayView chunk = stream.sliced(at, std::min(size, stream.size() - at));
        at += chunk.size();
        lines += splitter.append(chunk);
    }
    return lines;
}

void checkMessage(const QByteArray& line, const Protocol::Message& message)
{
    // Nothing is made up: the text is part of the line as sent.
    FUZZ_CHECK(line.contains(message.text));
    switch (message.kind) {
    case Protocol::Kind::State:
        FUZZ_CHECK(line.startsWith(">STATE:"));
        FUZZ_CHECK(!message.stateName.isEmpty() && !message.stateName.contains(','));
        break;
    case Protocol::Kind::ByteCount:
        FUZZ_CHECK(line.startsWith(">BYTECOUNT:"));
        break;
    case Protocol::Kind::EnterPassword:
        FUZZ_CHECK(line == kPrompt);
        break;
    case Protocol::Kind::Success:
        FUZZ_CHECK(line.startsWith("SUCCESS:"));
        break;
    case Protocol::Kind::Error:
        FUZZ_CHECK(line.startsWith("ERROR:"));
        break;
    case Protocol::Kind::Unknown:
        break;
    default:
        FUZZ_CHECK(line.startsWith('>'));
        break;
    }
    if (message.kind != Protocol::Kind::State)
        FUZZ_CHECK(message.stateName.isEmpty() && message.time == 0);
    if (message.kind != Protocol::Kind::ByteCount)
        FUZZ_CHECK(message.bytesIn == 0 && message.bytesOut == 0);
}

void checkState(const ConnectionState& state)
{
    FUZZ_CHECK(!state.summary().isEmpty());
    FUZZ_CHECK(state.summary().startsWith(state.brief()));
    // What the client sent is shown without direction controls.
    FUZZ_CHECK(varnholt::ChannelText::shown(state.summary().toUtf8()) == state.summary());
    FUZZ_CHECK(std::isfinite(state.rateIn()) && state.rateIn() >= 0);
    FUZZ_CHECK(std::isfinite(state.rateOut()) && state.rateOut() >= 0);
    if (state.phase() != Phase::Connected)
        FUZZ_CHECK(state.summary() == state.brief());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    varnholt::fuzz::ByteReader input(data, size);
    const uint8_t flags = input.byte();
    const qint64 stepMs = (input.byte() + 1) * qint64(10);
    const QByteArrayView chunkSizes = input.take(input.byte());
    const QByteArray stream = decodeStream(input.rest());

    Protocol::LineSplitter whole;
    const QList<QByteArray> lines = whole.append(stream);
    FUZZ_CHECK(lines == expectedLines(stream));
    for (const QByteArray& line : lines) {
        FUZZ_CHECK(line.size() <= Protocol::LineSplitter::kMaxLineBytes);
        FUZZ_CHECK(!line.contains('\n'));
    }

    // However the stream was cut, the lines are the same.
    FUZZ_CHECK(splitInChunks(stream, chunkSizes) == lines);
    if (stream.size() <= kMaxByteByByteBytes)
        FUZZ_CHECK(splitInChunks(stream, "\x01") == lines);

    const bool hasChannel = !(flags & kNoChannel);
    QDateTime now(QDate(2026, 12, 15), QTime(10, 0), Qt::UTC);
    ConnectionState state(hasChannel, now);
    FUZZ_CHECK(state.phase() == (hasChannel ? Phase::Connecting : Phase::Running));
    bool refused = false;
    if (hasChannel) {
        for (const QByteArray& line : lines.first(std::min(lines.size(), kMaxStateLines))) {
            const Protocol::Message message = Protocol::parse(line);
            checkMessage(line, message);
            if ((flags & kRefuseQuestions) && isRefused(message.kind)) {
                // As the program does: the reason first, then the channel closes.
                state.refused(kRefusal);
                FUZZ_CHECK(state.channelClosed(now = now.addMSecs(stepMs)));
                FUZZ_CHECK(state.phase() == Phase::Failed && state.reason() == kRefusal);
                refused = true;
                break;
            }
            state.apply(message, now = now.addMSecs(stepMs));
            if ((flags & kAnswerQuestions) && state.phase() == Phase::SigningIn)
                FUZZ_CHECK(state.answered(now) && state.phase() == Phase::Connecting);
            // Only the channel's close and the process's end end a connection.
            FUZZ_CHECK(!state.hasEnded());
            checkState(state);
        }
    }

    if (flags & kCloseRequested)
        state.closeRequested();
    if (hasChannel && !refused && (flags & kChannelClosedFirst)) {
        FUZZ_CHECK(state.channelClosed(now = now.addMSecs(stepMs)));
        FUZZ_CHECK(state.phase() == Phase::Disconnected);
    }
    const bool cleanExit = flags & kCleanExit;
    state.clientEnded(cleanExit ? QStringLiteral("exit status 0") : QStringLiteral("exit status 1"), cleanExit,
                      now = now.addMSecs(stepMs));
    FUZZ_CHECK(state.hasEnded());
    FUZZ_CHECK(!state.reason().isEmpty());
    FUZZ_CHECK(hasChannel ? state.phase() != Phase::Ended : state.phase() == Phase::Ended);
    if (flags & kCloseRequested)
        FUZZ_CHECK(state.reason() == QStringLiteral("closed by the user"));
    else if (refused)
        FUZZ_CHECK(state.phase() == Phase::Failed && state.reason() == kRefusal);
    else if (hasChannel && !cleanExit)
        FUZZ_CHECK(state.phase() == Phase::Failed);
    checkState(state);

    // The end of the process is the last word.
    const QString summary = state.summary();
    const QDateTime since = state.since();
    const Protocol::Message connected =
        Protocol::parse(">STATE:1797358932,CONNECTED,SUCCESS,10.8.0.2,127.0.0.1,11940,,");
    FUZZ_CHECK(!state.apply(connected, now = now.addMSecs(stepMs)));
    FUZZ_CHECK(!state.channelClosed(now));
    FUZZ_CHECK(!state.answered(now));
    FUZZ_CHECK(state.summary() == summary && state.since() == since);
    return 0;
}
