/*
 * Decides whether a sign-in request of the VPN client is answered from remembered values or put to
 * the user, and keeps the user's answers for later requests. handle() opens, replaces or closes
 * the one open question, and answer() or cancel() closes it by its number. Command lines made on
 * the way gather in m_outbox until takeCommands(), so they have to be collected after handle()
 * too, not just after an answer. While m_failure is set, kept passwords are not sent again and the
 * next question tells the reason. The results of handle(), connected() and ended() say whether the
 * open question changed.
 */
#include "core/connection/SignInSession.h"

#include <QStringList>

#include <utility>

namespace varnholt {

namespace {

using Kind = SignIn::Request::Kind;

const QString kAuth = QStringLiteral("Auth");
const QString kPrivateKey = QStringLiteral("Private Key");
const QString kHttpProxy = QStringLiteral("HTTP Proxy");

} // namespace

// True for a plain question for both the name and the password of "Auth". A static challenge fails
// the test by its response, a dynamic one by its kind, which stays VerificationFailed.
bool SignInSession::Question::isRememberable() const
{
    // A challenge's response is asked anew each time; a proxy's password is not the server's.
    return request.kind == Kind::UserPassword && request.type == kAuth && user && password && !response;
}

SignInSession::~SignInSession()
{
    // forget() does not touch m_outbox, whose lines that were not taken hold secrets too, so they
    // are wiped separately.
    forget();
    for (QByteArray &command : m_outbox)
        SignIn::wipe(command);
}

bool SignInSession::handle(const SignIn::Request &request)
{
    switch (request.kind) {
    case Kind::None:
        // A pending sign-in says how long the client waits for the answers that follow.
        if (request.timeoutSeconds > 0)
            m_pendingTimeout = request.timeoutSeconds;
        return false;
    case Kind::Unsupported:
        // The channel refuses it, and the client ends.
        return false;
    case Kind::VerificationFailed:
        // The client asks again (or ends, when it is not to retry): whatever was open is no
        // longer asked. The secret that failed is forgotten, the user name kept.
        if (request.hasDynamicChallenge) {
            m_challenge = request;
            return withdraw();
        }
        // The reason falls back to the type when the server sent no text, which is what the
        // comparison below relies on.
        m_failure = request.reason;
        // The client names only what failed; for the key that means a wrong passphrase.
        if (request.type == kPrivateKey && request.reason == request.type)
            m_failure = tr("the passphrase did not unlock the private key");
        // Looked up first because operator[] would add an empty entry for a type that was never
        // answered.
        if (m_credentials.contains(request.type))
            SignIn::wipe(m_credentials[request.type].password);
        if (m_secrets.contains(request.type))
            SignIn::wipe(m_secrets[request.type]);
        // The entry has to go, not just its bytes: Kind::Secret tests contains(), so an emptied
        // entry would be sent as an empty passphrase.
        m_secrets.remove(request.type);
        return withdraw();
    case Kind::UserPassword: {
        if (m_challenge) {
            // The copy keeps its kind, VerificationFailed, by which answer() picks the dynamic
            // reply. Its type is replaced because the failure may have named none, and the reply
            // must carry the type asked for now.
            SignIn::Request challenge = *m_challenge;
            challenge.type = request.type;
            return ask(challenge, false, false, true, challenge.dynamicEcho);
        }
        const Credentials kept = m_credentials.value(request.type);
        const bool known = !kept.password.isEmpty() && m_failure.isEmpty();
        if (known && !request.hasStaticChallenge) {
            send(SignIn::answerUserPassword(request.type, kept.user, kept.password));
            return withdraw();
        }
        // A static challenge is answered anew at each sign-in; what is kept is not asked.
        return ask(request, !known, !known, request.hasStaticChallenge, request.staticEcho);
    }
    case Kind::Secret:
        // An entry counts even when its passphrase is empty, unlike a kept password above, which
        // must not be empty.
        if (m_secrets.contains(request.type) && m_failure.isEmpty()) {
            send(SignIn::answerSecret(request.type, m_secrets.value(request.type)));
            return withdraw();
        }
        return ask(request, false, true, false, false);
    case Kind::PendingText:
        return ask(request, false, false, true, request.echo);
    case Kind::OpenUrl:
    case Kind::Confirmation:
        return ask(request, false, false, false, false);
    case Kind::Text:
        return ask(request, false, false, true, true);
    }
    return false;
}

bool SignInSession::connected()
{
    // The credentials stay, so a later request during the connection can be answered without a
    // question.
    m_failure.clear();
    return withdraw();
}

bool SignInSession::ended()
{
    // Taken before forget() and returned after it. m_failure is left set, so the first question of
    // a next attempt can still tell why the last one failed.
    const bool changed = withdraw();
    forget();
    return changed;
}

bool SignInSession::withdraw()
{
    return std::exchange(m_question, std::nullopt).has_value();
}

// The flags user, password and response say which fields the question has. Returns false, keeping
// the number and the text, when an equal question is already open.
bool SignInSession::ask(const SignIn::Request &request, bool user, bool password, bool response, bool responseEchoed)
{
    // The same question again is the one already open.
    if (m_question && m_question->request == request && m_question->user == user && m_question->password == password
        && m_question->response == response)
        return false;
    // The user name is filled in from the last answer for this type, since a refusal wipes just
    // the password. The new number makes an answer to an earlier question fail the check in
    // answer().
    Question question{request,  {}, QString::fromUtf8(m_credentials.value(request.type).user), user, password, response,
                      responseEchoed, !m_failure.isEmpty(), ++m_questions};
    // With a wrong passphrase this gives "The last answer was refused: the passphrase did not
    // unlock the private key. The passphrase of the configuration's private key:".
    QStringList text;
    if (!m_failure.isEmpty() && request.kind != Kind::PendingText)
        text.append(tr("The last answer was refused: %1.").arg(m_failure));
    if (request.kind == Kind::OpenUrl)
        text.append(tr("The VPN server asks you to sign in at this address:"));
    else if (!request.challengeText.isEmpty())
        text.append(request.challengeText);
    else if (request.kind == Kind::Secret && request.type == kPrivateKey)
        text.append(tr("The passphrase of the configuration's private key:"));
    else if (request.kind == Kind::Secret)
        text.append(tr("The VPN client asks for the “%1” password:").arg(request.type));
    else if (request.kind == Kind::Confirmation)
        text.append(tr("The VPN client asks you to confirm “%1”.").arg(request.type));
    else if (request.kind == Kind::Text)
        text.append(tr("The VPN client asks for “%1”:").arg(request.type));
    else if (request.type == kHttpProxy)
        text.append(tr("The HTTP proxy asks for your user name and password:"));
    else if (request.type == kAuth)
        text.append(tr("The VPN server asks for your user name and password:"));
    else
        text.append(tr("The VPN client asks for the “%1” user name and password:").arg(request.type));
    if (request.kind == Kind::PendingText && m_pendingTimeout > 0)
        text.append(tr("Answer within %n seconds.", nullptr, m_pendingTimeout));
    // Whole sentences, one after the other.
    question.text = text.join(QLatin1Char(' '));
    m_question = std::move(question);
    return true;
}

bool SignInSession::answer(quint64 number, Answer answer)
{
    const auto wipeAnswer = [&answer] {
        SignIn::wipe(answer.user);
        SignIn::wipe(answer.password);
        SignIn::wipe(answer.response);
    };
    if (!m_question || m_question->number != number) {
        wipeAnswer();
        return false;
    }
    // Closed before anything is sent, so a second answer with the same number is turned away.
    const Question question = *std::exchange(m_question, std::nullopt);
    const SignIn::Request &request = question.request;
    QList<QByteArray> commands;
    switch (request.kind) {
    case Kind::VerificationFailed:
        // A dynamic challenge, asked at the question for the password.
        commands = SignIn::answerDynamicChallenge(request.type, request.challengeUser, request.stateId, answer.response);
        m_challenge.reset();
        break;
    case Kind::UserPassword: {
        Credentials &kept = m_credentials[request.type];
        if (question.user)
            kept.user = answer.user;
        if (question.password) {
            SignIn::wipe(kept.password);
            // Moved, not copied: wipe() overwrites only bytes with a single owner.
            kept.password = std::exchange(answer.password, {});
        }
        commands = request.hasStaticChallenge
                       ? SignIn::answerStaticChallenge(request.type, kept.user, kept.password, answer.response)
                       : SignIn::answerUserPassword(request.type, kept.user, kept.password);
        break;
    }
    case Kind::Secret:
        // Built before the passphrase is moved into m_secrets below, which leaves answer.password
        // empty.
        commands = SignIn::answerSecret(request.type, answer.password);
        if (m_secrets.contains(request.type))
            SignIn::wipe(m_secrets[request.type]);
        m_secrets.insert(request.type, std::exchange(answer.password, {}));
        break;
    case Kind::PendingText:
        commands = SignIn::answerPending(answer.response);
        break;
    case Kind::Confirmation:
        commands = SignIn::answerConfirmation(request.type, true);
        break;
    case Kind::Text:
        commands = SignIn::answerText(request.type, answer.response);
        break;
    case Kind::OpenUrl:
    case Kind::None:
    case Kind::Unsupported:
        break;
    }
    wipeAnswer();
    send(std::move(commands));
    return true;
}

// True means the question was closed with nothing queued for the client. False means a stale
// number or a declined confirmation, whose command is queued.
bool SignInSession::cancel(quint64 number)
{
    if (!m_question || m_question->number != number)
        return false;
    const Question question = *std::exchange(m_question, std::nullopt);
    // Declining a confirmation is an answer the client takes; it goes on without it.
    if (question.request.kind == Kind::Confirmation) {
        send(SignIn::answerConfirmation(question.request.type, false));
        return false;
    }
    return true;
}

void SignInSession::send(QList<QByteArray> commands)
{
    // An empty list, as after an OpenUrl question, leaves m_failure as it is.
    if (commands.isEmpty())
        return;
    m_failure.clear();
    for (QByteArray &command : commands)
        m_outbox.append(std::exchange(command, {}));
}

QList<QByteArray> SignInSession::takeCommands()
{
    // The caller now owns the lines and has to wipe() them once sent.
    return std::exchange(m_outbox, {});
}

void SignInSession::forget()
{
    // Wiped before clear(), which would free the buffers with the passwords still in them.
    for (Credentials &credentials : m_credentials)
        SignIn::wipe(credentials.password);
    m_credentials.clear();
    for (QByteArray &secret : m_secrets)
        SignIn::wipe(secret);
    m_secrets.clear();
    m_challenge.reset();
}

} // namespace varnholt
