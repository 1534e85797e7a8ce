#pragma once

#include "core/connection/ManagementChannel.h"
#include "core/connection/SignIn.h"

#include <QObject>
#include <QString>

#include <sys/types.h>

namespace varnholt {

// The program's side of the conversation on a VPN client's control channel: it releases the
// client from its hold with state and traffic reports turned on, asks again after a refused
// sign-in unless the configuration says otherwise, asks the client to stop, and closes the
// channel on a question that the program will not answer, so that nothing waits for ever.
class ManagementSession final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManagementSession)

public:
    explicit ManagementSession(QObject *parent = nullptr);
    ~ManagementSession() override;

    // Listens for the client; empty, or why it could not.
    QString open() { return m_channel.listen(); }
    QString socketPath() const { return m_channel.socketPath(); }
    void setClient(pid_t groupId) { m_channel.setClient(groupId); }
    bool isConnected() const { return m_channel.isConnected(); }
    void readWaiting() { m_channel.readWaiting(); }
    pid_t peerProcessId() const { return m_channel.peerProcessId(); }

    // Asks the client to stop through the channel; false when it is not connected.
    bool requestStop();
    // Tells the client to restart its connection at once, as after a ping-restart, keeping
    // its process; false when the channel is not connected or a stop was asked.
    bool restart();
    // Whether the client reports its traffic, once a second: only while something shows it.
    void setByteCounts(bool on);
    // Sends the commands that answer a sign-in question; each is kept only without its
    // secret.
    void answer(const QList<QByteArray> &commands);

Q_SIGNALS:
    void messageReceived(const ManagementProtocol::Message &message);
    // A sentence of the program's own for the client's window.
    void notice(const QString &sentence);
    // The program has closed the channel on a question it will not answer, which ends the
    // client; why, in a few words.
    void refused(const QString &reason);
    void closed();
    // The client asks something to sign in (or says why the last answer failed).
    void question(const SignIn::Request &request);

private:
    void greet();
    void handle(const ManagementProtocol::Message &message);
    void handleAnswer(const QByteArray &command, const ManagementProtocol::Message &answer);
    void refuse(const QString &sentence, const QString &reason);

    ManagementChannel m_channel;
    bool m_stopRequested = false;
    // A restarted client that holds again waits to be released.
    bool m_releaseOnHold = false;
    bool m_byteCounts = false;
};

} // namespace varnholt
