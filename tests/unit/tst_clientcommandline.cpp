/*
 * Exercises the path from a registered run command to the process that is started.
 * ClientCommandLine::build() takes the command from a ClassesRegistry, checks it and returns a
 * status with the cleaned command and the full command line; invocation() splits the cleaned
 * command into a program and arguments with the configuration's path as the last one.
 * finalProgram() and channelFor() then look past sudo, doas or pkexec to decide whether management
 * options may be added, and addChannel() changes the invocation in place. The data functions hold
 * the expected results row by row, and the test functions beside them run these steps in that
 * order.
 */
#include "core/connection/ClassesRegistry.h"
#include "core/connection/ClientCommandLine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace varnholt;
using Status = ClientCommandLine::Status;
using Channel = ClientCommandLine::Channel;

namespace {

// A registry whose classes.conf holds exactly the given lines.
ClassesRegistry registryWith(const QTemporaryDir& dir, const QByteArray& contents)
{
    // The file lives in the caller's temporary directory, so that directory must outlive any later
    // reading of classes.conf; build() opens the same file a second time.
    const QString fileName = dir.filePath(QStringLiteral("classes.conf"));
    QFile file(fileName);
    // A short write counts as a failure too, and qFatal ends the whole run, since a truncated
    // classes.conf would make rows fail for a misleading reason.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(fileName));
    // Closing flushes the buffered bytes to disk before the registry opens the file by name.
    file.close();
    return ClassesRegistry({fileName});
}

QByteArray commandEntry(const QByteArray& runCommand)
{
    // The closing line feed lets a caller append further entries, as channel() does with its
    // management line. Joining byte arrays keeps NUL bytes inside runCommand, which two rows of
    // build_data() depend on.
    return "OpenVPNFile\\shell\\run\\command=" + runCommand + '\n';
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. A renamed test therefore loses its rows unless both names change
// together.
class TestClientCommandLine final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void build_data();
    void build();
    void statusMessage_data();
    void statusMessage();
    void invocation_data();
    void invocation();
    void invocationWithoutWords_data();
    void invocationWithoutWords();
    void channel_data();
    void channel();
    void channelArguments();
};

void TestClientCommandLine::build_data()
{
    // Column names and types must match the QFETCH lines in build(), which look them up by name at
    // run time. classesConf is the whole text of the file, not just the command, so rows can also
    // leave the key out.
    QTest::addColumn<QByteArray>("classesConf");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QByteArray>("runCommand");
    QTest::addColumn<QByteArray>("commandLine");

    const QString path = QStringLiteral("/home/u/vpn/office.ovpn");
    const QByteArray quoted = "\"/home/u/vpn/office.ovpn\"";

    // The command line is the cleaned command, two blanks and the path in double quotes. The two
    // blanks are added whatever the command ends with.
    QTest::newRow("no placeholder") << commandEntry("openvpn --config") << path << Status::Ok
                                    << QByteArray("openvpn --config")
                                    << "openvpn --config  " + quoted;
    // Only the four characters "%1" with their quotes go; the blank before them stays. With the
    // two blanks added by build(), three blanks stand before the path.
    QTest::newRow("placeholder at the end")
        << commandEntry("openvpn --config \"%1\"") << path << Status::Ok
        << QByteArray("openvpn --config ") << "openvpn --config   " + quoted;
    QTest::newRow("placeholder in the middle")
        << commandEntry("openvpn --config \"%1\" --verb 3") << path << Status::Ok
        << QByteArray("openvpn --config  --verb 3") << "openvpn --config  --verb 3  " + quoted;
    // Removing all three placeholders leaves "a", the blank after it, the blank before "b" and "b"
    // itself, hence two blanks in the middle.
    QTest::newRow("two placeholders")
        << commandEntry("\"%1\"a \"%1\" b\"%1\"") << path << Status::Ok << QByteArray("a  b")
        << "a  b  " + quoted;
    // Without its quotes %1 is ordinary text: it stays in the command, and the path is still added
    // at the end.
    QTest::newRow("unquoted placeholder kept")
        << commandEntry("openvpn --config %1") << path << Status::Ok
        << QByteArray("openvpn --config %1") << "openvpn --config %1  " + quoted;
    QTest::newRow("other placeholder kept")
        << commandEntry("openvpn --log \"%2\"") << path << Status::Ok
        << QByteArray("openvpn --log \"%2\"") << "openvpn --log \"%2\"  " + quoted;
    // The two candidates share the middle quote. The left one takes it, so the remaining %1" no
    // longer has an opening quote and stays.
    QTest::newRow("overlapping placeholders removed left to right")
        << commandEntry("x\"%1\"%1\"y") << path << Status::Ok << QByteArray("x%1\"y")
        << "x%1\"y  " + quoted;
    // The placeholder inside is cut from x"%"%1"1", and the pieces x"% and 1" join to x"%1". That
    // looks like a placeholder again but must stay, so removal is a single pass and not a loop
    // until nothing matches.
    QTest::newRow("removal makes no new placeholder")
        << commandEntry("x\"%\"%1\"1\"") << path << Status::Ok << QByteArray("x\"%1\"")
        << "x\"%1\"  " + quoted;
    // When the status is not Ok the command line is empty; here the run command is empty as well,
    // as nothing was found to clean.
    QTest::newRow("not registered") << QByteArray() << path << Status::NotRegistered
                                    << QByteArray() << QByteArray();
    QTest::newRow("registered under another key")
        << QByteArray("OpenVPNFile\\shell\\open\\command=openvpn\n") << path
        << Status::NotRegistered << QByteArray() << QByteArray();
    // The presence of the run key decides between Ok and NotRegistered, not the presence of a
    // command value. With no value the command is empty, and the command line is just two blanks
    // and the quoted path.
    QTest::newRow("registered without command value")
        << QByteArray("OpenVPNFile\\shell\\run=\n") << path << Status::Ok << QByteArray()
        << "  " + quoted;
    // An entry for a deeper key implies its parents, so shell\run exists here although no line
    // names it alone.
    QTest::newRow("registered through a key below, without command value")
        << QByteArray("OpenVPNFile\\shell\\run\\ddeexec=x\n") << path << Status::Ok
        << QByteArray() << "  " + quoted;

    // The length limits count bytes of the registered value and of the UTF-8 command line.
    const QByteArray value255 = "openvpn " + QByteArray(247, 'x');
    // "openvpn " is 8 bytes and the filler 247, which gives 255, the longest registered value
    // accepted.
    QTest::newRow("registered value of 255 bytes")
        << commandEntry(value255) << path << Status::Ok << value255 << value255 + "  " + quoted;
    QTest::newRow("registered value of 256 bytes")
        << commandEntry(value255 + 'x') << path << Status::RegisteredValueTooLong
        << QByteArray() << QByteArray();
    // The explicit length of 37 is needed because a QByteArray made from a plain C string would
    // end at the NUL: 17 bytes of program, the NUL and 19 bytes after it. A value cut at the NUL
    // would name another program than the one registered, so it is refused whole.
    QTest::newRow("NUL byte in the program's name")
        << commandEntry(QByteArray("/usr/sbin/openvpn\0-evil --config \"%1\"", 37)) << path
        << Status::RegisteredValueHasNul << QByteArray() << QByteArray();
    // Here the NUL is the last of 31 bytes, after a complete command, and is still refused: its
    // position does not matter.
    QTest::newRow("NUL byte in an argument")
        << commandEntry(QByteArray("openvpn --config \"%1\" --verb 3\0", 31)) << path
        << Status::RegisteredValueHasNul << QByteArray() << QByteArray();
    // 252 bytes plus the 4 of the placeholder make 256. Without the placeholder the value would
    // fit, so the limit must be checked before the removal.
    QTest::newRow("registered value of 256 bytes before removing the placeholder")
        << commandEntry(QByteArray(252, 'x') + "\"%1\"") << path
        << Status::RegisteredValueTooLong << QByteArray() << QByteArray();

    // "openvpn", two blanks and two quotes leave 500 bytes for the path in 511.
    const QString path500 = u'/' + QString(499, u'p');
    QTest::newRow("command line of 511 bytes")
        << commandEntry("openvpn") << path500 << Status::Ok << QByteArray("openvpn")
        << "openvpn  \"" + path500.toUtf8() + '"';
    // One more byte in the path gives 512. The cleaned command is still returned with this status,
    // while the command line is left empty.
    QTest::newRow("command line of 512 bytes")
        << commandEntry("openvpn") << path500 + u'p' << Status::CommandLineTooLong
        << QByteArray("openvpn") << QByteArray();
    // U+00E9 takes two bytes in UTF-8, so 250 characters make the same 500 bytes as path500.
    // Counting characters would put this row far below the limit and let the next one pass.
    const QString wide500 = QString(250, QChar(0xE9));
    QTest::newRow("command line of 511 bytes in two-byte characters")
        << commandEntry("openvpn") << wide500 << Status::Ok << QByteArray("openvpn")
        << "openvpn  \"" + wide500.toUtf8() + '"';
    QTest::newRow("command line of 512 bytes in two-byte characters")
        << commandEntry("openvpn") << wide500 + u'p' << Status::CommandLineTooLong
        << QByteArray("openvpn") << QByteArray();
    // The command line limit is checked after the removal: 7 bytes of "openvpn", two blanks, two
    // quotes and 500 bytes of path are 511. Counting the placeholder would give 515 and refuse it.
    QTest::newRow("removed placeholder does not count")
        << commandEntry("openvpn\"%1\"") << path500 << Status::Ok << QByteArray("openvpn")
        << "openvpn  \"" + path500.toUtf8() + '"';
}

void TestClientCommandLine::build()
{
    // QFETCH declares a local variable named after the column, so the names below are those given
    // to addColumn in build_data().
    QFETCH(QByteArray, classesConf);
    QFETCH(QString, path);
    QFETCH(Status, status);
    QFETCH(QByteArray, runCommand);
    QFETCH(QByteArray, commandLine);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The status is compared first, since a wrong status explains the differences in the other two
    // fields.
    const ClientCommandLine::Result result =
        ClientCommandLine::build(registryWith(dir, classesConf), path);
    QCOMPARE(result.status, status);
    QCOMPARE(result.runCommand, runCommand);
    QCOMPARE(result.commandLine, commandLine);

    // Reads the raw value again, apart from build(), to check that removeQuotedPlaceholder() alone
    // yields the same cleaned command. The temporary directory is still in scope, so the file is
    // still there.
    const std::optional<QByteArray> registered =
        ClassesRegistry({dir.filePath(QStringLiteral("classes.conf"))})
            .defaultValue(ClientCommandLine::kCommandKey);
    // With the other statuses runCommand is empty although a value may well be registered, such as
    // one of 256 bytes, so the comparison would not hold. value_or covers the Ok rows in which the
    // run key has no command value.
    if (status == Status::Ok || status == Status::CommandLineTooLong)
        QCOMPARE(ClientCommandLine::removeQuotedPlaceholder(registered.value_or(QByteArray())),
                 runCommand);
}

void TestClientCommandLine::statusMessage_data()
{
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("expected");

    // Ok has no message, so an empty string can be read as nothing to report.
    QTest::newRow("ok") << Status::Ok << QString();
    QTest::newRow("not registered")
        << Status::NotRegistered
        << QStringLiteral("No run command is registered for VPN configurations "
                          "(OpenVPNFile\\shell\\run in classes.conf).");
    QTest::newRow("NUL byte") << Status::RegisteredValueHasNul
                              << QStringLiteral("The registered run command contains a NUL byte.");
    QTest::newRow("value too long") << Status::RegisteredValueTooLong
                                    << QStringLiteral(
                                           "The registered run command is longer than 255 bytes.");
    // Of these messages this is the one that names the configuration, and it shows the file name
    // without its folders.
    QTest::newRow("command line too long")
        << Status::CommandLineTooLong
        << QStringLiteral("The command line for office.ovpn would be longer than 511 bytes.");
}

void TestClientCommandLine::statusMessage()
{
    QFETCH(Status, status);
    QFETCH(QString, expected);

    // The same path goes in for every status; the rows with other messages show that it is left
    // out there.
    QCOMPARE(ClientCommandLine::statusMessage(status, QStringLiteral("/home/u/vpn/office.ovpn")),
             expected);
}

void TestClientCommandLine::invocation_data()
{
    QTest::addColumn<QByteArray>("runCommand");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("leadingArguments");

    // The form a command has once a placeholder at its end is removed. The trailing blank must not
    // turn into an empty argument before the path.
    const QByteArray plain = "/usr/sbin/openvpn --config ";
    const QString openvpn = QStringLiteral("/usr/sbin/openvpn");
    const QStringList config{QStringLiteral("--config")};
    // Names with characters that a shell or a word splitter would act on: blanks, quotes, $(),
    // backquotes, a semicolon, a line feed and a backslash. Each must arrive unchanged as one
    // argument, including the name that itself contains "%1", because the placeholder is removed
    // from the command and never from the path.
    const QStringList hostileNames{
        QStringLiteral("/home/u/with blanks.ovpn"),
        QStringLiteral("/home/u/double\"quote.ovpn"),
        QStringLiteral("/home/u/single'quote.ovpn"),
        QStringLiteral("/home/u/$(touch x).ovpn"),
        QStringLiteral("/home/u/`touch x`.ovpn"),
        QStringLiteral("/home/u/a;touch x.ovpn"),
        QStringLiteral("/home/u/line\nfeed.ovpn"),
        QStringLiteral("-starts-with-dash.ovpn"),
        QStringLiteral("/home/u/back\\slash \"\"%1\" '.ovpn"),
        QStringLiteral("/home/u/caf\u00e9.ovpn"),
    };
    for (const QString& name : hostileNames) {
        // The name is passed as data for %s and not as the format itself, since one of the names
        // contains a percent sign.
        QTest::addRow("%s", qPrintable(name)) << plain << name << openvpn << config;
    }
    // The removal takes out "%1" but leaves the quotes around the program, which then group the
    // blank in /opt/my vpn into one word and are dropped from the result.
    QTest::newRow("quoted program with blanks")
        << ClientCommandLine::removeQuotedPlaceholder("\"/opt/my vpn/openvpn\" --config \"%1\"")
        << QStringLiteral("/home/u/it's \"mine\".ovpn") << QStringLiteral("/opt/my vpn/openvpn")
        << config;
    // Quotes in the command group words, whereas the blank and the $(y) in the path are taken
    // literally, because the path is never split.
    QTest::newRow("quoted arguments")
        << QByteArray("openvpn --log \"/var/log/my vpn.log\" --verb 3 --config ")
        << QStringLiteral("/x $(y).ovpn") << QStringLiteral("openvpn")
        << QStringList{QStringLiteral("--log"), QStringLiteral("/var/log/my vpn.log"),
                       QStringLiteral("--verb"), QStringLiteral("3"), QStringLiteral("--config")};
    QTest::newRow("program only") << QByteArray("openvpn") << QStringLiteral("a b")
                                  << QStringLiteral("openvpn") << QStringList();
    // A path made of one blank must not be trimmed away or dropped; it is still the last argument.
    QTest::newRow("blank path") << QByteArray("openvpn") << QStringLiteral(" ")
                                << QStringLiteral("openvpn") << QStringList();
}

void TestClientCommandLine::invocation()
{
    QFETCH(QByteArray, runCommand);
    QFETCH(QString, path);
    QFETCH(QString, program);
    QFETCH(QStringList, leadingArguments);

    const std::optional<ClientCommandLine::Invocation> invocation =
        ClientCommandLine::invocation(runCommand, path);
    // QVERIFY leaves the test on failure, so the lines below never dereference an empty optional.
    QVERIFY(invocation.has_value());
    QCOMPARE(invocation->program, program);
    // The path comes last whatever the command holds. channelFor() depends on this when it decides
    // whether the word before it names the configuration.
    QCOMPARE(invocation->arguments, leadingArguments + QStringList{path});
}

void TestClientCommandLine::invocationWithoutWords_data()
{
    QTest::addColumn<QByteArray>("runCommand");

    // Without any word there is no program to start, so invocation() returns nothing and does not
    // take the path for the program.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blanks") << QByteArray("   ");
    QTest::newRow("placeholder only")
        << ClientCommandLine::removeQuotedPlaceholder("\"%1\"");
}

void TestClientCommandLine::invocationWithoutWords()
{
    QFETCH(QByteArray, runCommand);

    // build() can report Ok for such a command, as its row without a command value shows, so a
    // caller has to check this optional even after a good status.
    QVERIFY(!ClientCommandLine::invocation(runCommand, QStringLiteral("/a.ovpn")).has_value());
}

void TestClientCommandLine::channel_data()
{
    // runCommand is the registered value and may still hold the placeholder. management is a
    // further line for classes.conf, and finalProgram is the program that remains once sudo, doas
    // or pkexec and their options are skipped.
    QTest::addColumn<QByteArray>("runCommand");
    QTest::addColumn<QByteArray>("management");
    QTest::addColumn<QString>("finalProgram");
    QTest::addColumn<Channel>("channel");

    const QString openvpn = QStringLiteral("openvpn");
    const QString sbin = QStringLiteral("/usr/sbin/openvpn");
    const QString helper = QStringLiteral("/usr/local/bin/vpn-helper");
    const QByteArray none;
    const QByteArray off = "OpenVPNFile\\shell\\run\\management=off\n";

    QTest::newRow("openvpn") << QByteArray("openvpn --config") << none << openvpn << Channel::Added;
    QTest::newRow("openvpn by its path") << QByteArray("/usr/sbin/openvpn --config") << none << sbin << Channel::Added;
    // Once the placeholder is removed, --config is the last word again and the appended path
    // becomes its value.
    QTest::newRow("openvpn with placeholder") << QByteArray("openvpn --verb 3 --config \"%1\"") << none << openvpn
                                              << Channel::Added;
    QTest::newRow("sudo") << QByteArray("sudo -n /usr/sbin/openvpn --config") << none << sbin << Channel::Added;
    QTest::newRow("sudo by its path") << QByteArray("/usr/bin/sudo -n openvpn --config") << none << openvpn
                                      << Channel::Added;
    // The words after sudo are walked by option: -u takes the next word as its value and -n takes
    // none. Treating root as the program would give NotTheClient here.
    QTest::newRow("sudo, user") << QByteArray("sudo -u root -n openvpn --config") << none << openvpn << Channel::Added;
    // The value is part of the same word, so the next word must not be skipped as well, or openvpn
    // itself would be lost.
    QTest::newRow("sudo, user in the same word") << QByteArray("sudo -uroot openvpn --config") << none << openvpn
                                                 << Channel::Added;
    // In a group of short options the last letter decides: -nu ends in u, so root is its value.
    QTest::newRow("sudo, user after another option") << QByteArray("sudo -nu root openvpn --config") << none << openvpn
                                                     << Channel::Added;
    QTest::newRow("sudo, long option and its value") << QByteArray("sudo --user root openvpn --config") << none
                                                     << openvpn << Channel::Added;
    QTest::newRow("sudo, long option with =") << QByteArray("sudo --user=root openvpn --config") << none << openvpn
                                              << Channel::Added;
    // Both folder values end in openvpn. Unless -D and --chdir are known to take a value,
    // /etc/openvpn would pass for the client.
    QTest::newRow("sudo, folder") << QByteArray("sudo -D /etc/openvpn --chdir /etc/openvpn openvpn --config") << none
                                  << openvpn << Channel::Added;
    // Words of the form NAME=value before the command are settings for its environment and are
    // skipped like options.
    QTest::newRow("sudo, environment") << QByteArray("sudo VAR=1 openvpn --config") << none << openvpn << Channel::Added;
    QTest::newRow("sudo, options and environment") << QByteArray("sudo -E LANG=C /usr/sbin/openvpn --config") << none
                                                   << sbin << Channel::Added;
    // A lone -- ends the options, and the word after it is the program.
    QTest::newRow("sudo, end of options") << QByteArray("sudo -- openvpn --config") << none << openvpn
                                          << Channel::Added;
    QTest::newRow("doas") << QByteArray("doas -u root openvpn --config") << none << openvpn << Channel::Added;
    QTest::newRow("doas, non-interactive") << QByteArray("doas -n /usr/sbin/openvpn --config") << none << sbin
                                           << Channel::Added;
    // The helper counts as the client too, under its own file name varnholt-openvpn.
    const QString rootHelper = QStringLiteral("/usr/libexec/varnholt/varnholt-openvpn");
    QTest::newRow("root helper by pkexec") << QByteArray("/usr/bin/pkexec /usr/libexec/varnholt/varnholt-openvpn --config")
                                           << none << rootHelper << Channel::Added;
    // The two long options differ: --disable-internal-agent stands alone, while --user takes the
    // next word.
    QTest::newRow("root helper by pkexec, options")
        << QByteArray("pkexec --disable-internal-agent --user root /usr/libexec/varnholt/varnholt-openvpn --config")
        << none << rootHelper << Channel::Added;
    QTest::newRow("root helper by sudo") << QByteArray("sudo -n /usr/libexec/varnholt/varnholt-openvpn --config") << none
                                         << rootHelper << Channel::Added;
    QTest::newRow("openvpn by pkexec") << QByteArray("pkexec /usr/sbin/openvpn --config") << none << sbin
                                       << Channel::Added;
    QTest::newRow("pkexec as user openvpn") << QByteArray("pkexec --user openvpn /usr/local/bin/vpn-helper --config")
                                            << none << helper << Channel::NotTheClient;
    // The path that invocation() appends becomes the value of --user, so no program is left:
    // finalProgram is empty and the result is NotTheClient.
    QTest::newRow("pkexec without a command") << QByteArray("pkexec --user") << none << QString() << Channel::NotTheClient;
    QTest::newRow("root helper, lone path by pkexec") << QByteArray("pkexec /usr/libexec/varnholt/varnholt-openvpn")
                                                      << none << rootHelper << Channel::ConfigurationNotNamed;
    QTest::newRow("root helper, turned off") << QByteArray("pkexec /usr/libexec/varnholt/varnholt-openvpn --config") << off
                                             << rootHelper << Channel::TurnedOff;
    // The last part of the path decides, which is "run" here; a folder of the right name is not
    // enough.
    QTest::newRow("a program named like the helper's folder")
        << QByteArray("pkexec /usr/libexec/varnholt-openvpn/run --config") << none
        << QStringLiteral("/usr/libexec/varnholt-openvpn/run") << Channel::NotTheClient;
    // A user named openvpn does not make the command the client.
    QTest::newRow("sudo as user openvpn") << QByteArray("sudo -u openvpn /usr/local/bin/vpn-helper --config") << none
                                          << helper << Channel::NotTheClient;
    QTest::newRow("sudo as user openvpn, after another option")
        << QByteArray("sudo -nu openvpn /usr/local/bin/vpn-helper --config") << none << helper << Channel::NotTheClient;
    QTest::newRow("sudo as user openvpn, long option")
        << QByteArray("sudo --user openvpn /usr/local/bin/vpn-helper --config") << none << helper << Channel::NotTheClient;
    QTest::newRow("doas as user openvpn") << QByteArray("doas -u openvpn /usr/local/bin/vpn-helper --config") << none
                                          << helper << Channel::NotTheClient;
    QTest::newRow("sudo without a command") << QByteArray("sudo -u") << none << QString() << Channel::NotTheClient;
    QTest::newRow("test client") << QByteArray("report-client --config") << none << QStringLiteral("report-client")
                                 << Channel::NotTheClient;
    QTest::newRow("test client by sudo") << QByteArray("sudo -n /opt/test/report-client --config") << none
                                         << QStringLiteral("/opt/test/report-client") << Channel::NotTheClient;
    // The quoted text is one argument of sh and is not searched for a program, since options added
    // after it would reach sh and not openvpn.
    QTest::newRow("openvpn in a shell") << QByteArray("sh -c \"openvpn --config\"") << none << QStringLiteral("sh")
                                        << Channel::NotTheClient;
    // The whole file name must match; starting with "openvpn" is not enough.
    QTest::newRow("wrapper") << QByteArray("openvpn-wrapper --config") << none << QStringLiteral("openvpn-wrapper")
                             << Channel::NotTheClient;
    QTest::newRow("wrapper by its path") << QByteArray("/usr/local/bin/openvpn-wrapper --config") << none
                                         << QStringLiteral("/usr/local/bin/openvpn-wrapper") << Channel::NotTheClient;
    // The path is appended directly after the program, with no --config before it, so the
    // management options are not added.
    QTest::newRow("lone path") << QByteArray("/usr/sbin/openvpn") << none << sbin << Channel::ConfigurationNotNamed;
    QTest::newRow("lone path by sudo") << QByteArray("sudo openvpn") << none << openvpn
                                       << Channel::ConfigurationNotNamed;
    // After the removal the command ends in --verb 3, so the path follows the 3 and is not the
    // value of --config.
    QTest::newRow("configuration not last") << QByteArray("openvpn --config \"%1\" --verb 3") << none << openvpn
                                            << Channel::ConfigurationNotNamed;

    QTest::newRow("turned off") << QByteArray("openvpn --config") << off << openvpn << Channel::TurnedOff;
    QTest::newRow("turned off, by sudo") << QByteArray("sudo -n openvpn --config") << off << openvpn
                                         << Channel::TurnedOff;
    // The key and the value are compared without regard to case, and the blank after OFF is
    // ignored.
    QTest::newRow("turned off, in capitals with a blank")
        << QByteArray("openvpn --config") << QByteArray("openvpnfile\\SHELL\\run\\Management=OFF \n") << openvpn
        << Channel::TurnedOff;
    // Both reasons apply here, and TurnedOff is reported before ConfigurationNotNamed.
    QTest::newRow("turned off, lone path") << QByteArray("openvpn") << off << openvpn << Channel::TurnedOff;
    // NotTheClient comes before TurnedOff: the setting has no bearing on a program that would get
    // no options anyway.
    QTest::newRow("turned off, another program") << QByteArray("report-client --config") << off
                                                 << QStringLiteral("report-client") << Channel::NotTheClient;
    // A value of "on" changes nothing; the channel is added just as when the line is absent.
    QTest::newRow("other management value") << QByteArray("openvpn --config")
                                            << QByteArray("OpenVPNFile\\shell\\run\\management=on\n") << openvpn
                                            << Channel::Added;
    QTest::newRow("management off on another key")
        << QByteArray("openvpn --config") << QByteArray("OpenVPNFile\\shell\\open\\management=off\n") << openvpn
        << Channel::Added;
}

void TestClientCommandLine::channel()
{
    QFETCH(QByteArray, runCommand);
    QFETCH(QByteArray, management);
    QFETCH(QString, finalProgram);
    QFETCH(Channel, channel);

    const QString path = QStringLiteral("/home/u/vpn/office.ovpn");
    // No file is involved: the registry starts with an empty list and is filled from memory. The
    // entry ends in a line feed, so the management line that follows is read as a line of its own.
    ClassesRegistry registry({});
    registry.readContents(commandEntry(runCommand) + management);
    // build() also reads the management setting and hands it on as channelOff, which channelFor()
    // needs below.
    const ClientCommandLine::Result result = ClientCommandLine::build(registry, path);
    QCOMPARE(result.status, Status::Ok);
    const std::optional<ClientCommandLine::Invocation> invocation =
        ClientCommandLine::invocation(result.runCommand, path);
    // finalProgram() and channelFor() take the invocation itself, so it must exist before either
    // is called.
    QVERIFY(invocation.has_value());
    QCOMPARE(ClientCommandLine::finalProgram(*invocation), finalProgram);
    QCOMPARE(ClientCommandLine::channelFor(*invocation, result.channelOff), channel);
}

void TestClientCommandLine::channelArguments()
{
    // The configuration stays the value of --config, after the program's default, which its own
    // auth-retry line overrides; the socket path, blanks and all, is one argument, followed by
    // the kind of socket.
    for (const QString& socket : {QStringLiteral("/run/user/1000/varnholt/c1.sock"),
                                  QStringLiteral("/tmp/my folder/c 2.sock")}) {
        const QString path = QStringLiteral("/home/u/vpn/office.ovpn");
        std::optional<ClientCommandLine::Invocation> invocation =
            ClientCommandLine::invocation("sudo -n /usr/sbin/openvpn --config", path);
        QVERIFY(invocation.has_value());
        // addChannel() is called only after channelFor() has answered Added, the order a caller
        // has to keep too.
        QCOMPARE(ClientCommandLine::channelFor(*invocation, false), Channel::Added);
        ClientCommandLine::addChannel(*invocation, socket);
        // The program stays sudo, because the new options belong to openvpn further along the
        // arguments. Put directly after sudo, they would be read as sudo's own.
        QCOMPARE(invocation->program, QStringLiteral("sudo"));
        // The parentheses around the list keep its commas from being taken as separators between
        // the macro's arguments.
        QCOMPARE(invocation->arguments,
                 (QStringList{QStringLiteral("-n"), QStringLiteral("/usr/sbin/openvpn"), QStringLiteral("--auth-retry"),
                              QStringLiteral("interact"), QStringLiteral("--config"), path,
                              QStringLiteral("--management"), socket, QStringLiteral("unix"),
                              QStringLiteral("--management-client"), QStringLiteral("--management-query-passwords"),
                              QStringLiteral("--management-hold"), QStringLiteral("--setenv"), QStringLiteral("IV_SSO"),
                              QStringLiteral("webauth,openurl,crtext")}));
    }
}

// Needs no display, as it sets up a QCoreApplication. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestClientCommandLine)
#include "tst_clientcommandline.moc"
