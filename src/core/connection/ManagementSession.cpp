#include "core/connection/ManagementSession.h"

#include "core/connection/ChannelText.h"

#include <utility>

namespace varnholt {

namespace {
using ManagementProtocol::Kind;
using ManagementProtocol::Message;
} // namespace

ManagementSession::ManagementSession(QObject *parent)
    : QObject(parent)
{
    connect(&m_channel, &ManagementChannel::connected, this, &ManagementSession::greet);
    connect(&m_channel, &ManagementChannel::messageReceived, this, &ManagementSession::handle);
    connect(&m_channel, &ManagementChannel::answered, this, &ManagementSession::handleAnswer);
    connect(&m_channel, &ManagementChannel::closed, this, &ManagementSession::closed);
}

ManagementSession::~ManagementSession() = default;

void ManagementSession::greet()
{
    m_channel.send("state on");
    if (m_byteCounts)
        m_channel.send("bytecount 1");
    for (const char *command : {"hold off", "hold release"})
        m_channel.send(command);
}

void ManagementSession::setByteCounts(bool on)
{
    if (on == m_byteCounts)
        return;
    m_byteCounts = on;
    if (m_channel.isConnected())
        m_channel.send(on ? "bytecount 1" : "bytecount 0");
}

void ManagementSession::handleAnswer(const QByteArray &command, const Message &answer)
{
    // A refused command would otherwise leave the connection waiting with no word why; the
    // command is told as the channel keeps it, without a secret.
    if (answer.kind == Kind::Error)
        Q_EMIT notice(tr("The VPN client refused “%1”: %2")
                          .arg(QString::fromUtf8(command), ChannelText::shown(answer.text.trimmed())));
}

void ManagementSession::handle(const Message &message)
{
    switch (message.kind) {
    case Kind::EnterPassword:
        refuse(tr("The configuration's own “management” line asks for a password on the control "
                              "channel; Varnholt sends none and closes the channel, which ends the client."),
               tr("the configuration asks for a password for the control channel"));
        return;
    case Kind::Remote:
        // The configuration asks for each server to be confirmed; its own choice stands.
        m_channel.send("remote ACCEPT");
        Q_EMIT notice(tr("The configuration asks to confirm each server "
                                     "(management-query-remote); Varnholt accepts the configuration's own."));
        break;
    case Kind::Proxy:
        refuse(tr("The configuration asks Varnholt for a proxy (management-query-proxy), which it "
                              "cannot give; it closes the control channel, which ends the client."),
               tr("the configuration asks for a proxy"));
        return;
    case Kind::Signature:
    case Kind::NeedCertificate:
        refuse(tr("The configuration keeps its key or certificate outside the client "
                              "(management-external-key or -cert), which Varnholt cannot serve; it closes the "
                              "control channel, which ends the client."),
               tr("the configuration keeps its key outside the client"));
        return;
    case Kind::Hold:
        if (std::exchange(m_releaseOnHold, false))
            m_channel.send("hold release");
        break;
    default:
        break;
    }
    Q_EMIT messageReceived(message);
    // A configuration that retries without asking (auth-retry nointeract) would have the
    // client try the same wrong passphrase for ever: only the user can give another, so from
    // the next failure on the client asks.
    if (message.kind == Kind::Password && message.text.startsWith("Verification Failed: 'Private Key'"))
        m_channel.send("auth-retry interact");
    // A pending sign-in's state line asks nothing, but says how long the client waits.
    const SignIn::Request request = SignIn::parse(message);
    if (request.kind == SignIn::Request::Kind::Unsupported) {
        // Nobody would answer it, and the client would wait for ever.
        refuse(tr("The VPN client asks “%1”, which Varnholt cannot answer; it closes the control "
                              "channel, which ends the client.")
                   .arg(request.text),
               tr("the client asked a question Varnholt cannot answer"));
        return;
    }
    if (request.kind != SignIn::Request::Kind::None || request.timeoutSeconds > 0)
        Q_EMIT question(request);
}

void ManagementSession::refuse(const QString &sentence, const QString &reason)
{
    Q_EMIT notice(sentence);
    Q_EMIT refused(reason);
    m_channel.close();
}

void ManagementSession::answer(const QList<QByteArray> &commands)
{
    for (const QByteArray &command : commands)
        m_channel.send(command, SignIn::redacted(command));
}

bool ManagementSession::requestStop()
{
    if (!m_channel.isConnected() || m_stopRequested)
        return false;
    m_stopRequested = true;
    m_channel.send("signal SIGTERM");
    return true;
}

bool ManagementSession::restart()
{
    if (!m_channel.isConnected() || m_stopRequested)
        return false;
    m_releaseOnHold = true;
    m_channel.send("signal SIGUSR1");
    return true;
}

} // namespace varnholt
