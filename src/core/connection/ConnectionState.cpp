/*
 * Folds the client's control messages, the program's own steps and the end of the process into one
 * phase with a reason, a start time and texts to show. Each change of phase goes through enter(),
 * which keeps phase, reason, start time and rates in step. Some events only leave a note, such as
 * the last word or a refused sign-in, and clientEnded() reads it later to choose the final phase.
 * An ended phase shuts out further messages, but clientEnded() may still replace what
 * channelClosed() set. The current time is passed in by the caller.
 */
#include "core/connection/ConnectionState.h"

#include "core/connection/ChannelText.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace varnholt {

namespace {

using ManagementProtocol::Kind;

// Client states on the way to a connection; after a restart they are part of reconnecting.
bool isOnTheWay(const QByteArray &name)
{
    static const QList<QByteArray> names{"CONNECTING", "RESOLVE", "TCP_CONNECT", "WAIT",
                                         "AUTH", "GET_CONFIG", "ASSIGN_IP", "ADD_ROUTES"};
    return names.contains(name);
}

// Sizes and times in the user's locale: "3.4 kB" in English is "3,4 kB" in German.
QString dataSize(quint64 bytes)
{
    return QLocale().formattedDataSize(static_cast<qint64>(bytes), 1, QLocale::DataSizeSIFormat);
}

QString timeOfDay(const QDateTime &when)
{
    // Only the time of day is given, so a phase that began on an earlier day shows no date.
    return QLocale().toString(when.toLocalTime().time(), QLocale::ShortFormat);
}

// Asked when it is shown, so that it comes in the language of the moment.
QString waitingForNetwork()
{
    return ConnectionState::tr("waiting for the network");
}

} // namespace

ConnectionState::ConnectionState(bool hasChannel, const QDateTime &now)
    : m_phase(hasChannel ? Phase::Connecting : Phase::Running)
    , m_since(now)
    , m_hasChannel(hasChannel)
{
}

// Returns false when neither phase nor reason differs, so callers can pass on the result as
// "something shown has changed".
bool ConnectionState::enter(Phase phase, const QString &reason, const QDateTime &now)
{
    if (phase == m_phase && reason == m_reason)
        return false;
    // A new reason within the same phase keeps the start time: a connection that goes from one
    // reconnecting reason to another still counts from when it was lost.
    if (phase != m_phase)
        m_since = now;
    m_phase = phase;
    m_reason = reason;
    // Rates belong to a live connection only; the byte counts stay.
    if (phase != Phase::Connected) {
        m_rateIn = 0;
        m_rateOut = 0;
    }
    return true;
}

