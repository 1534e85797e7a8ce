#include "core/connection/ConnectionNotifier.h"

#include <utility>

namespace varnholt {

void ConnectionNotifier::watch(const QObject *connection, const ConnectionState &state)
{
    m_seen.insert(connection, {state.phase(), {}});
}

ConnectionNotifier::Change ConnectionNotifier::changed(const QObject *connection, const QString &name, const ConnectionState &state)
{
    auto found = m_seen.find(connection);
    // One never watched is measured from now: nothing of it is shown, and no phase it left is known.
    if (found == m_seen.end())
        found = m_seen.insert(connection, {state.phase(), {}});
    Change change;
    if (QString brief = state.brief(); brief != found->shown) {
        found->shown = std::move(brief);
        change.shownChanged = true;
    }
    change.news = newsOf(name, std::exchange(found->phase, state.phase()), state);
    return change;
}

void ConnectionNotifier::forget(const QObject *connection)
{
    m_seen.remove(connection);
}

} // namespace varnholt
