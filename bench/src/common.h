#pragma once

// Helpers shared by the benchmark programs. Only Qt Core and Widgets are used here, so the
// bare reference program can link this file without the program's own libraries.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds; the clients print the same clock.
qint64 monotonicNs();
double nsToMs(qint64 ns);

// Prints one measured figure for bench/run.sh: "FIGURE <key> <value>".
void figure(const char *key, double value);
// A benchmark that cannot produce its figures says why and ends with status 1, after the
// actions given to onBreak (newest first), such as stopping a server it started.
void onBreak(std::function<void()> action);
void removeOnBreak(const QString &folder);
[[noreturn]] void broke(const QString &why);

// Resident set size of this process, from /proc/self/status.
qint64 residentBytes();
// User plus system CPU time used by this process so far.
qint64 cpuTimeNs();
// Context switches of this process so far, voluntary or not: how often it woke.
qint64 contextSwitches();

// What this process used while it ran its event loop for a while.
struct Usage
{
    qint64 wallNs = 0;
    qint64 cpuNs = 0;
    qint64 wakeups = 0;

    double cpuPercent() const { return 100.0 * static_cast<double>(cpuNs) / static_cast<double>(wallNs); }
    double perSecond(qint64 count) const { return static_cast<double>(count) / (static_cast<double>(wallNs) / 1e9); }
};
Usage runEventLoopFor(qint64 ms);

// Whether a process exists and is not a zombie.
bool processAlive(qint64 pid);

double median(QList<double> values);
// The nearest-rank percentile, p in (0, 100].
double percentile(QList<double> values, double p);

// Runs an event loop until done() holds, checked every pollMs; false when deadlineMs passed
// first.
bool waitUntil(const std::function<bool()> &done, int deadlineMs, int pollMs = 5);

// Prints "MARK <name> <CLOCK_MONOTONIC ns>" on stdout: the steps of a start.
void mark(const char *name);

// Reports, once, the first paint event of any main window (QMainWindow) of the program as
// "PAINT <CLOCK_MONOTONIC ns>" on stdout; optionally ends the program then.
class FirstPaintReporter final : public QObject
{
public:
    explicit FirstPaintReporter(bool quitAfter, QObject *parent = nullptr);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_quitAfter;
    bool m_done = false;
};

} // namespace bench
