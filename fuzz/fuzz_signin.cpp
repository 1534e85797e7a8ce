// Reads a fuzzed control channel line as a sign-in question, and builds every answer from fuzzed
// values; checks the question against the line, and the answers against a model of the
// channel's quoting, its limits and the redaction of secrets.
//
// Input: five fields, each a length and its bytes: the line, the type, the user, the password
// (also the secret and the state id) and the response. A length byte of 255 is followed by
// another that adds to it, so that a field can pass the 255-byte limit.

#include "FuzzSupport.h"

#include "core/connection/ChannelText.h"
#include "core/connection/ManagementProtocol.h"
#include "core/connection/SignIn.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace {

namespace Protocol = varnholt::ManagementProtocol;
namespace SignIn = varnholt::SignIn;
using Kind = SignIn::Request::Kind;
using Lines = QList<QByteArray>;

QByteArrayView field(varnholt::fuzz::ByteReader& input)
{
    qsizetype size = input.byte();
    if (size == 255)
        size += input.byte();
    return input.take(size);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A command line's arguments by the channel's documented rules: blanks separate them; in double
// quotes a blank is part of the argument and a backslash passes the backslash, double quote or
// blank after it. Anything else, or a quote not closed, is no line the program should send.
std::optional<Lines> arguments(QByteArrayView line)
{
    Lines words;
    qsizetype i = 0;
    while (i < line.size()) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        QByteArray word;
        if (line[i] != '"') {
            while (i < line.size() && !isBlank(line[i])) {
                if (line[i] == '\\' || line[i] == '"')
                    return std::nullopt;
                word.append(line[i++]);
            }
            words.append(word);
            continue;
        }
        for (++i;; ++i) {
            if (i == line.size())
                return std::nullopt;
            if (line[i] == '"')
                break;
            if (line[i] == '\\') {
                if (++i == line.size() || !(line[i] == '\\' || line[i] == '"' || isBlank(line[i])))
                    return std::nullopt;
            }
            word.append(line[i]);
        }
        ++i;
        // A closing quote ends the argument.
        if (i < line.size() && !isBlank(line[i]))
            return std::nullopt;
        words.append(word);
    }
    return words;
}

QByteArray base64(QByteArrayView bytes)
{
    return bytes.toByteArray().toBase64();
}

// Checks one password or cr-response line against its redaction: exactly the command and the
// kept type, and none of the secrets, where a secret is long enough to tell and not part of
// what is kept anyway.
void checkRedacted(const QByteArray& line, const QByteArray& kept, const Lines& secrets)
{
    const QByteArray redacted = SignIn::redacted(line);
    FUZZ_CHECK(redacted == kept);
    for (const QByteArray& secret : secrets)
        if (secret.size() >= 4 && !kept.contains(secret))
            FUZZ_CHECK(!redacted.contains(secret));
}

