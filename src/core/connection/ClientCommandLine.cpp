#include "core/connection/ClientCommandLine.h"

#include "core/connection/ClassesRegistry.h"

#include <QCoreApplication>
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
    result.channelOff = registry.defaultValue(kManagementKey).value_or(QByteArray()).trimmed().toLower() == "off";
    return result;
}

namespace {

// The texts of these functions are among the connection's: one context for translators.
struct CommandLineText
{
    Q_DECLARE_TR_FUNCTIONS(varnholt::Connection)
};

} // namespace

QString statusMessage(Status status, const QString& path)
{
    switch (status) {
    case Status::Ok:
        return {};
    case Status::NotRegistered:
        return CommandLineText::tr("No run command is registered for VPN configurations "
                                   "(OpenVPNFile\\shell\\run in classes.conf).");
    case Status::RegisteredValueHasNul:
        return CommandLineText::tr("The registered run command contains a NUL byte.");
    case Status::RegisteredValueTooLong:
        return CommandLineText::tr("The registered run command is longer than %1 bytes.")
            .arg(kMaxRunCommandBytes);
    case Status::CommandLineTooLong:
        return CommandLineText::tr("The command line for %1 would be longer than %2 bytes.")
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

namespace {

// Whether an option word of sudo or doas leaves its value to the next word.
bool valueInNextWord(const QString& word)
{
    // Long options of sudo that take a value, when it is not given after '='.
    static const QStringList longWithValue{
        QStringLiteral("--auth-type"), QStringLiteral("--chdir"), QStringLiteral("--chroot"),
        QStringLiteral("--close-from"), QStringLiteral("--command-timeout"), QStringLiteral("--group"),
        QStringLiteral("--host"), QStringLiteral("--login-class"), QStringLiteral("--other-user"),
        QStringLiteral("--prompt"), QStringLiteral("--role"), QStringLiteral("--type"), QStringLiteral("--user")};
    if (word.startsWith(QStringLiteral("--")))
        return longWithValue.contains(word);
    // Short options cluster ("-nu root"); the first that takes a value takes the rest of the
    // word, or the next word when it ends the cluster.
    static const QString shortWithValue = QStringLiteral("aCcDghpRrTtUu");
    for (qsizetype i = 1; i < word.size(); ++i) {
        if (shortWithValue.contains(word.at(i)))
            return i + 1 == word.size();
    }
    return false;
}

} // namespace

QString finalProgram(const Invocation& invocation)
{
    QStringList words = invocation.arguments;
    words.prepend(invocation.program);
    qsizetype at = 0;
    while (at < words.size()) {
        const QString name = QFileInfo(words.at(at)).fileName();
        if (name != QStringLiteral("sudo") && name != QStringLiteral("doas") && name != QStringLiteral("pkexec"))
            return words.at(at);
        ++at;
        for (; at < words.size(); ++at) {
            const QString& word = words.at(at);
            if (word == QStringLiteral("--")) {
                ++at;
                break;
            }
            // Options, and the environment that sudo sets for the command.
            if (!word.startsWith(QLatin1Char('-')) && !(name == QStringLiteral("sudo") && word.contains(QLatin1Char('='))))
                break;
            if (word.startsWith(QLatin1Char('-')) && valueInNextWord(word))
                ++at;
        }
    }
    return {};
}

Channel channelFor(const Invocation& invocation, bool channelOff)
{
    const QString client = QFileInfo(finalProgram(invocation)).fileName();
    if (client != QStringLiteral("openvpn") && client != QLatin1String(kRootHelper))
        return Channel::NotTheClient;
    if (channelOff)
        return Channel::TurnedOff;
    const QStringList& arguments = invocation.arguments;
    if (arguments.size() < 2 || arguments.at(arguments.size() - 2) != QStringLiteral("--config"))
        return Channel::ConfigurationNotNamed;
    return Channel::Added;
}

QStringList channelArguments(const QString& socketPath)
{
    // IV_SSO tells the server which pending sign-ins the program can answer: a text
    // response, and an address to open (by its current name and its older one).
    return {QStringLiteral("--management"), socketPath, QStringLiteral("unix"), QStringLiteral("--management-client"),
            QStringLiteral("--management-query-passwords"), QStringLiteral("--management-hold"),
            QStringLiteral("--setenv"), QStringLiteral("IV_SSO"), QStringLiteral("webauth,openurl,crtext")};
}

void addChannel(Invocation& invocation, const QString& socketPath)
{
    const qsizetype configuration = invocation.arguments.size() - 2;
    invocation.arguments.insert(configuration, QStringLiteral("interact"));
    invocation.arguments.insert(configuration, QStringLiteral("--auth-retry"));
    invocation.arguments.append(channelArguments(socketPath));
}

} // namespace varnholt::ClientCommandLine
