#include "core/connection/SignIn.h"

#include "core/connection/ChannelText.h"

#include <QUrl>

#include <climits>
#include <string.h>

namespace varnholt::SignIn {

namespace {

using Kind = Request::Kind;

constexpr QByteArrayView kNeed = "Need '";
constexpr QByteArrayView kVerificationFailed = "Verification Failed";
constexpr QByteArrayView kRedaction = "[...]";

QString text(QByteArrayView bytes)
{
    return QString::fromUtf8(bytes);
}

// Comma-separated one-letter flags ("R,E").
bool hasFlag(QByteArrayView flags, char flag)
{
    for (const QByteArrayView item : QByteArray::fromRawData(flags.data(), flags.size()).split(','))
        if (item.trimmed() == QByteArrayView(&flag, 1))
            return true;
    return false;
}

// "Need 'Auth' username/password SC:1,Please enter token PIN", "Need 'Private Key' password".
Request parseNeed(QByteArrayView line)
{
    Request request;
    const QByteArrayView body = line.sliced(kNeed.size());
    const qsizetype close = body.indexOf('\'');
    if (close <= 0)
        return request;
    const QByteArrayView what = body.sliced(close + 1);
    if (what == " password") {
        request.kind = Kind::Secret;
    } else if (what.startsWith(" username/password")) {
        const QByteArrayView after = what.sliced(18);
        if (!after.isEmpty() && after.front() != ' ')
            return request;
        request.kind = Kind::UserPassword;
        // A challenge the program cannot read leaves a plain question: the user can still sign
        // in, and the server decides.
        if (after.startsWith(" SC:")) {
            const QByteArrayView challenge = after.sliced(4);
            const qsizetype comma = challenge.indexOf(',');
            bool ok = false;
            const uint flags = comma < 0 ? 0 : challenge.first(comma).toUInt(&ok);
            if (ok) {
                request.hasStaticChallenge = true;
                request.staticEcho = flags & 1u;
                request.challengeText = ChannelText::shown(challenge.sliced(comma + 1));
            }
        }
    } else {
        return request;
    }
    request.type = text(body.first(close));
    return request;
}

// "CRV1:<flags>:<state id>:<user in base64>:<text>"; the text may hold colons, the others not.
void parseDynamicChallenge(QByteArrayView challenge, Request &request)
{
    const qsizetype flagsEnd = challenge.indexOf(':');
    const qsizetype stateEnd = flagsEnd < 0 ? -1 : challenge.indexOf(':', flagsEnd + 1);
    const qsizetype userEnd = stateEnd < 0 ? -1 : challenge.indexOf(':', stateEnd + 1);
    if (userEnd < 0)
        return;
    const QByteArrayView flags = challenge.first(flagsEnd);
    const QByteArrayView stateId = challenge.sliced(flagsEnd + 1, stateEnd - flagsEnd - 1);
    const auto user = QByteArray::fromBase64Encoding(
        QByteArray::fromRawData(challenge.data() + stateEnd + 1, userEnd - stateEnd - 1),
        QByteArray::AbortOnBase64DecodingErrors);
    // Only what can be sent back makes a challenge that can be answered.
    if (stateId.isEmpty() || !acceptable(stateId) || !user || !acceptable(*user))
        return;
    request.hasDynamicChallenge = true;
    request.dynamicEcho = hasFlag(flags, 'E');
    request.responseRequired = hasFlag(flags, 'R');
    request.stateId = stateId.toByteArray();
    request.challengeUser = *user;
    request.challengeText = ChannelText::shown(challenge.sliced(userEnd + 1));
}

// "Verification Failed: 'Auth'", "... 'Auth' ['<server's text>']", and "... ['<text>']" as the
// notes show it without the type. A type alone may be the server's text too, apostrophes and
// all, so it runs to the last quote.
Request parseFailure(QByteArrayView line)
{
    Request request;
    request.kind = Kind::VerificationFailed;
    QByteArrayView rest = line.sliced(kVerificationFailed.size());
    if (!rest.startsWith(": "))
        return request;
    rest = rest.sliced(2);
    QByteArrayView custom;
    if (rest.startsWith("['")) {
        custom = rest;
    } else if (rest.startsWith('\'')) {
        const qsizetype split = rest.indexOf("' ['");
        if (split > 0) {
            request.type = text(rest.sliced(1, split - 1));
            custom = rest.sliced(split + 2);
        } else if (rest.size() >= 2 && rest.endsWith('\'')) {
            request.type = text(rest.sliced(1, rest.size() - 2));
        }
    }
    if (custom.size() >= 4 && custom.endsWith("']")) {
        const QByteArrayView inner = custom.sliced(2, custom.size() - 4);
        if (inner.startsWith("CRV1:")) {
            // A malformed challenge's text holds a state id; it is not shown as the reason.
            parseDynamicChallenge(inner.sliced(5), request);
            if (request.hasDynamicChallenge)
                request.reason = request.challengeText;
        } else {
            request.reason = ChannelText::shown(inner);
        }
    }
    if (request.reason.isEmpty())
        request.reason = ChannelText::shown(request.type.toUtf8());
    return request;
}

// What a browser may be sent to: an http or https address with a host.
bool isWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"https" || scheme == u"http") && !url.host().isEmpty();
}

