/*
 * Reads clocks and kernel counters for this process, prints results as tagged lines on stdout and
 * reduces sample lists to a median or percentile. Cleanup lives in one process-wide list: onBreak
 * appends to it, and broke takes it over, runs it newest first and exits at once. waitUntil and
 * runEventLoopFor run a nested event loop, so timers, paints and child process output are still
 * handled while the caller waits.
 */
#include "common.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
#include <utility>

namespace bench {

qint64 monotonicNs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<qint64>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double nsToMs(qint64 ns)
{
    return static_cast<double>(ns) / 1e6;
}

void figure(const char *key, double value)
{
    std::printf("FIGURE %s %.6g\n", key, value);
    // Flushed at once, because broke leaves through _Exit, which need not write out what stdio
    // still buffers.
    std::fflush(stdout);
}

namespace {
QList<std::function<void()>> &breakActions()
{
    static QList<std::function<void()>> actions;
    return actions;
}
} // namespace

void onBreak(std::function<void()> action)
{
    breakActions().append(std::move(action));
}

void removeOnBreak(const QString &folder)
{
    // The path is captured by value, as the action may run long after the caller's string is gone.
    onBreak([folder] { QDir(folder).removeRecursively(); });
}

void broke(const QString &why)
{
    // Newest first: what was set up last is undone first.
    const auto actions = std::exchange(breakActions(), {});
    // The shared list is already empty here, so an action that itself calls broke does not start
    // the same actions over again.
    for (auto it = actions.crbegin(); it != actions.crend(); ++it)
        (*it)();
    std::fprintf(stderr, "benchmark broke: %s\n", qPrintable(why));
    std::fflush(stderr);
    // No destructors or atexit handlers run from here; what must be undone has to be in the list.
    std::_Exit(1);
}

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        // The kernel gives the size in units of 1024 bytes: "VmRSS: 2048 kB" becomes 2097152.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

qint64 cpuTimeNs()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto ns = [](const timeval &tv) {
        return static_cast<qint64>(tv.tv_sec) * 1000000000LL + static_cast<qint64>(tv.tv_usec) * 1000;
    };
    return ns(usage.ru_utime) + ns(usage.ru_stime);
}

Usage runEventLoopFor(qint64 ms)
{
    const qint64 cpuStart = cpuTimeNs();
    const qint64 switchesStart = contextSwitches();
    const qint64 start = monotonicNs();
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(ms), &loop, &QEventLoop::quit);
    loop.exec();
    // Braced values are evaluated left to right, so the wall time is closed before the counters
    // are read again. The CPU interval encloses the wall interval and includes the cost of those
    // reads.
    return {monotonicNs() - start, cpuTimeNs() - cpuStart, contextSwitches() - switchesStart};
}

qint64 contextSwitches()
{
    QFile status(QStringLiteral("/proc/self/status"));
    qint64 total = 0;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
        }
    }
    return total;
}

bool processAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // The name in parentheses may itself hold spaces or ')', so the last ')' is sought; in "12 (a)
    // b) S 1" the state letter is two characters after it.
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) != "Z";
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    // An even count averages the middle pair: 1, 2, 3, 4 gives 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double percentile(QList<double> values, double p)
{
    if (values.isEmpty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    // With 5 values, p = 50 gives ceil(2.5) = 3, so index 2; p = 100 gives index 4. The clamp
    // keeps a rank of 0 on the first value.
    const auto rank = static_cast<qsizetype>(std::ceil(p / 100.0 * static_cast<double>(values.size())));
    return values[std::clamp<qsizetype>(rank - 1, 0, values.size() - 1)];
}

bool waitUntil(const std::function<bool()> &done, int deadlineMs, int pollMs)
{
    if (done())
        return true;
    // A real event loop (exec), so that deferred deletions requested outside any loop, such
    // as a closed window's, happen as they do in the program.
    QEventLoop loop;
    bool met = false;
    QTimer poll;
    poll.setInterval(pollMs);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) {
            met = true;
            loop.quit();
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
    deadline.start(deadlineMs);
    loop.exec();
    // Asked once more, so that a condition met between the last poll and the deadline still
    // counts.
    return met || done();
}

void mark(const char *name)
{
    std::printf("MARK %s %lld\n", name, static_cast<long long>(monotonicNs()));
    std::fflush(stdout);
}

FirstPaintReporter::FirstPaintReporter(bool quitAfter, QObject *parent)
    : QObject(parent)
    , m_quitAfter(quitAfter)
{
}

bool FirstPaintReporter::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType()
        && qobject_cast<QMainWindow *>(static_cast<QWidget *>(watched)->window())) {
        m_done = true;
        std::printf("PAINT %lld\n", static_cast<long long>(monotonicNs()));
        std::fflush(stdout);
        // Quitting is put off to the next turn of the loop, so this paint is still delivered.
        if (m_quitAfter)
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    // False lets the widget paint as usual; the printed time is thus that of the event's arrival,
    // before it is handled.
    return false;
}

} // namespace bench
