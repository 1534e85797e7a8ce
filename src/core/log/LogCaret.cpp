/*
 * Computes where one key step takes the caret; nothing is remembered between calls, so an offset
 * shortened on a short line stays short on the next move. Horizontal steps skip UTF-8 continuation
 * bytes and cross line ends, while vertical steps clamp the line number and leave the offset to
 * onLine(). Line sizes come from LogSelection::shown(), so a trailing '\r' is not counted.
 */
#include "core/log/LogCaret.h"

#include "core/log/LineLog.h"
#include "core/log/LogSelection.h"

#include <algorithm>

namespace varnholt::LogCaret {

namespace {

bool isUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The offset kept from another line may fall inside a character of this one: the caret goes
// to that character's start, so that a selection never cuts a character in two.
LogPosition onLine(const LineLog &log, qint64 line, qsizetype offset)
{
    const QByteArrayView shown = LogSelection::shown(log.line(line));
    offset = std::min(offset, shown.size());
    // An offset at the line's end has no byte to test and stays. Offset 1 in a line that starts
    // with the bytes C3 A9 goes back to 0.
    while (offset > 0 && offset < shown.size() && isUtf8Continuation(shown[offset]))
        --offset;
    return {line, offset};
}

} // namespace

LogPosition moved(const LineLog &log, LogPosition position, Step step, qint64 pageLines)
{
    const auto lineSize = [&](qint64 line) { return LogSelection::shown(log.line(line)).size(); };
    switch (step) {
    case Step::Left:
        // At the start of the first kept line the step reaches the loop below, where max() holds
        // the offset at 0.
        if (position.offset == 0 && position.line > log.firstLineNumber())
            return {position.line - 1, lineSize(position.line - 1)};
        do {
            position.offset = std::max<qsizetype>(0, position.offset - 1);
        } while (position.offset > 0 && isUtf8Continuation(log.line(position.line)[position.offset]));
        return position;
    case Step::Right:
        // At the end of the partial line no line follows, so the position comes back unchanged.
        if (position.offset >= lineSize(position.line))
            return position.line < log.endLineNumber() ? LogPosition{position.line + 1, 0} : position;
        do {
            ++position.offset;
        } while (position.offset < lineSize(position.line) && isUtf8Continuation(log.line(position.line)[position.offset]));
        return position;
    case Step::Up:
    case Step::PageUp:
        return onLine(log, std::max(log.firstLineNumber(), position.line - (step == Step::Up ? 1 : pageLines)), position.offset);
    case Step::Down:
    case Step::PageDown:
        return onLine(log, std::min(log.endLineNumber(), position.line + (step == Step::Down ? 1 : pageLines)), position.offset);
    case Step::First:
        return {log.firstLineNumber(), 0};
    case Step::Last:
        return {log.endLineNumber(), lineSize(log.endLineNumber())};
    }
    return position;
}

} // namespace varnholt::LogCaret
