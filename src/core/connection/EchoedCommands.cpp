#include "core/connection/EchoedCommands.h"

#include "core/connection/SignIn.h"

namespace varnholt {

namespace {

constexpr QByteArrayView kMarker = "MANAGEMENT: CMD '";
// Longer than the client's own command buffer (1024 bytes) and its log line.
constexpr qsizetype kLongestHeld = 4096;

// The line with the echoed command's arguments hidden; other lines as they are.
QByteArray redactedLine(QByteArrayView line)
{
    const qsizetype marker = line.indexOf(kMarker);
    if (marker < 0)
        return line.toByteArray();
    const qsizetype start = marker + kMarker.size();
    const qsizetype end = line.lastIndexOf('\'');
    if (end < start)
        return line.first(start).toByteArray() + "[...]" + (line.endsWith('\n') ? "\n" : "");
    return line.first(start).toByteArray() + SignIn::redacted(line.sliced(start, end - start).toByteArray())
           + line.sliced(end).toByteArray();
}

// Where in the unfinished line an echo may begin: at the marker, or at an end of the line
// that is a beginning of the marker; its size when nothing there can become one.
qsizetype echoStart(QByteArrayView partial)
{
    const qsizetype marker = partial.indexOf(kMarker);
    if (marker >= 0)
        return marker;
    for (qsizetype length = qMin(partial.size(), kMarker.size() - 1); length > 0; --length) {
        if (partial.last(length) == kMarker.first(length))
            return partial.size() - length;
    }
    return partial.size();
}

} // namespace

QByteArray EchoedCommands::pass(QByteArrayView chunk)
{
    QByteArray text = m_held + chunk.toByteArray();
    m_held.clear();
    QByteArray out;
    qsizetype lineStart = 0;
    for (qsizetype newline = text.indexOf('\n'); newline >= 0; newline = text.indexOf('\n', lineStart)) {
        out += redactedLine(QByteArrayView(text).sliced(lineStart, newline + 1 - lineStart));
        lineStart = newline + 1;
    }
    const QByteArrayView partial = QByteArrayView(text).sliced(lineStart);
    // The rest of an unfinished line is shown at once, as the client's prompts are; an echo
    // that never ends its line is shown redacted once it is longer than any command.
    const qsizetype held = echoStart(partial);
    if (partial.size() - held > kLongestHeld) {
        out += partial.first(held).toByteArray() + redactedLine(partial.sliced(held));
        return out;
    }
    m_held = partial.sliced(held).toByteArray();
    return out + partial.first(held).toByteArray();
}

QByteArray EchoedCommands::finish()
{
    const QByteArray rest = redactedLine(m_held);
    m_held.clear();
    return rest;
}

} // namespace varnholt