bool ConnectionState::apply(const ManagementProtocol::Message &message, const QDateTime &now)
{
    // A message read after the end must not bring the connection back to life.
    if (hasEnded())
        return false;
    switch (message.kind) {
    case Kind::State: {
        const QByteArray &name = message.stateName;
        const QString description = ChannelText::shown(message.description);
        if (name == "CONNECTED") {
            // The IPv4 address wins; the IPv6 one is shown only when there is no other.
            const QString tunnel = ChannelText::shown(message.tunnelAddress.isEmpty() ? message.tunnelAddressV6 : message.tunnelAddress);
            QString server = ChannelText::shown(message.serverAddress);
            if (!message.serverPort.isEmpty())
                server += QLatin1Char(':') + ChannelText::shown(message.serverPort);
            // A repeated report may bring new addresses without a new phase.
            const bool moved = tunnel != m_tunnelAddress || server != m_serverAddress;
            m_tunnelAddress = tunnel;
            m_serverAddress = server;
            // Rates are of the connection: counted anew from its own counts on.
            m_countedAt = QDateTime();
            m_rateIn = 0;
            m_rateOut = 0;
            m_restartReason.clear();
            // Cleared in a statement of its own, because the || below would skip the exchange
            // whenever enter() returns true.
            const bool woke = std::exchange(m_asleep, false);
            return enter(Phase::Connected, {}, now) || moved || woke;
        }
        if (name == "RECONNECTING") {
            if (message.description == "auth-failure")
                m_signInRefused = true;
            // The client names its restart after the signal the program sent, or after what
            // fails while there is no network to reach; the program's reason says more.
            if (m_networkDown)
                return enter(Phase::Reconnecting, waitingForNetwork(), now);
            if (!m_restartReason.isEmpty())
                return enter(Phase::Reconnecting, m_restartReason, now);
            return enter(Phase::Reconnecting, description, now);
        }
        // Leaves the phase alone: the process is still running, and clientEnded() decides between
        // Failed and Disconnected with the word kept here.
        if (name == "EXITING") {
            if (message.description == "auth-failure")
                m_signInRefused = true;
            m_lastWord = description;
            return false;
        }
        if (name == "AUTH_PENDING")
            return enter(Phase::SigningIn, {}, now);
        if (isOnTheWay(name)) {
            // These steps also occur during a restart, where Reconnecting and its reason must
            // stay, and while a question is still open. With no question open, SigningIn gives way
            // to Connecting.
            if (m_phase == Phase::Reconnecting || (m_phase == Phase::SigningIn && m_asking))
                return false;
            return enter(Phase::Connecting, {}, now);
        }
        return false;
    }
    case Kind::Password:
        if (message.text.startsWith("Need ")) {
            // A new prompt opens another attempt, so an earlier refusal must not make a later
            // clean exit look like a refused sign-in.
            m_signInRefused = false;
            return enter(Phase::SigningIn, {}, now);
        }
        if (message.text.startsWith("Verification Failed"))
            m_signInRefused = true;
        return false;
    case Kind::NeedOk:
    case Kind::NeedString:
    case Kind::InfoMessage:
        return enter(Phase::SigningIn, {}, now);
    case Kind::Fatal:
        // Shares its field with the reason for EXITING, so the later of the two is what
        // clientEnded() shows.
        m_lastWord = ChannelText::shown(message.text);
        return false;
    case Kind::ByteCount: {
        // Shown are the counts and the rates; an unchanged count with no rate to clear is
        // no news, so that idle connections cost nothing to show.
        const double rateIn = m_rateIn;
        const double rateOut = m_rateOut;
        // Zeroed first, so the rates stay 0 if no earlier count exists, a count went down or no
        // time has passed. The comparison below also keeps the unsigned subtraction from wrapping
        // round.
        m_rateIn = 0;
        m_rateOut = 0;
        if (m_countedAt.isValid() && message.bytesIn >= m_bytesIn && message.bytesOut >= m_bytesOut) {
            const double seconds = static_cast<double>(m_countedAt.msecsTo(now)) / 1000.0;
            if (seconds > 0) {
                // From 1000 to 6000 bytes in 2000 ms gives 5000 / 2.0 = 2500 bytes per second.
                m_rateIn = static_cast<double>(message.bytesIn - m_bytesIn) / seconds;
                m_rateOut = static_cast<double>(message.bytesOut - m_bytesOut) / seconds;
            }
        }
        // When traffic stops, the first unchanged count still reports a change, as the rate falls
        // from 2500 to 0, say; the next one does not.
        const bool moved = message.bytesIn != m_bytesIn || message.bytesOut != m_bytesOut || rateIn != m_rateIn
                           || rateOut != m_rateOut;
        m_countedAt = now;
        m_bytesIn = message.bytesIn;
        m_bytesOut = message.bytesOut;
        // Counts are recorded in every phase that has not ended, but summary() shows traffic only
        // while connected.
        return m_phase == Phase::Connected && moved;
    }
    default:
        return false;
    }
}

bool ConnectionState::answered(const QDateTime &now)
{
    // An answer that goes out in another phase must not pull a Connected or Reconnecting state
    // back to Connecting.
    if (m_phase != Phase::SigningIn)
        return false;
    return enter(Phase::Connecting, {}, now);
}

bool ConnectionState::restartRequested(const QString &reason, const QDateTime &now)
{
    if (hasEnded() || !m_hasChannel)
        return false;
    // Kept even while the network is down and another reason is shown: later RECONNECTING messages
    // use it once the network is back. CONNECTED clears it.
    m_restartReason = reason;
    const bool woke = std::exchange(m_asleep, false);
    return enter(Phase::Reconnecting, m_networkDown ? waitingForNetwork() : reason, now) || woke;
}

