// varnholt_bench NAME [OPTIONS]: runs one benchmark and prints its figures as
// "FIGURE <key> <value>" lines. Exit status: 0 when it ran, 77 when it could not run here
// (something it needs is missing), anything else when it broke.

#include "harness.h"

#include <QApplication>
#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

namespace bench {
int benchStall(const Options &, const Environment &);
int benchIngest(const Options &, const Environment &);
int benchMemory(const Options &, const Environment &);
int benchLatency(const Options &, const Environment &);
int benchPaint(const Options &, const Environment &);
int benchIdle(const Options &, const Environment &);
int benchOpen(const Options &, const Environment &);
int benchStartup(const Options &, const Environment &);
int benchStartupLanguage(const Options &, const Environment &);
int benchExit(const Options &, const Environment &);
int benchRealStop(const Options &, const Environment &);
int benchConnect(const Options &, const Environment &);
int benchHelperConnect(const Options &, const Environment &);
int benchConnectedIdle(const Options &, const Environment &);
int benchStatePaint(const Options &, const Environment &);
int benchSignInPrompt(const Options &, const Environment &);
int benchWake(const Options &, const Environment &);
int benchConfigCheck(const Options &, const Environment &);
int benchPane(const Options &, const Environment &);
int benchPaneFlood(const Options &, const Environment &);
int benchListImport(const Options &, const Environment &);
int benchListSearch(const Options &, const Environment &);
int benchListStartup(const Options &, const Environment &);
} // namespace bench

namespace {

// Opening an X display waits for good when the server never reads the connection request
// (Xvfb does not while it resets after its last client left), which held CI for minutes.
// The wait is said in the log and bounded: past the limit the benchmark ends as broken.
class DisplayWait
{
public:
    static constexpr std::chrono::seconds limit{30};

    DisplayWait()
        : m_display(qEnvironmentVariable("DISPLAY"))
    {
        const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
        if (m_display.isEmpty() || (!platform.isEmpty() && platform != QLatin1String("xcb")))
            return;
        std::fprintf(stderr, "opening display %s (at most %lld s)\n", qPrintable(m_display),
                     static_cast<long long>(limit.count()));
        m_timer.start();
        m_watch = std::thread([this] {
            std::unique_lock lock(m_mutex);
            if (!m_opened.wait_for(lock, limit, [this] { return m_done; })) {
                std::fprintf(stderr, "display %s did not answer in %lld s\n", qPrintable(m_display),
                             static_cast<long long>(limit.count()));
                std::fflush(stderr);
                std::_Exit(3);
            }
        });
    }

    // Called once the application object, and with it the display connection, exists.
    void opened()
    {
        if (!m_watch.joinable())
            return;
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_opened.notify_one();
        m_watch.join();
        std::fprintf(stderr, "display %s opened in %lld ms\n", qPrintable(m_display),
                     static_cast<long long>(m_timer.elapsed()));
    }

private:
    QString m_display;
    QElapsedTimer m_timer;
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_done = false;
    std::thread m_watch;
};

} // namespace

int main(int argc, char **argv)
{
    using Bench = int (*)(const bench::Options &, const bench::Environment &);
    const std::map<QString, Bench> benches{
        {QStringLiteral("stall"), bench::benchStall},       {QStringLiteral("latency"), bench::benchLatency},
        {QStringLiteral("ingest"), bench::benchIngest},     {QStringLiteral("paint"), bench::benchPaint},
        {QStringLiteral("memory"), bench::benchMemory},     {QStringLiteral("idle"), bench::benchIdle},
        {QStringLiteral("startup"), bench::benchStartup},   {QStringLiteral("exit"), bench::benchExit},
        {QStringLiteral("open"), bench::benchOpen},         {QStringLiteral("real-stop"), bench::benchRealStop},
        {QStringLiteral("connect"), bench::benchConnect},   {QStringLiteral("connected-idle"), bench::benchConnectedIdle},
        {QStringLiteral("helper-connect"), bench::benchHelperConnect},
        {QStringLiteral("state-paint"), bench::benchStatePaint}, {QStringLiteral("signin-prompt"), bench::benchSignInPrompt},
        {QStringLiteral("wake"), bench::benchWake},         {QStringLiteral("config-check"), bench::benchConfigCheck},
        {QStringLiteral("pane"), bench::benchPane},         {QStringLiteral("pane-flood"), bench::benchPaneFlood},
        {QStringLiteral("list-import"), bench::benchListImport}, {QStringLiteral("list-search"), bench::benchListSearch},
        {QStringLiteral("list-startup"), bench::benchListStartup},
        {QStringLiteral("startup-language"), bench::benchStartupLanguage},
    };
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto found = benches.find(name);
    if (found == benches.end()) {
        std::fprintf(stderr, "usage: varnholt_bench NAME [--option value...]\nNAME is one of:");
        for (const auto &entry : benches)
            std::fprintf(stderr, " %s", qPrintable(entry.first));
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The private configuration tree must be in place before Qt reads any of it.
    const bench::Environment environment;
    DisplayWait displayWait;
    QApplication application(argc, argv);
    displayWait.opened();
    const bench::Options options(QApplication::arguments().mid(2));
    return found->second(options, environment);
}
