#pragma once

#include "core/log/LogPosition.h"

#include <QByteArray>
#include <QString>

#include <deque>
#include <optional>

namespace varnholt {

class LineLog;

// Finds every match of a text in a log's complete lines, a step at a time, so that a find
// over a million lines never holds the program: each step scans for at most its budget, and
// the next step goes on where it stopped, also over the lines that arrived since. The text
// is matched case-insensitively unless it holds a capital letter (ASCII letters fold; others
// match as written).
class LogFinder final
{
public:
    void setText(const QString &text);
    QString text() const { return m_text; }
    qsizetype length() const { return m_pattern.size(); }

    // Scans for about budgetNs; whether lines are left to scan.
    bool step(const LineLog &log, qint64 budgetNs);
    bool isDone(const LineLog &log) const;
    // Forgets the matches on lines the log has let go; each step does it first.
    void forgetLinesLetGo(const LineLog &log);

    // Every match found so far, oldest first, on lines the log still keeps after the last step.
    const std::deque<LogPosition> &matches() const { return m_matches; }
    // The index of the first match at or after position (matches().size() when none).
    std::size_t lowerBound(LogPosition position) const;
    // The match after (or before) position, round the end of the log; none without matches.
    std::optional<LogPosition> next(LogPosition after) const;
    std::optional<LogPosition> previous(LogPosition before) const;

private:
    void scanLine(QByteArrayView line, qint64 number);

    QString m_text;
    QByteArray m_pattern;
    bool m_foldCase = true;
    qint64 m_scannedTo = 0;
    std::deque<LogPosition> m_matches;
};

} // namespace varnholt
