#pragma once

#include "core/connection/ConnectionState.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace varnholt {

// What a change of a connection's state is worth telling the user of when the window is
// not in sight: connected, lost (once per loss, however often the client retries), failed.
struct ConnectionNews
{
    QString summary;
    QString body;

    bool operator==(const ConnectionNews &) const = default;

    Q_DECLARE_TR_FUNCTIONS(varnholt::ConnectionNews)
};

// name: the configuration's file name; before: the phase the connection was in.
std::optional<ConnectionNews> newsOf(const QString &name, ConnectionState::Phase before, const ConnectionState &state);

} // namespace varnholt
