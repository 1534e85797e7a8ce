#pragma once

#include "core/connection/ConnectionState.h"

#include <QList>

namespace varnholt {

// What all open connections together come to, for the notification area: the worst news
// first, so that one failing connection is not hidden by others that are fine.
enum class OverallState {
    Idle,      // nothing connected, connecting or failing
    Busy,      // a connection is connecting or signing in
    Connected, // every connection that is up or on its way is connected
    Trouble,   // a connection has failed or is reconnecting
};

OverallState overallState(const QList<ConnectionState::Phase> &phases);

} // namespace varnholt
