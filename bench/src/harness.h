#pragma once

// The program's classes as the benchmarks drive them: a private configuration tree, the
// application with its main window shown, connections opened with one of our own clients
// registered as the run command; and the bare Qt equivalents used as references.

#include "common.h"

#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

namespace varnholt {
class CVarnholtApp;
class CVarnholtDoc;
class CVarnholtView;
class ClientProcess;
} // namespace varnholt

namespace bench {

// Options given on the command line after the benchmark's name: "--name value".
class Options
{
public:
    Options(const QStringList &arguments);
    qint64 integer(const QString &name, qint64 fallback) const;
    bool flag(const QString &name) const;

private:
    QStringList m_arguments;
};

// A private XDG tree and a folder for configurations; set up before QApplication exists.
class Environment
{
public:
    Environment();
    QString configDir() const;
    // Registers "<client> <arguments>" as the run command; the path is appended by the program.
    void registerRunCommand(const QString &program, const QStringList &arguments = {}) const;
    // Writes a configuration file and returns its canonical path.
    QString makeConfiguration(const QString &name, const QByteArray &bytes = "remote 127.0.0.1\n") const;

    static QString client(const char *name);
    static QString hostProgram();
    static QString bareProgram();

private:
    QTemporaryDir m_dir;
};

// Loopback demo servers of examples/loopback-demo.sh for the real VPN client, each in a
// folder of its own in the configuration folder, started side by side. Each gets a UDP port
// on 127.0.0.1 that no server of this run had before, from the free ports that the kernel
// hands out, so that no client of an earlier server (of this run or of the one before) still
// sends to it. They are stopped when this goes, and when the benchmark breaks.
class DemoServers
{
public:
    // The openvpn program, or empty when it is not installed.
    static QString openvpn();
    // Whether the script and openvpn are there; if not, says on stderr why the benchmark is
    // skipped.
    static bool available();

    DemoServers(const Environment &env, int count);
    ~DemoServers();
    DemoServers(const DemoServers &) = delete;
    DemoServers &operator=(const DemoServers &) = delete;

    // The client's configuration for server i; it names its keys by relative paths, so the
    // client runs in its folder, as the program runs it.
    QString configuration(int i) const;
    // How often server i has bound its socket: once at its start, and once more each time
    // it has started over after a client left.
    int bindings(int i) const;
    // Runs the event loop until server i has bound its socket more than `than` times; false
    // when deadlineMs passed first.
    bool waitForBindings(int i, int than, int deadlineMs) const;
    // Ends server i at once, without the word to its client that a clean stop sends (as a
    // server that a sleeping machine cannot hear), and starts it again with the same keys and
    // port; returns once it listens again, and breaks when it does not.
    void restartUnheard(int i) const;

private:
    static void stop(const QStringList &folders);

    QStringList m_folders;
};

// The application with its main window shown, as the user sees it after start.
class Program
{
public:
    Program();
    ~Program();

    varnholt::CVarnholtApp &app() { return *m_app; }
    // Opens a configuration with whatever run command is registered; the benchmark breaks when
    // the document does not open.
    varnholt::CVarnholtDoc *open(const QString &path);
    static varnholt::CVarnholtView *viewOf(varnholt::CVarnholtDoc *doc);
    // Closes the connection's window(s), as Close does.
    static void close(varnholt::CVarnholtDoc *doc);
    // Runs the event loop until the connection's client has ended and its output is logged;
    // returns when that was (CLOCK_MONOTONIC ns), or 0 when the deadline passed first.
    static qint64 waitForClientEnd(varnholt::CVarnholtDoc *doc, int deadlineMs);

private:
    std::unique_ptr<varnholt::CVarnholtApp> m_app;
};

// The reference reader: a bare QProcess with merged channels whose output is read as it
// arrives; optionally shown in a bare widget that paints the last lines, as the pane does.
class BareReader final : public QObject
{
public:
    explicit BareReader(bool withPane);
    ~BareReader() override;
    void start(const QString &program, const QStringList &arguments);
    bool waitForEnd(int deadlineMs);
    qint64 bytes() const { return m_bytes; }
    // When the process was seen ending, all of its output read (CLOCK_MONOTONIC ns).
    qint64 endNs() const { return m_endNs; }
    QWidget *pane() const { return m_pane.get(); }
    // The lines the pane paints: the last complete lines, at most 15.
    const QList<QByteArray> &lastLines() const { return m_last; }
    const QByteArray &firstLine() const { return m_first; }
    QProcess &process() { return m_process; }

private:
    void read();

    QProcess m_process;
    std::unique_ptr<QWidget> m_pane;
    QByteArray m_partial;
    QByteArray m_first;
    QList<QByteArray> m_last;
    qint64 m_bytes = 0;
    bool m_ended = false;
    qint64 m_endNs = 0;
};

// Counts the gaps between ticks of a 1 ms timer in the GUI thread.
class StallMeter final : public QObject
{
public:
    StallMeter();
    void start();
    void stop();
    double largestGapMs() const;
    qint64 ticks() const { return m_ticks; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int m_timer = 0;
    qint64 m_last = 0;
    qint64 m_largest = 0;
    qint64 m_ticks = 0;
};

} // namespace bench
