/*
 * Runs a VPN client on one configuration path and turns what its process, its control channel and
 * the user say into a log, a connection state and a sign-in conversation. A start looks up the run
 * command, creates the process, opens the channel, adds its socket to the command line and
 * connects the signals before the client is launched. Output and channel messages then arrive
 * through those signals and surface as stateChanged() and questionChanged(). Letting a client go
 * cuts the signals and hands process and channel to the owner of clients.
 */
#include "core/connection/Connection.h"

#include "core/connection/ClassesRegistry.h"
#include "core/connection/ClientCommandLine.h"
#include "core/connection/ClientOwner.h"
#include "core/connection/ClientProcess.h"
#include "core/connection/ManagementSession.h"

#include <QFileInfo>
#include <QTimer>

#include <utility>

namespace varnholt {

namespace {

QDateTime now()
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace

Connection::Connection(ClientOwner &clients, QObject *parent)
    : QObject(parent)
    , m_clients(clients)
    , m_state(false, now())
{
}

Connection::~Connection()
{
    close();
}

bool Connection::open(const QString &path)
{
    m_path = path;
    bool channelOff = false;
    const std::optional<QByteArray> runCommand = lookUp(channelOff);
    if (!runCommand) {
        // m_active starts out true, so a failed lookup has to clear it here; no client will come
        // to end and do so.
        m_active = false;
        return false;
    }
    start(*runCommand, channelOff);
    return true;
}

// On failure the refused files and the final status are joined into m_openFailure and nothing is
// logged, so telling it is left to the caller. On success the same refusals go to the log one by
// one.
std::optional<QByteArray> Connection::lookUp(bool &channelOff)
{
    const ClassesRegistry registry(ClassesRegistry::standardFiles());
    const ClientCommandLine::Result result = ClientCommandLine::build(registry, m_path);
    QStringList refusals = registry.refusals();
    if (result.status != ClientCommandLine::Status::Ok) {
        refusals.append(ClientCommandLine::statusMessage(result.status, m_path));
        m_openFailure = refusals.join(QLatin1Char(' '));
        return std::nullopt;
    }
    // A refused file did not keep the open from finding a run command elsewhere; still, the
    // user should learn that it was passed over.
    for (const QString &refusal : std::as_const(refusals))
        tell(refusal);
    m_openFailure.clear();
    m_commandLine = result.commandLine;
    channelOff = result.channelOff;
    return result.runCommand;
}

bool Connection::canConnectAgain() const
{
    return !m_active && !m_closed && !m_path.isEmpty();
}

bool Connection::connectAgain()
{
    if (!canConnectAgain())
        return false;
    // The ended client may still have a process of its group to stop; its owner sees to it.
    letClientGo();
    m_helperReport.reset();
    m_problem.clear();
    // Set before the lookup and the start, because ended() clears it again when either fails; the
    // return value below relies on that.
    m_active = true;
    tell(tr("The connection was started again."));
    bool channelOff = false;
    const std::optional<QByteArray> runCommand = lookUp(channelOff);
    if (!runCommand) {
        tell(m_openFailure);
        m_problem = m_openFailure;
        // The old state still describes the previous client. A fresh one lets ended() record this
        // failure on its own.
        m_state = ConnectionState(false, now());
        ended(m_openFailure, false);
        return false;
    }
    start(*runCommand, channelOff);
    return m_active;
}

void Connection::start(const QByteArray &runCommand, bool channelOff)
{
    // Counted before anything can fail, so a channel check still pending from an earlier start no
    // longer matches.
    ++m_starts;
    auto invocation = ClientCommandLine::invocation(runCommand, m_path);
    if (!invocation) {
        const QString sentence = tr("Could not start the VPN client: the registered run command is empty.");
        tell(sentence);
        m_problem = sentence;
        ended(sentence, false);
        return;
    }
    m_process = m_clients.create();
    // Only the file name is compared, so the helper is recognised in whatever directory it is
    // installed.
    if (QFileInfo(ClientCommandLine::finalProgram(*invocation)).fileName() == QLatin1String(ClientCommandLine::kRootHelper))
        m_helperReport.emplace();
    switch (ClientCommandLine::channelFor(*invocation, channelOff)) {
    case ClientCommandLine::Channel::NotTheClient:
    case ClientCommandLine::Channel::TurnedOff:
        break;
    case ClientCommandLine::Channel::ConfigurationNotNamed:
        tell(tr("The run command does not pass the configuration with --config; "
                "the client runs without Varnholt's control channel."));
        break;
    case ClientCommandLine::Channel::Added: {
        auto *channel = new ManagementSession(this);
        // The channel has to listen before the client is launched, since its socket path becomes
        // part of the command line. If it cannot open, the client is started without one.
        const QString failure = channel->open();
        if (!failure.isEmpty()) {
            delete channel;
            tell(tr("%1 The client runs without it.", "after why the control channel did not open").arg(failure));
            break;
        }
        m_channel = channel;
        m_channel->setByteCounts(m_countsWanted);
        ClientCommandLine::addChannel(*invocation, m_channel->socketPath());
        watchChannel();
        // A client that never opens its channel would show Connecting for ever.
        QTimer::singleShot(kChannelWaitMs, this, [this, start = m_starts] {
            if (start == m_starts)
                checkChannelOpened();
        });
        break;
    }
    }
    // The state is built anew for each client and knows nothing of the network, so the remembered
    // value is passed in right after.
    m_state = ConnectionState(m_channel != nullptr, now());
    m_state.setNetworkUp(m_networkUp, now());
    watchProcess();
    // Comes before the launch because it clears m_problem: a failure reported while starting would
    // otherwise lose its sentence.
    updateState(true);
    m_process->start(*invocation, QFileInfo(m_path).absolutePath());
}

void Connection::watchProcess()
{
    ClientProcess *process = m_process;
    connect(process, &ClientProcess::started, this, [this, process] {
        if (m_channel)
            m_channel->setClient(static_cast<pid_t>(process->processId()));
    });
    connect(process, &ClientProcess::outputReceived, this, [this](const QByteArray &chunk) {
        m_log.append(m_echoes.pass(chunk));
        // The helper report reads the raw chunk, not the one with echoes removed that goes to the
        // log.
        if (m_helperReport && m_helperReport->append(chunk))
            updateState(m_state.setDns(m_helperReport->dns()));
    });
    connect(process, &ClientProcess::failed, this, [this, process](const QString &sentence) {
        tell(sentence);
        m_problem = sentence;
        // A failure with the client still running, such as unreadable output, only changes the
        // status text. The connection ends here only when nothing runs.
        if (process->isRunning()) {
            Q_EMIT stateChanged();
            return;
        }
        ended(sentence, false);
    });
    connect(process, &ClientProcess::ended, this, [this, process](const QString &sentence) {
        // What the client said last on its channel may tell why it ended; the channel's events
        // may come after the process's.
        const QPointer<Connection> alive(this);
        // Reading delivers the channel's last messages through the handlers in watchChannel(),
        // whose listeners may delete this connection; hence the check of the guard before any
        // member is touched again.
        if (m_channel)
            m_channel->readWaiting();
        if (!alive)
            return;
        m_log.append(m_echoes.finish());
        tell(sentence);
        m_problem.clear();
        const int code = process->exitCode();
        const QProcess::ExitStatus status = process->exitStatus();
        // A refusal by the root helper explains the end better than its exit status, so it takes
        // the place of that status as the reason.
        const QString refusal = m_helperReport ? m_helperReport->refusal() : QString();
        if (!refusal.isEmpty()) {
            tell(refusal);
            ended(refusal, false);
            return;
        }
        // Clean means a normal exit with code 0; exit status 3 or death by a signal both count as
        // unclean.
        ended(ClientProcess::howEnded(code, status), status == QProcess::NormalExit && code == 0);
    });
    // The request holds its own guarded pointer, because m_channel is nulled when the client is
    // let go while the stop may still be under way. Once the channel is gone it yields false, and
    // the group is signalled at once.
    if (m_channel)
        process->setStopRequest([channel = m_channel] { return channel && channel->requestStop(); });
}

void Connection::watchChannel()
{
    connect(m_channel, &ManagementSession::messageReceived, this, [this](const ManagementProtocol::Message &message) {
        const bool connected = message.kind == ManagementProtocol::Kind::State && message.stateName == "CONNECTED";
        const bool changed = m_state.apply(message, now());
        if (connected)
            signInChanged(m_signIn.connected());
        updateState(changed);
    });
    connect(m_channel, &ManagementSession::notice, this, &Connection::tell);
    connect(m_channel, &ManagementSession::refused, this, [this](const QString &reason) { m_state.refused(reason); });
    connect(m_channel, &ManagementSession::question, this, [this](const SignIn::Request &request) {
        signInChanged(m_signIn.handle(request));
        // A failed verification that carries a dynamic challenge asks for a further step of the
        // sign-in, so it is not announced as a refused answer.
        if (request.kind == SignIn::Request::Kind::VerificationFailed && !request.hasDynamicChallenge)
            Q_EMIT answerRefused(request.type);
    });
    connect(m_channel, &ManagementSession::closed, this, [this] {
        signInChanged(m_signIn.ended());
        updateState(m_state.channelClosed(now()));
    });
}

void Connection::checkChannelOpened()
{
    if (!m_active || !m_channel || m_channel->isConnected() || m_state.phase() != ConnectionState::Phase::Connecting)
        return;
    tell(tr("The VPN client has not opened Varnholt's control channel in %n seconds. Until it does, "
            "Varnholt cannot tell how the connection is doing, answer what the client asks to sign in, "
            "or ask it to stop through the channel (closing the window still ends it). The client may "
            "be waiting for something else, such as a question on a terminal, or it may not be the "
            "openvpn client; its messages here may tell.",
            nullptr, kChannelWaitMs / 1000));
    // Set directly and emitted by hand, since updateState() would clear the sentence again.
    m_problem = tr("%1, but the client has not opened its control channel: its state is not known").arg(m_state.summary());
    Q_EMIT stateChanged();
}

// Queued commands are sent even when changed is false: a request can be answered without the
// user's question changing.
void Connection::signInChanged(bool changed)
{
    sendAnswers();
    m_state.setAsking(m_signIn.question().has_value());
    if (changed)
        Q_EMIT questionChanged();
}

void Connection::sendAnswers()
{
    QList<QByteArray> commands = m_signIn.takeCommands();
    if (commands.isEmpty())
        return;
    if (m_channel)
        m_channel->answer(commands);
    // The local copies hold what the user typed, so they are wiped whether or not a channel was
    // there to take them.
    for (QByteArray &command : commands)
        SignIn::wipe(command);
    updateState(m_state.answered(now()));
}

void Connection::answer(quint64 number, SignInSession::Answer answer)
{
    signInChanged(m_signIn.answer(number, std::move(answer)));
}

void Connection::cancel(quint64 number)
{
    const auto question = m_signIn.question();
    // Has to be determined before the cancel below, which may withdraw the question. A number that
    // is no longer open then causes no questionChanged().
    const bool open = question && question->number == number;
    const bool closing = m_signIn.cancel(number);
    signInChanged(open);
    if (closing)
        close();
}

// Leaves m_problem alone, so a start failure stays in statusText(). m_active is cleared before any
// signal, so a listener already finds canConnectAgain() true unless the connection is closed.
void Connection::ended(const QString &how, bool cleanExit)
{
    m_active = false;
    const bool withdrawn = m_signIn.ended();
    m_state.setAsking(false);
    if (m_state.clientEnded(how, cleanExit, now()) || m_state.hasEnded())
        Q_EMIT stateChanged();
    if (withdrawn)
        Q_EMIT questionChanged();
}

void Connection::updateState(bool changed)
{
    if (!changed)
        return;
    m_problem.clear();
    Q_EMIT stateChanged();
}

void Connection::letClientGo()
{
    ClientProcess *process = m_process.data();
    ManagementSession *channel = m_channel.data();
    // Both members are nulled first, so nothing reached from here on finds the client through this
    // connection.
    m_process = nullptr;
    m_channel = nullptr;
    if (channel) {
        channel->disconnect(this);
        // The channel goes on with the client while it stops, and goes with it.
        channel->setParent(process);
    }
    if (!process) {
        delete channel;
    } else {
        process->disconnect(this);
        m_clients.release(process);
    }
}

void Connection::close()
{
    m_closed = true;
    const bool withdrawn = m_signIn.ended();
    // Taken before the client is let go, which nulls m_process. A connection that was created but
    // not opened is active without a process, and closing it must not log a stopped client.
    const bool running = m_process != nullptr;
    letClientGo();
    if (m_active && running) {
        m_active = false;
        tell(tr("The VPN client was stopped."));
        m_state.setAsking(false);
        // Marks the end as asked for before the state is told of it, so that it can be told apart
        // from a lost connection.
        m_state.closeRequested();
        m_state.clientEnded({}, true, now());
        Q_EMIT stateChanged();
    }
    m_active = false;
    if (withdrawn)
        Q_EMIT questionChanged();
}

bool Connection::canReconnect() const
{
    return m_active && m_channel && m_channel->isConnected() && !m_state.hasEnded() && !m_signIn.question();
}

bool Connection::reconnect(const QString &reason)
{
    // canReconnect() is tested first because it also guarantees that the channel exists. The log
    // and the state change only once the restart request was accepted.
    if (!canReconnect() || !m_channel->restart())
        return false;
    tell(tr("Varnholt told the VPN client to reconnect (%1).").arg(reason));
    updateState(m_state.restartRequested(reason, now()));
    return true;
}

void Connection::goingToSleep()
{
    updateState(m_state.goingToSleep());
}

void Connection::restartAfter(const QString &reason)
{
    const ConnectionState::Phase phase = m_state.phase();
    // A client still connecting or signing in is left to carry on, and one that has ended is not
    // revived.
    if (phase == ConnectionState::Phase::Connected || phase == ConnectionState::Phase::Reconnecting)
        reconnect(reason);
}

void Connection::setNetworkUp(bool up)
{
    m_networkUp = up;
    updateState(m_state.setNetworkUp(up, now()));
}

void Connection::setCountsWanted(bool wanted)
{
    // Remembered as well as passed on, so that a channel opened by a later start gets the same
    // setting.
    m_countsWanted = wanted;
    if (m_channel)
        m_channel->setByteCounts(wanted);
}

QString Connection::channelPath() const
{
    return m_channel ? m_channel->socketPath() : QString();
}

qint64 Connection::clientProcessId() const
{
    return m_process ? m_process->processId() : 0;
}

void Connection::tell(const QString &sentence)
{
    // A line of its own, even after a line that the client has not finished.
    const QByteArray separator = m_log.partialLine().isEmpty() ? QByteArray() : QByteArray("\n");
    m_log.append(separator + sentence.toUtf8() + '\n');
}

} // namespace varnholt
