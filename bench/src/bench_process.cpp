// The client processes and the program's own process: Open to client started, program
// start, program end with stubborn clients, and stopping the real VPN client.

#include "harness.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/connection/ClientProcess.h"
#include "gui/view/PageFollower.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/view/CVarnholtView.h"

#include <QFile>

#include <csignal>

namespace bench {

using namespace varnholt;

namespace {

// "started <ns> <pid>" as the idle client prints it.
qint64 startedAt(const QByteArray &line)
{
    // Gives 0 for anything but a started line, and also when the second word is missing or no
    // number, so 0 means "not started yet" to the callers that poll it. "started 5000 42" gives
    // 5000.
    if (!line.startsWith("started "))
        return 0;
    return line.split(' ').value(1).toLongLong();
}

// Empty while the page has no rows, which startedAt turns into 0, so this can be polled before the
// client has printed anything. The document must already have a follower, as the result of find is
// used at once.
QByteArray firstLine(const CVarnholtDoc *doc)
{
    const auto page = PageFollower::find(doc)->page();
    return page.rows.isEmpty() ? QByteArray() : page.rows.constFirst().bytes;
}

// Runs a program to its end (deadline in ms) and returns its stdout.
QByteArray runToEnd(const QString &program, const QStringList &args, int deadlineMs, int *exitCode = nullptr,
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // The program's stderr goes straight through to the benchmark's own, so the returned bytes
    // hold stdout alone and can be searched line by line.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, args);
    // False also comes back when the program could not be started at all, so that case ends here
    // too.
    if (!process.waitForFinished(deadlineMs)) {
        process.kill();
        process.waitForFinished(5000);
        broke(QStringLiteral("%1 did not end in time").arg(program));
    }
    // An exit code means nothing after a crash, so -1 stands for one; callers that test for a code
    // other than 0 then catch both.
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput();
}

// The first PAINT line counts, and 0 stands for none found; callers take 0 as a failed start.
qint64 paintTime(const QByteArray &output)
{
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("PAINT "))
            return line.mid(6).toLongLong();
    }
    return 0;
}

// The space after the name is part of the match, so a name does not match a longer one that begins
// the same. The 6 is "MARK " plus that space: for "main" the number starts at offset 10. Returns 0
// when the mark is absent.
qint64 markTime(const QByteArray &output, const QByteArray &name)
{
    for (const QByteArray &line : output.split('\n')) {
        if (line.startsWith("MARK " + name + ' '))
            return line.mid(6 + name.size()).toLongLong();
    }
    return 0;
}

// Where the time of a start went: spawn to main (loading and linking the libraries), main to
// QApplication made, QApplication to main window shown, shown to first paint.
struct StartSteps
{
    // One entry per counted start in every list. For a single start the four steps add up to its
    // total, but their medians need not add up to the median total.
    QList<double> total, toMain, toQApp, toShown, toPaint;
};

} // namespace

