#pragma once

#include "core/connection/ManagementProtocol.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace varnholt::SignIn {

// A question of the VPN client for the user's sign-in, read from one control channel message.
// Everything here is outside input: what is not understood is Kind::None. A server-sent
// session token (">PASSWORD:Auth-Token:...") is no question and is never copied.
struct Request
{
    enum class Kind {
        None,
        UserPassword,       // >PASSWORD:Need '<type>' username/password [SC:<flags>,<text>]
        Secret,             // >PASSWORD:Need '<type>' password (a private key's passphrase)
        VerificationFailed, // >PASSWORD:Verification Failed: '<type>' ['<server's text>']
        PendingText,        // >INFOMSG:CR_TEXT:<flags>:<text>, answered with cr-response
        OpenUrl,            // >INFOMSG:OPEN_URL:<url> or >INFOMSG:WEB_AUTH:<flags>:<url>
        Confirmation,       // >NEED-OK:Need '<name>' confirmation MSG:<text>, answered with needok
        Text,               // >NEED-STR:Need '<name>' input MSG:<text>, answered with needstr
        // A question that the program cannot read: nobody would answer it, so the client
        // must not wait for it. text holds what the client asked.
        Unsupported,
    };

    Kind kind = Kind::None;
    // The client's name for what it asks: "Auth", "Private Key", "HTTP Proxy"... Empty for a
    // failed verification that names only the server's text. Confirmation and Text: the name
    // to answer with, as sent.
    QString type;

    // UserPassword: the static challenge, asked together with the password.
    bool hasStaticChallenge = false;
    bool staticEcho = false;

    // VerificationFailed: the server's dynamic challenge, to be answered at the next
    // UserPassword request with answerDynamicChallenge(). stateId and challengeUser are bytes to
    // send back exactly as they came.
    bool hasDynamicChallenge = false;
    bool dynamicEcho = false;
    QByteArray stateId;
    QByteArray challengeUser;

    // Dynamic challenge and PendingText: the server needs an answer ('R'); without it an empty
    // one will do.
    bool responseRequired = false;
    // Static, dynamic and pending challenges, Confirmation and Text: the text to show to the
    // user.
    QString challengeText;

    // Unsupported: the client's line, as sent.
    QString text;

    // VerificationFailed: the server's own text, its challenge's text for a dynamic challenge,
    // or else the type.
    QString reason;

    // OpenUrl: an http or https address, as sent; anything else is no request.
    QString url;

    // PendingText: whether the answer may be shown as it is typed.
    bool echo = false;

    // A state line of a pending sign-in (">STATE:...,AUTH_PENDING,timeout N,...") is no question
    // of its own, so its kind is None, but it tells how long the client waits for the answers to
    // the questions that follow; 0 when it does not say.
    int timeoutSeconds = 0;

    friend bool operator==(const Request &, const Request &) = default;
};

Request parse(const ManagementProtocol::Message &message);

// The longest value sent as one argument, which the client's buffers for arguments and secrets
// hold with their final NUL. A command line cannot hold a line end, and a NUL would cut the
// value short.
inline constexpr qsizetype kMaxValueBytes = 255;
bool acceptable(QByteArrayView value);

// The value as one argument of a command line: in double quotes, with '\' and '"' escaped with
// a backslash (the channel's "Command Parsing" rules; blanks and every other byte stand for
// themselves inside the quotes). Empty (not "\"\"") when the value is not acceptable().
QByteArray quote(QByteArrayView value);

// Answers: the command lines to send, in order and without their line ends, or an empty list
// when a value, or the argument made of it, is not acceptable(), or the type is empty. The
// lines hold the secrets: wipe() them once sent.
QList<QByteArray> answerUserPassword(const QString &type, QByteArrayView user, QByteArrayView password);
// The password and the response to a static challenge, sent as "SCRV1:<base64>:<base64>".
QList<QByteArray> answerStaticChallenge(const QString &type, QByteArrayView user, QByteArrayView password,
                                        QByteArrayView response);
// The answer to a dynamic challenge: the challenge's user and "CRV1::<state id>::<response>"
// as the password. A state id is not empty and holds no ':'.
QList<QByteArray> answerDynamicChallenge(const QString &type, QByteArrayView user, QByteArrayView stateId,
                                         QByteArrayView response);
QList<QByteArray> answerSecret(const QString &type, QByteArrayView secret);
// "cr-response <base64>"; an empty response goes as "" since the command needs its argument.
QList<QByteArray> answerPending(QByteArrayView response);
// "needok <quoted name> ok" or "... cancel".
QList<QByteArray> answerConfirmation(const QString &name, bool ok);
// "needstr <quoted name> <quoted text>".
QList<QByteArray> answerText(const QString &name, QByteArrayView text);

// The command with its secret replaced by "[...]": a password command keeps its type
// ('password "Auth" [...]'), cr-response keeps its name alone; any other command is returned
// as it is. For lists of sent commands, which must never hold a secret.
QByteArray redacted(const QByteArray &command);

// Overwrites the bytes, up to the end of the buffer, and empties the array, which keeps its
// zeroed buffer; so a secret does not stay in memory once freed. Bytes shared with another
// array, or not owned (fromRawData()), are not written, since others still read them: the
// array only lets go of them, and the last owner's wipe() overwrites them.
void wipe(QByteArray &bytes);

} // namespace varnholt::SignIn
