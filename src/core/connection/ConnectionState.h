#pragma once

#include "core/connection/ManagementProtocol.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

namespace varnholt {

// What one connection is doing, as its client's control channel and its process tell it.
// Without a channel only the process can tell: Running, then Ended. The end of the process
// is the last word, so no state outlives the client.
class ConnectionState final
{
    Q_DECLARE_TR_FUNCTIONS(varnholt::ConnectionState)

public:
    enum class Phase { Connecting, SigningIn, Connected, Reconnecting, Disconnected, Failed, Running, Ended };

    explicit ConnectionState(bool hasChannel, const QDateTime &now);

    Phase phase() const { return m_phase; }
    // Why the connection is reconnecting, disconnected or failed; empty otherwise.
    QString reason() const { return m_reason; }
    // When the current phase began.
    QDateTime since() const { return m_since; }
    QString tunnelAddress() const { return m_tunnelAddress; }
    QString serverAddress() const { return m_serverAddress; }
    quint64 bytesIn() const { return m_bytesIn; }
    quint64 bytesOut() const { return m_bytesOut; }
    // Bytes per second between the last two counts.
    double rateIn() const { return m_rateIn; }
    double rateOut() const { return m_rateOut; }
    bool hasEnded() const { return m_phase == Phase::Disconnected || m_phase == Phase::Failed || m_phase == Phase::Ended; }

    // Each returns whether anything shown has changed.
    bool apply(const ManagementProtocol::Message &message, const QDateTime &now);
    // An answer to a question of the client went out; it goes on connecting.
    bool answered(const QDateTime &now);
    // Whether a question waits for the user: meanwhile the client's steps on the way (a
    // pending sign-in passes through GET_CONFIG, say) do not make it Connecting.
    void setAsking(bool asking) { m_asking = asking; }
    // The user has asked the connection to close.
    void closeRequested() { m_closeRequested = true; }
    bool closedByUser() const { return m_closeRequested; }
    // The program closed the channel on a question it will not answer: the connection fails.
    void refused(const QString &reason) { m_refusal = reason; }
    // The program has told the client to restart, for this reason (the user asked, the
    // machine woke up, the network changed): the connection is Reconnecting for that reason
    // until the client is back, whatever the client calls its restart. False once ended.
    bool restartRequested(const QString &reason, const QDateTime &now);
    // The machine is about to sleep: the state says so until the client is told to restart.
    bool goingToSleep();
    // Whether the program's restart is under way: the client is not lost, it was told.
    bool restartAsked() const { return !m_restartReason.isEmpty(); }
    // Whether the machine has a network: without one the connection waits for it instead of
    // showing the client's failed attempts.
    bool setNetworkUp(bool up, const QDateTime &now);
    // The control channel is gone: the client is ending.
    bool channelClosed(const QDateTime &now);
    // How the root helper applied the server's DNS settings (HelperReport::dns()); shown
    // while connected. Returns whether anything shown has changed.
    bool setDns(const QString &dns);
    QString dns() const { return m_dns; }
    // The client's process has ended: how (its exit status, or the signal), and whether with
    // exit status 0.
    bool clientEnded(const QString &how, bool cleanExit, const QDateTime &now);

    static QString phaseName(Phase phase);
    // The phase with since when, or why it ended: for a list of connections.
    QString brief() const;
    // One line: the phase, since when, and what goes with it (addresses, traffic, reason).
    QString summary() const;
    // The phase with for how long until now, or why it ended: for the notification area.
    QString lasting(const QDateTime &now) const;

private:
    bool enter(Phase phase, const QString &reason, const QDateTime &now);
    // Why the connection ended, after its phase.
    QString endedText() const;
    // "5 min", "1 h 5 min", "2 d 3 h": a time of so many minutes, counted in the user's language.
    static QString duration(qint64 minutes);

    Phase m_phase;
    QString m_reason;
    QDateTime m_since;
    QString m_tunnelAddress;
    QString m_serverAddress;
    quint64 m_bytesIn = 0;
    quint64 m_bytesOut = 0;
    double m_rateIn = 0;
    double m_rateOut = 0;
    QDateTime m_countedAt;
    // What the client said last before ending: its fatal error, a refused sign-in, or its
    // reason for exiting.
    QString m_lastWord;
    QString m_refusal;
    bool m_signInRefused = false;
    bool m_closeRequested = false;
    bool m_asking = false;
    bool m_asleep = false;
    bool m_networkDown = false;
    // Why the program restarted the client; empty when it did not.
    QString m_restartReason;
    QString m_dns;
    bool m_hasChannel;
};

} // namespace varnholt
