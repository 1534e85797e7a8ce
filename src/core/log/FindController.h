#pragma once

#include "core/log/LogFinder.h"
#include "core/log/LogPosition.h"

#include <QObject>
#include <QString>

#include <optional>

class QTimer;

namespace varnholt {

class LineLog;

// A find in a pane's log, as the find bar asks for it: the text, the search through the kept
// log in steps from the event loop (also over the lines that arrive), the match the user went
// to last, Find Next and Previous round the end of the log, and the count the bar shows. It
// knows no window: the pane says where it shows the log and selects the match it is given.
class FindController final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindController)

public:
    explicit FindController(const LineLog &log, QObject *parent = nullptr);

    const LogFinder &finder() const { return m_finder; }
    // Whether a text is being found (Find Next and Previous have something to go to).
    bool isActive() const { return !m_finder.text().isEmpty(); }
    std::optional<LogPosition> currentMatch() const { return m_currentMatch; }

    // Begins a find of text from the first kept line; an empty text ends the find.
    void setText(const QString &text);
    // Goes to the match after (forward) or before the one gone to last, or without one, from
    // the top of what the pane shows, which begins with line shownTop. The match, now the
    // current one, or none when there is no match.
    std::optional<LogPosition> move(bool forward, qint64 shownTop);

    // What the find bar shows: how many matches, which of them is current, and "…" while
    // lines are left to search. Empty without a find.
    QString count() const;

Q_SIGNALS:
    void countChanged(const QString &count);
    // A new text: what Find Next can do and every mark change.
    void textChanged();
    // A step found more matches or let go of some; their marks are painted at the pane's pace.
    void stepped();

private:
    void logChanged();
    void step();

    const LineLog &m_log;
    LogFinder m_finder;
    QTimer *m_stepTimer;
    std::optional<LogPosition> m_currentMatch;
};

} // namespace varnholt
