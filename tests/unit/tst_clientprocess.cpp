/*
 * Runs child programs through ClientProcess and checks how they start, how their output arrives,
 * how they are stopped and what is told about their end. The usual path is to put a report path
 * into the environment, start a test client, wait for the output line "ready", act on the client
 * and wait for finished. The report path has to be set before the start, as the child gets its
 * environment then. What is left of a client is read from /proc, so the checks need Linux.
 */
#include "core/connection/ClassesRegistry.h"
#include "core/connection/ClientCommandLine.h"
#include "core/connection/ClientOwner.h"
#include "core/connection/ClientProcess.h"
#include "core/log/LineLog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

using namespace varnholt;

namespace {

// Generous: the test clients react within milliseconds, but a loaded machine may be slow.
constexpr int kTimeoutMs = 10000;

QString clientPath(const char* name)
{
    return qEnvironmentVariable("VARNHOLT_TEST_CLIENTS") + u'/' + QLatin1StringView(name);
}

ClientCommandLine::Invocation clientInvocation(const char* name, const QString& path)
{
    return {clientPath(name), {path}};
}

// A file that cannot be opened gives the same empty result as an empty one. processGone() takes
// that as the end of a process, and the polling in whatAClientLeftInItsGroupIsEnded() as a report
// that is not written yet.
QByteArray readFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Key=value lines as the report client writes them.
QMap<QByteArray, QByteArray> readReport(const QString& fileName)
{
    QMap<QByteArray, QByteArray> report;
    const QList<QByteArray> lines = readFile(fileName).split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype equals = line.indexOf('=');
        // The first "=" ends the key, so "a=b=c" gives the key "a" with the value "b=c". Lines
        // without one (-1) or with nothing before it (0) are skipped.
        if (equals > 0)
            report.insert(line.left(equals), line.mid(equals + 1));
    }
    return report;
}

// A process that ended counts as gone even while it waits to be reaped by someone else.
bool processGone(qint64 pid)
{
    const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.isEmpty())
        return true;
    // The name stands in parentheses and may itself hold blanks and parentheses, so only the last
    // ")" is a sure mark. In "12 (a) b) Z 1" the state is two characters behind it.
    const qsizetype afterName = stat.lastIndexOf(')');
    return afterName >= 0 && stat.mid(afterName + 2, 1) == "Z";
}

// True when no process of the group is alive; zombies waiting for a reaper do not count.
bool groupGone(qint64 pgid)
{
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (!numeric || processGone(pid))
            continue;
        // The process may end between the two reads. The text is then empty, split() gives a
        // single empty field, and the size check below passes over it.
        const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
        // After the name: state, parent, process group.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields.at(2).toLongLong() == pgid)
            return false;
    }
    return true;
}

// Collects a client's output as it arrives.
class OutputCollector final
{
public:
    explicit OutputCollector(ClientProcess& client)
    {
        QObject::connect(&client, &ClientProcess::outputReceived, &client,
                         [this](const QByteArray& chunk) { output.append(chunk); });
    }
    // Splits all output so far again on each call, so a line cut in two by a chunk border, "rea"
    // and "dy", is still found. A last line without its line feed counts too.
    bool hasLine(const QByteArray& line) const
    {
        return output.split('\n').contains(line);
    }
    QByteArray output;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data first to fill the table of
// its namesake. setReport() is no slot and so no test. The tests share the process environment: a
// report path stays set until the next call replaces it.
class TestClientProcess final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithArgumentsAndEnvironment_data();
    void startsWithArgumentsAndEnvironment();
    void startFailure_data();
    void startFailure();
    void outputComesInBoundedChunks();
    void linesArriveInTheLog();
    void stopSequence_data();
    void stopSequence();
    void stopReachesTheWholeGroup();
    void endedClientIsNotSignalled();
    void exitedClientNotYetNoticedIsNotSignalled();
    void releasedClientsAllEnd();
    void destroyingRunningClientKillsIt();
    void endSentence_data();
    void endSentence();
    void clientThatEndsSaysHow();
    void whatAClientLeftInItsGroupIsEnded();
    void stopAsksThroughTheChannelFirst();

private:
    void setReport(const QString& fileName);
};

