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
        QString body = ConnectionNews::tr("The VPN connection is up.");
        if (!state.tunnelAddress().isEmpty())
            body = ConnectionNews::tr("The VPN connection is up, with the address %1.").arg(state.tunnelAddress());
        return ConnectionNews{ConnectionNews::tr("%1 connected").arg(name), body};
    }
    case Phase::Reconnecting:
    case Phase::Disconnected: {
        // Only the loss of a connection that was up; its retries, a close the user asked for
        // and a restart the program asked for (after sleep, say) are no news.
        if (before != Phase::Connected || (now == Phase::Disconnected && state.closedByUser())
            || (now == Phase::Reconnecting && state.restartAsked()))
            return std::nullopt;
        // Whole sentences, with the reason or without, for each word order a language needs.
        const bool why = !state.reason().isEmpty();
        QString body;
        if (now == Phase::Reconnecting)
            body = why ? ConnectionNews::tr("Reconnecting: %1.").arg(state.reason()) : ConnectionNews::tr("Reconnecting.");
        else
            body = why ? ConnectionNews::tr("Disconnected: %1.").arg(state.reason()) : ConnectionNews::tr("Disconnected.");
        return ConnectionNews{ConnectionNews::tr("%1 lost its connection").arg(name), body};
    }
    case Phase::Failed:
        return ConnectionNews{ConnectionNews::tr("%1 failed").arg(name),
                              ConnectionNews::tr("%1.", "a notification's text: why the connection failed").arg(state.reason())};
    case Phase::Connecting:
    case Phase::SigningIn:
    case Phase::Running:
    case Phase::Ended:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace varnholt
