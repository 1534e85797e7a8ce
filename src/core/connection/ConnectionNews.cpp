#include "core/connection/ConnectionNews.h"

namespace varnholt {

std::optional<ConnectionNews> newsOf(const QString &name, ConnectionState::Phase before, const ConnectionState &state)
{
    using Phase = ConnectionState::Phase;
    const Phase now = state.phase();
    if (now == before)
        return std::nullopt;
    switch (now) {
    case Phase::Connected: {
        QString body = QStringLiteral("The VPN connection is up.");
        if (!state.tunnelAddress().isEmpty())
            body = QStringLiteral("The VPN connection is up, with the address %1.").arg(state.tunnelAddress());
        return ConnectionNews{QStringLiteral("%1 connected").arg(name), body};
    }
    case Phase::Reconnecting:
    case Phase::Disconnected:
        // Only the loss of a connection that was up; its retries, a close the user asked for
        // and a restart the program asked for (after sleep, say) are no news.
        if (before != Phase::Connected || (now == Phase::Disconnected && state.closedByUser())
            || (now == Phase::Reconnecting && state.restartAsked()))
            return std::nullopt;
        return ConnectionNews{QStringLiteral("%1 lost its connection").arg(name),
                              (now == Phase::Reconnecting ? QStringLiteral("Reconnecting") : QStringLiteral("Disconnected"))
                                  + (state.reason().isEmpty() ? QString() : QStringLiteral(": ") + state.reason())
                                  + QLatin1Char('.')};
    case Phase::Failed:
        return ConnectionNews{QStringLiteral("%1 failed").arg(name), state.reason() + QLatin1Char('.')};
    case Phase::Connecting:
    case Phase::SigningIn:
    case Phase::Running:
    case Phase::Ended:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace varnholt
