// The pane: latency from a client's line to the painted page, cost of one paint, and the
// CPU the program uses while its connections are idle.

#include "harness.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/connection/ClientProcess.h"
#include "gui/view/PageFollower.h"
#include "gui/view/PageLayout.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/framework/ChildFrame.h"
#include "gui/view/CVarnholtView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cstdio>

namespace bench {

using namespace varnholt;

namespace {

// Watches a pane's paint events. The widget's own handling runs first, inside the filter;
// then the rows that were painted are looked at, so a line counts as shown only once the
// paint that drew it has finished.
class PaintedLines final : public QObject
{
public:
    PaintedLines(QWidget *pane, std::function<QList<QByteArray>()> paintedRows)
        : m_pane(pane)
        , m_rows(std::move(paintedRows))
    {
        pane->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_pane || event->type() != QEvent::Paint)
            return false;
        // QObject::event is public; it runs the widget's own paintEvent.
        static_cast<QObject *>(m_pane)->event(event);
        const qint64 now = monotonicNs();
        ++paints;
        for (const QByteArray &row : m_rows()) {
            // "T <ns> <n> ...."
            if (!row.startsWith("T "))
                continue;
            const QList<QByteArray> words = row.split(' ');
            if (words.size() < 3)
                continue;
            const qint64 stamp = words[1].toLongLong();
            const qint64 number = words[2].toLongLong();
            if (!m_seen.contains(number)) {
                m_seen.insert(number, true);
                latenciesMs.append(nsToMs(now - stamp));
            }
        }
        return true;
    }

    QList<double> latenciesMs;
    qint64 paints = 0;

private:
    QWidget *m_pane;
    std::function<QList<QByteArray>()> m_rows;
    QHash<qint64, bool> m_seen;
};

QList<QByteArray> rowsOf(const CVarnholtDoc *doc)
{
    QList<QByteArray> rows;
    for (const PageLayout::Row &row : PageFollower::find(doc)->page().rows)
        rows.append(row.bytes);
    return rows;
}

// Connection windows get a size that shows a whole page (15 rows of 17 units and the header).
void sizeWindow(CVarnholtView *view, QPoint at = {0, 0})
{
    if (ChildFrame *frame = ChildFrame::of(view)) {
        frame->showNormal();
        frame->setGeometry(QRect(at, QSize(720, 340)));
    }
}

void reportLatency(const char *p50, const char *p99, const char *max, const QList<double> &ms)
{
    figure(p50, percentile(ms, 50));
    figure(p99, percentile(ms, 99));
    figure(max, percentile(ms, 100));
}

// Room for two connection windows side by side.
void enlargeMainWindow(CVarnholtApp &app)
{
    app.mainFrame()->resize(1600, 900);
}

} // namespace

int benchLatency(const Options &options, const Environment &env)
{
    const qint64 count = options.integer(QStringLiteral("--lines"), 5000);
    const qint64 rate = 1000;
    const int deadline = static_cast<int>(count * 1000 / rate) + 30'000;
    const QStringList args{QString::number(rate), QString::number(count)};
    const QString path = env.makeConfiguration(QStringLiteral("latency.ovpn"));
    env.registerRunCommand(Environment::client("stamp"), args);
    // Started first, so that the reference does not pay for what every process pays once.
    Program program;
    enlargeMainWindow(program.app());

    // Reference: a bare QProcess reader painting its last lines in a bare widget.
    QList<double> reference;
    qint64 referenceUnpainted = 0;
    {
        BareReader reader(true);
        PaintedLines painted(reader.pane(), [&reader] { return reader.lastLines(); });
        reader.start(Environment::client("stamp"), QStringList(args) << path);
        if (!reader.waitForEnd(deadline))
            broke(QStringLiteral("the reference client did not finish"));
        reference = painted.latenciesMs;
        referenceUnpainted = count - reference.size();
    }

    CVarnholtDoc *doc = program.open(path);
    CVarnholtView *view = Program::viewOf(doc);
    sizeWindow(view);
    PaintedLines painted(view, [doc] { return rowsOf(doc); });
    if (!Program::waitForClientEnd(doc, deadline))
        broke(QStringLiteral("the client did not finish"));
    // The last line's paint may still be due.
    waitUntil([&] { return painted.latenciesMs.size() >= count; }, 1000);
    if (painted.latenciesMs.isEmpty())
        broke(QStringLiteral("no line was seen painted"));

    reportLatency("latency_p50_ms", "latency_p99_ms", "latency_max_ms", painted.latenciesMs);
    figure("latency_unpainted_lines", static_cast<double>(count - painted.latenciesMs.size()));
    reportLatency("latency_ref_p50_ms", "latency_ref_p99_ms", "latency_ref_max_ms", reference);
    figure("latency_ref_unpainted_lines", static_cast<double>(referenceUnpainted));
    figure("latency_p50_ratio", percentile(painted.latenciesMs, 50) / percentile(reference, 50));
    figure("latency_p99_ratio", percentile(painted.latenciesMs, 99) / percentile(reference, 99));
    return 0;
}

