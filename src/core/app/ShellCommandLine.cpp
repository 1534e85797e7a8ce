/*
 * Reduces the program's arguments to one command, a tray flag and up to two names, and supplies
 * the help text with its printing. The parser makes a single pass: switchName tells switches from
 * plain words, and a counter says how many of the following words still belong to a print switch.
 * Help and version requests are held in flags until the pass is over, so their rank does not
 * depend on their position.
 */
#include "core/app/ShellCommandLine.h"

#include <cstdio>

namespace varnholt {

namespace {

// The switch's name when the whole argument is a known switch; empty otherwise.
QString switchName(const QString &argument)
{
    // A lone "-" or "/" has no name after it and counts as a plain word.
    if (argument.size() < 2 || (argument.front() != QLatin1Char('-') && argument.front() != QLatin1Char('/')))
        return {};
    // Entries must be in lower case, since the argument is lowered before the lookup. A switch
    // missing here reaches parse() as a plain word, even if a branch there names it.
    static const QStringList known = {
        QStringLiteral("p"),        QStringLiteral("pt"),          QStringLiteral("dde"),
        QStringLiteral("register"), QStringLiteral("regserver"),   QStringLiteral("unregister"),
        QStringLiteral("unregserver"), QStringLiteral("embedding"), QStringLiteral("automation"),
        QStringLiteral("tray"),     QStringLiteral("h"),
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
    bool help = false;
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--version") || argument == QLatin1String("--help")) {
            if (argument == QLatin1String("--version"))
                version = true;
            else
                help = true;
            // A switch ends the wait for words: in "/p /tray a.ovpn" the file name stays empty.
            pendingWords = 0;
            continue;
        }
        const QString name = switchName(argument);
        if (name.isEmpty()) {
            // For "/pt a.ovpn office" the count goes from 2 to 1 with the file name and to 0 with
            // the printer's name; a further word is ignored.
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
        } else if (name == QLatin1String("h")) {
            // Sets the flag and not the command, as a later "/register" would replace the command.
            help = true;
        }
        // "dde", "embedding" and "automation" ask for nothing more.
    }
    // Applied after the loop to override whatever command the switches chose; version comes second
    // so that it wins when both were given.
    if (help)
        result.command = Command::Help;
    if (version)
        result.command = Command::Version;
    return result;
}

// The whole text is one translation key, so changing any character of it makes existing
// translations miss until they are updated.
QString ShellCommandLine::helpText()
{
    // The switches in the manual page's order (docs/varnholt.1, OPTIONS); a unit test holds
    // the two lists together.
    return tr(
        "Usage: varnholt [SWITCH]\n"
        "Starts the openvpn client on each VPN configuration opened with Connect > Open...\n"
        "(Ctrl+O) and shows what it prints in the configuration's own window.\n"
        "\n"
        "A switch begins with - or / and is matched without regard to case; the last one\n"
        "given counts. Any other argument is ignored.\n"
        "  --version                   print \"Varnholt VERSION\" and exit; needs no display\n"
        "  --help, -h                  print this help and exit; needs no display\n"
        "  /tray                       start with the main window hidden in the notification area\n"
        "  /Register, /RegServer       add Varnholt to the desktop's menus for you, then exit\n"
        "  /Unregister, /UnregServer   remove what /Register wrote, then exit\n"
        "  /p FILE                     open FILE, print its window's page, then exit\n"
        "  /pt FILE PRINTER            as /p, on the printer named PRINTER\n"
        "  /dde, /Embedding, /Automation\n"
        "                              accepted, and ask for nothing\n"
        "\n"
        "The manual page, varnholt(1), tells more.\n");
}

int ShellCommandLine::printHelp()
{
    // fputs may only fill the buffer, so a full disk can first show at the flush; both must
    // succeed for status 0.
    return std::fputs(helpText().toLocal8Bit().constData(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
}

} // namespace varnholt
