#pragma once

#include "core/connection/ClientProcess.h"
#include "core/connection/ConnectionState.h"
#include "core/connection/EchoedCommands.h"
#include "core/connection/HelperReport.h"
#include "core/connection/ManagementSession.h"
#include "core/connection/SignInSession.h"
#include "core/log/LineLog.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace varnholt {

class ClientOwner;

// One opened configuration: the VPN client started on it, with its control channel beside
// it, what the client prints, what the connection is doing, and its sign-in conversation.
// No widgets: the document shows it, the desktop and the sign-in dialogs listen to it. The
// configuration file itself is never opened, read or written; only its path is used.
class Connection final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Connection)

public:
    // How long a client may take to open its control channel before the window says that it
    // has not.
    static constexpr int kChannelWaitMs = 30000;

    explicit Connection(ClientOwner &clients, QObject *parent = nullptr);
    // Closes the connection.
    ~Connection() override;

    // Looks up the run command and starts the client. False only when the run command cannot
    // be looked up or the command line is refused (openFailure() says why); a client that
    // cannot start still opens, and its log says why.
    bool open(const QString &path);
    QString openFailure() const { return m_openFailure; }
    // Stops the client and lets it go, and wipes what was kept for signing in; later calls do
    // nothing, and the connection never starts again.
    void close();
    // Whether connectAgain() may start a client: the last one has ended (or could not start)
    // and the connection is not closed. Never while a client runs: one per configuration.
    bool canConnectAgain() const;
    // Starts a new client on the same configuration, with the run command looked up afresh;
    // the log goes on with a line that says so. The ended client is handed to the owner of
    // clients, and what it left (state, question, problem) starts over. False when it cannot
    // start again, or when the new start fails at once (the log and statusText() say why).
    bool connectAgain();

    QString path() const { return m_path; }
    // The command line as the registration forms it: run command, two blanks, quoted path.
    QByteArray commandLine() const { return m_commandLine; }
    const LineLog &log() const { return m_log; }
    const ConnectionState &state() const { return m_state; }
    // One sentence for the status bar: the state's summary, or what went wrong meanwhile.
    QString statusText() const { return m_problem.isEmpty() ? m_state.summary() : m_problem; }
    // Whether the client runs or is to run: false once it has ended or was stopped.
    bool isActive() const { return m_active; }
    // The running client; null once it has been let go, or when it could not be made.
    ClientProcess *process() const { return m_process; }
    // Where its control channel listens; empty without one.
    QString channelPath() const;
    qint64 clientProcessId() const;

    // The question for the user that is open, if any.
    std::optional<SignInSession::Question> question() const { return m_signIn.question(); }
    // The user's answer to question `number`; nothing reaches the client unless that question
    // is still open. Its values are wiped.
    void answer(quint64 number, SignInSession::Answer answer);
    // The user would rather not answer question `number`: the connection closes (a
    // confirmation is declined instead).
    void cancel(quint64 number);

    // Whether the client can be told to restart: it runs, its channel is connected, and no
    // question waits for the user.
    bool canReconnect() const;
    // Tells the client through its channel to restart its connection at once, keeping its
    // process (no new start, no new prompt for privileges; a question the restart asks again
    // is answered from what was typed); the state is Reconnecting for the reason given until
    // the client is back. False when it cannot.
    bool reconnect(const QString &reason);
    // The machine is about to sleep: the state says so.
    void goingToSleep();
    // The machine has woken up, or its network is back or another: a connection that is up
    // or on its way back is restarted at once instead of waiting for its client to notice
    // that its old session is dead. The reason says which.
    void restartAfter(const QString &reason);
    // Whether the machine has a network; see ConnectionState::setNetworkUp().
    void setNetworkUp(bool up);

    // A line of the program's own in the log.
    void tell(const QString &sentence);

    // Whether anything shows the traffic counts: the client reports them only meanwhile, so
    // that a connection nobody looks at costs no work.
    void setCountsWanted(bool wanted);

Q_SIGNALS:
    // The state changed in what it shows.
    void stateChanged();
    // A question was asked, replaced by another or withdrawn: see question().
    void questionChanged();
    // The last answer of this type ("Auth", "HTTP Proxy"...) was refused.
    void answerRefused(const QString &type);

private:
    // The run command for m_path, or nothing (openFailure() says why); files of the
    // registration passed over are told in the log.
    std::optional<QByteArray> lookUp(bool &channelOff);
    void start(const QByteArray &runCommand, bool channelOff);
    // Hands the client and its channel to the owner of clients, which stops what still runs.
    void letClientGo();
    void watchProcess();
    void watchChannel();
    void checkChannelOpened();
    void signInChanged(bool changed);
    void sendAnswers();
    void ended(const QString &how, bool cleanExit);
    void updateState(bool changed);

    ClientOwner &m_clients;
    QString m_path;
    QString m_openFailure;
    QByteArray m_commandLine;
    // Both are handed to the owner of clients when the connection closes: the client may go
    // on stopping after the connection is gone, and is asked to stop through its channel.
    QPointer<ClientProcess> m_process;
    QPointer<ManagementSession> m_channel;
    LineLog m_log;
    // Between the client's output and the log: the client's echo of an answer is hidden.
    EchoedCommands m_echoes;
    ConnectionState m_state;
    SignInSession m_signIn;
    // Set when the client runs through the root helper, whose lines about DNS are shown.
    std::optional<HelperReport> m_helperReport;
    // The client could not be started or read, until the state next changes.
    QString m_problem;
    bool m_active = true;
    bool m_closed = false;
    // Counts the starts, so that a check meant for an earlier client is not made on a later.
    quint64 m_starts = 0;
    bool m_countsWanted = false;
    bool m_networkUp = true;
};

} // namespace varnholt