bool ConnectionState::goingToSleep()
{
    if (hasEnded() || !m_hasChannel || m_asleep)
        return false;
    m_asleep = true;
    return true;
}

bool ConnectionState::setNetworkUp(bool up, const QDateTime &now)
{
    if (m_networkDown == !up)
        return false;
    // Recorded before the phase is looked at, so a connection still on its way shows the missing
    // network at its next RECONNECTING message.
    m_networkDown = !up;
    if (hasEnded() || !m_hasChannel)
        return false;
    // One that has not connected yet goes on connecting until the client itself retries.
    if (!up && (m_phase == Phase::Connected || m_phase == Phase::Reconnecting))
        return enter(Phase::Reconnecting, waitingForNetwork(), now);
    // The network is back: the connection is told to restart, which gives the reason.
    return false;
}

bool ConnectionState::channelClosed(const QDateTime &now)
{
    if (hasEnded())
        return false;
    // A refusal by the program outranks the plain closing of the channel, which would otherwise
    // read as Disconnected.
    if (!m_refusal.isEmpty())
        return enter(Phase::Failed, m_refusal, now);
    return enter(Phase::Disconnected, tr("the client closed its control channel"), now);
}

// The order of the checks is the order of precedence: the user's closing, a process without a
// channel, the program's refusal, a refused sign-in, then the exit itself. There is no hasEnded()
// check, so a Disconnected set by channelClosed() can still become Failed when the exit status
// arrives.
bool ConnectionState::clientEnded(const QString &how, bool cleanExit, const QDateTime &now)
{
    if (m_closeRequested)
        return enter(m_hasChannel ? Phase::Disconnected : Phase::Ended, tr("closed by the user"), now);
    if (!m_hasChannel)
        return enter(Phase::Ended, how, now);
    if (!m_refusal.isEmpty())
        return enter(Phase::Failed, m_refusal, now);
    // The client exits with status 0 after a refused sign-in: only the channel tells.
    if (m_signInRefused && cleanExit)
        return enter(Phase::Failed, tr("sign-in refused"), now);
    // Both texts go into one arg() call, so a "%2" inside the client's word is not taken for a
    // placeholder. "no route" and "exit status 1" give "no route, exit status 1".
    const QString word = m_lastWord.isEmpty() ? how : tr("%1, %2", "the client's last word, then how it ended").arg(m_lastWord, how);
    if (!cleanExit)
        return enter(Phase::Failed, word, now);
    return enter(Phase::Disconnected, tr("ended by the client (%1)").arg(word), now);
}

QString ConnectionState::phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Connecting:
        return tr("Connecting");
    case Phase::SigningIn:
        return tr("Signing in");
    case Phase::Connected:
        return tr("Connected");
    case Phase::Reconnecting:
        return tr("Reconnecting");
    case Phase::Disconnected:
        return tr("Disconnected");
    case Phase::Failed:
        return tr("Failed");
    case Phase::Running:
        return tr("Running");
    case Phase::Ended:
        return tr("Ended");
    }
    // Reached only by a value outside the enum; with no default above, compilers can warn about a
    // phase that has no name.
    return {};
}

// ConnectionNotifier compares this text with the last one to see whether the icon is out of date,
// so traffic must stay out of it.
QString ConnectionState::brief() const
{
    if (hasEnded())
        return endedText();
    const QString since = timeOfDay(m_since);
    QString text;
    switch (m_phase) {
    case Phase::Connecting:
        text = tr("Connecting since %1").arg(since);
        break;
    case Phase::SigningIn:
        text = tr("Signing in since %1").arg(since);
        break;
    case Phase::Connected:
        text = tr("Connected since %1").arg(since);
        break;
    case Phase::Reconnecting:
        text = m_reason.isEmpty() ? tr("Reconnecting since %1").arg(since)
                                  : tr("Reconnecting since %1 (%2)").arg(since, m_reason);
        break;
    // Only Running gets here, since the ended phases have returned above.
    default:
        text = tr("Running since %1").arg(since);
        break;
    }
    return m_asleep ? tr("%1, the computer is going to sleep").arg(text) : text;
}

