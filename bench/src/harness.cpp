/*
 * Prepares what the benchmarks measure: a temporary folder tree, demo servers, the application
 * itself and a plain QProcess reader to compare it with. Environment comes first, because it
 * redirects the XDG variables that the application, the run command file and child processes rely
 * on. The server folders lie inside its tree. Waiting is mostly done by waitUntil, which keeps the
 * event loop turning, so process signals, timers and paints are handled meanwhile. Setup steps
 * that fail mostly end the whole run through broke, so callers get no error value to check.
 */
#include "harness.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/connection/ClientProcess.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/framework/ChildFrame.h"
#include "gui/framework/DocumentManager.h"
#include "gui/view/CVarnholtView.h"
#include "gui/view/PagePainter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QProcessEnvironment>
#include <QSet>
#include <QStandardPaths>
#include <QTimerEvent>

#include <csignal>
#include <cstdio>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bench {

using namespace varnholt;

Options::Options(const QStringList &arguments)
    : m_arguments(arguments)
{
}

// The word after the name is the value: with "--count 5", integer("--count", 1) gives 5. A missing
// name, or a name that is the last word, gives the fallback, but a following word that is no
// number ends the run.
qint64 Options::integer(const QString &name, qint64 fallback) const
{
    const qsizetype at = m_arguments.indexOf(name);
    if (at < 0 || at + 1 >= m_arguments.size())
        return fallback;
    bool ok = false;
    const qint64 value = m_arguments[at + 1].toLongLong(&ok);
    if (!ok)
        broke(QStringLiteral("%1 wants a number").arg(name));
    return value;
}

bool Options::flag(const QString &name) const
{
    return m_arguments.contains(name);
}

Environment::Environment()
{
    if (!m_dir.isValid())
        broke(QStringLiteral("no temporary folder"));
    const QString root = m_dir.path();
    // The folder must also go when broke ends the process, where the destructor of m_dir can't be
    // counted on. Registered before any server action, it runs after them, as the newest action
    // runs first.
    removeOnBreak(root);
    for (const char *dir : {"config", "etc-xdg", "data", "cache", "configs", "runtime"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(dir));
    // The XDG rules want the runtime folder open to its owner alone, and Qt checks this when it
    // looks the folder up.
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/runtime")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + QStringLiteral("/etc-xdg")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(root + QStringLiteral("/cache")));
}

QString Environment::configDir() const
{
    return m_dir.path() + QStringLiteral("/configs");
}

// The words are joined by plain spaces, so a space or quote inside one would change how the line
// splits. Program /b/client with the argument -n gives the command /b/client -n "%1", with %1
// written literally as the place for the path. Opening for writing empties the file, so the latest
// registration replaces the one before. It reads XDG_CONFIG_HOME, which the constructor has set.
void Environment::registerRunCommand(const QString &program, const QStringList &arguments) const
{
    QStringList words{program};
    words += arguments;
    for (QString &word : words) {
        if (word.contains(QLatin1Char(' ')) || word.contains(QLatin1Char('"')))
            broke(QStringLiteral("run command words must not need quoting: %1").arg(word));
    }
    const QString dir = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/varnholt");
    QDir().mkpath(dir);
    QFile file(dir + QStringLiteral("/classes.conf"));
    if (!file.open(QIODevice::WriteOnly))
        broke(QStringLiteral("cannot write %1").arg(file.fileName()));
    file.write("OpenVPNFile\\shell\\run\\command=" + words.join(QLatin1Char(' ')).toUtf8() + " \"%1\"\n");
}

QString Environment::makeConfiguration(const QString &name, const QByteArray &bytes) const
{
    QFile file(configDir() + QLatin1Char('/') + name);
    // Comparing the count also catches a short write, not just a failed one. An existing file of
    // that name is overwritten.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        broke(QStringLiteral("cannot write %1").arg(file.fileName()));
    // Closed first, so that the buffered bytes are on disk before a caller hands the path to
    // another process.
    file.close();
    return QFileInfo(file).canonicalFilePath();
}

QString Environment::client(const char *name)
{
    return QStringLiteral(VARNHOLT_BENCH_CLIENT_DIR "/") + QLatin1String(name);
}

QString Environment::hostProgram()
{
    return QStringLiteral(VARNHOLT_BENCH_HOST);
}

QString Environment::bareProgram()
{
    return QStringLiteral(VARNHOLT_BENCH_BARE);
}

namespace {
QString demoScript()
{
    return QStringLiteral(VARNHOLT_SOURCE_DIR "/examples/loopback-demo.sh");
}

// A UDP port on 127.0.0.1 that the kernel gives as free and that no server of this process
// has had; the script takes the next free one after it should it be taken by then.
int freshDemoPort()
{
    static QSet<int> given;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            break;
        // Zeroed, so the port is 0 and bind lets the kernel choose one; getsockname then tells
        // which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = 0;
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        // The socket is closed by now, so the kernel may offer the same port again. A port in the
        // set is passed over and another attempt made, up to 100.
        if (port > 0 && !given.contains(port)) {
            given.insert(port);
            return port;
        }
    }
    broke(QStringLiteral("no free UDP port on 127.0.0.1 for a demo server"));
}
} // namespace

