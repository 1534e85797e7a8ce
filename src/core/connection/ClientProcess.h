#pragma once

#include "core/connection/ClientCommandLine.h"

#include <QObject>
#include <QProcess>

#include <memory>

namespace varnholt {

// One run of the VPN client for one configuration window. The client leads its own process
// group, so stopping it also reaches whatever it started. A ClientProcess runs its client at
// most once.
class ClientProcess final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClientProcess)

public:
    // Largest piece of output handed on at once.
    static constexpr qint64 kChunkBytes = 16384;
    // When the second SIGTERM and then SIGKILL follow the first SIGTERM.
    static constexpr int kSecondTerminateMs = 500;
    static constexpr int kKillMs = 1000;

    explicit ClientProcess(QObject* parent = nullptr);
    // Last resort: a client still running is killed and waited for.
    ~ClientProcess() override;

    // Starts the client asynchronously; failure is reported through startFailed().
    void start(const ClientCommandLine::Invocation& invocation, const QString& workingDirectory);

    // SIGTERM to the client's group now, again after 500 ms and SIGKILL after 1,000 ms while
    // it keeps running. Does nothing when the client is not running or is already stopping.
    void stop();

    bool isRunning() const;
    qint64 processId() const;
    int terminateRequests() const;
    bool wasForced() const;

    // Stops the client and deletes the object once it has ended; the window that owned it
    // can go at once.
    static void stopAndDispose(std::unique_ptr<ClientProcess> client);
    // Runs the event loop until every disposed client has ended; called before the program
    // exits so that no client outlives it.
    static void waitForStoppingClients();

Q_SIGNALS:
    void outputReceived(const QByteArray& chunk);
    void startFailed(const QString& sentence);
    // The client has ended and been reaped.
    void finished();

private:
    void readOutput();
    void reportError(QProcess::ProcessError error);
    // Exited: the kernel knows, QProcess may not yet; the id is still the client's until it
    // is reaped.
    enum class State { Running, Exited, Reaped };
    State state() const;
    bool hasEnded() const;
    void signalGroup(int signal);
    void waitWhileStarting();

    QProcess m_process;
    QString m_workingDirectory;
    bool m_stopping = false;
    int m_terminateRequests = 0;
    bool m_forced = false;
};

} // namespace varnholt
