#include "core/connection/ClientProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varnholt {

namespace {

// Upper bound for anything we block on; the stop sequence ends a client within a second.
constexpr int kSafetyDeadlineMs = 5000;
constexpr int kGroupPollMs = 50;

} // namespace

ClientProcess::ClientProcess(QObject* parent)
    : QObject(parent)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_process, &QProcess::started, this, [this] {
        m_groupId = static_cast<pid_t>(m_process.processId());
        startWatchdog();
        Q_EMIT started();
    });
    connect(&m_process, &QProcess::readyRead, this, &ClientProcess::readOutput);
    connect(&m_process, &QProcess::errorOccurred, this, &ClientProcess::reportError);
    connect(&m_process, &QProcess::finished, this, &ClientProcess::clientFinished);
    m_groupPoll.setInterval(kGroupPollMs);
    connect(&m_groupPoll, &QTimer::timeout, this, &ClientProcess::checkGroup);
}

ClientProcess::~ClientProcess()
{
    // No slot may run on an object that is half destroyed.
    QObject::disconnect(&m_process, nullptr, this, nullptr);
    waitWhileStarting();
    // A client that has only just started was not told of here; its group is its own id.
    if (m_groupId <= 0 && m_process.state() == QProcess::Running)
        m_groupId = static_cast<pid_t>(m_process.processId());
    if (m_phase == Phase::Running || m_phase == Phase::EndingGroup)
        signalGroup(SIGKILL);
    if (m_process.state() != QProcess::NotRunning)
        m_process.waitForFinished(kSafetyDeadlineMs);
    releaseWatchdog();
    if (m_watchdog.state() != QProcess::NotRunning)
        m_watchdog.waitForFinished(kSafetyDeadlineMs);
}

void ClientProcess::releaseWatchdog()
{
    // One byte tells it that nothing is left to watch; closing the pipe alone would tell it
    // that this program has died.
    if (m_watchdog.state() == QProcess::Starting)
        m_watchdog.waitForStarted(kSafetyDeadlineMs);
    if (m_watchdog.state() == QProcess::Running && m_watchdog.isWritable()) {
        m_watchdog.write("q", 1);
        m_watchdog.closeWriteChannel();
    }
}

void ClientProcess::startWatchdog()
{
    if (m_watchdogProgram.isEmpty() || m_groupId <= 0)
        return;
    // Its standard input is a pipe that only this program holds open; the program's death,
    // however it comes, closes it. It has nothing to say: opened write-only, its output is
    // discarded.
    m_watchdog.start(m_watchdogProgram, {QString::number(m_groupId)}, QIODevice::WriteOnly);
}

void ClientProcess::prepareChild(pid_t parent)
{
    // The program's own handlers would catch a SIGTERM meant to end the child before it has
    // become the client; the client starts as any program does.
    struct sigaction defaults = {};
    defaults.sa_handler = SIG_DFL;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &defaults, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    // Its own session and process group, so that stopping reaches its children as well.
    ::setsid();
    // If we die without stopping it, the client is told to end too. Our death may already
    // have happened before the request took effect; then the parent is someone else.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent)
        ::raise(SIGTERM);
}

void ClientProcess::start(const ClientCommandLine::Invocation& invocation,
                          const QString& workingDirectory)
{
    Q_ASSERT(m_phase == Phase::Idle);
    m_phase = Phase::Running;
    m_workingDirectory = workingDirectory;
    m_process.setProgram(invocation.program);
    m_process.setArguments(invocation.arguments);
    m_process.setWorkingDirectory(workingDirectory);
    m_process.setChildProcessModifier([parent = ::getpid()] { prepareChild(parent); });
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
    switch (error) {
    case QProcess::FailedToStart:
        break;
    case QProcess::ReadError:
        Q_EMIT failed(tr("The VPN client's output could not be read: %1.").arg(m_process.errorString()));
        return;
    default:
        // A crash is told by the end itself; the program never writes to the client or waits
        // on it with a time-out.
        return;
    }
    m_phase = Phase::Done;
    const QString program = m_process.program();
    QString reason;
    const QString resolved = program.contains(QLatin1Char('/'))
        ? program
        : QStandardPaths::findExecutable(program);
    const QFileInfo programInfo(resolved);
    if (!m_workingDirectory.isEmpty() && !QFileInfo(m_workingDirectory).isDir())
        reason = tr("the folder “%1” does not exist").arg(m_workingDirectory);
    else if (program.isEmpty() || resolved.isEmpty() || !programInfo.exists())
        reason = tr("no such program");
    else if (programInfo.isDir() || !programInfo.isExecutable())
        reason = tr("permission denied");
    else
        reason = m_process.errorString();
    Q_EMIT failed(tr("Could not start “%1”: %2.").arg(program, reason));
}

