#include "core/connection/CVarnholtDoc.h"

#include "core/connection/ClassesRegistry.h"
#include "core/connection/ClientCommandLine.h"
#include "core/connection/ClientProcess.h"
#include "core/framework/StandardCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace varnholt {

CVarnholtDoc::CVarnholtDoc(QObject *parent)
    : Document(parent)
{
    bindCommand(cmd::FileClose, [this] { closeDocument(); });
    bindCommand(cmd::FileSave, [this] { OnFileSave(); });
}

CVarnholtDoc::~CVarnholtDoc()
{
    stopClient();
}

bool CVarnholtDoc::OnNewDocument()
{
    return true;
}

bool CVarnholtDoc::OnOpenDocument(const QString &path)
{
    const ClassesRegistry registry(ClassesRegistry::standardFiles());
    const ClientCommandLine::Result result = ClientCommandLine::build(registry, path);
    if (result.status != ClientCommandLine::Status::Ok) {
        m_openFailure = ClientCommandLine::statusMessage(result.status, path);
        return false;
    }
    m_szCommandLine = result.commandLine;
    startClient(result.runCommand, path);
    return true;
}

void CVarnholtDoc::startClient(const QByteArray &runCommand, const QString &path)
{
    const auto invocation = ClientCommandLine::invocation(runCommand, path);
    if (!invocation) {
        m_log.append(QByteArrayLiteral("Could not start the VPN client: the registered run command is empty.\n"));
        return;
    }
    m_client = std::make_unique<ClientProcess>();
    connect(m_client.get(), &ClientProcess::outputReceived, this, [this](const QByteArray &chunk) { m_log.append(chunk); });
    connect(m_client.get(), &ClientProcess::startFailed, this,
            [this](const QString &sentence) { m_log.append(sentence.toUtf8() + '\n'); });
    m_client->start(*invocation, QFileInfo(path).absolutePath());
}

qint64 CVarnholtDoc::clientProcessId() const
{
    return m_client ? m_client->processId() : 0;
}

void CVarnholtDoc::stopClient()
{
    if (!m_client)
        return;
    m_client->disconnect(this);
    ClientProcess::stopAndDispose(std::move(m_client));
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(m_log.text()) < 0 || !file.commit())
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