// Changes the environment of the test program itself, which a child started afterwards inherits; a
// call after start() would come too late.
void TestClientProcess::setReport(const QString& fileName)
{
    qputenv("VARNHOLT_REPORT", QFile::encodeName(fileName));
}

// Names that a shell, a split at blanks or a second replacement of %1 would change. The ones with
// touch would leave a file called pwned if a shell ran them, which the test looks for afterwards.
void TestClientProcess::startsWithArgumentsAndEnvironment_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("programInBlankFolder");

    const QStringList names{
        QStringLiteral("plain.ovpn"),
        QStringLiteral("with blanks.ovpn"),
        QStringLiteral("double\"quote.ovpn"),
        QStringLiteral("single'quote.ovpn"),
        QStringLiteral("$(touch pwned).ovpn"),
        QStringLiteral("`touch pwned`.ovpn"),
        QStringLiteral("a;touch pwned;.ovpn"),
        QStringLiteral("line\nfeed.ovpn"),
        QStringLiteral("-starts-with-dash.ovpn"),
        QStringLiteral("\"%1\" %1 \\ * ? .ovpn"),
        QStringLiteral("caf\u00e9 \u65e5\u672c.ovpn"),
    };
    // Every other row starts the client through a path with blanks, quoted in the run command.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const bool blankFolder = i % 2 == 1;
        // The name is an argument to the format and not the format itself, because a percent sign
        // in it, as in %1, would be misread there.
        QTest::addRow("%s%s", qPrintable(names.at(i)),
                      blankFolder ? ", program in a folder with blanks" : "")
            << names.at(i) << blankFolder;
    }
}

// Goes the whole way from a classes file to a running client: build() finds the run command for
// the path, invocation() turns it into a program with arguments, and start() runs that. The
// client's report then shows what really arrived.
void TestClientProcess::startsWithArgumentsAndEnvironment()
{
    QFETCH(QString, fileName);
    QFETCH(bool, programInBlankFolder);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString configDir = dir.filePath(QStringLiteral("configs"));
    QVERIFY(QDir().mkpath(configDir));
    const QString path = configDir + u'/' + fileName;
    {
        QFile config(path);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("remote example.invalid\n");
    }

    QString program = clientPath("report-client");
    if (programInBlankFolder) {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("my vpn"))));
        const QString link = dir.filePath(QStringLiteral("my vpn/report client"));
        QVERIFY(QFile::link(program, link));
        program = link;
    }
    const QString classesConf = dir.filePath(QStringLiteral("classes.conf"));
    {
        QFile conf(classesConf);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("OpenVPNFile\\shell\\run\\command=\"" + program.toUtf8()
                   + "\" --config \"%1\"\n");
    }
    const ClientCommandLine::Result built =
        ClientCommandLine::build(ClassesRegistry({classesConf}), path);
    QCOMPARE(built.status, ClientCommandLine::Status::Ok);
    const std::optional<ClientCommandLine::Invocation> invocation =
        ClientCommandLine::invocation(built.runCommand, path);
    QVERIFY(invocation.has_value());

    const QString report = dir.filePath(QStringLiteral("report"));
    setReport(report);
    ClientProcess client;
    OutputCollector collector(client);
    QSignalSpy failed(&client, &ClientProcess::failed);
    client.start(*invocation, configDir);
    // The report files are read only after this line, so the client has to write them before it
    // prints it.
    QTRY_VERIFY_WITH_TIMEOUT(collector.hasLine("ready"), kTimeoutMs);
    QVERIFY(failed.isEmpty());
    QVERIFY(client.isRunning());

    // The client sees the path as one argument, unchanged, after the run command's words.
    QByteArray args = readFile(report + QStringLiteral(".args"));
    // Each argument in the file ends with a zero byte. Without cutting off the last one, split()
    // would give a third, empty argument.
    QVERIFY(args.endsWith('\0'));
    args.chop(1);
    QCOMPARE(args.split('\0'), QByteArrayList({"--config", QFile::encodeName(path)}));
    QVERIFY(!QFile::exists(configDir + QStringLiteral("/pwned")));
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("pwned"))));

    const QMap<QByteArray, QByteArray> seen = readReport(report);
    // The temporary folder may be reached through links, while a process sees its working
    // directory resolved, so the canonical path is compared.
    QCOMPARE(seen.value("cwd"), QFile::encodeName(QFileInfo(configDir).canonicalFilePath()));
    QCOMPARE(seen.value("stdin"), QByteArray("pipe,silent"));
    // Equal numbers for process, group and session mean that the client leads a session of its
    // own. Other tests build on it when they pass a client's pid to groupGone().
    const QByteArray pid = QByteArray::number(client.processId());
    QCOMPARE(seen.value("pid"), pid);
    QCOMPARE(seen.value("pgid"), pid);
    QCOMPARE(seen.value("sid"), pid);

    // Standard output and standard error arrive on the one channel.
    QVERIFY(collector.hasLine("report-client stdout"));
    QVERIFY(collector.hasLine("report-client stderr"));

    QSignalSpy finished(&client, &ClientProcess::finished);
    client.stop();
    QVERIFY(finished.wait(kTimeoutMs));
}

