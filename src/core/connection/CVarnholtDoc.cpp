#include "core/connection/CVarnholtDoc.h"

#include "core/connection/ClassesRegistry.h"
#include "core/connection/ClientCommandLine.h"
#include "core/connection/ClientOwner.h"
#include "core/connection/ClientProcess.h"
#include "core/framework/StandardCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace varnholt {

CVarnholtDoc::CVarnholtDoc(ClientOwner &clients, QObject *parent)
    : Document(parent)
    , m_clients(clients)
    , m_state(false, QDateTime::currentDateTimeUtc())
{
    bindCommand(cmd::FileClose, [this] { closeDocument(); });
    bindCommand(cmd::FileSave, [this] { OnFileSave(); });
}

CVarnholtDoc::~CVarnholtDoc()
{
    stopClient();
    forgetSecrets();
}

bool CVarnholtDoc::OnOpenDocument(const QString &path)
{
    const ClassesRegistry registry(ClassesRegistry::standardFiles());
    const ClientCommandLine::Result result = ClientCommandLine::build(registry, path);
    QStringList refusals = registry.refusals();
    if (result.status != ClientCommandLine::Status::Ok) {
        refusals.append(ClientCommandLine::statusMessage(result.status, path));
        setOpenFailure(refusals.join(QLatin1Char(' ')));
        return false;
    }
    // A refused file did not keep the open from finding a run command elsewhere; still, the
    // user should learn that it was passed over.
    for (const QString &refusal : std::as_const(refusals))
        tell(refusal);
    m_szCommandLine = result.commandLine;
    startClient(result.runCommand, result.channelOff, path);
    return true;
}

void CVarnholtDoc::startClient(const QByteArray &runCommand, bool channelOff, const QString &path)
{
    auto invocation = ClientCommandLine::invocation(runCommand, path);
    if (!invocation) {
        const QString sentence = QStringLiteral("Could not start the VPN client: the registered run command is empty.");
        tell(sentence);
        setEnded(sentence);
        return;
    }
    m_client = m_clients.create();
    openChannel(*invocation, channelOff);
    m_state = ConnectionState(m_client->hasChannel(), QDateTime::currentDateTimeUtc());
    watchClient();
    showState(true);
    m_client->start(*invocation, QFileInfo(path).absolutePath());
}

void CVarnholtDoc::openChannel(ClientCommandLine::Invocation &invocation, bool channelOff)
{
    switch (ClientCommandLine::channelFor(invocation, channelOff)) {
    case ClientCommandLine::Channel::NotTheClient:
    case ClientCommandLine::Channel::TurnedOff:
        return;
    case ClientCommandLine::Channel::ConfigurationNotNamed:
        tell(QStringLiteral("The run command does not pass the configuration with --config; "
                            "the client runs without Varnholt's control channel."));
        return;
    case ClientCommandLine::Channel::Added:
        break;
    }
    const QString failure = m_client->openChannel();
    if (!failure.isEmpty()) {
        tell(failure + QStringLiteral(" The client runs without it."));
        return;
    }
    ClientCommandLine::addChannel(invocation, m_client->channelPath());
}

void CVarnholtDoc::watchClient()
{
    connect(m_client, &ClientProcess::outputReceived, this, [this](const QByteArray &chunk) { m_log.append(chunk); });
    connect(m_client, &ClientProcess::failed, this, [this](const QString &sentence) {
        tell(sentence);
        if (m_client->isRunning()) {
            setStatusText(sentence);
            return;
        }
        // Never started: no state of the client's to tell.
        setEnded(sentence);
    });
    connect(m_client, &ClientProcess::ended, this, [this](const QString &sentence) {
        tell(sentence);
        m_asking.reset();
        forgetSecrets();
        const int code = m_client->exitCode();
        const QProcess::ExitStatus status = m_client->exitStatus();
        m_state.clientEnded(ClientProcess::howEnded(code, status), status == QProcess::NormalExit && code == 0,
                            QDateTime::currentDateTimeUtc());
        showState(true);
    });
    connect(m_client, &ClientProcess::channelMessage, this, [this](const ManagementProtocol::Message &message) {
        showState(m_state.apply(message, QDateTime::currentDateTimeUtc()));
    });
    connect(m_client, &ClientProcess::channelNotice, this, &CVarnholtDoc::tell);
    connect(m_client, &ClientProcess::channelRefused, this, [this](const QString &reason) { m_state.refused(reason); });
    connect(m_client, &ClientProcess::channelQuestion, this, &CVarnholtDoc::handleQuestion);
    connect(m_client, &ClientProcess::channelClosed, this, [this] {
        showState(m_state.channelClosed(QDateTime::currentDateTimeUtc()));
    });
}

