#pragma once

#include <QtGlobal>

#include <compare>

namespace varnholt {

// A place in a LineLog: the line's number (LineLog::firstLineNumber() and on) and a byte
// offset into the line as the client wrote it, so that wrapping on screen never moves it.
struct LogPosition
{
    qint64 line = 0;
    qsizetype offset = 0;

    friend auto operator<=>(const LogPosition &, const LogPosition &) = default;
};

} // namespace varnholt
