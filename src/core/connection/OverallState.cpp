#include "core/connection/OverallState.h"

namespace varnholt {

OverallState overallState(const QList<ConnectionState::Phase> &phases)
{
    using Phase = ConnectionState::Phase;
    // A connection that ended without failing, or whose client has no channel, tells nothing
    // about the tunnel.
    OverallState overall = OverallState::Idle;
    for (const Phase phase : phases) {
        switch (phase) {
        case Phase::Failed:
        case Phase::Reconnecting:
            return OverallState::Trouble;
        case Phase::Connecting:
        case Phase::SigningIn:
            overall = OverallState::Busy;
            break;
        case Phase::Connected:
            if (overall == OverallState::Idle)
                overall = OverallState::Connected;
            break;
        case Phase::Disconnected:
        case Phase::Running:
        case Phase::Ended:
            break;
        }
    }
    return overall;
}

} // namespace varnholt
