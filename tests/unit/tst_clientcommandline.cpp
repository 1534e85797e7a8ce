#include "core/connection/ClassesRegistry.h"
#include "core/connection/ClientCommandLine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace varnholt;
using Status = ClientCommandLine::Status;

namespace {

// A registry whose classes.conf holds exactly the given lines.
ClassesRegistry registryWith(const QTemporaryDir& dir, const QByteArray& contents)
{
    const QString fileName = dir.filePath(QStringLiteral("classes.conf"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(fileName));
    file.close();
    return ClassesRegistry({fileName});
}

QByteArray commandEntry(const QByteArray& runCommand)
{
    return "OpenVPNFile\\shell\\run\\command=" + runCommand + '\n';
}

} // namespace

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
};

void TestClientCommandLine::build_data()
{
    QTest::addColumn<QByteArray>("classesConf");
    QTest::addColumn<QString>("path");
    QTest::addColumn<Status>("status");
    QTest::addColumn<QByteArray>("runCommand");
    QTest::addColumn<QByteArray>("commandLine");

    const QString path = QStringLiteral("/home/u/vpn/office.ovpn");
    const QByteArray quoted = "\"/home/u/vpn/office.ovpn\"";

    QTest::newRow("no placeholder") << commandEntry("openvpn --config") << path << Status::Ok
                                    << QByteArray("openvpn --config")
                                    << "openvpn --config  " + quoted;
    QTest::newRow("placeholder at the end")
        << commandEntry("openvpn --config \"%1\"") << path << Status::Ok
        << QByteArray("openvpn --config ") << "openvpn --config   " + quoted;
    QTest::newRow("placeholder in the middle")
        << commandEntry("openvpn --config \"%1\" --verb 3") << path << Status::Ok
        << QByteArray("openvpn --config  --verb 3") << "openvpn --config  --verb 3  " + quoted;
    QTest::newRow("two placeholders")
        << commandEntry("\"%1\"a \"%1\" b\"%1\"") << path << Status::Ok << QByteArray("a  b")
        << "a  b  " + quoted;
    QTest::newRow("unquoted placeholder kept")
        << commandEntry("openvpn --config %1") << path << Status::Ok
        << QByteArray("openvpn --config %1") << "openvpn --config %1  " + quoted;
    QTest::newRow("other placeholder kept")
        << commandEntry("openvpn --log \"%2\"") << path << Status::Ok
        << QByteArray("openvpn --log \"%2\"") << "openvpn --log \"%2\"  " + quoted;
    QTest::newRow("overlapping placeholders removed left to right")
        << commandEntry("x\"%1\"%1\"y") << path << Status::Ok << QByteArray("x%1\"y")
        << "x%1\"y  " + quoted;
    QTest::newRow("removal makes no new placeholder")
        << commandEntry("x\"%\"%1\"1\"") << path << Status::Ok << QByteArray("x\"%1\"")
        << "x\"%1\"  " + quoted;
    QTest::newRow("not registered") << QByteArray() << path << Status::NotRegistered
                                    << QByteArray() << QByteArray();
    QTest::newRow("registered under another key")
        << QByteArray("OpenVPNFile\\shell\\open\\command=openvpn\n") << path
        << Status::NotRegistered << QByteArray() << QByteArray();
    QTest::newRow("registered without command value")
        << QByteArray("OpenVPNFile\\shell\\run=\n") << path << Status::Ok << QByteArray()
        << "  " + quoted;
    QTest::newRow("registered through a key below, without command value")
        << QByteArray("OpenVPNFile\\shell\\run\\ddeexec=x\n") << path << Status::Ok
        << QByteArray() << "  " + quoted;

    // The length limits count bytes of the registered value and of the UTF-8 command line.
    const QByteArray value255 = "openvpn " + QByteArray(247, 'x');
    QTest::newRow("registered value of 255 bytes")
        << commandEntry(value255) << path << Status::Ok << value255 << value255 + "  " + quoted;
    QTest::newRow("registered value of 256 bytes")
        << commandEntry(value255 + 'x') << path << Status::RegisteredValueTooLong
        << QByteArray() << QByteArray();
    QTest::newRow("NUL byte in the program's name")
        << commandEntry(QByteArray("/usr/sbin/openvpn\0-evil --config \"%1\"", 37)) << path
        << Status::RegisteredValueHasNul << QByteArray() << QByteArray();
    QTest::newRow("NUL byte in an argument")
        << commandEntry(QByteArray("openvpn --config \"%1\" --verb 3\0", 31)) << path
        << Status::RegisteredValueHasNul << QByteArray() << QByteArray();
    QTest::newRow("registered value of 256 bytes before removing the placeholder")
        << commandEntry(QByteArray(252, 'x') + "\"%1\"") << path
        << Status::RegisteredValueTooLong << QByteArray() << QByteArray();

    // "openvpn", two blanks and two quotes leave 500 bytes for the path in 511.
    const QString path500 = u'/' + QString(499, u'p');
    QTest::newRow("command line of 511 bytes")
        << commandEntry("openvpn") << path500 << Status::Ok << QByteArray("openvpn")
        << "openvpn  \"" + path500.toUtf8() + '"';
    QTest::newRow("command line of 512 bytes")
        << commandEntry("openvpn") << path500 + u'p' << Status::CommandLineTooLong
        << QByteArray("openvpn") << QByteArray();
    const QString wide500 = QString(250, QChar(0xE9));
    QTest::newRow("command line of 511 bytes in two-byte characters")
        << commandEntry("openvpn") << wide500 << Status::Ok << QByteArray("openvpn")
        << "openvpn  \"" + wide500.toUtf8() + '"';
    QTest::newRow("command line of 512 bytes in two-byte characters")
        << commandEntry("openvpn") << wide500 + u'p' << Status::CommandLineTooLong
        << QByteArray("openvpn") << QByteArray();
    QTest::newRow("removed placeholder does not count")
        << commandEntry("openvpn\"%1\"") << path500 << Status::Ok << QByteArray("openvpn")
        << "openvpn  \"" + path500.toUtf8() + '"';
}