QString ClientProcess::howEnded(int exitCode, QProcess::ExitStatus exitStatus)
{
    if (exitStatus == QProcess::NormalExit)
        return tr("exit status %1").arg(exitCode);
    // For a client that a signal ended, QProcess gives the signal's number as the code.
    const char* name = ::sigabbrev_np(exitCode);
    const char* description = ::sigdescr_np(exitCode);
    if (!name || !description)
        return tr("signal %1").arg(exitCode);
    return tr("signal SIG%1: %2").arg(QLatin1String(name), QLatin1String(description));
}

QString ClientProcess::endSentence(int exitCode, QProcess::ExitStatus exitStatus)
{
    return tr("The VPN client has ended (%1).").arg(howEnded(exitCode, exitStatus));
}

void ClientProcess::clientFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // Output that arrived together with the exit is still shown.
    const QPointer<ClientProcess> alive(this);
    readOutput();
    if (!alive)
        return;
    Q_EMIT ended(endSentence(exitCode, exitStatus));
    if (!alive)
        return;
    if (!groupHasMembers()) {
        finish();
        return;
    }
    // What the client left in its group is ended as the client itself would have been.
    m_phase = Phase::EndingGroup;
    m_groupPolls = 0;
    m_groupPoll.start();
    if (!m_stopping)
        beginStop();
}

void ClientProcess::checkGroup()
{
    // Past the deadline only members that no signal can end remain; they are not waited for.
    if (groupRunning() && ++m_groupPolls * kGroupPollMs < kSafetyDeadlineMs)
        return;
    m_groupPoll.stop();
    finish();
}

void ClientProcess::finish()
{
    m_phase = Phase::Done;
    releaseWatchdog();
    Q_EMIT finished();
}

void ClientProcess::waitWhileStarting()
{
    // While starting, the child may not have made its own group yet; once exec has happened
    // (or failed) the group exists or there is nothing to signal.
    if (m_process.state() == QProcess::Starting)
        m_process.waitForStarted(kSafetyDeadlineMs);
}

ClientProcess::LeaderState ClientProcess::leaderState() const
{
    // QProcess learns of the client's end on the event loop, and reaps it before it hands on
    // the last output; the kernel knows at once. A client not reaped yet keeps its id (and
    // its group's), so asking about it, or signalling its group, cannot hit another process.
    if (m_process.state() != QProcess::Running)
        return LeaderState::Reaped;
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(m_process.processId()), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return LeaderState::Reaped;
    return info.si_pid != 0 ? LeaderState::Exited : LeaderState::Running;
}

bool ClientProcess::groupRunning() const
{
    switch (leaderState()) {
    case LeaderState::Running:
        return true;
    case LeaderState::Exited:
        // Whether others of its group remain is asked once QProcess has reaped it.
        return false;
    case LeaderState::Reaped:
        return m_phase == Phase::EndingGroup && groupHasMembers();
    }
    return false;
}

bool ClientProcess::groupHasMembers() const
{
    // Asked once the client is reaped: then the group's id stays taken for as long as any
    // member lives, so the answer cannot come from another group.
    if (m_groupId <= 0 || ::kill(-m_groupId, 0) != 0)
        return false;
    // kill() counts members that have ended but wait for their new parent to reap them;
    // only living ones have anything left to end.
    DIR *proc = ::opendir("/proc");
    if (!proc)
        return true;
    bool living = false;
    while (const dirent *entry = ::readdir(proc)) {
        char *end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray fields = stat.read(1024);
        // After the command name, which may hold anything: state, parent, process group.
        const QList<QByteArray> after = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 2 && after.at(2).toLong() == m_groupId && after.at(0) != "Z" && after.at(0) != "X") {
            living = true;
            break;
        }
    }
    ::closedir(proc);
    return living;
}

void ClientProcess::signalGroup(int signal)
{
    if (m_groupId > 0)
        ::kill(-m_groupId, signal);
}

void ClientProcess::terminate()
{
    signalGroup(SIGTERM);
    ++m_terminateRequests;
}

void ClientProcess::stop()
{
    if (m_stopping)
        return;
    waitWhileStarting();
    if (!groupRunning())
        return;
    beginStop();
}

void ClientProcess::beginStop()
{
    m_stopping = true;
    // The channel reaches a client that runs as another user; the signals to the group that
    // follow are then its second request.
    if (!m_stopRequest || !m_stopRequest())
        terminate();
    QTimer::singleShot(kSecondTerminateMs, this, [this] {
        if (groupRunning())
            terminate();
    });
    QTimer::singleShot(kKillMs, this, [this] {
        if (groupRunning()) {
            signalGroup(SIGKILL);
            m_forced = true;
        }
    });
}

bool ClientProcess::isRunning() const
{
    return m_phase == Phase::Running || m_phase == Phase::EndingGroup;
}

qint64 ClientProcess::processId() const
{
    return m_process.processId();
}

} // namespace varnholt
