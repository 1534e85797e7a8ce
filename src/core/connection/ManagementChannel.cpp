#include "core/connection/ManagementChannel.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <unistd.h>

namespace varnholt {

namespace {

// How far up its ancestors a peer may sit from the client it belongs to (sudo may start
// the client through a monitor process of its own).
constexpr int kMaxAncestors = 8;

std::atomic<int> s_nextSocket{0};

// The parent and the process group of a process, from /proc; false when it is gone.
bool parentAndGroup(pid_t pid, pid_t &parent, pid_t &group)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray fields = stat.read(1024);
    // After the command name, which may hold anything: state, parent, process group.
    const QList<QByteArray> after = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
    if (after.size() < 3)
        return false;
    parent = static_cast<pid_t>(after.at(1).toLong());
    group = static_cast<pid_t>(after.at(2).toLong());
    return true;
}

} // namespace

ManagementChannel::ManagementChannel(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QLocalServer::newConnection, this, &ManagementChannel::accept);
}

ManagementChannel::~ManagementChannel()
{
    // No signal leaves an object that is going away; the socket goes with it at once.
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        delete m_socket;
    }
    m_server.close();
}

QString ManagementChannel::socketFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/varnholt");
}

QString ManagementChannel::listen()
{
    // Qt finds no runtime folder when $XDG_RUNTIME_DIR is unset or unfit and the folder it
    // would use instead is not the user's alone (another user may have made it first).
    if (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty()) {
        const passwd *user = ::getpwuid(::geteuid());
        const QString fallback = QDir::tempPath() + QStringLiteral("/runtime-")
                                 + (user ? QFile::decodeName(user->pw_name) : QString::number(::geteuid()));
        return tr("The control channel has no folder of the user's own: XDG_RUNTIME_DIR is not set to one, "
                  "and %1, used in its place, belongs to another user or may be entered by others. "
                  "Set XDG_RUNTIME_DIR to a folder that only you may enter (mode 0700), as a desktop "
                  "login does.")
            .arg(fallback);
    }
    const QString folder = socketFolder();
    const QByteArray folderPath = QFile::encodeName(folder);
    if (::mkdir(folderPath.constData(), 0700) != 0 && errno != EEXIST) {
        // Taken before translating, which may change errno.
        const int error = errno;
        return tr("The control channel's folder %1 could not be made: %2.").arg(folder, QString::fromLocal8Bit(::strerror(error)));
    }
    // An existing one must be the user's own folder, not a link someone else placed.
    struct stat info = {};
    if (::lstat(folderPath.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()
        || ::chmod(folderPath.constData(), 0700) != 0)
        return tr("The control channel's folder %1 is not a folder of the user's own.").arg(folder);
    m_path = QStringLiteral("%1/%2-%3.sock").arg(folder).arg(::getpid()).arg(s_nextSocket++);
    // A socket's name holds at most this many bytes, its terminating NUL included.
    constexpr qsizetype kMaxName = sizeof(sockaddr_un::sun_path);
    if (QFile::encodeName(m_path).size() >= kMaxName)
        return tr("The control channel cannot be opened: its socket %1 would be longer than the %2 bytes a "
                  "socket's name may have. Set XDG_RUNTIME_DIR to a folder with a shorter path.")
            .arg(m_path)
            .arg(kMaxName - 1);
    // A socket left by an earlier run of this process id is stale.
    QLocalServer::removeServer(m_path);
    if (!m_server.listen(m_path))
        return tr("The control channel could not be opened: %1.").arg(m_server.errorString());
    if (::chmod(QFile::encodeName(m_path).constData(), 0600) != 0) {
        // Taken before closing and translating, either of which may change errno.
        const int error = errno;
        m_server.close();
        return tr("The control channel could not be opened: %1.").arg(QString::fromLocal8Bit(::strerror(error)));
    }
    return {};
}

bool ManagementChannel::isClientProcess(pid_t pid) const
{
    if (m_groupId <= 0)
        return false;
    pid_t parent = 0;
    pid_t group = 0;
    if (!parentAndGroup(pid, parent, group))
        return false;
    if (group == m_groupId)
        return true;
    for (int step = 0; step < kMaxAncestors && parent > 1; ++step) {
        if (parent == m_groupId)
            return true;
        if (!parentAndGroup(parent, parent, group))
            return false;
    }
    return false;
}

void ManagementChannel::setClient(pid_t groupId)
{
    m_groupId = groupId;
    accept();
}

void ManagementChannel::accept()
{
    // The client may connect before the program has learnt that it has started.
    if (m_groupId <= 0)
        return;
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        struct ucred peer = {};
        socklen_t size = sizeof peer;
        const bool known = ::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
        const bool trusted = known && (peer.uid == ::geteuid() || peer.uid == 0) && isClientProcess(peer.pid);
        if (m_socket || !trusted) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_socket = socket;
        m_peerProcessId = peer.pid;
        // Nobody else may connect once the client has: the socket goes.
        m_server.close();
        connect(m_socket, &QLocalSocket::readyRead, this, &ManagementChannel::readLines);
        connect(m_socket, &QLocalSocket::disconnected, this, [this] {
            readLines();
            close();
        });
        Q_EMIT connected();
        readLines();
    }
}