void CVarnholtDoc::showState(bool changed)
{
    if (!changed)
        return;
    if (m_state.hasEnded())
        setEnded(m_state.summary());
    else
        setStatusText(m_state.summary());
}

void CVarnholtDoc::handleQuestion(const SignIn::Request &request)
{
    using Kind = SignIn::Request::Kind;
    switch (request.kind) {
    case Kind::None:
        // A pending sign-in says how long the client waits for the answers that follow.
        if (request.timeoutSeconds > 0)
            m_pendingTimeout = request.timeoutSeconds;
        return;
    case Kind::VerificationFailed:
        // The client asks again (or ends, when it is not to retry); the secret that failed
        // is forgotten, the user name kept.
        if (request.hasDynamicChallenge) {
            m_challenge = request;
            return;
        }
        m_failure = request.reason;
        // The client names only what failed; for the key that means a wrong passphrase.
        if (request.type == QStringLiteral("Private Key") && request.reason == request.type)
            m_failure = QStringLiteral("the passphrase did not unlock the private key");
        if (request.type == QStringLiteral("Auth"))
            SignIn::wipe(m_password);
        if (m_secrets.contains(request.type))
            SignIn::wipe(m_secrets[request.type]);
        m_secrets.remove(request.type);
        return;
    case Kind::UserPassword: {
        if (m_challenge) {
            SignIn::Request challenge = *m_challenge;
            challenge.type = request.type;
            ask(challenge, false, false, true, challenge.dynamicEcho);
            return;
        }
        const bool known = !m_password.isEmpty() && m_failure.isEmpty();
        if (known && !request.hasStaticChallenge) {
            send(SignIn::answerUserPassword(request.type, m_userName, m_password));
            return;
        }
        // A static challenge is answered anew at each sign-in; what is kept is not asked.
        ask(request, !known, !known, request.hasStaticChallenge, request.staticEcho);
        return;
    }
    case Kind::Secret:
        if (m_secrets.contains(request.type) && m_failure.isEmpty()) {
            send(SignIn::answerSecret(request.type, m_secrets.value(request.type)));
            return;
        }
        ask(request, false, true, false, false);
        return;
    case Kind::PendingText:
        ask(request, false, false, true, request.echo);
        return;
    case Kind::OpenUrl:
        ask(request, false, false, false, false);
        return;
    }
}

void CVarnholtDoc::ask(const SignIn::Request &request, bool user, bool password, bool response, bool responseEchoed)
{
    using Kind = SignIn::Request::Kind;
    SignInQuestion question{request, {}, QString::fromUtf8(m_userName), user, password, response, responseEchoed,
                            !m_failure.isEmpty(), ++m_questions};
    QStringList text;
    if (!m_failure.isEmpty() && request.kind != Kind::PendingText)
        text.append(QStringLiteral("The last answer was refused: %1.").arg(m_failure));
    if (request.kind == Kind::OpenUrl)
        text.append(QStringLiteral("The VPN server asks you to sign in at this address:"));
    else if (!request.challengeText.isEmpty())
        text.append(request.challengeText);
    else if (request.kind == Kind::Secret && request.type == QStringLiteral("Private Key"))
        text.append(QStringLiteral("The passphrase of the configuration's private key:"));
    else if (request.kind == Kind::Secret)
        text.append(QStringLiteral("The VPN client asks for the “%1” password:").arg(request.type));
    else
        text.append(QStringLiteral("The VPN server asks for your user name and password:"));
    if (request.kind == Kind::PendingText && m_pendingTimeout > 0)
        text.append(QStringLiteral("Answer within %1 seconds.").arg(m_pendingTimeout));
    question.text = text.join(QLatin1Char(' '));
    m_asking = std::move(question);
    Q_EMIT signInRequested();
}