// TEMP stands for the test's temporary folder, which does not exist yet when the rows are made;
// startFailure() puts the real path in its place.
void TestClientProcess::startFailure_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("workingDirectoryExists");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing program") << QStringLiteral("/nonexistent/varnholt-client") << true
                                     << QStringLiteral("no such program");
    QTest::newRow("program name not on the search path")
        << QStringLiteral("varnholt-no-such-client") << true << QStringLiteral("no such program");
    QTest::newRow("not executable") << QStringLiteral("TEMP/plain-file") << true
                                    << QStringLiteral("permission denied");
    QTest::newRow("folder as program") << QStringLiteral("TEMP") << true
                                       << QStringLiteral("permission denied");
    // The program itself is fine here, so the sentence has to blame the folder. Its path changes
    // with each run, hence the text stops at the opening quotation mark.
    QTest::newRow("missing working directory") << clientPath("report-client") << false
                                               << QStringLiteral("the folder “");
}

void TestClientProcess::startFailure()
{
    QFETCH(QString, program);
    QFETCH(bool, workingDirectoryExists);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    {
        QFile plain(dir.filePath(QStringLiteral("plain-file")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("#!/bin/sh\n");
    }
    program.replace(QStringLiteral("TEMP"), dir.path());
    const QString workingDirectory =
        workingDirectoryExists ? dir.path() : dir.filePath(QStringLiteral("missing"));
    setReport(dir.filePath(QStringLiteral("report")));

    ClientProcess client;
    QSignalSpy failed(&client, &ClientProcess::failed);
    QSignalSpy finished(&client, &ClientProcess::finished);
    client.start({program, {dir.filePath(QStringLiteral("a.ovpn"))}}, workingDirectory);
    // Counting works whether failed is emitted inside start() or later. QSignalSpy::wait() would
    // miss a signal that came before it.
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kTimeoutMs);

    const QString sentence = failed.first().first().toString();
    QVERIFY2(sentence.startsWith(QStringLiteral("Could not start “%1”: ").arg(program)),
             qPrintable(sentence));
    QVERIFY2(sentence.contains(reason), qPrintable(sentence));
    QVERIFY(sentence.endsWith(u'.'));
    QVERIFY(!sentence.contains(u'\n'));
    QVERIFY(!client.isRunning());
    client.stop();
    QCOMPARE(client.terminateRequests(), 0);
    QVERIFY(!client.wasForced());
    QVERIFY(finished.isEmpty());
}

void TestClientProcess::outputComesInBoundedChunks()
{
    static constexpr qsizetype kTotal = 200000;
    ClientProcess client;
    QList<qsizetype> sizes;
    QByteArray output;
    connect(&client, &ClientProcess::outputReceived, this, [&](const QByteArray& chunk) {
        sizes.append(chunk.size());
        output.append(chunk);
    });
    QSignalSpy finished(&client, &ClientProcess::finished);
    // head writes the zero bytes and tr turns each into an x. With sh -c the argument after the
    // script becomes its $0, so /a.ovpn has no effect on it.
    client.start({QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("head -c %1 /dev/zero | tr '\\0' x").arg(kTotal),
                   QStringLiteral("/a.ovpn")}},
                 QDir::tempPath());
    QVERIFY(finished.wait(kTimeoutMs));
    // Compared straight after finished, so the last chunk has to come before that signal.
    QCOMPARE(output, QByteArray(kTotal, 'x'));
    for (const qsizetype size : std::as_const(sizes))
        QVERIFY2(size > 0 && size <= ClientProcess::kChunkBytes, qPrintable(QString::number(size)));
}

