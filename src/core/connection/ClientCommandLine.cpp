#include "core/connection/ClientCommandLine.h"

#include "core/connection/ClassesRegistry.h"

#include <QFileInfo>
#include <QProcess>

namespace varnholt::ClientCommandLine {

QByteArray removeQuotedPlaceholder(QByteArray runCommand)
{
    // Occurrences are found left to right, without overlap.
    return runCommand.replace("\"%1\"", "");
}

Result build(const ClassesRegistry& registry, const QString& path)
{
    Result result;
    if (!registry.keyExists(kRunKey)) {
        result.status = Status::NotRegistered;
        return result;
    }
    // A registration without a command value yields an empty run command; starting it then
    // fails with its own message, as a missing program would.
    const QByteArray registered = registry.defaultValue(kCommandKey).value_or(QByteArray());
    // A NUL byte would silently end the program's name or an argument where it stands.
    if (registered.contains('\0')) {
        result.status = Status::RegisteredValueHasNul;
        return result;
    }
    if (registered.size() > kMaxRunCommandBytes) {
        result.status = Status::RegisteredValueTooLong;
        return result;
    }
    result.runCommand = removeQuotedPlaceholder(registered);
    const QByteArray line = result.runCommand + "  \"" + path.toUtf8() + '"';
    if (line.size() > kMaxCommandLineBytes) {
        result.status = Status::CommandLineTooLong;
        return result;
    }
    result.status = Status::Ok;
    result.commandLine = line;
    return result;
}

QString statusMessage(Status status, const QString& path)
{
    switch (status) {
    case Status::Ok:
        return {};
    case Status::NotRegistered:
        return QStringLiteral("No run command is registered for VPN configurations "
                              "(OpenVPNFile\\shell\\run in classes.conf).");
    case Status::RegisteredValueHasNul:
        return QStringLiteral("The registered run command contains a NUL byte.");
    case Status::RegisteredValueTooLong:
        return QStringLiteral("The registered run command is longer than %1 bytes.")
            .arg(kMaxRunCommandBytes);
    case Status::CommandLineTooLong:
        return QStringLiteral("The command line for %1 would be longer than %2 bytes.")
            .arg(QFileInfo(path).fileName())
            .arg(kMaxCommandLineBytes);
    }
    return {};
}

std::optional<Invocation> invocation(const QByteArray& runCommand, const QString& path)
{
    QStringList words = QProcess::splitCommand(QString::fromUtf8(runCommand));
    if (words.isEmpty())
        return std::nullopt;
    Invocation result;
    result.program = words.takeFirst();
    result.arguments = words;
    result.arguments.append(path);
    return result;
}

} // namespace varnholt::ClientCommandLine