// Meant for ended phases only; both callers check hasEnded() first, so the default stands for
// Ended.
QString ConnectionState::endedText() const
{
    switch (m_phase) {
    case Phase::Disconnected:
        return tr("Disconnected: %1").arg(m_reason);
    case Phase::Failed:
        return tr("Failed: %1").arg(m_reason);
    default:
        return tr("Ended: %1").arg(m_reason);
    }
}

// Shows the two largest units and drops the rest: 65 gives "1 h 5 min", and 3065 gives 2 d with
// 185 minutes left, so "2 d 3 h". Each unit is translated by itself because one text can take its
// plural from only one number.
QString ConnectionState::duration(qint64 minutes)
{
    if (minutes < 1)
        return tr("less than a minute");
    if (minutes < 60)
        return tr("%Ln min", nullptr, static_cast<int>(minutes));
    if (minutes < 24 * 60)
        return tr("%1 %2", "hours, then minutes")
            .arg(tr("%Ln h", nullptr, static_cast<int>(minutes / 60)), tr("%Ln min", nullptr, static_cast<int>(minutes % 60)));
    return tr("%1 %2", "days, then hours")
        .arg(tr("%Ln d", nullptr, static_cast<int>(minutes / (24 * 60))), tr("%Ln h", nullptr, static_cast<int>(minutes % (24 * 60) / 60)));
}

QString ConnectionState::lasting(const QDateTime &now) const
{
    if (hasEnded())
        return endedText();
    // A clock set back would make the span negative, hence the floor of 0. Whole minutes are
    // counted: 125 s give 2.
    const QString lasted = duration(std::max<qint64>(m_since.secsTo(now), 0) / 60);
    QString text;
    switch (m_phase) {
    case Phase::Connecting:
        text = tr("Connecting for %1").arg(lasted);
        break;
    case Phase::SigningIn:
        text = tr("Signing in for %1").arg(lasted);
        break;
    case Phase::Connected:
        text = tr("Connected for %1").arg(lasted);
        break;
    case Phase::Reconnecting:
        text = m_reason.isEmpty() ? tr("Reconnecting for %1").arg(lasted)
                                  : tr("Reconnecting for %1 (%2)").arg(lasted, m_reason);
        break;
    default:
        text = tr("Running for %1").arg(lasted);
        break;
    }
    if (m_asleep)
        text = tr("%1, the computer is going to sleep").arg(text);
    if (m_phase == Phase::Connected && !m_dns.isEmpty())
        text = tr("%1 · %2", "a state, then how DNS was set").arg(text, m_dns);
    return text;
}

// The text is stored in any phase but reported as a change only while connected, when lasting()
// and summary() include it.
bool ConnectionState::setDns(const QString &dns)
{
    if (dns == m_dns)
        return false;
    m_dns = dns;
    return m_phase == Phase::Connected;
}

QString ConnectionState::summary() const
{
    const QString text = brief();
    if (m_phase != Phase::Connected)
        return text;
    // A list of its own items, each a whole text, parted by the separator.
    QStringList parts{text};
    if (!m_tunnelAddress.isEmpty())
        parts.append(tr("address %1").arg(m_tunnelAddress));
    if (!m_serverAddress.isEmpty())
        parts.append(tr("server %1").arg(m_serverAddress));
    // The cast drops the fraction of a rate: 2500.7 is shown as 2500 bytes would be.
    parts.append(tr("in %1 (%2/s)").arg(dataSize(m_bytesIn), dataSize(static_cast<quint64>(m_rateIn))));
    parts.append(tr("out %1 (%2/s)").arg(dataSize(m_bytesOut), dataSize(static_cast<quint64>(m_rateOut))));
    if (!m_dns.isEmpty())
        parts.append(m_dns);
    return parts.join(tr(" · ", "between the items of a connection's line"));
}

} // namespace varnholt