void TestClientProcess::linesArriveInTheLog()
{
    ClientProcess client;
    LineLog log;
    connect(&client, &ClientProcess::outputReceived, &log, &LineLog::append);
    client.start(clientInvocation("lines-client", QStringLiteral("/a.ovpn")), QDir::tempPath());
    QTRY_COMPARE_WITH_TIMEOUT(log.partialLine(), QByteArray("no line feed"), kTimeoutMs);
    // The line feed is taken off, but a carriage return stays, and the bytes are kept undecoded:
    // c3 a9 is the UTF-8 form of é.
    QCOMPARE(log.lines(),
             QByteArrayList({"first line", "second line\r", "caf\xc3\xa9 au lait"}));

    QSignalSpy finished(&client, &ClientProcess::finished);
    client.stop();
    QVERIFY(finished.wait(kTimeoutMs));
}

// A stop asks with SIGTERM, asks a second time and then uses force, and it ends as soon as the
// client does. That gives 1, 2 and 2 requests for the three clients, with force only for the
// stubborn one. A second stop() must not change the numbers.
void TestClientProcess::stopSequence_data()
{
    QTest::addColumn<QString>("clientName");
    QTest::addColumn<int>("stopCalls");
    QTest::addColumn<int>("terminateRequests");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QByteArray>("report");

    // The stubborn client's notes are not compared: two quick SIGTERMs may be noted as one.
    QTest::newRow("cooperative") << QStringLiteral("report-client") << 1 << 1 << false
                                 << QByteArray();
    QTest::newRow("cooperative, stopped twice") << QStringLiteral("report-client") << 2 << 1
                                                << false << QByteArray();
    QTest::newRow("ends on the second SIGTERM")
        << QStringLiteral("second-term-client") << 1 << 2 << false << QByteArray("TERM 1\nTERM 2\n");
    QTest::newRow("ends on the second SIGTERM, stopped twice")
        << QStringLiteral("second-term-client") << 2 << 2 << false << QByteArray("TERM 1\nTERM 2\n");
    QTest::newRow("stubborn") << QStringLiteral("stubborn-client") << 1 << 2 << true << QByteArray();
    QTest::newRow("stubborn, stopped twice")
        << QStringLiteral("stubborn-client") << 2 << 2 << true << QByteArray();
}

