// Reading a long log in the pane: scrolling a page, selecting all, finding a word and
// copying, with a million lines kept; the memory they take; and the longest stall while a
// client floods a pane that has a selection and a find.

#include "harness.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/log/LineLog.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/framework/ChildFrame.h"
#include "gui/view/CVarnholtView.h"
#include "gui/view/FindBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <csignal>

namespace bench {

using namespace varnholt;

namespace {

void trigger(Program &program, const char *command)
{
    auto *action = program.app().mainFrame()->findChild<QAction *>(QLatin1String(command));
    if (!action || !action->isEnabled())
        broke(QStringLiteral("the command %1 is not there or not enabled").arg(QLatin1String(command)));
    action->trigger();
}

void sizeWindow(CVarnholtView *view)
{
    if (ChildFrame *frame = ChildFrame::of(view)) {
        frame->showNormal();
        frame->setGeometry(QRect(0, 0, 900, 600));
    }
    QCoreApplication::processEvents();
}

// The time a call takes on the UI thread, with the paint it asks for done at once.
double paintedMs(CVarnholtView *view, const std::function<void()> &action)
{
    const qint64 start = monotonicNs();
    action();
    view->repaint();
    return nsToMs(monotonicNs() - start);
}

void key(CVarnholtView *view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(view, &press);
}

QLineEdit *findField(CVarnholtView *view)
{
    auto *field = view->findBar()->findChild<QLineEdit *>(QStringLiteral("findText"));
    if (!field)
        broke(QStringLiteral("the find bar has no field"));
    return field;
}

void reportSpread(const char *p50, const char *p99, const char *max, const QList<double> &ms)
{
    figure(p50, percentile(ms, 50));
    figure(p99, percentile(ms, 99));
    figure(max, percentile(ms, 100));
}

} // namespace

int benchPane(const Options &options, const Environment &env)
{
    const qint64 lines = options.integer(QStringLiteral("--lines"), 1'000'000);
    const qint64 every = 100;
    const qint64 repeats = options.integer(QStringLiteral("--repeats"), 200);
    env.registerRunCommand(Environment::client("short"), {QString::number(lines), QString::number(every)});
    Program program;
    program.app().mainFrame()->resize(1000, 800);
    CVarnholtDoc *doc = program.open(env.makeConfiguration(QStringLiteral("long.ovpn")));
    CVarnholtView *view = Program::viewOf(doc);
    sizeWindow(view);
    const LineLog &log = doc->log();
    if (!waitUntil([&] { return log.line(log.endLineNumber() - 1) == QByteArrayView("done"); }, 120'000))
        broke(QStringLiteral("the client's lines did not arrive"));
    if (log.firstLineNumber() != 0)
        broke(QStringLiteral("the log did not keep every line"));
    view->repaint();
    // What the program holds for the log and its live page, before anything is selected or
    // found: what it held before the pane could scroll, select and find.
    const qint64 plain = residentBytes();

    // Page Down and Page Up, each from where the last left the pane, from the middle.
    view->scrollToLine(lines / 2);
    QList<double> scrollMs;
    for (qint64 i = 0; i < repeats; ++i)
        scrollMs.append(paintedMs(view, [&] { key(view, i % 2 == 0 ? Qt::Key_PageDown : Qt::Key_PageUp); }));
    // And a jump by the scroll bar's end keys.
    for (qint64 i = 0; i < repeats / 10; ++i) {
        scrollMs.append(paintedMs(view, [&] { key(view, Qt::Key_Home); }));
        scrollMs.append(paintedMs(view, [&] { key(view, Qt::Key_End); }));
    }
    if (!view->isLive())
        broke(QStringLiteral("End did not bring the pane back to its end"));

    view->scrollToLine(lines / 2);
    QList<double> selectMs;
    for (qint64 i = 0; i < repeats; ++i) {
        selectMs.append(paintedMs(view, [&] { trigger(program, "ID_EDIT_SELECT_ALL"); }));
        key(view, Qt::Key_Escape);
    }
    trigger(program, "ID_EDIT_SELECT_ALL");
    if (view->selection().start() != LogPosition{0, 0})
        broke(QStringLiteral("Select All did not select from the first line"));

    // A find of "hit" (one line in a hundred): the first step runs as the text is typed, the
    // rest from the event loop; each slice the UI thread spends in it is timed.
    trigger(program, "ID_EDIT_FIND");
    QLineEdit *field = findField(view);
    QList<double> findTypedMs;
    QList<double> findTotalMs;
    double findStall = 0;
    for (qint64 i = 0; i < std::max<qint64>(5, repeats / 10); ++i) {
        field->clear();
        StallMeter meter;
        meter.start();
        const qint64 start = monotonicNs();
        findTypedMs.append(paintedMs(view, [&] { field->setText(QStringLiteral("hit")); }));
        if (!waitUntil([&] { return view->finder().isDone(log); }, 60'000, 0))
            broke(QStringLiteral("the find did not finish"));
        findTotalMs.append(nsToMs(monotonicNs() - start));
        meter.stop();
        findStall = std::max(findStall, meter.largestGapMs());
        if (static_cast<qint64>(view->finder().matches().size()) != (lines + every - 1) / every)
            broke(QStringLiteral("the find counted %1 matches").arg(view->finder().matches().size()));
    }
    QList<double> nextMs;
    for (qint64 i = 0; i < repeats; ++i)
        nextMs.append(paintedMs(view, [&] { trigger(program, "ID_EDIT_REPEAT"); }));
    // Scrolled back, with the whole log selected and every match marked.
    trigger(program, "ID_EDIT_SELECT_ALL");
    view->scrollToLine(lines / 3);
    view->repaint();
    const qint64 features = residentBytes();

    // Copy last: the clipboard's own copy of the text is no part of what reading holds.
    QList<double> copyMs;
    for (int i = 0; i < 10; ++i) {
        const qint64 start = monotonicNs();
        trigger(program, "ID_EDIT_COPY");
        copyMs.append(nsToMs(monotonicNs() - start));
    }
    const qsizetype copied = QApplication::clipboard()->text().size();
    if (copied < lines * 4 - 1)
        broke(QStringLiteral("the clipboard holds %1 characters, not the whole log").arg(copied));

    figure("pane_lines_kept", static_cast<double>(log.endLineNumber() - log.firstLineNumber()));
    reportSpread("pane_scroll_p50_ms", "pane_scroll_p99_ms", "pane_scroll_max_ms", scrollMs);
    reportSpread("pane_select_all_p50_ms", "pane_select_all_p99_ms", "pane_select_all_max_ms", selectMs);
    reportSpread("pane_find_typed_p50_ms", "pane_find_typed_p99_ms", "pane_find_typed_max_ms", findTypedMs);
    figure("pane_find_stall_ms", findStall);
    figure("pane_find_total_ms", median(findTotalMs));
    reportSpread("pane_find_next_p50_ms", "pane_find_next_p99_ms", "pane_find_next_max_ms", nextMs);
    figure("pane_copy_mb", static_cast<double>(copied) / 1e6);
    figure("pane_copy_ms", median(copyMs));
    figure("pane_copy_max_ms", percentile(copyMs, 100));
    figure("pane_memory_plain_mb", static_cast<double>(plain) / 1e6);
    figure("pane_memory_reading_mb", static_cast<double>(features) / 1e6);
    figure("pane_memory_ratio", static_cast<double>(features) / static_cast<double>(plain));
    return 0;
}

int benchPaneFlood(const Options &options, const Environment &env)
{
    const qint64 bytes = options.integer(QStringLiteral("--bytes"), 200'000'000);
    const qint64 lineBytes = 80;
    // 1 MiB rounded down to whole lines, so that the pause falls between lines.
    const qint64 pauseAfter = (1 << 20) / lineBytes * lineBytes;
    env.registerRunCommand(Environment::client("flood"),
                           {QString::number(bytes), QString::number(lineBytes), QString::number(pauseAfter)});
    Program program;
    CVarnholtDoc *doc = program.open(env.makeConfiguration(QStringLiteral("flood.ovpn")));
    CVarnholtView *view = Program::viewOf(doc);
    sizeWindow(view);
    const LineLog &log = doc->log();
    if (!waitUntil([&] { return log.endLineNumber() >= pauseAfter / lineBytes; }, 60'000))
        broke(QStringLiteral("the first MiB did not arrive"));
    // A selection over lines that the cap will let go, and a find of the lines whose number
    // ends in 99 (one in a hundred), which goes on over every line that arrives.
    trigger(program, "ID_EDIT_SELECT_ALL");
    trigger(program, "ID_EDIT_FIND");
    findField(view)->setText(QStringLiteral("99 "));
    if (!waitUntil([&] { return view->finder().isDone(log); }, 60'000))
        broke(QStringLiteral("the find did not finish"));

    StallMeter meter;
    meter.start();
    ::kill(static_cast<pid_t>(doc->clientProcessId()), SIGUSR1);
    if (!Program::waitForClientEnd(doc, 600'000))
        broke(QStringLiteral("the client did not finish"));
    meter.stop();
    if (!waitUntil([&] { return view->finder().isDone(log); }, 60'000))
        broke(QStringLiteral("the find did not catch up"));
    const qint64 kept = log.endLineNumber() - log.firstLineNumber();
    figure("pane_flood_stall_ms", meter.largestGapMs());
    figure("pane_flood_matches_kept", static_cast<double>(view->finder().matches().size()));
    figure("pane_flood_lines_kept", static_cast<double>(kept));
    return 0;
}

} // namespace bench