void checkRequest(const QByteArray& line, const Protocol::Message& message, const SignIn::Request& request)
{
    const QString whole = QString::fromUtf8(line);
    FUZZ_CHECK(request.timeoutSeconds >= 0);
    if (request.timeoutSeconds > 0)
        FUZZ_CHECK(message.kind == Protocol::Kind::State && message.stateName == "AUTH_PENDING");
    // A server's session token is never kept.
    if (message.kind == Protocol::Kind::Password && message.text.startsWith("Auth-Token"))
        FUZZ_CHECK(request == SignIn::Request{});
    if (request.kind == Kind::None) {
        SignIn::Request empty;
        empty.timeoutSeconds = request.timeoutSeconds;
        FUZZ_CHECK(request == empty);
        return;
    }
    // Nothing is made up: every text is part of the line; the server's words are shown
    // without direction controls, which could turn the rest of a line around.
    const QString shown = varnholt::ChannelText::shown(line);
    FUZZ_CHECK(whole.contains(request.type));
    FUZZ_CHECK(shown.contains(request.challengeText));
    FUZZ_CHECK(shown.contains(request.reason));
    FUZZ_CHECK(varnholt::ChannelText::shown(request.challengeText.toUtf8()) == request.challengeText);
    FUZZ_CHECK(varnholt::ChannelText::shown(request.reason.toUtf8()) == request.reason);
    FUZZ_CHECK(whole.contains(request.url));
    FUZZ_CHECK(shown.contains(request.text));
    FUZZ_CHECK(line.contains(request.stateId));
    switch (request.kind) {
    case Kind::UserPassword:
    case Kind::Secret:
        FUZZ_CHECK(message.kind == Protocol::Kind::Password && !request.type.isEmpty());
        break;
    case Kind::VerificationFailed:
        FUZZ_CHECK(message.kind == Protocol::Kind::Password);
        break;
    case Kind::PendingText:
    case Kind::OpenUrl:
        FUZZ_CHECK(message.kind == Protocol::Kind::InfoMessage);
        break;
    case Kind::Confirmation:
    case Kind::Text:
        // The name goes back to the client: only one that can be sent makes a question.
        FUZZ_CHECK(message.kind == Protocol::Kind::NeedOk || message.kind == Protocol::Kind::NeedString);
        FUZZ_CHECK(!request.type.isEmpty() && SignIn::acceptable(request.type.toUtf8()));
        break;
    case Kind::Unsupported:
        // A question nobody could answer: only what asks something is one.
        FUZZ_CHECK(message.kind == Protocol::Kind::Password || message.kind == Protocol::Kind::NeedOk
                   || message.kind == Protocol::Kind::NeedString);
        FUZZ_CHECK(request.text == varnholt::ChannelText::shown(message.text));
        break;
    case Kind::None:
        break;
    }
    FUZZ_CHECK(request.text.isEmpty() || request.kind == Kind::Unsupported);
    FUZZ_CHECK(!request.hasStaticChallenge || request.kind == Kind::UserPassword);
    FUZZ_CHECK(request.hasStaticChallenge || !request.staticEcho);
    FUZZ_CHECK(request.url.isEmpty() == (request.kind != Kind::OpenUrl));
    if (request.kind == Kind::OpenUrl) {
        const QString url = request.url.toLower();
        FUZZ_CHECK(url.startsWith(u"https://") || url.startsWith(u"http://"));
    }
    if (request.hasDynamicChallenge) {
        FUZZ_CHECK(request.kind == Kind::VerificationFailed);
        FUZZ_CHECK(!request.stateId.isEmpty() && !request.stateId.contains(':'));
        FUZZ_CHECK(SignIn::acceptable(request.stateId) && SignIn::acceptable(request.challengeUser));
        // An empty challenge text leaves the type as the reason.
        FUZZ_CHECK(request.reason
                   == (request.challengeText.isEmpty() ? varnholt::ChannelText::shown(request.type.toUtf8())
                                                       : request.challengeText));
    } else {
        FUZZ_CHECK(!request.dynamicEcho && request.stateId.isEmpty() && request.challengeUser.isEmpty());
    }
    if (request.kind == Kind::VerificationFailed && request.reason.isEmpty())
        FUZZ_CHECK(request.type.isEmpty());
}

void checkQuote(QByteArrayView value)
{
    const QByteArray quoted = SignIn::quote(value);
    if (!SignIn::acceptable(value)) {
        FUZZ_CHECK(quoted.isEmpty());
        return;
    }
    FUZZ_CHECK(value.size() <= SignIn::kMaxValueBytes);
    const std::optional<Lines> words = arguments(quoted);
    FUZZ_CHECK(words && *words == Lines{value.toByteArray()});
}

