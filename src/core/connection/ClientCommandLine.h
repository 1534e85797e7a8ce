#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace varnholt {

class ClassesRegistry;

// Turns the registered run command and a configuration file into what is started.
namespace ClientCommandLine {

// Whether configuration files have a run command at all.
inline constexpr char kRunKey[] = "OpenVPNFile\\shell\\run";
// The run command itself.
inline constexpr char kCommandKey[] = "OpenVPNFile\\shell\\run\\command";

// "off" turns the client's control channel off for this registration.
inline constexpr char kManagementKey[] = "OpenVPNFile\\shell\\run\\management";

// Longest registered run command accepted, in bytes.
inline constexpr qsizetype kMaxRunCommandBytes = 255;
// Longest command line accepted, in bytes.
inline constexpr qsizetype kMaxCommandLineBytes = 511;

enum class Status { Ok, NotRegistered, RegisteredValueHasNul, RegisteredValueTooLong, CommandLineTooLong };

struct Result
{
    Status status = Status::NotRegistered;
    // The run command with every quoted placeholder removed; set for Ok and CommandLineTooLong.
    QByteArray runCommand;
    // The run command, two blanks and the quoted path; set for Ok only.
    QByteArray commandLine;
    // The registration turns the control channel off.
    bool channelOff = false;
};

// What is executed: the program and its arguments, the configuration file always last.
struct Invocation
{
    QString program;
    QStringList arguments;
};

// Removes every "%1" including its double quotes, scanning left to right without overlap.
// The path is appended after the run command instead, so the placeholder must go.
QByteArray removeQuotedPlaceholder(QByteArray runCommand);

Result build(const ClassesRegistry& registry, const QString& path);

// One sentence for the status bar; empty for Status::Ok.
QString statusMessage(Status status, const QString& path);

// The run command split into words at blanks, double quotes holding a word together (never
// run through a shell; single quotes and backslashes are ordinary characters), followed by
// the path as one argument of its own. Empty when there are no words.
std::optional<Invocation> invocation(const QByteArray& runCommand, const QString& path);

// The name of the root helper, which pkexec starts for the user and which takes the
// client's arguments and runs the client (src/roothelper/).
inline constexpr char kRootHelper[] = "varnholt-openvpn";

// Whether the client gets a control channel: only the openvpn client itself or the root
// helper (run directly, or as the command of sudo, doas or pkexec), and only where the
// configuration is passed with --config, since openvpn reads a lone file name only as its
// one and only argument.
enum class Channel { Added, TurnedOff, NotTheClient, ConfigurationNotNamed };
Channel channelFor(const Invocation& invocation, bool channelOff);

// The program that the invocation runs in the end: its own program, or the command of sudo,
// doas or pkexec; empty when there is none.
QString finalProgram(const Invocation& invocation);

// What is added after the configuration for a channel listening at socketPath.
QStringList channelArguments(const QString& socketPath);

// Adds the channel's arguments after the configuration, and before it what the program
// wants of the client unless the configuration says otherwise: a refused sign-in asks
// again (auth-retry interact). Options are read in order, so the configuration's own lines
// win. For an invocation whose channelFor() is Channel::Added.
void addChannel(Invocation& invocation, const QString& socketPath);

} // namespace ClientCommandLine

} // namespace varnholt
