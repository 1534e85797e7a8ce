#pragma once

#include <QString>
#include <QStringList>

namespace varnholt {

// What the program's own command line asks for. A switch is introduced by "-" or "/" and
// matched case-insensitively against the whole argument, so "/home/x.ovpn" is a file name.
// File names are accepted and ignored: the program always starts with an empty workspace.
// "--version", written exactly so, is the one switch in the usual Unix form; it wins over
// every other switch, as it is answered before anything else.
struct ShellCommandLine
{
    enum class Command {
        Nothing,    // start the program
        Register,   // write the desktop entry and icon, then end
        Unregister, // remove them, then end
        Print,      // open the file, print it, end
        PrintTo,    // the same on a named printer
        Version,    // print the program's name and version, then end
    };

    Command command = Command::Nothing;
    // "/tray": start with the window hidden in the notification area, if there is one.
    bool tray = false;
    QString fileName;
    QString printerName;

    static ShellCommandLine parse(const QStringList &arguments); // without the program's name
};

} // namespace varnholt