// The lines of a two-line answer, username and password, as the model reads them.
void checkUserAnswer(const Lines& lines, const QByteArray& type, QByteArrayView user, const QByteArray& password,
                     const Lines& secrets)
{
    FUZZ_CHECK(lines.size() == 2);
    FUZZ_CHECK(arguments(lines[0]) == Lines({"username", type, user.toByteArray()}));
    FUZZ_CHECK(arguments(lines[1]) == Lines({"password", type, password}));
    FUZZ_CHECK(SignIn::redacted(lines[0]) == lines[0]);
    checkRedacted(lines[1], "password " + SignIn::quote(type) + " [...]", secrets);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    varnholt::fuzz::ByteReader input(data, size);
    const QByteArray line = field(input).toByteArray();
    const QByteArrayView typeBytes = field(input);
    const QByteArrayView user = field(input);
    const QByteArrayView password = field(input);
    const QByteArrayView response = field(input);

    const Protocol::Message message = Protocol::parse(line);
    const SignIn::Request request = SignIn::parse(message);
    checkRequest(line, message, request);
    // Any command: either left as it is or cut short at a redaction.
    const QByteArray redactedLine = SignIn::redacted(line);
    FUZZ_CHECK(redactedLine == line || redactedLine.endsWith(" [...]"));

    for (const QByteArrayView value : {typeBytes, user, password, response})
        checkQuote(value);

    const QString type = QString::fromUtf8(typeBytes);
    const QByteArray typeUtf8 = type.toUtf8();
    const bool typeOk = !typeUtf8.isEmpty() && SignIn::acceptable(typeUtf8);
    const bool userOk = typeOk && SignIn::acceptable(user);
    const bool passwordOk = SignIn::acceptable(password);
    const bool responseOk = SignIn::acceptable(response);
    const QByteArray secret = password.toByteArray();

    const Lines userPassword = SignIn::answerUserPassword(type, user, password);
    if (userOk && passwordOk)
        checkUserAnswer(userPassword, typeUtf8, user, secret, {secret});
    else
        FUZZ_CHECK(userPassword.isEmpty());

    const Lines staticAnswer = SignIn::answerStaticChallenge(type, user, password, response);
    const QByteArray password64 = base64(password);
    const QByteArray response64 = base64(response);
    const QByteArray staticValue = "SCRV1:" + password64 + ':' + response64;
    if (userOk && passwordOk && responseOk && SignIn::acceptable(staticValue))
        checkUserAnswer(staticAnswer, typeUtf8, user, staticValue,
                        {secret, response.toByteArray(), password64, response64});
    else
        FUZZ_CHECK(staticAnswer.isEmpty());

    // The password field stands for the state id, and a parsed challenge's own are used too.
    const auto checkDynamic = [&](QByteArrayView challengeUser, QByteArrayView stateId) {
        const Lines lines = SignIn::answerDynamicChallenge(type, challengeUser, stateId, response);
        const QByteArray value = "CRV1::" + stateId.toByteArray() + "::" + response.toByteArray();
        if (typeOk && SignIn::acceptable(challengeUser) && !stateId.isEmpty() && !stateId.contains(':')
            && SignIn::acceptable(stateId) && responseOk && SignIn::acceptable(value))
            checkUserAnswer(lines, typeUtf8, challengeUser, value, {response.toByteArray()});
        else
            FUZZ_CHECK(lines.isEmpty());
    };
    checkDynamic(user, password);
    if (request.hasDynamicChallenge)
        checkDynamic(request.challengeUser, request.stateId);

    const Lines secretAnswer = SignIn::answerSecret(type, password);
    if (typeOk && passwordOk) {
        FUZZ_CHECK(secretAnswer.size() == 1);
        FUZZ_CHECK(arguments(secretAnswer[0]) == Lines({"password", typeUtf8, secret}));
        checkRedacted(secretAnswer[0], "password " + SignIn::quote(typeUtf8) + " [...]", {secret});
    } else {
        FUZZ_CHECK(secretAnswer.isEmpty());
    }

    const Lines pending = SignIn::answerPending(response);
    if (responseOk && SignIn::acceptable(response64)) {
        FUZZ_CHECK(pending.size() == 1);
        FUZZ_CHECK(arguments(pending[0]) == Lines({"cr-response", response64}));
        checkRedacted(pending[0], "cr-response [...]", {response.toByteArray(), response64});
    } else {
        FUZZ_CHECK(pending.isEmpty());
    }

    // Wiping one copy leaves a shared one as it was; the wiped one is empty.
    QByteArray wiped = secret;
    const QByteArray shared = wiped;
    SignIn::wipe(wiped);
    FUZZ_CHECK(wiped.isEmpty() && shared == secret);
    QByteArray own(password.data(), password.size());
    SignIn::wipe(own);
    FUZZ_CHECK(own.isEmpty());
    FUZZ_CHECK(QByteArrayView(own.constData(), password.size()) == QByteArray(password.size(), '\0'));
    return 0;
}
