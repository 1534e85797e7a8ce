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

} // namespace

LogPosition moved(const LineLog &log, LogPosition position, Step step, qint64 pageLines)
{
    const auto lineSize = [&](qint64 line) { return LogSelection::shown(log.line(line)).size(); };
    switch (step) {
    case Step::Left:
        if (position.offset == 0 && position.line > log.firstLineNumber())
            return {position.line - 1, lineSize(position.line - 1)};
        do {
            position.offset = std::max<qsizetype>(0, position.offset - 1);
        } while (position.offset > 0 && isUtf8Continuation(log.line(position.line)[position.offset]));
        return position;
    case Step::Right:
        if (position.offset >= lineSize(position.line))
            return position.line < log.endLineNumber() ? LogPosition{position.line + 1, 0} : position;
        do {
            ++position.offset;
        } while (position.offset < lineSize(position.line) && isUtf8Continuation(log.line(position.line)[position.offset]));
        return position;
    case Step::Up:
    case Step::PageUp: {
        const qint64 line = std::max(log.firstLineNumber(), position.line - (step == Step::Up ? 1 : pageLines));
        return {line, std::min(position.offset, lineSize(line))};
    }
    case Step::Down:
    case Step::PageDown: {
        const qint64 line = std::min(log.endLineNumber(), position.line + (step == Step::Down ? 1 : pageLines));
        return {line, std::min(position.offset, lineSize(line))};
    }
    case Step::First:
        return {log.firstLineNumber(), 0};
    case Step::Last:
        return {log.endLineNumber(), lineSize(log.endLineNumber())};
    }
    return position;
}

} // namespace varnholt::LogCaret
