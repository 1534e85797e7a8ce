#pragma once

#include "core/connection/ManagementProtocol.h"

#include <QByteArray>
#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <sys/types.h>

class QLocalSocket;

namespace varnholt {

// The control channel of one VPN client: a socket of the program's own that the client
// connects to, in a folder only the user can enter. Only a process of the client's own (its
// process group, or a process that it started) is let in; once it is, nobody else can be.
// While the channel is open, the client ends itself if the channel closes, so the program's
// death ends it too, whatever user it runs as.
class ManagementChannel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManagementChannel)

public:
    explicit ManagementChannel(QObject *parent = nullptr);
    // Closes the channel, which asks the client to end, and removes the socket.
    ~ManagementChannel() override;

    // The folder that holds the sockets: varnholt/ in the user's runtime folder.
    static QString socketFolder();

    // Makes the folder (0700) and listens on a socket of a unique name (0600). Returns an
    // empty string, else why it failed, in a sentence.
    QString listen();
    QString socketPath() const { return m_path; }

    // Whose connection is let in: a process of this group, or one started by its leader.
    // Connections that come before it is known wait for it.
    void setClient(pid_t groupId);

    bool isConnected() const { return m_socket != nullptr; }
    // The connected client's process id, from the socket's peer credentials.
    pid_t peerProcessId() const { return m_peerProcessId; }

    // Sends one command; its answer (SUCCESS or ERROR) comes back through answered(), with
    // the command as keptAs says when it is given: a command that carries a secret is kept
    // only in a form without it.
    void send(const QByteArray &command, const QByteArray &keptAs = {});
    // Closes the channel; the client ends itself when it notices.
    void close();
    // Reads at once what the client has written and no event has announced yet: what it said
    // last, when it has ended.
    void readWaiting();

Q_SIGNALS:
    void connected();
    void messageReceived(const ManagementProtocol::Message &message);
    // The answer to a command sent earlier, in the order they were sent.
    void answered(const QByteArray &command, const ManagementProtocol::Message &answer);
    void closed();

private:
    void accept();
    bool isClientProcess(pid_t pid) const;
    void readLines();
    // Writes the command and a line feed straight to the socket, without waiting; how many
    // bytes the system took (the line feed counts as the last).
    qsizetype writeNow(const QByteArray &command);

    QLocalServer m_server;
    QLocalSocket *m_socket = nullptr;
    QString m_path;
    pid_t m_groupId = 0;
    pid_t m_peerProcessId = 0;
    ManagementProtocol::LineSplitter m_splitter;
    QList<QByteArray> m_pending;
};

} // namespace varnholt
