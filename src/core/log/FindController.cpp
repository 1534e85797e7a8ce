#include "core/log/FindController.h"

#include "core/log/LineLog.h"

#include <QTimer>

#include <algorithm>
#include <limits>

namespace varnholt {

namespace {
// A step of a find leaves most of a frame to the rest of the program.
constexpr qint64 kFindStepNs = 4'000'000;
} // namespace

FindController::FindController(const LineLog &log, QObject *parent)
    : QObject(parent)
    , m_log(log)
    , m_stepTimer(new QTimer(this))
{
    m_stepTimer->setSingleShot(true);
    connect(m_stepTimer, &QTimer::timeout, this, &FindController::step);
    connect(&log, &LineLog::changed, this, &FindController::logChanged);
}

void FindController::setText(const QString &text)
{
    m_finder.setText(text);
    m_currentMatch.reset();
    if (isActive())
        step();
    else
        m_stepTimer->stop();
    Q_EMIT countChanged(count());
    Q_EMIT textChanged();
}

void FindController::logChanged()
{
    // At once, not with the next step: Find Next before it must not go to a line let go.
    m_finder.forgetLinesLetGo(m_log);
    if (m_currentMatch && m_currentMatch->line < m_log.firstLineNumber())
        m_currentMatch.reset();
    if (isActive() && !m_stepTimer->isActive())
        m_stepTimer->start(0);
}

void FindController::step()
{
    if (m_finder.step(m_log, kFindStepNs))
        m_stepTimer->start(0);
    Q_EMIT countChanged(count());
    Q_EMIT stepped();
}

std::optional<LogPosition> FindController::move(bool forward, qint64 shownTop)
{
    // Forward, a match at the very start of the top line is the next one.
    const LogPosition from = m_currentMatch ? *m_currentMatch : LogPosition{shownTop, forward ? -1 : 0};
    const std::optional<LogPosition> match = forward ? m_finder.next(from) : m_finder.previous(from);
    if (!match)
        return std::nullopt;
    m_currentMatch = match;
    Q_EMIT countChanged(count());
    return match;
}

QString FindController::count() const
{
    if (!isActive())
        return {};
    // The count is a plural, whose forms a language counts by it; "…" says the search goes on.
    const int found = int(std::min<std::size_t>(m_finder.matches().size(), std::numeric_limits<int>::max()));
    const bool done = m_finder.isDone(m_log);
    if (found == 0)
        return done ? tr("No matches") : tr("No matches…", "the search goes on");
    if (m_currentMatch) {
        const qulonglong current = qulonglong(m_finder.lowerBound(*m_currentMatch)) + 1;
        return (done ? tr("%1 of %n matches", nullptr, found) : tr("%1 of %n matches…", "the search goes on", found))
            .arg(current);
    }
    return done ? tr("%n matches", nullptr, found) : tr("%n matches…", "the search goes on", found);
}

} // namespace varnholt