// Each round starts the client twice, first bare and then through the program, and stops it before
// the next round. Both times run from just before the start to the stamp the client printed
// itself, so the client's clock must be the one monotonicNs reads.
int benchOpen(const Options &options, const Environment &env)
{
    const qint64 opens = options.integer(QStringLiteral("--opens"), 20);
    const QString path = env.makeConfiguration(QStringLiteral("open.ovpn"));
    env.registerRunCommand(Environment::client("idle"));
    Program program;

    QList<double> ms, referenceMs;
    for (qint64 i = 0; i < opens; ++i) {
        // Reference: a bare QProcess starting the same client.
        {
            // Lives only in this block, so it is destroyed before the program's own start is
            // timed.
            BareReader reader(false);
            const qint64 start = monotonicNs();
            reader.start(Environment::client("idle"), {path});
            // The wait only has to notice the line. The time is taken from the stamp inside it, so
            // a late poll adds nothing to the figure.
            if (!waitUntil([&reader] { return !reader.firstLine().isEmpty(); }, 10'000, 1))
                broke(QStringLiteral("the reference client did not start"));
            referenceMs.append(nsToMs(startedAt(reader.firstLine()) - start));
        }

        const qint64 start = monotonicNs();
        CVarnholtDoc *doc = program.open(path);
        if (!waitUntil([doc] { return startedAt(firstLine(doc)) != 0; }, 10'000, 1))
            broke(QStringLiteral("the client did not start"));
        ms.append(nsToMs(startedAt(firstLine(doc)) - start));
        // Fetched before the close, since the document is not used after it. The pointer turns
        // null if the client object is deleted, so both "deleted" and "no longer running" count as
        // stopped.
        QPointer<ClientProcess> client = doc->client();
        Program::close(doc);
        if (!waitUntil([&client] { return client.isNull() || !client->isRunning(); }, 10'000))
            broke(QStringLiteral("the client was not stopped"));
    }
    figure("open_p50_ms", median(ms));
    figure("open_ref_p50_ms", median(referenceMs));
    figure("open_ratio", median(ms) / median(referenceMs));
    return 0;
}

// Every start is a new process run to its end. The moments come from the lines the programs print,
// and only the spawn time is taken here, so all of them must be on the same clock.
int benchStartup(const Options &options, const Environment &)
{
    const qint64 pairs = options.integer(QStringLiteral("--pairs"), 5);
    // A first start of each fills the caches (fonts, icons, libraries) that every later start
    // finds; it also tells the size of the program's main window, which the bare one copies.
    const QByteArray first = runToEnd(Environment::hostProgram(),
                                      {QStringLiteral("--first-paint"), QStringLiteral("--print-size")}, 30'000);
    QStringList bareArgs;
    for (const QByteArray &line : first.split('\n')) {
        // A line "SIZE 1200 800" becomes the arguments --size 1200 800.
        if (line.startsWith("SIZE ")) {
            const QList<QByteArray> words = line.split(' ');
            bareArgs = {QStringLiteral("--size"), QString::fromLatin1(words.value(1)), QString::fromLatin1(words.value(2))};
        }
    }
    // Still empty arguments mean that no SIZE line came.
    if (bareArgs.isEmpty() || !paintTime(first))
        broke(QStringLiteral("the program did not report its first paint"));
    runToEnd(Environment::bareProgram(), bareArgs, 30'000);

    StartSteps program, bare;
    const auto once = [](const QString &exe, const QStringList &args, StartSteps &into) {
        const qint64 start = monotonicNs();
        int code = 0;
        const QByteArray output = runToEnd(exe, args, 30'000, &code);
        const qint64 painted = paintTime(output);
        const qint64 main = markTime(output, "main"), qapp = markTime(output, "qapp"), shown = markTime(output, "shown");
        // A missing mark reads as 0 and would put a huge negative step into the medians, so all
        // four are required before anything is appended.
        if (!painted || !main || !qapp || !shown || code != 0)
            broke(QStringLiteral("%1 did not report its first paint").arg(exe));
        into.total.append(nsToMs(painted - start));
        into.toMain.append(nsToMs(main - start));
        into.toQApp.append(nsToMs(qapp - main));
        into.toShown.append(nsToMs(shown - qapp));
        into.toPaint.append(nsToMs(painted - shown));
    };
    // With 5 pairs the program goes first in rounds 0, 2 and 4, the bare one in 1 and 3.
    for (qint64 i = 0; i < pairs; ++i) {
        // Alternating which goes first.
        if (i % 2 == 0) {
            once(Environment::hostProgram(), {QStringLiteral("--first-paint")}, program);
            once(Environment::bareProgram(), bareArgs, bare);
        } else {
            once(Environment::bareProgram(), bareArgs, bare);
            once(Environment::hostProgram(), {QStringLiteral("--first-paint")}, program);
        }
    }
    figure("startup_ms", median(program.total));
    figure("startup_ref_ms", median(bare.total));
    figure("startup_ratio", median(program.total) / median(bare.total));
    figure("startup_to_main_ms", median(program.toMain));
    figure("startup_qapp_ms", median(program.toQApp));
    figure("startup_init_ms", median(program.toShown));
    figure("startup_paint_ms", median(program.toPaint));
    figure("startup_ref_to_main_ms", median(bare.toMain));
    figure("startup_ref_qapp_ms", median(bare.toQApp));
    figure("startup_ref_init_ms", median(bare.toShown));
    figure("startup_ref_paint_ms", median(bare.toPaint));
    return 0;
}

int benchStartupLanguage(const Options &options, const Environment &)
{
    const qint64 pairs = options.integer(QStringLiteral("--pairs"), 5);
    // The same program started in German, which loads its translation and Qt's, and in
    // English, which loads none; the language is the only difference.
    const auto environmentFor = [](const QString &lang) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These three take precedence over LANG when the message language is chosen, so one
        // inherited from the caller would override the language set below.
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("LANG"), lang);
        return environment;
    };
    const QProcessEnvironment german = environmentFor(QStringLiteral("de_DE.UTF-8"));
    const QProcessEnvironment english = environmentFor(QStringLiteral("en_US.UTF-8"));
    const auto once = [](const QProcessEnvironment &environment, const QByteArray &language) {
        const qint64 start = monotonicNs();
        int code = 0;
        const QByteArray output = runToEnd(Environment::hostProgram(), {QStringLiteral("--first-paint")}, 30'000, &code, environment);
        const qint64 painted = paintTime(output);
        if (!painted || code != 0)
            broke(QStringLiteral("the program did not report its first paint"));
        // Has to equal a whole output line, so a time is only returned for a start that reported
        // the expected language.
        if (!output.split('\n').contains("LANGUAGE " + language))
            broke(QStringLiteral("the program did not load the translation \"%1\"").arg(QString::fromLatin1(language)));
        return nsToMs(painted - start);
    };
    // A first start of each fills the caches (fonts, icons, libraries, the catalogs).
    once(german, "de_DE");
    once(english, "");
    QList<double> germanMs, englishMs;
    for (qint64 i = 0; i < pairs; ++i) {
        // Alternating which goes first.
        if (i % 2 == 0) {
            germanMs.append(once(german, "de_DE"));
            englishMs.append(once(english, ""));
        } else {
            englishMs.append(once(english, ""));
            germanMs.append(once(german, "de_DE"));
        }
    }
    figure("startup_language_ratio", median(germanMs) / median(englishMs));
    figure("startup_german_ms", median(germanMs));
    figure("startup_english_ms", median(englishMs));
    return 0;
}

// The program runs as a process of its own here, because its end is what gets timed. It tells its
// clients' pids in a READY line, which allows checking afterwards which of them outlived it.
int benchExit(const Options &options, const Environment &env)
{
    const qint64 clients = options.integer(QStringLiteral("--clients"), 10);
    env.registerRunCommand(Environment::client("idle"), {QStringLiteral("--ignore-term")});
    QStringList args{QStringLiteral("--close-on-stdin"), QStringLiteral("--open")};
    for (qint64 i = 0; i < clients; ++i)
        args.append(env.makeConfiguration(QStringLiteral("stubborn-%1.ovpn").arg(i)));

    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(Environment::hostProgram(), args);
    QList<qint64> pids;
    QByteArray output;
    // Output is gathered across polls, as the READY line may come long after other lines. "READY
    // 101 102" gives the pids 101 and 102.
    const bool ready = waitUntil([&] {
        output += host.readAllStandardOutput();
        for (const QByteArray &line : output.split('\n')) {
            if (line.startsWith("READY")) {
                for (const QByteArray &word : line.mid(5).trimmed().split(' '))
                    pids.append(word.toLongLong());
                return true;
            }
        }
        // An early end of the program also stops the wait, instead of using up the 30 seconds; the
        // count of pids below then tells it from a real READY.
        return host.state() == QProcess::NotRunning;
    }, 30'000);
    if (!ready || pids.size() != clients) {
        host.kill();
        host.waitForFinished(5000);
        broke(QStringLiteral("the program did not start its clients"));
    }

    // Closing the main window ends the program.
    const qint64 start = monotonicNs();
    host.write("close\n");
    host.waitForBytesWritten(1000);
    const bool ended = host.waitForFinished(10'000);
    // Taken before the clients are looked at, so that checking and killing them is not part of the
    // time.
    const qint64 end = monotonicNs();
    int left = 0;
    // Runs before the check of ended, so leftover clients are killed even when the program hung.
    for (const qint64 pid : pids) {
        // A word that is no number reads as 0, and kill with pid 0 would signal the benchmark's
        // whole process group.
        if (pid > 0 && processAlive(pid)) {
            ++left;
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        }
    }
    if (!ended) {
        host.kill();
        host.waitForFinished(5000);
        broke(QStringLiteral("the program did not end"));
    }
    figure("exit_ms", nsToMs(end - start));
    figure("exit_clients_left", left);
    figure("exit_status", host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1);
    return 0;
}

int benchRealStop(const Options &, const Environment &env)
{
    // 77 reports the benchmark as skipped rather than failed.
    if (!DemoServers::available())
        return 77;
    const DemoServers server(env, 1);
    QFile original(server.configuration(0));
    if (!original.open(QIODevice::ReadOnly))
        broke(QStringLiteral("the demo server wrote no client configuration"));
    // The added option makes the client notify the server when it exits, with up to 3 attempts, so
    // the measured stop includes that. The leading newline keeps it on a line of its own if the
    // original does not end in one.
    const QString path = env.makeConfiguration(QStringLiteral("demo-0/bench.ovpn"),
                                               original.readAll() + "\nexplicit-exit-notify 3\n");
    // As installed: with --config, so that the stop goes through the control channel.
    env.registerRunCommand(DemoServers::openvpn(), {QStringLiteral("--config")});
    Program program;
    CVarnholtDoc *doc = program.open(path);
    // The client logs this text once the tunnel is up, so the stop is measured from an established
    // connection.
    const bool connected = waitUntil([doc] {
        return doc->log().text().contains("Initialization Sequence Completed");
    }, 60'000, 20);
    if (!connected) {
        std::fprintf(stderr, "%s\n", doc->log().text().right(4000).constData());
        broke(QStringLiteral("the client did not connect"));
    }

    // Closing the window stops the client. Once the view is gone (its destructor asks the
    // client to stop and hands it over to be disposed of), its end is watched.
    QPointer<ClientProcess> client = doc->client();
    if (!client)
        broke(QStringLiteral("the connection has no client"));
    bool ended = false;
    bool forced = false;
    int terms = 0;
    qint64 end = 0;
    // The finished signal is connected only when the view is destroyed. With the client as
    // context, both connections vanish with it. The handler reads wasForced and terminateRequests
    // at once, because the client may be gone by the time the wait below returns.
    QObject::connect(Program::viewOf(doc), &QObject::destroyed, client.data(), [&] {
        QObject::connect(client.data(), &ClientProcess::finished, client.data(), [&] {
            end = monotonicNs();
            ended = true;
            forced = client->wasForced();
            terms = client->terminateRequests();
        });
    });
    const qint64 start = monotonicNs();
    Program::close(doc);
    // The wait also ends when the client is deleted; without a finished signal seen before that,
    // there is no end time and the run breaks off.
    if (!waitUntil([&] { return ended || !client; }, 10'000) || !ended)
        broke(QStringLiteral("the client was not seen ending"));
    figure("stop_ms", nsToMs(end - start));
    figure("stop_forced", forced ? 1 : 0);
    figure("stop_terminate_requests", terms);
    return 0;
}

} // namespace bench