void ManagementChannel::readLines()
{
    const QPointer<ManagementChannel> alive(this);
    while (alive && m_socket && m_socket->bytesAvailable() > 0) {
        for (const QByteArray &line : m_splitter.append(m_socket->read(16384))) {
            const ManagementProtocol::Message message = ManagementProtocol::parse(line);
            if ((message.kind == ManagementProtocol::Kind::Success || message.kind == ManagementProtocol::Kind::Error)
                && !m_pending.isEmpty()) {
                Q_EMIT answered(m_pending.takeFirst(), message);
            } else {
                Q_EMIT messageReceived(message);
            }
            if (!alive || !m_socket)
                return;
        }
    }
}

void ManagementChannel::send(const QByteArray &command, const QByteArray &keptAs)
{
    if (!m_socket)
        return;
    m_pending.append(keptAs.isEmpty() ? command : keptAs);
    // A command that carries a secret goes to the socket from the command itself, which its
    // sender wipes: the socket's write buffer would keep a copy in memory that it frees
    // without overwriting. Only when nothing waits before it, so that commands keep their
    // order; what the system does not take at once goes through the buffer after all.
    const qsizetype written = !keptAs.isEmpty() && m_socket->bytesToWrite() == 0 ? writeNow(command) : 0;
    if (written < command.size())
        m_socket->write(command.constData() + written, command.size() - written);
    if (written < command.size() + 1)
        m_socket->write("\n", 1);
}

qsizetype ManagementChannel::writeNow(const QByteArray &command)
{
    // The command and its line feed in one call, without joining them into a copy.
    char newline = '\n';
    iovec pieces[] = {{const_cast<char *>(command.constData()), static_cast<size_t>(command.size())}, {&newline, 1}};
    msghdr message = {};
    message.msg_iov = pieces;
    message.msg_iovlen = 2;
    const ssize_t sent = ::sendmsg(static_cast<int>(m_socket->socketDescriptor()), &message, MSG_DONTWAIT | MSG_NOSIGNAL);
    return sent < 0 ? 0 : static_cast<qsizetype>(sent);
}

void ManagementChannel::readWaiting()
{
    // Each wait takes in what the system holds for the socket; what is read may end the channel.
    const QPointer<ManagementChannel> alive(this);
    while (alive && m_socket && m_socket->waitForReadyRead(0))
        readLines();
}

void ManagementChannel::close()
{
    m_server.close();
    if (!m_socket)
        return;
    QLocalSocket *socket = std::exchange(m_socket, nullptr);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
    m_pending.clear();
    Q_EMIT closed();
}

} // namespace varnholt