Request openUrl(QByteArrayView address)
{
    Request request;
    const QString url = text(address);
    if (isWebAddress(url)) {
        request.kind = Kind::OpenUrl;
        request.url = url;
    }
    return request;
}

Request parseInfo(QByteArrayView line)
{
    if (line.startsWith("CR_TEXT:")) {
        const QByteArrayView rest = line.sliced(8);
        const qsizetype colon = rest.indexOf(':');
        Request request;
        if (colon < 0)
            return request;
        const QByteArrayView flags = rest.first(colon);
        request.kind = Kind::PendingText;
        request.echo = hasFlag(flags, 'E');
        request.responseRequired = hasFlag(flags, 'R');
        request.challengeText = ChannelText::shown(rest.sliced(colon + 1));
        return request;
    }
    if (line.startsWith("OPEN_URL:"))
        return openUrl(line.sliced(9));
    if (line.startsWith("WEB_AUTH:")) {
        // The flags end at the first colon outside brackets: a proxy flag may name an IPv6
        // address in brackets.
        const QByteArrayView rest = line.sliced(9);
        bool inBrackets = false;
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest[i] == '[')
                inBrackets = true;
            else if (rest[i] == ']')
                inBrackets = false;
            else if (rest[i] == ':' && !inBrackets)
                return openUrl(rest.sliced(i + 1));
        }
    }
    return {};
}

Request unsupported(QByteArrayView line)
{
    Request request;
    request.kind = Kind::Unsupported;
    request.text = ChannelText::shown(line);
    return request;
}

// "Need 'token-insertion-request' confirmation MSG:Please insert your cryptographic token",
// "Need 'name' input MSG:Please specify your name". The name goes back to the client, so only
// what can be sent makes a question.
Request parseNeedOkOrString(QByteArrayView line, QByteArrayView what, Kind kind)
{
    if (!line.startsWith(kNeed))
        return unsupported(line);
    const QByteArrayView body = line.sliced(kNeed.size());
    const qsizetype close = body.indexOf('\'');
    const QByteArray name = close > 0 ? body.first(close).toByteArray() : QByteArray();
    if (name.isEmpty() || !acceptable(name))
        return unsupported(line);
    QByteArrayView rest = body.sliced(close + 1);
    if (!rest.startsWith(' ') || !rest.sliced(1).startsWith(what))
        return unsupported(line);
    rest = rest.sliced(1 + what.size());
    Request request;
    request.kind = kind;
    request.type = text(name);
    if (rest.startsWith(" MSG:"))
        request.challengeText = ChannelText::shown(rest.sliced(5));
    return request;
}

Request parseState(const ManagementProtocol::Message &message)
{
    Request request;
    if (message.stateName != "AUTH_PENDING" || !message.description.startsWith("timeout "))
        return request;
    bool ok = false;
    const uint seconds = QByteArrayView(message.description).sliced(8).toUInt(&ok);
    if (ok && seconds <= uint(INT_MAX))
        request.timeoutSeconds = int(seconds);
    return request;
}