void TestClientProcess::stopSequence()
{
    QFETCH(QString, clientName);
    QFETCH(int, stopCalls);
    QFETCH(int, terminateRequests);
    QFETCH(bool, forced);
    QFETCH(QByteArray, report);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString reportFile = dir.filePath(QStringLiteral("report"));
    setReport(reportFile);
    ClientProcess client;
    OutputCollector collector(client);
    client.start({clientPath(clientName.toUtf8().constData()), {QStringLiteral("/a.ovpn")}},
                 dir.path());
    QTRY_VERIFY_WITH_TIMEOUT(collector.hasLine("ready"), kTimeoutMs);
    const qint64 pid = client.processId();

    QSignalSpy finished(&client, &ClientProcess::finished);
    // No events run between the calls, so the second one meets a sequence that has only just
    // begun.
    for (int call = 0; call < stopCalls; ++call)
        client.stop();
    QVERIFY(finished.wait(kTimeoutMs));
    QVERIFY(!client.isRunning());
    QCOMPARE(client.terminateRequests(), terminateRequests);
    QCOMPARE(client.wasForced(), forced);
    if (!report.isNull())
        QCOMPARE(readFile(reportFile), report);
    // Nothing of its group is left, its own helper processes included.
    QTRY_VERIFY_WITH_TIMEOUT(groupGone(pid), kTimeoutMs);
    // Waiting out the rest of the stop sequence: its later steps must see that the client has
    // ended and send nothing more.
    QTest::qWait(ClientProcess::kKillMs);
    QCOMPARE(client.terminateRequests(), terminateRequests);
    QCOMPARE(client.wasForced(), forced);
    QCOMPARE(finished.count(), 1);
}

// The forking client writes the pid of a child into its report. The stop must reach that child as
// well, which a signal to the client's pid alone would not do.
void TestClientProcess::stopReachesTheWholeGroup()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString report = dir.filePath(QStringLiteral("report"));
    setReport(report);
    ClientProcess client;
    OutputCollector collector(client);
    client.start(clientInvocation("forking-client", QStringLiteral("/a.ovpn")), dir.path());
    QTRY_VERIFY_WITH_TIMEOUT(collector.hasLine("ready"), kTimeoutMs);
    bool numeric = false;
    const qint64 childPid = readFile(report).trimmed().toLongLong(&numeric);
    QVERIFY(numeric);
    QVERIFY(!processGone(childPid));

    QSignalSpy finished(&client, &ClientProcess::finished);
    client.stop();
    QVERIFY(finished.wait(kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(processGone(childPid), kTimeoutMs);
    QVERIFY(!client.wasForced());
}

// After the end the number may already belong to another process or group, so stop() must send
// nothing, however often it is called.
void TestClientProcess::endedClientIsNotSignalled()
{
    ClientProcess client;
    QSignalSpy finished(&client, &ClientProcess::finished);
    client.start({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 0"),
                                              QStringLiteral("/a.ovpn")}},
                 QDir::tempPath());
    QVERIFY(finished.wait(kTimeoutMs));
    QVERIFY(!client.isRunning());
    client.stop();
    client.stop();
    QCOMPARE(client.terminateRequests(), 0);
    QVERIFY(!client.wasForced());
    QCOMPARE(finished.count(), 1);
}

void TestClientProcess::exitedClientNotYetNoticedIsNotSignalled()
{
    // The client exits while the event loop is busy elsewhere: QProcess has not reaped it or
    // reported its end yet, but it must not be asked to stop, nor anything in its group.
    ClientProcess client;
    QSignalSpy started(&client, &ClientProcess::outputReceived);
    // read keeps the shell waiting on its standard input, so it does not end by itself before the
    // kill.
    client.start({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("echo ready; read -r line"),
                                              QStringLiteral("/a.ovpn")}},
                 QDir::tempPath());
    QVERIFY(started.wait(kTimeoutMs));
    const qint64 pid = client.processId();
    QVERIFY(::kill(static_cast<pid_t>(pid), SIGKILL) == 0);
    // No events are processed here, so QProcess cannot notice; /proc shows the zombie.
    QElapsedTimer waited;
    waited.start();
    // Sleeps with usleep and not with QTest::qWait(), which would run the event loop and let
    // QProcess notice the end.
    while (!processGone(pid) && waited.elapsed() < kTimeoutMs)
        QThread::usleep(1000);
    QVERIFY(processGone(pid));
    QVERIFY(client.isRunning());

    client.stop();
    QCOMPARE(client.terminateRequests(), 0);
    // Early enough after stop(), since the end is noticed only when wait() runs the event loop.
    QSignalSpy finished(&client, &ClientProcess::finished);
    QVERIFY(finished.wait(kTimeoutMs));
    QVERIFY(!client.wasForced());
}

