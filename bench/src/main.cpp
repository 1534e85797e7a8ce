// varnholt_bench NAME [OPTIONS]: runs one benchmark and prints its figures as
// "FIGURE <key> <value>" lines. Exit status: 0 when it ran, 77 when it could not run here
// (something it needs is missing), anything else when it broke.

#include "harness.h"

#include <QApplication>

#include <cstdio>
#include <map>

namespace bench {
int benchStall(const Options &, const Environment &);
int benchIngest(const Options &, const Environment &);
int benchMemory(const Options &, const Environment &);
int benchLatency(const Options &, const Environment &);
int benchPaint(const Options &, const Environment &);
int benchIdle(const Options &, const Environment &);
int benchOpen(const Options &, const Environment &);
int benchStartup(const Options &, const Environment &);
int benchExit(const Options &, const Environment &);
int benchRealStop(const Options &, const Environment &);
int benchConnect(const Options &, const Environment &);
int benchConnectedIdle(const Options &, const Environment &);
int benchStatePaint(const Options &, const Environment &);
int benchSignInPrompt(const Options &, const Environment &);
} // namespace bench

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
        {QStringLiteral("state-paint"), bench::benchStatePaint}, {QStringLiteral("signin-prompt"), bench::benchSignInPrompt},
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
    QApplication application(argc, argv);
    const bench::Options options(QApplication::arguments().mid(2));
    return found->second(options, environment);
}
