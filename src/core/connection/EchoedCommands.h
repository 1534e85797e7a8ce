#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace varnholt {

// The client logs each command its control channel receives ("MANAGEMENT: CMD '...'") at
// its usual verbosity, answers included: a one-time code, a text typed at a question. This
// filter sits between the client's output and the log and hides what SignIn::redacted()
// hides in the channel's own record. Output passes on at once, except the end of a line
// that may still become such an echo, held until its line ends.
class EchoedCommands final
{
public:
    // What of the client's chunk goes on to the log.
    QByteArray pass(QByteArrayView chunk);
    // What is still held once the client has ended.
    QByteArray finish();

private:
    QByteArray m_held;
};

} // namespace varnholt