void TestClientProcess::releasedClientsAllEnd()
{
    static constexpr int kClients = 3;
    QTemporaryDir dir;
    setReport(dir.filePath(QStringLiteral("report")));
    QList<qint64> pids;
    // A QPointer turns null when its object is destroyed, which is how the test sees that the
    // owner has deleted a released client.
    QList<QPointer<ClientProcess>> released;
    ClientOwner owner;
    for (int i = 0; i < kClients; ++i) {
        ClientProcess* client = owner.create();
        OutputCollector collector(*client);
        client->start(clientInvocation("stubborn-client", QStringLiteral("/a.ovpn")),
                      QDir::tempPath());
        QTRY_VERIFY_WITH_TIMEOUT(collector.hasLine("ready"), kTimeoutMs);
        pids.append(client->processId());
        released.append(client);
        owner.release(client);
    }
    // One more that is still owned by its connection when the program ends: asked too.
    ClientProcess* kept = owner.create();
    OutputCollector collector(*kept);
    kept->start(clientInvocation("stubborn-client", QStringLiteral("/a.ovpn")), QDir::tempPath());
    QTRY_VERIFY_WITH_TIMEOUT(collector.hasLine("ready"), kTimeoutMs);
    pids.append(kept->processId());

    owner.stopAllAndWait();
    // The count covers objects and not running processes: the three released ones are gone, the
    // kept one has ended but still exists.
    QCOMPARE(owner.count(), 1);
    QVERIFY(!kept->isRunning());
    for (int i = 0; i < kClients; ++i)
        QVERIFY(released.at(i).isNull());
    for (const qint64 pid : std::as_const(pids)) {
        QVERIFY(processGone(pid));
        QTRY_VERIFY_WITH_TIMEOUT(groupGone(pid), kTimeoutMs);
    }
}

void TestClientProcess::destroyingRunningClientKillsIt()
{
    QTemporaryDir dir;
    setReport(dir.filePath(QStringLiteral("report")));
    qint64 pid = 0;
    {
        ClientProcess client;
        OutputCollector collector(client);
        client.start(clientInvocation("stubborn-client", QStringLiteral("/a.ovpn")),
                     QDir::tempPath());
        QTRY_VERIFY_WITH_TIMEOUT(collector.hasLine("ready"), kTimeoutMs);
        pid = client.processId();
    }
    // Checked at once: the destructor itself has to wait for the end of the process.
    QVERIFY(processGone(pid));
    QTRY_VERIFY_WITH_TIMEOUT(groupGone(pid), kTimeoutMs);
}

// The code is an exit status with NormalExit and a signal number with CrashExit, as QProcess
// reports them on Unix. 200 is no signal Linux knows, so the sentence has only the number.
void TestClientProcess::endSentence_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QProcess::ExitStatus>("status");
    QTest::addColumn<QString>("sentence");
    QTest::newRow("exit status") << 1 << QProcess::NormalExit << QStringLiteral("The VPN client has ended (exit status 1).");
    QTest::newRow("success") << 0 << QProcess::NormalExit << QStringLiteral("The VPN client has ended (exit status 0).");
    QTest::newRow("signal") << int(SIGSEGV) << QProcess::CrashExit
                            << QStringLiteral("The VPN client has ended (signal SIGSEGV: Segmentation fault).");
    QTest::newRow("unknown signal") << 200 << QProcess::CrashExit << QStringLiteral("The VPN client has ended (signal 200).");
}

