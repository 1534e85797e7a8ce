#pragma once

#include "core/connection/ClientCommandLine.h"
#include "stoptimes/StopTimes.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

#include <functional>

#include <sys/types.h>

namespace varnholt {

// One run of the VPN client for one configuration window. The client leads its own process
// group, so stopping it also reaches whatever it started; a client that ends by itself has
// what it left in its group ended too, and a watchdog process ends the group if the program
// dies without stopping it. A client with a control channel is asked to stop through it
// first (see setStopRequest()), which reaches it even when it runs as another user. A
// ClientProcess runs its client at most once.
class ClientProcess final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClientProcess)

public:
    // Largest piece of output handed on at once.
    static constexpr qint64 kChunkBytes = 16384;
    // When the second SIGTERM and then SIGKILL follow the first SIGTERM.
    static constexpr int kSecondTerminateMs = stoptimes::kTermAgainMs;
    static constexpr int kKillMs = stoptimes::kKillMs;

    explicit ClientProcess(QObject* parent = nullptr);
    // Last resort: whatever of the client's group still runs is killed, and the client is
    // waited for.
    ~ClientProcess() override;

    // The watchdog program to start beside the client (empty: none), before start().
    void setWatchdog(const QString& program) { m_watchdogProgram = program; }

    // The first request to stop, before any signal: true when it was made (through the
    // client's control channel, say), false to signal the group at once.
    void setStopRequest(std::function<bool()> request) { m_stopRequest = std::move(request); }

    // Starts the client asynchronously; failure is reported through failed().
    void start(const ClientCommandLine::Invocation& invocation, const QString& workingDirectory);

    // SIGTERM to the client's group now (or the stop request instead, when there is one), again
    // after 500 ms and SIGKILL after 1,000 ms while anything of it keeps running. Does nothing
    // when nothing runs or it is already stopping.
    void stop();

    // True from the start until neither the client nor anything left in its group runs.
    bool isRunning() const;
    qint64 processId() const;
    int terminateRequests() const { return m_terminateRequests; }
    bool wasForced() const { return m_forced; }
    // How the client ended, once ended() has been emitted.
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }

    // The child's side of the start, between fork and exec: only async-signal-safe calls.
    static void prepareChild(pid_t parent);
    // How a client ended: "exit status 3", "signal SIGSEGV: Segmentation fault".
    static QString howEnded(int exitCode, QProcess::ExitStatus exitStatus);
    // How a client ended, in one sentence for its window.
    static QString endSentence(int exitCode, QProcess::ExitStatus exitStatus);

Q_SIGNALS:
    // The client runs, as the leader of its group: processId().
    void started();
    void outputReceived(const QByteArray& chunk);
    // The client could not be started, or its output could not be read; one sentence.
    void failed(const QString& sentence);
    // The client itself has ended (by itself or when stopped); one sentence saying how.
    void ended(const QString& sentence);
    // Nothing of the client's group runs any more. Not emitted when it never started.
    void finished();

private:
    enum class Phase { Idle, Running, EndingGroup, Done };
    // Exited: the kernel knows, QProcess may not yet; the id is still the client's until it
    // is reaped.
    enum class LeaderState { Running, Exited, Reaped };

    void readOutput();
    void reportError(QProcess::ProcessError error);
    void clientFinished(int exitCode, QProcess::ExitStatus exitStatus);
    LeaderState leaderState() const;
    bool groupRunning() const;
    bool groupHasMembers() const;
    void signalGroup(int signal);
    void terminate();
    void beginStop();
    void checkGroup();
    void finish();
    void waitWhileStarting();

    void startWatchdog();
    void releaseWatchdog();

    QProcess m_process;
    // Ends the client's group if this program dies without doing so; see src/watchdog.
    QProcess m_watchdog;
    QString m_watchdogProgram;
    std::function<bool()> m_stopRequest;
    QString m_workingDirectory;
    Phase m_phase = Phase::Idle;
    pid_t m_groupId = 0;
    bool m_stopping = false;
    int m_terminateRequests = 0;
    bool m_forced = false;
    // Watches a group whose leader is gone; nothing tells when its last member ends.
    QTimer m_groupPoll;
    int m_groupPolls = 0;
};

} // namespace varnholt
