#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace varnholt {

// What the program's own command line asks for. A switch is introduced by "-" or "/" and
// matched case-insensitively against the whole argument, so "/home/x.ovpn" is a file name.
// File names are accepted and ignored: the program always starts with an empty workspace.
// "--version" and "--help", written exactly so, are the switches in the usual Unix form
// ("-h" is the short help, matched like any switch); they win over every other switch, as
// they are answered before anything else, "--version" first.
struct ShellCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(varnholt::ShellCommandLine)

public:
    enum class Command {
        Nothing,    // start the program
        Register,   // write the desktop entry and icon, then end
        Unregister, // remove them, then end
        Print,      // open the file, print it, end
        PrintTo,    // the same on a named printer
        Version,    // print the program's name and version, then end
        Help,       // print the switches, then end
    };

    Command command = Command::Nothing;
    // "/tray": start with the window hidden in the notification area, if there is one.
    bool tray = false;
    QString fileName;
    QString printerName;

    static ShellCommandLine parse(const QStringList &arguments); // without the program's name

    // What "--help" prints: the usage and every switch, one per line, as the manual page
    // lists them; in the user's language where a translation is installed.
    static QString helpText();
    // Writes helpText() to standard output; the exit status tells whether it could be written.
    static int printHelp();
};

} // namespace varnholt