// Escaping per the channel's rules, straight into the line, so that no quoted copy of a secret
// is left behind.
void appendQuoted(QByteArray &line, QByteArrayView value)
{
    line.append('"');
    for (const char c : value) {
        if (c == '\\' || c == '"')
            line.append('\\');
        line.append(c);
    }
    line.append('"');
}

// "<name> <quoted type> <quoted value>", allocated once at its final size, so that growing does
// not leave copies of the value in freed memory.
QByteArray command(QByteArrayView name, QByteArrayView type, QByteArrayView value)
{
    QByteArray line;
    line.reserve(name.size() + 2 * (type.size() + value.size()) + 6);
    line.append(name).append(' ');
    appendQuoted(line, type);
    line.append(' ');
    appendQuoted(line, value);
    return line;
}

bool acceptableType(const QByteArray &type)
{
    return !type.isEmpty() && acceptable(type);
}

QByteArray base64(QByteArrayView bytes)
{
    return QByteArray::fromRawData(bytes.data(), bytes.size()).toBase64();
}

// The lexer's blanks, which separate a command's arguments.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

// Where the argument that starts at `from` ends (one past it), by the lexer's rules: quoted in
// '"' with backslash escapes, in '\'' without, or up to a blank; -1 when a quote is not closed.
qsizetype argumentEnd(QByteArrayView line, qsizetype from)
{
    const char first = line[from];
    if (first == '"' || first == '\'') {
        for (qsizetype i = from + 1; i < line.size(); ++i) {
            if (first == '"' && line[i] == '\\')
                ++i;
            else if (line[i] == first)
                return i + 1;
        }
        return -1;
    }
    qsizetype i = from;
    while (i < line.size() && !isBlank(line[i]))
        i += line[i] == '\\' ? 2 : 1;
    return qMin(i, line.size());
}

// The argument's value: without its quotes and escaping backslashes.
QByteArray argumentValue(QByteArrayView token)
{
    QByteArray value;
    const char quote = token.isEmpty() ? '\0' : token.front();
    const bool quoted = quote == '"' || quote == '\'';
    if (quoted)
        token = token.sliced(1, token.size() - 2);
    for (qsizetype i = 0; i < token.size(); ++i) {
        if (token[i] == '\\' && quote != '\'' && i + 1 < token.size())
            ++i;
        value.append(token[i]);
    }
    return value;
}

qsizetype skipBlanks(QByteArrayView line, qsizetype from)
{
    while (from < line.size() && isBlank(line[from]))
        ++from;
    return from;
}

} // namespace

Request parse(const ManagementProtocol::Message &message)
{
    using ManagementProtocol::Kind;
    switch (message.kind) {
    case Kind::Password: {
        // Anything else, the server's session token above all, is no question.
        if (message.text.startsWith(kNeed)) {
            const Request request = parseNeed(message.text);
            return request.kind == Request::Kind::None ? unsupported(message.text) : request;
        }
        if (message.text.startsWith(kVerificationFailed))
            return parseFailure(message.text);
        return {};
    }
    case Kind::NeedOk:
        return parseNeedOkOrString(message.text, "confirmation", Request::Kind::Confirmation);
    case Kind::NeedString:
        return parseNeedOkOrString(message.text, "input", Request::Kind::Text);
    case Kind::InfoMessage:
        return parseInfo(message.text);
    case Kind::State:
        return parseState(message);
    default:
        return {};
    }
}

bool acceptable(QByteArrayView value)
{
    return value.size() <= kMaxValueBytes && !value.contains('\0') && !value.contains('\r') && !value.contains('\n');
}

QByteArray quote(QByteArrayView value)
{
    if (!acceptable(value))
        return {};
    QByteArray quoted;
    quoted.reserve(2 * value.size() + 2);
    appendQuoted(quoted, value);
    return quoted;
}

QList<QByteArray> answerUserPassword(const QString &type, QByteArrayView user, QByteArrayView password)
{
    const QByteArray name = type.toUtf8();
    if (!acceptableType(name) || !acceptable(user) || !acceptable(password))
        return {};
    return {command("username", name, user), command("password", name, password)};
}