void TestClientProcess::endSentence()
{
    QFETCH(int, code);
    QFETCH(QProcess::ExitStatus, status);
    QFETCH(QString, sentence);
    QCOMPARE(ClientProcess::endSentence(code, status), sentence);
}

void TestClientProcess::clientThatEndsSaysHow()
{
    // The real ends, as QProcess reports them, give the sentences above.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("exit 3"), QStringLiteral("The VPN client has ended (exit status 3).")},
        {QStringLiteral("kill -s ABRT $$"), QStringLiteral("The VPN client has ended (signal SIGABRT: Aborted).")},
    };
    // $$ is the shell's own pid, so the second script ends the client itself with the signal and
    // not a child of it.
    for (const auto& [script, sentence] : cases) {
        ClientProcess client;
        QSignalSpy ended(&client, &ClientProcess::ended);
        QSignalSpy finished(&client, &ClientProcess::finished);
        client.start({QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script, QStringLiteral("/a.ovpn")}},
                     QDir::tempPath());
        QVERIFY(finished.wait(kTimeoutMs));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.constFirst().constFirst().toString(), sentence);
        QVERIFY(!client.isRunning());
        QCOMPARE(client.terminateRequests(), 0);
    }
}

// The ending client leaves a process in its group and writes its pid into the report. ended tells
// that the client itself has gone; finished is expected once the rest of the group has been dealt
// with, here by force and without a call of stop().
void TestClientProcess::whatAClientLeftInItsGroupIsEnded()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString report = dir.filePath(QStringLiteral("report"));
    setReport(report);
    const QString configuration = dir.filePath(QStringLiteral("leave.conf"));
    {
        QFile file(configuration);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("leave\n");
    }
    ClientProcess client;
    QSignalSpy ended(&client, &ClientProcess::ended);
    QSignalSpy finished(&client, &ClientProcess::finished);
    client.start(clientInvocation("ending-client", configuration), dir.path());
    QTRY_VERIFY_WITH_TIMEOUT(!readFile(report).isEmpty(), kTimeoutMs);
    const qint64 left = readFile(report).trimmed().toLongLong();
    // toLongLong() gives 0 for text that is no number, and that must not be taken for a pid.
    QVERIFY(left > 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, kTimeoutMs);
    // It ignores SIGTERM: only the forced end reaches it.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(processGone(left), kTimeoutMs);
    QVERIFY(client.wasForced());
    QVERIFY(!client.isRunning());
}

// Returning true says that the request was passed on. This one does nothing else, so the client
// keeps running and gets one SIGTERM after a while, the second step of the usual sequence. That is
// why the count goes from 0 to 1 and not to 2.
void TestClientProcess::stopAsksThroughTheChannelFirst()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString report = dir.filePath(QStringLiteral("report"));
    setReport(report);
    ClientProcess client;
    // The request stands for the first SIGTERM: the signals follow only for what still runs.
    int requests = 0;
    client.setStopRequest([&requests] {
        ++requests;
        return true;
    });
    // This client prints no line "ready", so the test waits for started instead.
    QSignalSpy started(&client, &ClientProcess::started);
    client.start(clientInvocation("lines-client", QStringLiteral("/a.ovpn")), dir.path());
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, kTimeoutMs);
    QSignalSpy finished(&client, &ClientProcess::finished);
    client.stop();
    QCOMPARE(requests, 1);
    QCOMPARE(client.terminateRequests(), 0);
    QVERIFY(finished.wait(kTimeoutMs));
    QCOMPARE(client.terminateRequests(), 1);
    QVERIFY(!client.wasForced());
}

QTEST_GUILESS_MAIN(TestClientProcess)
#include "tst_clientprocess.moc"
