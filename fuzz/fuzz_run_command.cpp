// Builds the command line and the invocation from a fuzzed registration and configuration
// path, and checks both against what the run command's documented limits imply.
//
// Input: one flags byte, two bytes of path length (little-endian), the path, then the
// classes.conf contents.

#include "FuzzSupport.h"

#include "core/connection/ClassesRegistry.h"
#include "core/connection/ClientCommandLine.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <optional>

namespace {

using varnholt::ClassesRegistry;
namespace Cmd = varnholt::ClientCommandLine;

// Paths up to this long reach both sides of the command line limit.
constexpr qsizetype kMaxPathBytes = 1023;

// Flags: the contents are the run command's value itself, so that every input reaches the
// checks on the value; the path is raw UTF-16, which may hold unpaired surrogates.
constexpr uint8_t kContentsAreValue = 0x01;
constexpr uint8_t kPathIsUtf16 = 0x02;

// Every quoted placeholder "%1" removed, found left to right without overlap.
QByteArray withoutPlaceholders(const QByteArray& command)
{
    static const QByteArray placeholder = QByteArrayLiteral("\"%1\"");
    QByteArray result;
    for (qsizetype at = 0; at < command.size();) {
        if (QByteArrayView(command).sliced(at).startsWith(placeholder)) {
            at += placeholder.size();
        } else {
            result.append(command[at]);
            ++at;
        }
    }
    return result;
}

// What the program and its arguments must be for any run command.
void checkInvocation(const QByteArray& runCommand, const QString& path)
{
    const std::optional<Cmd::Invocation> invocation = Cmd::invocation(runCommand, path);
    const QString command = QString::fromUtf8(runCommand);
    bool onlyBlanks = true;
    bool hasWordCharacter = false;
    for (const QChar c : command) {
        onlyBlanks = onlyBlanks && c.isSpace();
        hasWordCharacter = hasWordCharacter || (!c.isSpace() && c != QLatin1Char('"'));
    }
    if (onlyBlanks)
        FUZZ_CHECK(!invocation);
    if (hasWordCharacter)
        FUZZ_CHECK(invocation.has_value());
    if (!invocation)
        return;
    FUZZ_CHECK(!invocation->program.isEmpty());
    FUZZ_CHECK(!invocation->arguments.isEmpty());
    FUZZ_CHECK(invocation->arguments.last() == path);
    // Words come from the run command; only the path may be empty.
    for (qsizetype i = 0; i + 1 < invocation->arguments.size(); ++i)
        FUZZ_CHECK(!invocation->arguments[i].isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    varnholt::fuzz::ByteReader input(data, size);
    const uint8_t flags = input.byte();
    const qsizetype lowBits = input.byte();
    const qsizetype highBits = input.byte();
    const QByteArrayView rawPath = input.take((highBits << 8 | lowBits) & kMaxPathBytes);
    QString path;
    if (flags & kPathIsUtf16) {
        // Copied, since the fuzzer's bytes need not be aligned for char16_t.
        path = QString(rawPath.size() / 2, Qt::Uninitialized);
        std::memcpy(path.data(), rawPath.data(), static_cast<size_t>(path.size()) * sizeof(char16_t));
    } else {
        path = QString::fromUtf8(rawPath);
    }
    const QByteArrayView rest = input.rest();

    ClassesRegistry registry({});
    if (flags & kContentsAreValue)
        registry.readContents(QByteArray(Cmd::kCommandKey).append('=').append(rest));
    else
        registry.readContents(rest);

    const bool registered = registry.keyExists(Cmd::kRunKey);
    const QByteArray value = registry.defaultValue(Cmd::kCommandKey).value_or(QByteArray());
    const QByteArray expectedRunCommand = withoutPlaceholders(value);
    const QByteArray expectedLine = expectedRunCommand + "  \"" + path.toUtf8() + '"';

    Cmd::Status expected = Cmd::Status::Ok;
    if (!registered)
        expected = Cmd::Status::NotRegistered;
    else if (value.contains('\0'))
        expected = Cmd::Status::RegisteredValueHasNul;
    else if (value.size() > Cmd::kMaxRunCommandBytes)
        expected = Cmd::Status::RegisteredValueTooLong;
    else if (expectedLine.size() > Cmd::kMaxCommandLineBytes)
        expected = Cmd::Status::CommandLineTooLong;

    const Cmd::Result result = Cmd::build(registry, path);
    FUZZ_CHECK(result.status == expected);
    FUZZ_CHECK(Cmd::statusMessage(result.status, path).isEmpty() == (result.status == Cmd::Status::Ok));
    switch (result.status) {
    case Cmd::Status::Ok:
        FUZZ_CHECK(result.commandLine.size() <= Cmd::kMaxCommandLineBytes);
        FUZZ_CHECK(!value.contains('\0'));
        FUZZ_CHECK(value.size() <= Cmd::kMaxRunCommandBytes);
        FUZZ_CHECK(result.runCommand == expectedRunCommand);
        FUZZ_CHECK(result.commandLine == result.runCommand + "  \"" + path.toUtf8() + '"');
        checkInvocation(result.runCommand, path);
        break;
    case Cmd::Status::CommandLineTooLong:
        FUZZ_CHECK(result.runCommand == expectedRunCommand);
        FUZZ_CHECK(result.commandLine.isEmpty());
        break;
    case Cmd::Status::NotRegistered:
    case Cmd::Status::RegisteredValueHasNul:
    case Cmd::Status::RegisteredValueTooLong:
        FUZZ_CHECK(result.runCommand.isEmpty());
        FUZZ_CHECK(result.commandLine.isEmpty());
        break;
    }
    // The invocation must hold for any bytes, not only for accepted run commands.
    checkInvocation(value, path);
    return 0;
}