QList<QByteArray> answerStaticChallenge(const QString &type, QByteArrayView user, QByteArrayView password,
                                        QByteArrayView response)
{
    const QByteArray name = type.toUtf8();
    if (!acceptableType(name) || !acceptable(user) || !acceptable(password) || !acceptable(response))
        return {};
    QByteArray password64 = base64(password);
    QByteArray response64 = base64(response);
    QByteArray value;
    value.reserve(6 + password64.size() + 1 + response64.size());
    value.append("SCRV1:").append(password64).append(':').append(response64);
    QList<QByteArray> lines;
    if (acceptable(value))
        lines = {command("username", name, user), command("password", name, value)};
    wipe(password64);
    wipe(response64);
    wipe(value);
    return lines;
}

QList<QByteArray> answerDynamicChallenge(const QString &type, QByteArrayView user, QByteArrayView stateId,
                                         QByteArrayView response)
{
    const QByteArray name = type.toUtf8();
    if (!acceptableType(name) || !acceptable(user) || stateId.isEmpty() || stateId.contains(':')
        || !acceptable(stateId) || !acceptable(response))
        return {};
    QByteArray value;
    value.reserve(6 + stateId.size() + 2 + response.size());
    value.append("CRV1::").append(stateId).append("::").append(response);
    QList<QByteArray> lines;
    if (acceptable(value))
        lines = {command("username", name, user), command("password", name, value)};
    wipe(value);
    return lines;
}

QList<QByteArray> answerSecret(const QString &type, QByteArrayView secret)
{
    const QByteArray name = type.toUtf8();
    if (!acceptableType(name) || !acceptable(secret))
        return {};
    return {command("password", name, secret)};
}

QList<QByteArray> answerPending(QByteArrayView response)
{
    if (!acceptable(response))
        return {};
    QByteArray response64 = base64(response);
    QList<QByteArray> lines;
    if (acceptable(response64)) {
        QByteArray line;
        line.reserve(12 + qMax(response64.size(), qsizetype(2)));
        line.append("cr-response ").append(response64.isEmpty() ? QByteArrayView("\"\"") : QByteArrayView(response64));
        lines = {line};
    }
    wipe(response64);
    return lines;
}

QList<QByteArray> answerConfirmation(const QString &name, bool ok)
{
    const QByteArray quoted = quote(name.toUtf8());
    if (name.isEmpty() || quoted.isEmpty())
        return {};
    return {"needok " + quoted + (ok ? " ok" : " cancel")};
}

QList<QByteArray> answerText(const QString &name, QByteArrayView value)
{
    const QByteArray type = name.toUtf8();
    if (!acceptableType(type) || !acceptable(value))
        return {};
    return {command("needstr", type, value)};
}

QByteArray redacted(const QByteArray &command)
{
    const qsizetype nameStart = skipBlanks(command, 0);
    if (nameStart == command.size())
        return command;
    const qsizetype nameEnd = argumentEnd(command, nameStart);
    if (nameEnd < 0)
        return command;
    // The client reads the name as any argument: "password" in quotes is the same command.
    const QByteArray name = argumentValue(QByteArrayView(command).sliced(nameStart, nameEnd - nameStart));
    if (name == "cr-response")
        return "cr-response " + kRedaction.toByteArray();
    // What is typed at a plugin's question may be a code or a PIN as well.
    if (name != "password" && name != "needstr")
        return command;
    // The type stays, so that the list still tells what was answered, unless it is all there
    // is: then the one argument may be the secret itself.
    const qsizetype typeStart = skipBlanks(command, nameEnd);
    const qsizetype typeEnd = typeStart < command.size() ? argumentEnd(command, typeStart) : -1;
    if (typeEnd < 0 || skipBlanks(command, typeEnd) == command.size())
        return name + ' ' + kRedaction.toByteArray();
    return name + ' ' + command.sliced(typeStart, typeEnd - typeStart) + ' ' + kRedaction.toByteArray();
}

void wipe(QByteArray &bytes)
{
    if (!bytes.isDetached()) {
        bytes.clear();
        return;
    }
    explicit_bzero(bytes.data(), size_t(bytes.size() + bytes.data_ptr().freeSpaceAtEnd()));
    bytes.resize(0);
}

} // namespace varnholt::SignIn
