// Output of a client flooding the program: event-loop stalls, ingest throughput, memory.

#include "harness.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/view/PageFollower.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/view/CVarnholtView.h"

#include <QEvent>
#include <QPointer>

#include <csignal>

namespace bench {

using namespace varnholt;

namespace {

constexpr int kLineBytes = 80;

// Counts the paint events a widget receives.
class PaintCounter final : public QObject
{
public:
    explicit PaintCounter(QObject *watched) { watched->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    qint64 paints = 0;
};

QByteArray lineNumber(qint64 number)
{
    return QByteArray::number(number).rightJustified(12, '0');
}

// Whether the page's last row is the line with this number (the lines start with it).
bool lastRowIs(const CVarnholtDoc *doc, qint64 number)
{
    const auto page = PageFollower::find(doc)->page();
    return !page.rows.isEmpty() && page.rows.constLast().bytes.startsWith(lineNumber(number) + ' ');
}

void checkAllLogged(const CVarnholtDoc *doc, qint64 bytes)
{
    // Once the client has ended, the program's own line saying so follows its last line.
    const QList<QByteArray> lines = doc->log().lines();
    if (lines.size() < 2 || !lines.at(lines.size() - 2).startsWith(lineNumber(bytes / kLineBytes - 1) + ' ')
        || !lines.constLast().startsWith("The VPN client has ended"))
        broke(QStringLiteral("the last line of the client's output is not in the log"));
}

QStringList floodArguments(qint64 bytes, qint64 pauseAfter = -1)
{
    QStringList args{QString::number(bytes), QString::number(kLineBytes)};
    if (pauseAfter >= 0)
        args.append(QString::number(pauseAfter));
    return args;
}

} // namespace

int benchStall(const Options &options, const Environment &env)
{
    const qint64 bytes = options.integer(QStringLiteral("--bytes"), 200'000'000);
    const int deadline = 600'000;
    const QString path = env.makeConfiguration(QStringLiteral("stall.ovpn"));
    env.registerRunCommand(Environment::client("flood"), floodArguments(bytes));
    // Started first, so that the reference does not pay for what every process pays once
    // (loading fonts, the first window).
    Program program;

    // Reference: a bare QProcess reader with a bare pane that paints its last lines.
    double reference = 0;
    {
        BareReader reader(true);
        StallMeter meter;
        meter.start();
        reader.start(Environment::client("flood"), floodArguments(bytes) << path);
        if (!reader.waitForEnd(deadline))
            broke(QStringLiteral("the reference reader did not finish"));
        meter.stop();
        if (reader.bytes() != bytes)
            broke(QStringLiteral("the reference reader lost output"));
        reference = meter.largestGapMs();
    }

    StallMeter meter;
    meter.start();
    CVarnholtDoc *doc = program.open(path);
    PaintCounter paints(Program::viewOf(doc));
    if (!Program::waitForClientEnd(doc, deadline))
        broke(QStringLiteral("the client did not finish"));
    meter.stop();
    checkAllLogged(doc, bytes);
    if (paints.paints == 0)
        broke(QStringLiteral("the pane was never painted"));

    figure("stall_ms", meter.largestGapMs());
    figure("stall_ref_ms", reference);
    figure("stall_ratio", meter.largestGapMs() / reference);
    figure("stall_paints", static_cast<double>(paints.paints));
    return 0;
}

int benchIngest(const Options &options, const Environment &env)
{
    const qint64 bytes = options.integer(QStringLiteral("--bytes"), 200'000'000);
    const int deadline = 600'000;
    const QString path = env.makeConfiguration(QStringLiteral("ingest.ovpn"));
    env.registerRunCommand(Environment::client("flood"), floodArguments(bytes));
    Program program;

    // Reference: a bare QProcess reader of the same stream, in the same process.
    double reference = 0;
    {
        BareReader reader(false);
        const qint64 start = monotonicNs();
        reader.start(Environment::client("flood"), floodArguments(bytes) << path);
        if (!reader.waitForEnd(deadline))
            broke(QStringLiteral("the reference reader did not finish"));
        const qint64 end = reader.endNs();
        if (reader.bytes() != bytes)
            broke(QStringLiteral("the reference reader lost output"));
        reference = static_cast<double>(bytes) / 1e6 / (static_cast<double>(end - start) / 1e9);
    }

    // The program as the user sees it: the connection's window shown, painting as it goes.
    // Then, to tell the cost of the log from that of painting, once more with the window
    // minimised, so that the pane is hidden and never painted.
    const auto programRate = [&](bool minimised, qint64 *paintCount) {
        const qint64 start = monotonicNs();
        CVarnholtDoc *doc = program.open(path);
        CVarnholtView *view = Program::viewOf(doc);
        if (minimised)
            view->parentWidget()->showMinimized();
        PaintCounter paints(view);
        const qint64 end = Program::waitForClientEnd(doc, deadline);
        if (!end)
            broke(QStringLiteral("the client did not finish"));
        checkAllLogged(doc, bytes);
        *paintCount = paints.paints;
        Program::close(doc);
        QPointer<CVarnholtDoc> closing(doc);
        if (!waitUntil([&closing] { return closing.isNull(); }, 10'000))
            broke(QStringLiteral("the connection did not close"));
        return static_cast<double>(bytes) / 1e6 / (static_cast<double>(end - start) / 1e9);
    };
    qint64 paints = 0, hiddenPaints = 0;
    const double rate = programRate(false, &paints);
    const double hiddenRate = programRate(true, &hiddenPaints);

    figure("ingest_mbps", rate);
    figure("ingest_ref_mbps", reference);
    figure("ingest_ratio", rate / reference);
    figure("ingest_paints_per_mb", static_cast<double>(paints) / (static_cast<double>(bytes) / 1e6));
    figure("ingest_hidden_mbps", hiddenRate);
    figure("ingest_hidden_ratio", hiddenRate / reference);
    figure("ingest_hidden_paints", static_cast<double>(hiddenPaints));
    return 0;
}

int benchMemory(const Options &options, const Environment &env)
{
    const qint64 bytes = options.integer(QStringLiteral("--bytes"), 1'000'000'000);
    // 1 MiB rounded down to whole lines, so that the pause falls between lines.
    const qint64 firstLines = (1 << 20) / kLineBytes;
    const qint64 pauseAfter = firstLines * kLineBytes;
    const QString path = env.makeConfiguration(QStringLiteral("memory.ovpn"));
    env.registerRunCommand(Environment::client("flood"), floodArguments(bytes, pauseAfter));
    Program program;
    CVarnholtDoc *doc = program.open(path);
    CVarnholtView *view = Program::viewOf(doc);
    PaintCounter paints(view);

    if (!waitUntil([doc, firstLines] { return lastRowIs(doc, firstLines - 1); }, 60'000))
        broke(QStringLiteral("the first MiB did not arrive"));
    // Measured once the page with it has been painted.
    const qint64 painted = paints.paints;
    view->update();
    if (!waitUntil([&] { return paints.paints > painted; }, 10'000))
        broke(QStringLiteral("the pane was not painted"));
    const qint64 first = residentBytes();

    ::kill(static_cast<pid_t>(doc->clientProcessId()), SIGUSR1);
    if (!Program::waitForClientEnd(doc, 900'000))
        broke(QStringLiteral("the client did not finish"));
    checkAllLogged(doc, bytes);
    const qint64 paintedAll = paints.paints;
    view->update();
    if (!waitUntil([&] { return paints.paints > paintedAll; }, 10'000))
        broke(QStringLiteral("the pane was not painted"));
    const qint64 all = residentBytes();

    figure("memory_first_mb", static_cast<double>(first) / 1e6);
    figure("memory_all_mb", static_cast<double>(all) / 1e6);
    figure("memory_growth_mb", static_cast<double>(all - first) / 1e6);
    return 0;
}

} // namespace bench