QString DemoServers::openvpn()
{
    // Debian installs it in /usr/sbin, which an ordinary user's PATH may lack.
    const QString found = QStandardPaths::findExecutable(QStringLiteral("openvpn"));
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(QStringLiteral("openvpn"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

bool DemoServers::available()
{
    if (!QFileInfo(demoScript()).isExecutable()) {
        std::fprintf(stderr, "skipped: %s is not there\n", qPrintable(demoScript()));
        return false;
    }
    if (openvpn().isEmpty()) {
        std::fprintf(stderr, "skipped: no openvpn\n");
        return false;
    }
    return true;
}

DemoServers::DemoServers(const Environment &env, int count)
{
    // Numbered through the run: a server that comes after another has a folder of its own.
    static int made = 0;
    for (int i = 0; i < count; ++i) {
        m_folders.append(env.configDir() + QStringLiteral("/demo-%1").arg(made++));
        QDir().mkpath(m_folders.constLast());
    }
    // Registered before the first start, so a failure halfway still stops the servers already up.
    // The lambda holds its own copy of the folder list, because the action stays registered after
    // this object is gone.
    onBreak([folders = m_folders] { stop(folders); });
    std::vector<std::unique_ptr<QProcess>> starts;
    for (int i = 0; i < count; ++i) {
        auto start = std::make_unique<QProcess>();
        start->setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VARNHOLT_DEMO_PORT"), QString::number(freshDemoPort()));
        start->setProcessEnvironment(environment);
        start->start(demoScript(), {QStringLiteral("start"), m_folders.at(i)});
        starts.push_back(std::move(start));
    }
    QString failures;
    // All scripts are already running, so the waits overlap and the total is near that of the
    // slowest. The loop goes on after a failure to gather the output of every failed start into
    // one message.
    for (const auto &start : starts) {
        if (!start->waitForFinished(120'000) || start->exitStatus() != QProcess::NormalExit || start->exitCode() != 0)
            failures += QString::fromLocal8Bit(start->readAll());
    }
    if (!failures.isEmpty())
        broke(QStringLiteral("a demo server did not start: %1").arg(failures.trimmed()));
}

DemoServers::~DemoServers()
{
    stop(m_folders);
}

void DemoServers::stop(const QStringList &folders)
{
    // Side by side: each takes a second or more.
    std::vector<std::unique_ptr<QProcess>> stops;
    for (const QString &folder : folders) {
        auto process = std::make_unique<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(demoScript(), {QStringLiteral("stop"), folder});
        stops.push_back(std::move(process));
    }
    for (const auto &process : stops)
        process->waitForFinished(60'000);
}

QString DemoServers::configuration(int i) const
{
    return QFileInfo(m_folders.at(i) + QStringLiteral("/demo.ovpn")).canonicalFilePath();
}

// Counts the log's bind messages: 1 after the start, 2 once the server has started over. A log
// that can't be opened counts as 0, so polling may begin before the file exists.
int DemoServers::bindings(int i) const
{
    QFile log(m_folders.at(i) + QStringLiteral("/server.log"));
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return static_cast<int>(log.readAll().count("link local (bound)"));
}

// Read bindings(i) before the step that makes the server start over and pass that as than. If it
// was 1, the wait ends at 2, even if the new binding came before this call.
bool DemoServers::waitForBindings(int i, int than, int deadlineMs) const
{
    return waitUntil([this, i, than] { return bindings(i) > than; }, deadlineMs, 20);
}

void DemoServers::restartUnheard(int i) const
{
    // The pid that openvpn itself wrote, of the server the benchmark started in its folder.
    QFile pidFile(m_folders.at(i) + QStringLiteral("/server.pid"));
    const pid_t pid = pidFile.open(QIODevice::ReadOnly) ? static_cast<pid_t>(pidFile.readAll().trimmed().toLong()) : 0;
    // The check for pid <= 0 must come first: an unreadable file gives 0, and kill with 0 or -1
    // would signal a whole group of processes instead of one. SIGKILL can't be caught, so the
    // server has no chance to send a farewell.
    if (pid <= 0 || ::kill(pid, SIGKILL) != 0)
        broke(QStringLiteral("the demo server in %1 is not running").arg(m_folders.at(i)));
    // Signal 0 delivers nothing and only tests whether the pid still exists. The restart waits for
    // it to vanish, as the old process holds the port until it ends.
    if (!waitUntil([pid] { return ::kill(pid, 0) != 0; }, 10'000))
        broke(QStringLiteral("the demo server did not end"));
    QProcess script;
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(demoScript(), {QStringLiteral("restart"), m_folders.at(i)});
    if (!script.waitForFinished(120'000) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0)
        broke(QStringLiteral("the demo server did not start again: %1").arg(QString::fromLocal8Bit(script.readAll()).trimmed()));
}

Program::Program()
    : m_app(std::make_unique<CVarnholtApp>())
{
    // Each client with its watchdog, as in the installed program.
    m_app->clients().setWatchdog(QStringLiteral(VARNHOLT_BENCH_WATCHDOG));
    if (!m_app->InitInstance({}))
        broke(QStringLiteral("the program did not start"));
    // Shown and painted once, as after a start.
    QWidget *frame = m_app->mainFrame();
    if (!waitUntil([frame] { return frame->isVisible(); }, 10000))
        broke(QStringLiteral("the main window did not show"));
}

// Runs while m_app still exists; the member itself is destroyed after this body.
Program::~Program()
{
    m_app->ExitInstance();
}

CVarnholtDoc *Program::open(const QString &path)
{
    auto *doc = qobject_cast<CVarnholtDoc *>(m_app->documentManager()->openDocumentFile(path));
    if (!doc)
        broke(QStringLiteral("%1 did not open").arg(path));
    return doc;
}

CVarnholtView *Program::viewOf(CVarnholtDoc *doc)
{
    // value(0) gives null for an empty list, where at(0) would not be allowed, so a document
    // without views reaches the check below.
    auto *view = qobject_cast<CVarnholtView *>(doc->views().value(0));
    if (!view)
        broke(QStringLiteral("the connection has no view"));
    return view;
}

void Program::close(CVarnholtDoc *doc)
{
    doc->closeDocument();
}

// Also returns 0 at once when the document has no client, so 0 doesn't always mean that the
// deadline passed.
qint64 Program::waitForClientEnd(CVarnholtDoc *doc, int deadlineMs)
{
    ClientProcess *client = doc->client();
    if (!client)
        return 0;
    // A client that has already ended won't emit finished again, so the time of this call stands
    // in for its end.
    qint64 ended = client->isRunning() ? 0 : monotonicNs();
    const auto connection = QObject::connect(client, &ClientProcess::finished, client, [&ended] { ended = monotonicNs(); });
    // The 50 ms poll only delays the return; the time itself is taken in the signal handler.
    waitUntil([&ended] { return ended != 0; }, deadlineMs, 50);
    // The handler writes to a local variable by reference, so it must not outlive this call, which
    // it would after a missed deadline.
    QObject::disconnect(connection);
    return ended;
}

namespace {

// Paints the reader's last lines like the pane: green on white, one row each 17 units.
class BarePane final : public QWidget
{
public:
    explicit BarePane(const BareReader *reader)
        : m_reader(reader)
    {
        // Tells Qt not to clear the background first, which obliges paintEvent to fill the whole
        // widget itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(640, 320);
        setWindowTitle(QStringLiteral("Bare pane"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setFont(PagePainter::font());
        painter.setPen(QColor(0, 150, 0));
        const int ascent = painter.fontMetrics().ascent();
        // Raised before each draw, so the first row starts at 17 and a fifteenth at 255, which
        // fits the height of 320. Adding the ascent turns the row's top into the baseline that
        // drawText wants.
        int y = 0;
        for (const QByteArray &line : m_reader->lastLines()) {
            y += 17;
            painter.drawText(0, y + ascent, QString::fromUtf8(line));
        }
    }

private:
    const BareReader *m_reader;
};

} // namespace

BareReader::BareReader(bool withPane)
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    connect(&m_process, &QProcess::readyRead, this, [this] { read(); });
    // Output may still be waiting when the process ends, so it is read before the end is flagged
    // and timed. QProcess doesn't emit finished for a program that failed to start; waitForEnd
    // then runs to its deadline.
    connect(&m_process, &QProcess::finished, this, [this] {
        read();
        m_ended = true;
        m_endNs = monotonicNs();
    });
    if (withPane) {
        m_pane = std::make_unique<BarePane>(this);
        m_pane->show();
    }
}

// Ended here rather than by the member's own destructor, because waitForFinished can still call
// the handlers, which use members that would be gone by then.
BareReader::~BareReader()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void BareReader::start(const QString &program, const QStringList &arguments)
{
    m_process.start(program, arguments);
}

bool BareReader::waitForEnd(int deadlineMs)
{
    return waitUntil([this] { return m_ended; }, deadlineMs, 50);
}

void BareReader::read()
{
    const QByteArray chunk = m_process.readAll();
    if (chunk.isEmpty())
        return;
    m_bytes += chunk.size();
    // Without a pane, text matters only until the first line is known; from then on bytes are just
    // counted and the chunk is dropped.
    if (!m_pane && !m_first.isEmpty())
        return;
    // Only the last 15 complete lines are kept; a large chunk is looked at from its end.
    m_partial += chunk;
    const qsizetype lastNewline = m_partial.lastIndexOf('\n');
    if (lastNewline < 0)
        return;
    qsizetype from = 0;
    // Until the first line is found, the scan must start at the beginning. Later it walks back 16
    // newlines from the last one, which leaves 16 lines: of 100 complete lines it takes 85 to 100,
    // and the trim below drops 85.
    if (!m_first.isEmpty()) {
        int newlines = 0;
        from = lastNewline;
        // Stopping at 0 matters: lastIndexOf takes a start of -1 as the end of the array, so the
        // search would begin again from there.
        while (from > 0 && newlines < 16) {
            from = m_partial.lastIndexOf('\n', from - 1);
            if (from < 0) {
                from = 0;
                break;
            }
            ++newlines;
        }
        // Steps past the newline to the start of the next line; 0 is already the start of the
        // text.
        if (from > 0)
            ++from;
    }
    const QByteArrayView complete = QByteArrayView(m_partial).first(lastNewline);
    for (const QByteArrayView line : QByteArrayView(complete).sliced(from).toByteArray().split('\n')) {
        if (line.isEmpty())
            continue;
        if (m_first.isEmpty())
            m_first = line.toByteArray();
        m_last.append(line.toByteArray());
    }
    while (m_last.size() > 15)
        m_last.removeFirst();
    // Keeps the unfinished line for the next chunk: after "a\nb\nc", a and b are stored and "c"
    // waits for its newline.
    m_partial = m_partial.sliced(lastNewline + 1);
    if (m_pane)
        m_pane->update();
}

StallMeter::StallMeter() = default;

// Resets the figures for a new measurement. Call stop before starting again, since the new timer's
// id overwrites the old one.
void StallMeter::start()
{
    m_last = monotonicNs();
    m_largest = 0;
    m_ticks = 0;
    m_timer = startTimer(1, Qt::PreciseTimer);
}

// Meant once per start: m_last stays as it was, so a later call would count the time since then as
// a gap.
void StallMeter::stop()
{
    if (m_timer)
        killTimer(m_timer);
    m_timer = 0;
    // The time since the last tick is a gap too.
    m_largest = std::max(m_largest, monotonicNs() - m_last);
}

double StallMeter::largestGapMs() const
{
    return nsToMs(m_largest);
}

// Ticks arrive only while the thread's event loop runs, so a blocked thread shows as a long gap:
// ticks at 0, 1 and 41 ms give 40. The normal interval counts too, so an idle loop still reports
// about 1 ms.
void StallMeter::timerEvent(QTimerEvent *)
{
    const qint64 now = monotonicNs();
    m_largest = std::max(m_largest, now - m_last);
    m_last = now;
    ++m_ticks;
}

} // namespace bench
