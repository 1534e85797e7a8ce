// Parses the program's own command line made of fuzzed arguments (the input split at NUL
// bytes) and checks that what is asked for is consistent.

#include "FuzzSupport.h"

#include "core/app/ShellCommandLine.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace {

using varnholt::ShellCommandLine;

bool mayBeSwitch(const QString& argument)
{
    return argument.startsWith(QLatin1Char('-')) || argument.startsWith(QLatin1Char('/'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    varnholt::fuzz::ByteReader input(data, size);
    const QByteArrayView bytes = input.rest();
    QStringList arguments;
    if (!bytes.isEmpty()) {
        for (qsizetype start = 0; start <= bytes.size();) {
            qsizetype end = bytes.indexOf('\0', start);
            if (end < 0)
                end = bytes.size();
            arguments.append(QString::fromUtf8(bytes.sliced(start, end - start)));
            start = end + 1;
        }
    }

    const ShellCommandLine parsed = ShellCommandLine::parse(arguments);
    using Command = ShellCommandLine::Command;
    // As the document/view framework parses: the last switch names the command, while a
    // file or printer name, once taken, stays; so names come only after a switch that asks
    // for them, and "/pt a Office /p b" prints a on Office.
    const auto asked = [&](std::initializer_list<const char*> switches) {
        return std::any_of(arguments.cbegin(), arguments.cend(), [&](const QString& argument) {
            return std::any_of(switches.begin(), switches.end(), [&](const char* name) {
                return argument.size() > 1 && mayBeSwitch(argument)
                    && argument.mid(1).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            });
        });
    };
    if (!parsed.fileName.isEmpty())
        FUZZ_CHECK(asked({"p", "pt"}));
    if (!parsed.printerName.isEmpty())
        FUZZ_CHECK(asked({"pt"}));
    if (parsed.command == Command::Print)
        FUZZ_CHECK(asked({"p"}));
    if (parsed.command == Command::PrintTo)
        FUZZ_CHECK(asked({"pt"}));
    // "--version", exactly so, wins over every other switch.
    FUZZ_CHECK((parsed.command == Command::Version) == arguments.contains(QStringLiteral("--version")));
    // The names are arguments as given, never parts of them.
    if (!parsed.fileName.isEmpty())
        FUZZ_CHECK(arguments.contains(parsed.fileName));
    if (!parsed.printerName.isEmpty())
        FUZZ_CHECK(arguments.contains(parsed.printerName));
    // Without anything that looks like a switch there is nothing to do.
    if (std::none_of(arguments.cbegin(), arguments.cend(), mayBeSwitch))
        FUZZ_CHECK(parsed.command == Command::Nothing);

    const ShellCommandLine again = ShellCommandLine::parse(arguments);
    FUZZ_CHECK(again.command == parsed.command);
    FUZZ_CHECK(again.fileName == parsed.fileName);
    FUZZ_CHECK(again.printerName == parsed.printerName);
    return 0;
}
