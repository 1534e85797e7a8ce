// Quotes a fuzzed program path for the desktop entry's Exec key and reads it back by the
// desktop-entry rules, written here independently of the program's quoting.

#include "FuzzSupport.h"

#include "core/app/DesktopRegistration.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace {

// The characters that the desktop-entry format allows in an argument only when it is quoted.
const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

// The escapes of a string value: \s \n \t \r and \\. Any other backslash is malformed.
std::optional<QString> unescapeString(const QString& value)
{
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != QLatin1Char('\\')) {
            result += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i].unicode()) {
        case 's': result += QLatin1Char(' '); break;
        case 'n': result += QLatin1Char('\n'); break;
        case 't': result += QLatin1Char('\t'); break;
        case 'r': result += QLatin1Char('\r'); break;
        case '\\': result += QLatin1Char('\\'); break;
        default: return std::nullopt;
        }
    }
    return result;
}

// "%%" is a literal percent sign; any other '%' would be a field code.
std::optional<QString> withoutPercentEscapes(const QString& argument)
{
    QString result;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] == QLatin1Char('%')) {
            if (i + 1 == argument.size() || argument[i + 1] != QLatin1Char('%'))
                return std::nullopt;
            ++i;
        }
        result += argument[i];
    }
    return result;
}

// The arguments of a command line: separated by spaces, each either quoted in whole, with
// \" \` \$ and \\ escaped inside the quotes, or free of reserved characters.
std::optional<QStringList> splitArguments(const QString& commandLine)
{
    QStringList arguments;
    qsizetype i = 0;
    while (true) {
        while (i < commandLine.size() && commandLine[i] == QLatin1Char(' '))
            ++i;
        if (i == commandLine.size())
            break;
        QString argument;
        if (commandLine[i] == QLatin1Char('"')) {
            bool closed = false;
            for (++i; i < commandLine.size() && !closed; ++i) {
                const QChar c = commandLine[i];
                if (c == QLatin1Char('"')) {
                    closed = true;
                } else if (c == QLatin1Char('\\')) {
                    if (i + 1 == commandLine.size() || !QStringLiteral("\"`$\\").contains(commandLine[i + 1]))
                        return std::nullopt;
                    argument += commandLine[++i];
                } else if (c == QLatin1Char('`') || c == QLatin1Char('$')) {
                    // Inside quotes these must be escaped too.
                    return std::nullopt;
                } else {
                    argument += c;
                }
            }
            if (!closed || (i < commandLine.size() && commandLine[i] != QLatin1Char(' ')))
                return std::nullopt;
        } else {
            for (; i < commandLine.size() && commandLine[i] != QLatin1Char(' '); ++i) {
                if (kReserved.contains(commandLine[i]))
                    return std::nullopt;
                argument += commandLine[i];
            }
        }
        const std::optional<QString> unescaped = withoutPercentEscapes(argument);
        if (!unescaped)
            return std::nullopt;
        arguments.append(*unescaped);
    }
    return arguments;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    varnholt::fuzz::ByteReader input(data, size);
    const QString path = QString::fromUtf8(input.rest());
    // A program always has a path; an empty one would be no argument at all.
    if (path.isEmpty())
        return 0;

    const QString value = varnholt::DesktopRegistration::execValue(path);
    // The value must stay on its line of the desktop entry.
    FUZZ_CHECK(!value.contains(QLatin1Char('\n')));
    FUZZ_CHECK(!value.contains(QLatin1Char('\r')));
    FUZZ_CHECK(!value.contains(QLatin1Char('\t')));

    const std::optional<QString> commandLine = unescapeString(value);
    FUZZ_CHECK(commandLine.has_value());
    const std::optional<QStringList> arguments = splitArguments(*commandLine);
    FUZZ_CHECK(arguments.has_value());
    FUZZ_CHECK(*arguments == QStringList{path});
    return 0;
}
