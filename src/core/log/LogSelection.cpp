/*
 * Holds a selection as two positions in a log and turns it into bytes. moveTo() and select() store
 * the ends as given; clamp() pulls them back once old lines have gone, and text() reads them
 * through start() and end(), so a selection made backwards gives the same bytes as one made
 * forwards.
 */
#include "core/log/LogSelection.h"

#include "core/log/LineLog.h"

namespace varnholt {

namespace {

// Bytes from 0x80 up count as word bytes, so a double-click does not split a multi-byte UTF-8
// character.
bool isWordByte(char c)
{
    static constexpr QByteArrayView kBreaks(" \t\r\"'`()[]{}<>,;|");
    return !kBreaks.contains(c);
}

} // namespace

void LogSelection::moveTo(LogPosition caret, bool extend)
{
    m_caret = caret;
    if (!extend)
        m_anchor = caret;
}

void LogSelection::select(LogPosition from, LogPosition to)
{
    m_anchor = from;
    m_caret = to;
}

void LogSelection::selectAll(const LineLog &log)
{
    // The partial line when there is one, else the newest complete line.
    const qint64 last = log.line(log.endLineNumber()).isEmpty() ? std::max(log.firstLineNumber(), log.endLineNumber() - 1)
                                                                : log.endLineNumber();
    m_anchor = {log.firstLineNumber(), 0};
    m_caret = {last, shown(log.line(last)).size()};
}

void LogSelection::clamp(const LineLog &log)
{
    const auto inLog = [&](LogPosition position) {
        // If both ends were on dropped lines they meet here, which leaves the selection empty.
        if (position.line < log.firstLineNumber())
            return LogPosition{log.firstLineNumber(), 0};
        return LogPosition{position.line, std::min(position.offset, log.line(position.line).size())};
    };
    m_anchor = inLog(m_anchor);
    m_caret = inLog(m_caret);
}

QByteArray LogSelection::text(const LineLog &log) const
{
    const LogPosition from = start();
    const LogPosition to = end();
    QByteArray result;
    qsizetype size = 0;
    for (qint64 number = from.line; number <= to.line; ++number)
        size += log.line(number).size() + 1;
    result.reserve(size);
    // When from.line is already gone, number starts past it, so begin is 0 and the first kept line
    // is taken from its start.
    for (qint64 number = std::max(from.line, log.firstLineNumber()); number <= to.line; ++number) {
        const QByteArrayView line = log.line(number);
        const qsizetype begin = number == from.line ? std::min(from.offset, line.size()) : 0;
        const qsizetype stop = number == to.line ? std::min(to.offset, line.size()) : line.size();
        QByteArrayView part = line.sliced(begin, std::max<qsizetype>(0, stop - begin));
        // Only a part that reaches the line's end can carry the closing '\r'; one cut earlier is
        // copied as it is.
        if (stop == line.size())
            part = shown(part);
        result.append(part);
        if (number != to.line)
            result.append('\n');
    }
    return result;
}

// In "GET /a b", offset 5 gives {4, 6}, the bytes "/a". Offset 6, just behind the word, gives the
// same; between two breaks the range is empty.
std::pair<qsizetype, qsizetype> LogSelection::wordAround(QByteArrayView line, qsizetype offset)
{
    offset = std::clamp<qsizetype>(offset, 0, line.size());
    qsizetype begin = offset;
    qsizetype end = offset;
    while (begin > 0 && isWordByte(line[begin - 1]))
        --begin;
    while (end < line.size() && isWordByte(line[end]))
        ++end;
    return {begin, end};
}

QByteArrayView LogSelection::shown(QByteArrayView line)
{
    return line.endsWith('\r') ? line.chopped(1) : line;
}

} // namespace varnholt
