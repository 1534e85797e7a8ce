#pragma once

#include "core/connection/ConnectionNews.h"
#include "core/connection/ConnectionState.h"

#include <QHash>
#include <QString>

#include <optional>

class QObject;

namespace varnholt {

// Remembers how each connection was last seen and says what a change of its state means to
// the desktop: whether what the icon shows of it changed (its phase and since when, not its
// traffic, which changes every second), and whether the change is news (newsOf()).
class ConnectionNotifier final
{
public:
    struct Change
    {
        // The icon's tooltip and picture are out of date.
        bool shownChanged = false;
        std::optional<ConnectionNews> news;

        bool operator==(const Change &) const = default;
    };

    // From now on, the connection's changes are measured from this state; the first change
    // always counts as shown, since nothing of it has been shown yet.
    void watch(const QObject *connection, const ConnectionState &state);
    // The connection's state is now this; name: its configuration's file name.
    Change changed(const QObject *connection, const QString &name, const ConnectionState &state);
    // The connection is gone: another one may take its address.
    void forget(const QObject *connection);

private:
    struct Seen
    {
        ConnectionState::Phase phase;
        QString shown;
    };

    QHash<const QObject *, Seen> m_seen;
};

} // namespace varnholt
