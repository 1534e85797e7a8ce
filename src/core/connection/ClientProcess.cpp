#include "core/connection/ClientProcess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>

namespace varnholt {

namespace {

// Upper bound for anything we block on; the stop sequence ends a client within a second.
constexpr int kSafetyDeadlineMs = 5000;

QSet<ClientProcess*>& stoppingClients()
{
    static QSet<ClientProcess*> clients;
    return clients;
}

} // namespace

ClientProcess::ClientProcess(QObject* parent)
    : QObject(parent)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_process, &QProcess::readyRead, this, &ClientProcess::readOutput);
    connect(&m_process, &QProcess::errorOccurred, this, &ClientProcess::reportError);
    connect(&m_process, &QProcess::finished, this, [this] {
        // Output that arrived together with the exit is still shown.
        const QPointer<ClientProcess> alive(this);
        readOutput();
        if (alive)
            Q_EMIT finished();
    });
}

ClientProcess::~ClientProcess()
{
    // No slot may run on an object that is half destroyed.
    QObject::disconnect(&m_process, nullptr, this, nullptr);
    waitWhileStarting();
    if (state() == State::Reaped)
        return;
    // Even a client that has exited may leave others in its group.
    signalGroup(SIGKILL);
    m_process.waitForFinished(kSafetyDeadlineMs);
}

void ClientProcess::start(const ClientCommandLine::Invocation& invocation,
                          const QString& workingDirectory)
{
    Q_ASSERT(m_process.state() == QProcess::NotRunning && !m_stopping);
    m_workingDirectory = workingDirectory;
    m_process.setProgram(invocation.program);
    m_process.setArguments(invocation.arguments);
    m_process.setWorkingDirectory(workingDirectory);
    // Runs in the child between fork and exec, so only async-signal-safe calls are allowed.
    m_process.setChildProcessModifier([parent = ::getpid()] {
        // Its own session and process group, so that stopping reaches its children as well.
        ::setsid();
        // If we die without stopping it, the client is told to end too. Our death may already
        // have happened before the request took effect; then the parent is someone else.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::raise(SIGTERM);
    });
    m_process.start(QIODevice::ReadWrite);
}

void ClientProcess::readOutput()
{
    // A receiver may delete this object while handling a chunk.
    const QPointer<ClientProcess> alive(this);
    while (alive && m_process.bytesAvailable() > 0) {
        const QByteArray chunk = m_process.read(kChunkBytes);
        if (chunk.isEmpty())
            break;
        Q_EMIT outputReceived(chunk);
    }
}

void ClientProcess::reportError(QProcess::ProcessError error)
{
    if (error != QProcess::FailedToStart)
        return;
    const QString program = m_process.program();
    QString reason;
    const QString resolved = program.contains(QLatin1Char('/'))
        ? program
        : QStandardPaths::findExecutable(program);
    const QFileInfo programInfo(resolved);
    if (!m_workingDirectory.isEmpty() && !QFileInfo(m_workingDirectory).isDir())
        reason = QStringLiteral("the folder “%1” does not exist").arg(m_workingDirectory);
    else if (program.isEmpty() || resolved.isEmpty() || !programInfo.exists())
        reason = QStringLiteral("no such program");
    else if (programInfo.isDir() || !programInfo.isExecutable())
        reason = QStringLiteral("permission denied");
    else
        reason = m_process.errorString();
    Q_EMIT startFailed(QStringLiteral("Could not start “%1”: %2.").arg(program, reason));
}

void ClientProcess::waitWhileStarting()
{
    // While starting, the child may not have made its own group yet; once exec has happened
    // (or failed) the group exists or there is nothing to signal.
    if (m_process.state() == QProcess::Starting)
        m_process.waitForStarted(kSafetyDeadlineMs);
}

ClientProcess::State ClientProcess::state() const
{
    // QProcess learns of the client's end on the event loop, and reaps it before it hands on
    // the last output; the kernel knows at once. A client not reaped yet keeps its id (and
    // its group's), so asking about it, or signalling its group, cannot hit another process.
    if (m_process.state() != QProcess::Running)
        return State::Reaped;
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(m_process.processId()), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return State::Reaped;
    return info.si_pid != 0 ? State::Exited : State::Running;
}

bool ClientProcess::hasEnded() const
{
    return state() != State::Running;
}

void ClientProcess::signalGroup(int signal)
{
    ::kill(-static_cast<pid_t>(m_process.processId()), signal);
}

void ClientProcess::stop()
{
    if (m_stopping)
        return;
    waitWhileStarting();
    if (hasEnded())
        return;
    m_stopping = true;
    signalGroup(SIGTERM);
    ++m_terminateRequests;
    QTimer::singleShot(kSecondTerminateMs, this, [this] {
        if (hasEnded())
            return;
        signalGroup(SIGTERM);
        ++m_terminateRequests;
    });
    QTimer::singleShot(kKillMs, this, [this] {
        if (hasEnded())
            return;
        signalGroup(SIGKILL);
        m_forced = true;
    });
}

bool ClientProcess::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

qint64 ClientProcess::processId() const
{
    return m_process.processId();
}

int ClientProcess::terminateRequests() const
{
    return m_terminateRequests;
}

bool ClientProcess::wasForced() const
{
    return m_forced;
}

void ClientProcess::stopAndDispose(std::unique_ptr<ClientProcess> client)
{
    if (!client)
        return;
    // Whoever listened to it is going away.
    client->disconnect();
    client->stop();
    if (!client->isRunning())
        return;
    ClientProcess* const stopping = client.release();
    stoppingClients().insert(stopping);
    connect(stopping, &ClientProcess::finished, stopping, [stopping] {
        stoppingClients().remove(stopping);
        stopping->deleteLater();
    });
}

void ClientProcess::waitForStoppingClients()
{
    if (!stoppingClients().isEmpty()) {
        QEventLoop loop;
        for (ClientProcess* client : std::as_const(stoppingClients())) {
            // Connected after the removal in stopAndDispose, so the set is already updated.
            connect(client, &ClientProcess::finished, &loop, [&loop] {
                if (stoppingClients().isEmpty())
                    loop.quit();
            });
        }
        QTimer::singleShot(kSafetyDeadlineMs, &loop, &QEventLoop::quit);
        loop.exec();
        // Only a client stuck beyond SIGKILL gets here; the destructor waits once more.
        const QSet<ClientProcess*> left = std::exchange(stoppingClients(), {});
        qDeleteAll(left);
    }
    // Objects whose deletion was deferred are deleted now; no event loop may follow.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace varnholt