void CVarnholtDoc::send(QList<QByteArray> commands)
{
    if (!m_client)
        return;
    m_client->answerChannel(commands);
    for (QByteArray &command : commands)
        SignIn::wipe(command);
    m_failure.clear();
    showState(m_state.answered(QDateTime::currentDateTimeUtc()));
}

void CVarnholtDoc::answerSignIn(SignInAnswer answer)
{
    if (!m_asking || !m_client)
        return;
    const SignInQuestion question = *std::exchange(m_asking, std::nullopt);
    const SignIn::Request &request = question.request;
    using Kind = SignIn::Request::Kind;
    if (question.user)
        m_userName = answer.user;
    if (question.password && request.kind == Kind::UserPassword) {
        SignIn::wipe(m_password);
        m_password = std::exchange(answer.password, {});
    }
    QList<QByteArray> commands;
    if (request.kind == Kind::VerificationFailed) {
        commands = SignIn::answerDynamicChallenge(request.type, request.challengeUser, request.stateId, answer.response);
        m_challenge.reset();
    } else if (request.kind == Kind::UserPassword) {
        commands = request.hasStaticChallenge ? SignIn::answerStaticChallenge(request.type, m_userName, m_password, answer.response)
                                              : SignIn::answerUserPassword(request.type, m_userName, m_password);
    } else if (request.kind == Kind::Secret) {
        commands = SignIn::answerSecret(request.type, answer.password);
        m_secrets.insert(request.type, std::exchange(answer.password, {}));
    } else if (request.kind == Kind::PendingText) {
        commands = SignIn::answerPending(answer.response);
    }
    SignIn::wipe(answer.password);
    SignIn::wipe(answer.response);
    if (!commands.isEmpty())
        send(std::move(commands));
}

void CVarnholtDoc::cancelSignIn()
{
    if (!m_asking)
        return;
    m_asking.reset();
    stopClient();
}

void CVarnholtDoc::forgetSecrets()
{
    SignIn::wipe(m_password);
    for (QByteArray &secret : m_secrets)
        SignIn::wipe(secret);
    m_secrets.clear();
    m_challenge.reset();
}

void CVarnholtDoc::tell(const QString &sentence)
{
    // A line of its own, even after a line that the client has not finished.
    const QByteArray separator = m_log.partialLine().isEmpty() ? QByteArray() : QByteArray("\n");
    m_log.append(separator + sentence.toUtf8() + '\n');
}

qint64 CVarnholtDoc::clientProcessId() const
{
    return m_client ? m_client->processId() : 0;
}

void CVarnholtDoc::stopClient()
{
    if (!m_client)
        return;
    m_clients.release(std::exchange(m_client, nullptr));
    if (isActive()) {
        tell(QStringLiteral("The VPN client was stopped."));
        m_state.closeRequested();
        m_state.clientEnded({}, true, QDateTime::currentDateTimeUtc());
        showState(true);
    }
}

QString CVarnholtDoc::suggestedLogPath() const
{
    const QFileInfo config(pathName());
    return config.absoluteDir().filePath(config.completeBaseName() + QStringLiteral(".log"));
}

QString CVarnholtDoc::saveLog(const QString &path) const
{
    // The document's path is canonical; so is the target once links and ".." are resolved.
    const QFileInfo target(path);
    const QString resolved = target.exists() ? target.canonicalFilePath() : QDir::cleanPath(target.absoluteFilePath());
    if (resolved == pathName())
        return QStringLiteral("The log was not saved: %1 is the configuration file itself.").arg(target.fileName());
    // Written beside the target and put in its place only when whole, so that a failed
    // write (a full disk) leaves an existing file as it was.
    QSaveFile file(path);
    const QByteArray text = m_log.text();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return QStringLiteral("The log could not be saved to %1: %2.").arg(path, file.errorString());
    return {};
}

void CVarnholtDoc::OnFileSave()
{
    if (!m_saveUi.choosePath)
        return;
    const QString path = m_saveUi.choosePath(suggestedLogPath());
    if (path.isEmpty())
        return;
    const QString failure = saveLog(path);
    if (!failure.isEmpty() && m_saveUi.reportFailure)
        m_saveUi.reportFailure(failure);
}

} // namespace varnholt
