#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace varnholt::ManagementProtocol {

// What the VPN client says on its control channel, one line at a time. Everything here is
// outside input: any byte sequence is parsed without harm, and what is not understood is
// Kind::Unknown.
enum class Kind {
    Unknown,
    Info,          // >INFO: the greeting
    State,         // >STATE: a state change
    ByteCount,     // >BYTECOUNT: traffic so far
    Hold,          // >HOLD: waiting to be released
    Password,      // >PASSWORD: a question for a secret, or a failed verification
    NeedOk,        // >NEED-OK: a confirmation
    NeedString,    // >NEED-STR: a string
    InfoMessage,   // >INFOMSG: sign-in text from the server (CR_TEXT, OPEN_URL, WEB_AUTH)
    Fatal,         // >FATAL: the reason the client is about to end
    Remote,        // >REMOTE: the configuration asks to confirm each server
    Proxy,         // >PROXY: the configuration asks for a proxy
    Signature,     // >PK_SIGN:, >RSA_SIGN: the configuration keeps its key outside
    NeedCertificate, // >NEED-CERTIFICATE: the same for its certificate
    Notice,        // any other real-time message (>LOG:, >ECHO:...), ignored
    Success,       // SUCCESS: a command's answer
    Error,         // ERROR: a command's answer
    EnterPassword, // ENTER PASSWORD: the channel itself asks for a password (no newline)
};

struct Message
{
    Kind kind = Kind::Unknown;
    // Everything after the type and its colon, as the client sent it.
    QByteArray text;

    // Kind::State: the fields of the state line, empty when absent.
    qint64 time = 0;
    QByteArray stateName;
    QByteArray description;
    QByteArray tunnelAddress;
    QByteArray serverAddress;
    QByteArray serverPort;
    QByteArray tunnelAddressV6;

    // Kind::ByteCount.
    quint64 bytesIn = 0;
    quint64 bytesOut = 0;
};

// One line without its line end.
Message parse(QByteArrayView line);

// Cuts what arrives on the channel into lines. A line longer than kMaxLineBytes is dropped
// whole, so that a client cannot make the program hold unbounded input.
class LineSplitter final
{
public:
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    // The complete lines in bytes and what was held back before, in order, without their line
    // ends (LF, or CR LF). The channel's own password prompt ends without a newline; it is
    // handed on as a line as soon as it is whole.
    QList<QByteArray> append(QByteArrayView bytes);

private:
    QByteArray m_partial;
    bool m_discarding = false;
};

} // namespace varnholt::ManagementProtocol