int benchPaint(const Options &options, const Environment &env)
{
    // Both counts fill their last page (15 rows), so both panes paint the same number of rows.
    const qint64 bigLines = options.integer(QStringLiteral("--lines"), 1'000'005);
    const qint64 smallLines = 15;
    const qint64 repeats = options.integer(QStringLiteral("--paints"), 400);
    if ((bigLines - smallLines) % 15 != 0)
        broke(QStringLiteral("--lines must be 15 more than a multiple of 15"));

    Program program;
    enlargeMainWindow(program.app());
    const auto openWith = [&](qint64 lines, const QString &name) {
        // The program adds one line of its own when the client ends.
        env.registerRunCommand(Environment::client("flood"), {QString::number((lines - 1) * 80), QStringLiteral("80")});
        CVarnholtDoc *doc = program.open(env.makeConfiguration(name));
        if (!Program::waitForClientEnd(doc, 600'000))
            broke(QStringLiteral("the client did not finish"));
        return doc;
    };
    CVarnholtDoc *small = openWith(smallLines, QStringLiteral("small.ovpn"));
    CVarnholtDoc *big = openWith(bigLines, QStringLiteral("big.ovpn"));
    CVarnholtView *smallView = Program::viewOf(small);
    CVarnholtView *bigView = Program::viewOf(big);
    sizeWindow(smallView, {0, 0});
    sizeWindow(bigView, {730, 0});
    QCoreApplication::processEvents();
    if (PageFollower::find(small)->page().rows.size() != 15 || PageFollower::find(big)->page().rows.size() != 15)
        broke(QStringLiteral("the pages do not hold 15 rows each"));

    // Alternating, so that both sizes see the same state of the machine.
    QList<double> smallNs, bigNs;
    const auto paintOnce = [](CVarnholtView *view, QList<double> &into) {
        const qint64 start = monotonicNs();
        view->repaint();
        into.append(static_cast<double>(monotonicNs() - start));
    };
    for (int i = 0; i < 20; ++i) {
        QList<double> warmUp;
        paintOnce(smallView, warmUp);
        paintOnce(bigView, warmUp);
    }
    // In turn A B B A, so that neither always follows the other.
    for (qint64 i = 0; i < repeats; ++i) {
        if (i % 2 == 0) {
            paintOnce(smallView, smallNs);
            paintOnce(bigView, bigNs);
        } else {
            paintOnce(bigView, bigNs);
            paintOnce(smallView, smallNs);
        }
    }
    const double smallUs = median(smallNs) / 1e3;
    const double bigUs = median(bigNs) / 1e3;
    figure("paint_small_us", smallUs);
    figure("paint_big_us", bigUs);
    figure("paint_ratio", bigUs / smallUs);
    return 0;
}

int benchIdle(const Options &options, const Environment &env)
{
    const qint64 connections = options.integer(QStringLiteral("--connections"), 10);
    const qint64 seconds = options.integer(QStringLiteral("--seconds"), 10);
    env.registerRunCommand(Environment::client("idle"));
    Program program;
    QList<CVarnholtDoc *> docs;
    for (qint64 i = 0; i < connections; ++i)
        docs.append(program.open(env.makeConfiguration(QStringLiteral("idle-%1.ovpn").arg(i))));
    const auto allStarted = [&docs] {
        for (const CVarnholtDoc *doc : docs) {
            const auto page = PageFollower::find(doc)->page();
            if (page.rows.isEmpty() || !page.rows.constFirst().bytes.startsWith("started "))
                return false;
        }
        return true;
    };
    if (!waitUntil(allStarted, 20'000))
        broke(QStringLiteral("the clients did not start"));
    // Their first lines painted, and nothing else pending.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    const Usage used = runEventLoopFor(seconds * 1000);
    figure("idle_cpu_percent", used.cpuPercent());
    figure("idle_wakeups_per_s", used.perSecond(used.wakeups));
    for (const CVarnholtDoc *doc : docs) {
        if (!doc->client() || !doc->client()->isRunning())
            broke(QStringLiteral("a client ended while idle"));
    }
    return 0;
}

} // namespace bench
