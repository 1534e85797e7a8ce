#include "core/app/ShellCommandLine.h"

namespace varnholt {

namespace {

// The switch's name when the whole argument is a known switch; empty otherwise.
QString switchName(const QString &argument)
{
    if (argument.size() < 2 || (argument.front() != QLatin1Char('-') && argument.front() != QLatin1Char('/')))
        return {};
    static const QStringList known = {
        QStringLiteral("p"),        QStringLiteral("pt"),          QStringLiteral("dde"),
        QStringLiteral("register"), QStringLiteral("regserver"),   QStringLiteral("unregister"),
        QStringLiteral("unregserver"), QStringLiteral("embedding"), QStringLiteral("automation"),
        QStringLiteral("tray"),
    };
    const QString name = argument.mid(1).toLower();
    return known.contains(name) ? name : QString();
}

} // namespace

ShellCommandLine ShellCommandLine::parse(const QStringList &arguments)
{
    ShellCommandLine result;
    // Words after "p" or "pt" fill the file name, then the printer's name.
    int pendingWords = 0;
    bool version = false;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--version")) {
            version = true;
            pendingWords = 0;
            continue;
        }
        const QString name = switchName(argument);
        if (name.isEmpty()) {
            if (pendingWords > 0 && result.fileName.isEmpty()) {
                result.fileName = argument;
                --pendingWords;
            } else if (pendingWords > 0 && result.command == Command::PrintTo && result.printerName.isEmpty()) {
                result.printerName = argument;
                --pendingWords;
            }
            continue;
        }
        pendingWords = 0;
        if (name == QLatin1String("register") || name == QLatin1String("regserver")) {
            result.command = Command::Register;
        } else if (name == QLatin1String("unregister") || name == QLatin1String("unregserver")) {
            result.command = Command::Unregister;
        } else if (name == QLatin1String("p")) {
            result.command = Command::Print;
            pendingWords = 1;
        } else if (name == QLatin1String("pt")) {
            result.command = Command::PrintTo;
            pendingWords = 2;
        } else if (name == QLatin1String("tray")) {
            result.tray = true;
        }
        // "dde", "embedding" and "automation" ask for nothing more.
    }
    if (version)
        result.command = Command::Version;
    return result;
}

} // namespace varnholt
