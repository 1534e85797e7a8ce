#pragma once

#include "core/log/LogPosition.h"

#include <QByteArray>
#include <QByteArrayView>

#include <utility>

namespace varnholt {

class LineLog;

// What the user selected in a log: from where the selection was begun (the anchor) to where
// it is now (the caret), in either order. Lines the log lets go leave the selection.
class LogSelection final
{
public:
    LogPosition anchor() const { return m_anchor; }
    LogPosition caret() const { return m_caret; }
    LogPosition start() const { return std::min(m_anchor, m_caret); }
    LogPosition end() const { return std::max(m_anchor, m_caret); }
    bool isEmpty() const { return m_anchor == m_caret; }

    // Moves the caret; the anchor follows unless the selection is extended.
    void moveTo(LogPosition caret, bool extend);
    void select(LogPosition from, LogPosition to);
    // From the first kept line to the end of the partial line.
    void selectAll(const LineLog &log);
    // Keeps both ends on lines the log still has.
    void clamp(const LineLog &log);

    // The selected bytes with the lines as the client wrote them, ended by '\n' between
    // lines, without the '\r' a line may end with.
    QByteArray text(const LineLog &log) const;

    // Where a double-click selects: the run of word bytes around offset (bytes that are not
    // blanks, quotes, brackets or separators, so an address or a path is one word).
    static std::pair<qsizetype, qsizetype> wordAround(QByteArrayView line, qsizetype offset);
    // The line without the '\r' a client may end it with.
    static QByteArrayView shown(QByteArrayView line);

private:
    LogPosition m_anchor;
    LogPosition m_caret;
};

} // namespace varnholt
