/*
 * Turns the bytes of the control channel into typed messages in two steps. LineSplitter::append()
 * cuts chunks into lines and keeps an unfinished tail in the splitter for the next call, so the
 * chunks of one connection must go through one splitter in order. parse() then looks at a single
 * line, with no state of its own: it tells command answers from real-time messages and picks the
 * kind by prefix. State and traffic lines are split further into fields, and fall back to
 * Kind::Unknown when those do not parse.
 */
#include "core/connection/ManagementProtocol.h"

#include <array>
#include <utility>

namespace varnholt::ManagementProtocol {

namespace {

constexpr QByteArrayView kEnterPassword = "ENTER PASSWORD:";

struct Prefix
{
    // Includes the colon, so "INFO:" cannot match a line that starts with "INFOMSG:", and the
    // order of the table does not matter.
    QByteArrayView tag;
    Kind kind;
};

// Real-time messages: '>' and a type keyword with its colon.
constexpr std::array kRealTime{
    Prefix{"INFO:", Kind::Info},
    Prefix{"STATE:", Kind::State},
    Prefix{"BYTECOUNT:", Kind::ByteCount},
    Prefix{"HOLD:", Kind::Hold},
    Prefix{"PASSWORD:", Kind::Password},
    Prefix{"NEED-OK:", Kind::NeedOk},
    Prefix{"NEED-STR:", Kind::NeedString},
    Prefix{"INFOMSG:", Kind::InfoMessage},
    Prefix{"FATAL:", Kind::Fatal},
    Prefix{"REMOTE:", Kind::Remote},
    Prefix{"PROXY:", Kind::Proxy},
    Prefix{"PK_SIGN:", Kind::Signature},
    Prefix{"RSA_SIGN:", Kind::Signature},
    Prefix{"NEED-CERTIFICATE:", Kind::NeedCertificate},
};

Message make(Kind kind, QByteArray text)
{
    Message message;
    message.kind = kind;
    message.text = std::move(text);
    return message;
}

Message parseState(Message message)
{
    // time,NAME,description,tunnel address,server address,server port,local address,
    // local port,tunnel IPv6 address; only the first two are always there.
    const QList<QByteArray> fields = message.text.split(',');
    bool ok = false;
    const qint64 time = fields.value(0).toLongLong(&ok);
    // The size is tested before at(1), which needs a valid index; the optional fields below use
    // value(), which gives an empty array when the index is past the end.
    if (!ok || fields.size() < 2 || fields.at(1).isEmpty()) {
        message.kind = Kind::Unknown;
        return message;
    }
    message.time = time;
    message.stateName = fields.at(1);
    message.description = fields.value(2);
    message.tunnelAddress = fields.value(3);
    message.serverAddress = fields.value(4);
    message.serverPort = fields.value(5);
    message.tunnelAddressV6 = fields.value(8);
    return message;
}

Message parseByteCount(Message message)
{
    const QList<QByteArray> fields = message.text.split(',');
    bool inOk = false;
    bool outOk = false;
    if (fields.size() == 2) {
        message.bytesIn = fields.at(0).toULongLong(&inOk);
        message.bytesOut = fields.at(1).toULongLong(&outOk);
    }
    // Builds a new message, so a count that did parse is not passed on: "12,x" has already set
    // bytesIn to 12.
    if (!inOk || !outOk)
        return make(Kind::Unknown, std::move(message.text));
    return message;
}

} // namespace

Message parse(QByteArrayView line)
{
    if (line == kEnterPassword)
        return make(Kind::EnterPassword, {});
    if (line.startsWith("SUCCESS:"))
        return make(Kind::Success, line.sliced(8).trimmed().toByteArray());
    if (line.startsWith("ERROR:"))
        return make(Kind::Error, line.sliced(6).trimmed().toByteArray());
    if (!line.startsWith('>'))
        return make(Kind::Unknown, line.toByteArray());
    const QByteArrayView body = line.sliced(1);
    for (const Prefix &prefix : kRealTime) {
        if (!body.startsWith(prefix.tag))
            continue;
        Message message = make(prefix.kind, body.sliced(prefix.tag.size()).toByteArray());
        if (prefix.kind == Kind::State)
            return parseState(std::move(message));
        if (prefix.kind == Kind::ByteCount)
            return parseByteCount(std::move(message));
        return message;
    }
    const qsizetype colon = body.indexOf(':');
    // No colon (-1) or no type before it (0): the whole line is kept, '>' included.
    if (colon <= 0)
        return make(Kind::Unknown, line.toByteArray());
    return make(Kind::Notice, body.sliced(colon + 1).toByteArray());
}

QList<QByteArray> LineSplitter::append(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    while (!bytes.isEmpty()) {
        // The prompt is a line as soon as it is whole, wherever the chunks end.
        if (!m_discarding && m_partial.size() < kEnterPassword.size() && kEnterPassword.startsWith(m_partial)) {
            // With "ENTER PA" held back, rest is "SSWORD:"; with nothing held back, it is the
            // whole prompt. If only part of rest has come, the bytes join m_partial below and the
            // next call tries again.
            const QByteArrayView rest = kEnterPassword.sliced(m_partial.size());
            if (bytes.startsWith(rest)) {
                m_partial.clear();
                lines.append(kEnterPassword.toByteArray());
                bytes = bytes.sliced(rest.size());
                continue;
            }
        }
        const qsizetype newline = bytes.indexOf('\n');
        const QByteArrayView piece = newline < 0 ? bytes : bytes.first(newline);
        bytes = newline < 0 ? QByteArrayView() : bytes.sliced(newline + 1);
        if (!m_discarding) {
            // One byte more for the CR of a CR LF, which is no part of the line.
            if (m_partial.size() + piece.size() > kMaxLineBytes + 1) {
                // Frees what was held and skips everything up to the next LF, so m_partial never
                // grows beyond kMaxLineBytes + 1.
                m_partial.clear();
                m_discarding = true;
            } else {
                m_partial.append(piece);
            }
        }
        if (newline < 0)
            break;
        if (!m_discarding) {
            if (m_partial.endsWith('\r'))
                m_partial.chop(1);
            // 65537 bytes pass the check above, but fit only if the last was the CR just removed.
            if (m_partial.size() <= kMaxLineBytes)
                lines.append(std::exchange(m_partial, {}));
            else
                m_partial.clear();
        }
        // The LF just consumed ended the dropped line, so the next one is read normally.
        m_discarding = false;
    }
    return lines;
}

} // namespace varnholt::ManagementProtocol
