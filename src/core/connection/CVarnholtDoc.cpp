/*
 * Ties one connection to the framework's document: menu commands go down to the connection, and
 * its state changes come back up as the document's status text. The connection is created in the
 * list with the document and closed through the list when the document is destroyed, so the list
 * must outlive it. Saving the log runs from the menu command through the callbacks in m_saveUi to
 * saveLog, which reports failure as text.
 */
#include "core/connection/CVarnholtDoc.h"

#include "core/connection/Connection.h"
#include "core/connection/ConnectionCommands.h"
#include "core/connection/ConnectionList.h"
#include "core/framework/Settings.h"
#include "core/framework/StandardCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace varnholt {

CVarnholtDoc::CVarnholtDoc(ConnectionList &connections, QObject *parent)
    : Document(parent)
    , m_connections(connections)
    , m_connection(connections.create())
{
    bindCommand(cmd::FileClose, [this] { closeDocument(); });
    bindCommand(cmd::FileSave, [this] { OnFileSave(); });
    bindCommand(cmd::ConnectionConnect, [this] { m_connection->connectAgain(); },
                [this] { return m_connection->canConnectAgain(); });
    bindCommand(cmd::ConnectionReconnect, [this] { m_connection->reconnect(tr("asked by the user")); },
                [this] { return m_connection->canReconnect(); });
    // The handler stores the opposite of the current setting; both are looked up by the document's
    // path, so nothing is cached here.
    bindCommand(cmd::ConnectionConnectAtStart,
                [this] { Settings::setOpensAtStart(pathName(), !Settings::opensAtStart(pathName())); }, {},
                [this] { return Settings::opensAtStart(pathName()); });
    connect(m_connection, &Connection::stateChanged, this, &CVarnholtDoc::showState);
}

CVarnholtDoc::~CVarnholtDoc()
{
    m_connections.close(m_connection);
}

bool CVarnholtDoc::OnOpenDocument(const QString &path)
{
    if (!m_connection->open(path)) {
        setOpenFailure(m_connection->openFailure());
        return false;
    }
    // Brings the status up to date with what open() reached, even if no state change was
    // signalled.
    showState();
    return true;
}

// Runs on each state change; an inactive connection marks the document as ended, with the final
// status as its text.
void CVarnholtDoc::showState()
{
    if (!m_connection->isActive())
        setEnded(m_connection->statusText());
    else
        setStatusText(m_connection->statusText());
}

QByteArray CVarnholtDoc::commandLine() const
{
    return m_connection->commandLine();
}

const LineLog &CVarnholtDoc::log() const
{
    return m_connection->log();
}

ClientProcess *CVarnholtDoc::client() const
{
    return m_connection->process();
}

const ConnectionState &CVarnholtDoc::connectionState() const
{
    return m_connection->state();
}

qint64 CVarnholtDoc::clientProcessId() const
{
    return m_connection->clientProcessId();
}

// Views are held in a set, so repeating a call for one view changes nothing, and with two showing,
// hiding one keeps the counts on. A view must be reported as not showing before it is destroyed,
// or its pointer keeps them on.
void CVarnholtDoc::setViewShowing(QObject *view, bool showing)
{
    if (showing)
        m_showing.insert(view);
    else
        m_showing.remove(view);
    m_connection->setCountsWanted(!m_showing.isEmpty());
}

void CVarnholtDoc::stopClient()
{
    m_connection->close();
}

QString CVarnholtDoc::suggestedLogPath() const
{
    const QFileInfo config(pathName());
    // Only the last suffix is replaced: "office.v2.ovpn" suggests "office.v2.log" in the same
    // directory.
    return config.absoluteDir().filePath(config.completeBaseName() + QStringLiteral(".log"));
}

QString CVarnholtDoc::saveLog(const QString &path) const
{
    // The document's path is canonical; so is the target once links and ".." are resolved.
    const QFileInfo target(path);
    // canonicalFilePath() returns an empty string for a file that does not exist, so a new target
    // is cleaned textually instead.
    const QString resolved = target.exists() ? target.canonicalFilePath() : QDir::cleanPath(target.absoluteFilePath());
    if (resolved == pathName())
        return tr("The log was not saved: %1 is the configuration file itself.").arg(target.fileName());
    // Written beside the target and put in its place only when whole, so that a failed
    // write (a full disk) leaves an existing file as it was.
    QSaveFile file(path);
    const QByteArray text = m_connection->log().text();
    // The order matters: commit() is what replaces the target, and a short write returns before
    // it, which discards the temporary file.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return tr("The log could not be saved to %1: %2.").arg(path, file.errorString());
    return {};
}

void CVarnholtDoc::OnFileSave()
{
    if (!m_saveUi.choosePath)
        return;
    const QString path = m_saveUi.choosePath(suggestedLogPath());
    if (path.isEmpty())
        return;
    const QString failure = saveLog(path);
    // Without a reportFailure callback the failure goes unreported.
    if (!failure.isEmpty() && m_saveUi.reportFailure)
        m_saveUi.reportFailure(failure);
}

} // namespace varnholt
