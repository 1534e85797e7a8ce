#include "core/connection/CVarnholtDoc.h"

#include "core/connection/ClassesRegistry.h"
#include "core/connection/ClientCommandLine.h"
#include "core/connection/ClientOwner.h"
#include "core/connection/ClientProcess.h"
#include "core/framework/StandardCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace varnholt {

CVarnholtDoc::CVarnholtDoc(ClientOwner &clients, QObject *parent)
    : Document(parent)
    , m_clients(clients)
{
    bindCommand(cmd::FileClose, [this] { closeDocument(); });
    bindCommand(cmd::FileSave, [this] { OnFileSave(); });
}

CVarnholtDoc::~CVarnholtDoc()
{
    stopClient();
}

bool CVarnholtDoc::OnOpenDocument(const QString &path)
{
    const ClassesRegistry registry(ClassesRegistry::standardFiles());
    const ClientCommandLine::Result result = ClientCommandLine::build(registry, path);
    QStringList refusals = registry.refusals();
    if (result.status != ClientCommandLine::Status::Ok) {
        refusals.append(ClientCommandLine::statusMessage(result.status, path));
        setOpenFailure(refusals.join(QLatin1Char(' ')));
        return false;
    }
    // A refused file did not keep the open from finding a run command elsewhere; still, the
    // user should learn that it was passed over.
    for (const QString &refusal : std::as_const(refusals))
        tell(refusal);
    m_szCommandLine = result.commandLine;
    startClient(result.runCommand, path);
    return true;
}

void CVarnholtDoc::startClient(const QByteArray &runCommand, const QString &path)
{
    const auto invocation = ClientCommandLine::invocation(runCommand, path);
    if (!invocation) {
        const QString sentence = QStringLiteral("Could not start the VPN client: the registered run command is empty.");
        tell(sentence);
        setEnded(sentence);
        return;
    }
    m_client = m_clients.create();
    connect(m_client, &ClientProcess::outputReceived, this, [this](const QByteArray &chunk) { m_log.append(chunk); });
    connect(m_client, &ClientProcess::failed, this, [this](const QString &sentence) {
        tell(sentence);
        if (m_client->isRunning())
            setStatusText(sentence);
        else
            setEnded(sentence);
    });
    connect(m_client, &ClientProcess::ended, this, [this](const QString &sentence) {
        tell(sentence);
        setEnded(sentence);
    });
    m_client->start(*invocation, QFileInfo(path).absolutePath());
}

void CVarnholtDoc::tell(const QString &sentence)
{
    // A line of its own, even after a line that the client has not finished.
    const QByteArray separator = m_log.partialLine().isEmpty() ? QByteArray() : QByteArray("\n");
    m_log.append(separator + sentence.toUtf8() + '\n');
}

qint64 CVarnholtDoc::clientProcessId() const
{
    return m_client ? m_client->processId() : 0;
}

void CVarnholtDoc::stopClient()
{
    if (!m_client)
        return;
    m_clients.release(std::exchange(m_client, nullptr));
    if (isActive()) {
        const QString sentence = QStringLiteral("The VPN client was stopped.");
        tell(sentence);
        setEnded(sentence);
    }
}

QString CVarnholtDoc::suggestedLogPath() const
{
    const QFileInfo config(pathName());
    return config.absoluteDir().filePath(config.completeBaseName() + QStringLiteral(".log"));
}

QString CVarnholtDoc::saveLog(const QString &path) const
{
    // The document's path is canonical; so is the target once links and ".." are resolved.
    const QFileInfo target(path);
    const QString resolved = target.exists() ? target.canonicalFilePath() : QDir::cleanPath(target.absoluteFilePath());
    if (resolved == pathName())
        return QStringLiteral("The log was not saved: %1 is the configuration file itself.").arg(target.fileName());
    // Written beside the target and put in its place only when whole, so that a failed
    // write (a full disk) leaves an existing file as it was.
    QSaveFile file(path);
    const QByteArray text = m_log.text();
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return QStringLiteral("The log could not be saved to %1: %2.").arg(path, file.errorString());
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
    if (!failure.isEmpty() && m_saveUi.reportFailure)
        m_saveUi.reportFailure(failure);
}

} // namespace varnholt