void TestClientCommandLine::build()
{
    QFETCH(QByteArray, classesConf);
    QFETCH(QString, path);
    QFETCH(Status, status);
    QFETCH(QByteArray, runCommand);
    QFETCH(QByteArray, commandLine);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ClientCommandLine::Result result =
        ClientCommandLine::build(registryWith(dir, classesConf), path);
    QCOMPARE(result.status, status);
    QCOMPARE(result.runCommand, runCommand);
    QCOMPARE(result.commandLine, commandLine);

    const std::optional<QByteArray> registered =
        ClassesRegistry({dir.filePath(QStringLiteral("classes.conf"))})
            .defaultValue(ClientCommandLine::kCommandKey);
    if (status == Status::Ok || status == Status::CommandLineTooLong)
        QCOMPARE(ClientCommandLine::removeQuotedPlaceholder(registered.value_or(QByteArray())),
                 runCommand);
}

void TestClientCommandLine::statusMessage_data()
{
    QTest::addColumn<Status>("status");
    QTest::addColumn<QString>("expected");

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
    QTest::newRow("command line too long")
        << Status::CommandLineTooLong
        << QStringLiteral("The command line for office.ovpn would be longer than 511 bytes.");
}

void TestClientCommandLine::statusMessage()
{
    QFETCH(Status, status);
    QFETCH(QString, expected);

    QCOMPARE(ClientCommandLine::statusMessage(status, QStringLiteral("/home/u/vpn/office.ovpn")),
             expected);
}

void TestClientCommandLine::invocation_data()
{
    QTest::addColumn<QByteArray>("runCommand");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("leadingArguments");

    const QByteArray plain = "/usr/sbin/openvpn --config ";
    const QString openvpn = QStringLiteral("/usr/sbin/openvpn");
    const QStringList config{QStringLiteral("--config")};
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
        QTest::addRow("%s", qPrintable(name)) << plain << name << openvpn << config;
    }
    QTest::newRow("quoted program with blanks")
        << ClientCommandLine::removeQuotedPlaceholder("\"/opt/my vpn/openvpn\" --config \"%1\"")
        << QStringLiteral("/home/u/it's \"mine\".ovpn") << QStringLiteral("/opt/my vpn/openvpn")
        << config;
    QTest::newRow("quoted arguments")
        << QByteArray("openvpn --log \"/var/log/my vpn.log\" --verb 3 --config ")
        << QStringLiteral("/x $(y).ovpn") << QStringLiteral("openvpn")
        << QStringList{QStringLiteral("--log"), QStringLiteral("/var/log/my vpn.log"),
                       QStringLiteral("--verb"), QStringLiteral("3"), QStringLiteral("--config")};
    QTest::newRow("program only") << QByteArray("openvpn") << QStringLiteral("a b")
                                  << QStringLiteral("openvpn") << QStringList();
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
    QVERIFY(invocation.has_value());
    QCOMPARE(invocation->program, program);
    QCOMPARE(invocation->arguments, leadingArguments + QStringList{path});
}

void TestClientCommandLine::invocationWithoutWords_data()
{
    QTest::addColumn<QByteArray>("runCommand");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("blanks") << QByteArray("   ");
    QTest::newRow("placeholder only")
        << ClientCommandLine::removeQuotedPlaceholder("\"%1\"");
}

void TestClientCommandLine::invocationWithoutWords()
{
    QFETCH(QByteArray, runCommand);

    QVERIFY(!ClientCommandLine::invocation(runCommand, QStringLiteral("/a.ovpn")).has_value());
}

QTEST_GUILESS_MAIN(TestClientCommandLine)
#include "tst_clientcommandline.moc"
