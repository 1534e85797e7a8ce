#pragma once

#include "core/log/LogPosition.h"

namespace varnholt {

class LineLog;

// How the keys that extend a selection move its caret through a log: by a character (never
// into the middle of a UTF-8 character), by a line or a page with its offset kept where the
// line is long enough, to the first kept line or to the end of the newest. A line's '\r'
// is no place for the caret.
namespace LogCaret {

enum class Step { Left, Right, Up, Down, PageUp, PageDown, First, Last };

LogPosition moved(const LineLog &log, LogPosition position, Step step, qint64 pageLines);

} // namespace LogCaret

} // namespace varnholt
