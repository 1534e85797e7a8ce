// The client's control channel: Open to Connected with the real VPN client, alone and
// through the root helper, the CPU that connected connections cost while their byte counts
// arrive, and a state change to its painted form; a sign-in question to its painted dialog.

#include "harness.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/connection/ClientProcess.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/view/CVarnholtView.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench {

using namespace varnholt;
using Phase = ConnectionState::Phase;

namespace {

constexpr int kConnectDeadlineMs = 60'000;
constexpr int kStopDeadlineMs = 15'000;

// Says what the connection did instead of connecting, and breaks.
[[noreturn]] void notConnected(const CVarnholtDoc *doc)
{
    std::fprintf(stderr, "%s\n%s\n", qPrintable(doc->connectionState().summary()), doc->log().text().right(4000).constData());
    broke(QStringLiteral("the client did not connect"));
}

// The label under a connection's page that shows its state.
QLabel *statusLabel(CVarnholtDoc *doc)
{
    QWidget *widget = Program::viewOf(doc);
    while (widget && !qobject_cast<QMdiSubWindow *>(widget))
        widget = widget->parentWidget();
    auto *label = widget ? widget->findChild<QLabel *>(QStringLiteral("frameStatus")) : nullptr;
    if (!label)
        broke(QStringLiteral("the connection's window has no status line"));
    return label;
}

// Opens the configuration in the program and returns how long it took from Open to the
// Connected state, in ms; then closes the window and waits for the client to end.
double connectInProgram(Program &program, const QString &path)
{
    qint64 connected = 0;
    const qint64 start = monotonicNs();
    CVarnholtDoc *doc = program.open(path);
    // The state is looked at as it changes, so the poll below only decides when to go on.
    const auto watch = QObject::connect(doc, &Document::stateChanged, doc, [doc, &connected] {
        if (!connected && doc->connectionState().phase() == Phase::Connected)
            connected = monotonicNs();
    });
    waitUntil([&] { return connected != 0 || !doc->isActive(); }, kConnectDeadlineMs, 20);
    QObject::disconnect(watch);
    if (!connected)
        notConnected(doc);

    const QPointer<ClientProcess> client = doc->client();
    const auto group = static_cast<pid_t>(client ? client->processId() : 0);
    Program::close(doc);
    if (!waitUntil([&client] { return client.isNull() || !client->isRunning(); }, kStopDeadlineMs))
        broke(QStringLiteral("the client did not end after its window closed"));
    // The client leads its process group: nothing of it is left to send to the next server.
    if (group > 0 && !waitUntil([group] { return ::kill(-group, 0) != 0 && errno == ESRCH; }, kStopDeadlineMs))
        broke(QStringLiteral("the client's processes did not end after its window closed"));
    return nsToMs(connected - start);
}

// The reference: openvpn started alone on the same configuration by a bare QProcess that
// reads its output until the client says it has connected.
class AloneClient final
{
public:
    explicit AloneClient(const QString &openvpn)
        : m_openvpn(openvpn)
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // It has no watchdog: should the benchmark be killed, the client ends with it.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        QObject::connect(&m_process, &QProcess::readyRead, [this] { read(); });
    }
    ~AloneClient() { kill(); }
    AloneClient(const AloneClient &) = delete;
    AloneClient &operator=(const AloneClient &) = delete;

    // Start to "Initialization Sequence Completed" read, in ms; then the client is stopped
    // with SIGTERM, as the program's stop asks it to, and waited for.
    double connect(const QString &path)
    {
        m_seen.clear();
        m_connected = 0;
        m_process.setWorkingDirectory(QFileInfo(path).absolutePath());
        const qint64 start = monotonicNs();
        m_process.start(m_openvpn, {QStringLiteral("--config"), path});
        waitUntil([this] { return m_connected != 0 || m_process.state() == QProcess::NotRunning; }, kConnectDeadlineMs, 20);
        if (!m_connected) {
            std::fprintf(stderr, "%s\n", m_seen.constData());
            broke(QStringLiteral("openvpn alone did not connect"));
        }
        m_process.terminate();
        if (!waitUntil([this] { return m_process.state() == QProcess::NotRunning; }, kStopDeadlineMs))
            broke(QStringLiteral("openvpn alone did not end on SIGTERM"));
        return nsToMs(m_connected - start);
    }

    // For a benchmark that breaks while the client runs.
    void kill()
    {
        if (m_process.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
            m_process.waitForFinished(5000);
        }
    }

private:
    void read()
    {
        static constexpr QByteArrayView kConnected = "Initialization Sequence Completed";
        m_seen += m_process.readAll();
        if (!m_connected && m_seen.contains(kConnected))
            m_connected = monotonicNs();
        // What could hold the start of the words once more output comes is kept.
        if (m_seen.size() > 65536)
            m_seen = m_seen.right(4096);
    }

    QString m_openvpn;
    QProcess m_process;
    QByteArray m_seen;
    qint64 m_connected = 0;
};

// Root's runtime folder, /run/user/0, as the program's XDG_RUNTIME_DIR: the root helper,
// started as pkexec starts it for root, accepts only a control channel in there. What the
// benchmark makes there goes when it ends or breaks (the folders only when it made them, the
// program's sockets, which carry its process id); what was there before stays.
class RootRuntimeFolder final
{
public:
    RootRuntimeFolder()
    {
        make(QStringLiteral("/run/user"), 0755);
        make(folder(), 0700);
        // The program makes its own folder in there; it goes too unless it was there before.
        if (!QFileInfo::exists(channelFolder()))
            m_made.prepend(channelFolder());
        onBreak([made = m_made] { clean(made); });
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder()));
    }
    ~RootRuntimeFolder() { clean(m_made); }
    RootRuntimeFolder(const RootRuntimeFolder &) = delete;
    RootRuntimeFolder &operator=(const RootRuntimeFolder &) = delete;

private:
    static QString folder() { return QStringLiteral("/run/user/0"); }
    static QString channelFolder() { return folder() + QStringLiteral("/varnholt"); }

    void make(const QString &path, mode_t mode)
    {
        if (::mkdir(QFile::encodeName(path).constData(), mode) == 0)
            m_made.prepend(path);
        else if (errno != EEXIST)
            broke(QStringLiteral("cannot make %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }

    // Newest first, and only empty folders: one that another process put something in stays.
    static void clean(const QStringList &made)
    {
        const QString ours = QStringLiteral("%1-*.sock").arg(::getpid());
        for (const QString &socket : QDir(channelFolder()).entryList({ours}, QDir::System | QDir::Hidden))
            QFile::remove(channelFolder() + QLatin1Char('/') + socket);
        for (const QString &folder : made)
            ::rmdir(QFile::encodeName(folder).constData());
    }

    QStringList m_made;
};

// Watches a connection's status line: each change the fake client made (its byte counts carry
// when they were written, as the bytes out) and the paint of the line that shows it. The
// label's own handling runs first, inside the filter, so a change counts as shown only once
// the paint that drew it has finished. Changes that arrive before the line is painted are
// shown by the same paint.
class StatePaints final : public QObject
{
public:
    StatePaints(CVarnholtDoc *doc, QLabel *label)
        : m_doc(doc)
        , m_label(label)
    {
        // After the frame's own connection, so the label holds the new text.
        QObject::connect(doc, &Document::stateChanged, this, [this] { changed(); });
        label->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_label || event->type() != QEvent::Paint)
            return false;
        // QObject::event is public; it runs the label's own paintEvent.
        static_cast<QObject *>(m_label)->event(event);
        const qint64 now = monotonicNs();
        for (const Change &change : std::as_const(m_pending)) {
            fromWrittenMs.append(nsToMs(now - change.written));
            fromChangedMs.append(nsToMs(now - change.changed));
        }
        if (!m_pending.isEmpty())
            sharedPaints += m_pending.size() - 1;
        m_pending.clear();
        return true;
    }

    QList<double> fromWrittenMs;
    QList<double> fromChangedMs;
    // Changes painted by the paint of a later one.
    qsizetype sharedPaints = 0;

private:
    struct Change
    {
        qint64 written;
        qint64 changed;
    };

    void changed()
    {
        const ConnectionState &state = m_doc->connectionState();
        const auto stamp = static_cast<qint64>(state.bytesOut());
        // Only the byte counts carry a time; the first state has none.
        if (state.phase() != Phase::Connected || stamp == 0 || stamp == m_lastStamp)
            return;
        m_lastStamp = stamp;
        m_pending.append({stamp, monotonicNs()});
    }

    CVarnholtDoc *m_doc;
    QLabel *m_label;
    QList<Change> m_pending;
    qint64 m_lastStamp = 0;
};

// Watches for the sign-in dialog: when its message (which ends with the time the fake client
// wrote the question) has been painted, takes the time and answers the dialog as a user
// would, which makes the client ask again.
class PromptPaints final : public QObject
{
public:
    PromptPaints() { QCoreApplication::instance()->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("signInDialog")) {
            auto *message = watched->findChild<QLabel *>(QStringLiteral("signInMessage"));
            if (!message)
                broke(QStringLiteral("the sign-in dialog has no message"));
            m_dialog = static_cast<QDialog *>(watched);
            m_message = message;
            return false;
        }
        if (watched != m_message || event->type() != QEvent::Paint)
            return false;
        static_cast<QObject *>(m_message.data())->event(event);
        const qint64 now = monotonicNs();
        bool ok = false;
        const qint64 written = m_message->text().section(QLatin1Char(' '), -1).toLongLong(&ok);
        if (!ok)
            broke(QStringLiteral("the dialog does not show the question's time: %1").arg(m_message->text()));
        shownMs.append(nsToMs(now - written));
        m_message = nullptr;
        QMetaObject::invokeMethod(m_dialog, [dialog = m_dialog] { answer(dialog); }, Qt::QueuedConnection);
        return true;
    }

    QList<double> shownMs;

private:
    static void answer(QDialog *dialog)
    {
        if (!dialog)
            return;
        for (auto *field : dialog->findChildren<QLineEdit *>())
            field->setText(QStringLiteral("x"));
        dialog->accept();
    }

    QPointer<QDialog> m_dialog;
    QPointer<QLabel> m_message;
};

// Times PAIRS connections each way, alternating which goes first, each against a demo server
// of its own on a fresh port, started when the connection before has ended and stopped before
// the next: no packet of an earlier client, still on its way or sent as it left, reaches the
// server of a later connection.
std::pair<QList<double>, QList<double>> alternatingPairs(const Environment &env, qint64 pairs,
                                                         const std::function<double(const QString &)> &first,
                                                         const std::function<double(const QString &)> &second)
{
    QList<double> firstMs, secondMs;
    for (qint64 i = 0; i < pairs; ++i) {
        for (int turn = 0; turn < 2; ++turn) {
            const DemoServers server(env, 1);
            if ((turn == 0) == (i % 2 == 0))
                firstMs.append(first(server.configuration(0)));
            else
                secondMs.append(second(server.configuration(0)));
        }
    }
    return {firstMs, secondMs};
}

} // namespace

int benchConnect(const Options &options, const Environment &env)
{
    const qint64 pairs = options.integer(QStringLiteral("--pairs"), 5);
    if (!DemoServers::available())
        return 77;
    env.registerRunCommand(DemoServers::openvpn(), {QStringLiteral("--config")});
    AloneClient alone(DemoServers::openvpn());
    onBreak([&alone] { alone.kill(); });
    Program program;

    const auto [programMs, aloneMs] = alternatingPairs(
        env, pairs, [&](const QString &path) { return connectInProgram(program, path); },
        [&](const QString &path) { return alone.connect(path); });
    figure("connect_ratio", median(programMs) / median(aloneMs));
    figure("connect_ms", median(programMs));
    figure("connect_ref_ms", median(aloneMs));
    return 0;
}

int benchHelperConnect(const Options &options, const Environment &env)
{
    const qint64 pairs = options.integer(QStringLiteral("--pairs"), 5);
    if (::getuid() != 0) {
        std::fprintf(stderr, "skipped: the root helper runs only as root, and this runs as uid %u\n", ::getuid());
        return 77;
    }
    if (!DemoServers::available())
        return 77;
    // The helper starts this one, whatever PATH says.
    const QString openvpn = QStringLiteral("/usr/sbin/openvpn");
    if (!QFileInfo(openvpn).isExecutable()) {
        std::fprintf(stderr, "skipped: no %s, the client the root helper starts\n", qPrintable(openvpn));
        return 77;
    }
    const RootRuntimeFolder runtime;
    // As pkexec tells the helper who called it; the direct client ignores it.
    qputenv("PKEXEC_UID", "0");
    Program program;

    const auto through = [&](const QString &client, const QString &path) {
        env.registerRunCommand(client, {QStringLiteral("--config")});
        return connectInProgram(program, path);
    };
    const auto [helperMs, directMs] = alternatingPairs(
        env, pairs, [&](const QString &path) { return through(QStringLiteral(VARNHOLT_BENCH_HELPER), path); },
        [&](const QString &path) { return through(openvpn, path); });
    figure("helper_connect_ratio", median(helperMs) / median(directMs));
    figure("helper_connect_ms", median(helperMs));
    figure("helper_connect_ref_ms", median(directMs));
    return 0;
}

int benchConnectedIdle(const Options &options, const Environment &env)
{
    const qint64 connections = options.integer(QStringLiteral("--connections"), 10);
    const qint64 seconds = options.integer(QStringLiteral("--seconds"), 10);
    if (!DemoServers::available())
        return 77;
    // The demo server is point-to-point: one for each connection.
    const DemoServers servers(env, static_cast<int>(connections));
    env.registerRunCommand(DemoServers::openvpn(), {QStringLiteral("--config")});
    Program program;
    QList<CVarnholtDoc *> docs;
    for (int i = 0; i < connections; ++i)
        docs.append(program.open(servers.configuration(i)));
    // Connected, and counting: the program asks for the byte counts once a second.
    const auto allCounting = [&docs] {
        for (const CVarnholtDoc *doc : docs) {
            if (!doc->isActive())
                notConnected(doc);
            if (doc->connectionState().phase() != Phase::Connected || doc->connectionState().bytesIn() == 0)
                return false;
        }
        return true;
    };
    if (!waitUntil(allCounting, kConnectDeadlineMs, 50)) {
        for (const CVarnholtDoc *doc : docs) {
            if (doc->connectionState().phase() != Phase::Connected)
                notConnected(doc);
        }
        broke(QStringLiteral("no byte count arrived"));
    }
    // What the connections' start left to do is done.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();

    // Every byte count is a change of the state; only some change the line that shows it.
    const auto measure = [&](const char *prefix) {
        qint64 changes = 0;
        qint64 newTexts = 0;
        QList<QMetaObject::Connection> counting;
        for (CVarnholtDoc *doc : std::as_const(docs)) {
            auto count = [doc, &changes, &newTexts, shown = doc->statusText()]() mutable {
                ++changes;
                if (doc->statusText() != shown) {
                    shown = doc->statusText();
                    ++newTexts;
                }
            };
            counting.append(QObject::connect(doc, &Document::stateChanged, doc, std::move(count)));
        }
        const Usage used = runEventLoopFor(seconds * 1000);
        // The connections outlive this count: they close with the program.
        for (const QMetaObject::Connection &connection : std::as_const(counting))
            QObject::disconnect(connection);

        for (const CVarnholtDoc *doc : std::as_const(docs)) {
            if (doc->connectionState().phase() != Phase::Connected)
                broke(QStringLiteral("a connection was lost while measured: %1").arg(doc->connectionState().summary()));
        }
        const QByteArray name(prefix);
        figure((name + "_cpu_percent").constData(), used.cpuPercent());
        figure((name + "_wakeups_per_s").constData(), used.perSecond(used.wakeups));
        figure((name + "_changes_per_s").constData(), used.perSecond(changes));
        figure((name + "_new_texts_per_s").constData(), used.perSecond(newTexts));
    };
    measure("connected_idle");
    // The same connections with the window hidden in the notification area: nothing shows
    // their traffic, so the clients are not asked for it.
    program.app().mainFrame()->hide();
    QCoreApplication::processEvents();
    measure("connected_hidden");
    return 0;
}

int benchStatePaint(const Options &options, const Environment &env)
{
    const qint64 changes = options.integer(QStringLiteral("--changes"), 2000);
    const qint64 rate = options.integer(QStringLiteral("--rate"), 100);
    // Beyond that, two counts in a row may show the same kB figure (see clients/channel.c).
    if (changes < 1 || changes > 9000 || rate < 1)
        broke(QStringLiteral("--changes must be from 1 to 9,000 and --rate at least 1"));
    env.registerRunCommand(Environment::client("channel/openvpn"),
                           {QStringLiteral("--changes"), QString::number(changes), QStringLiteral("--rate"),
                            QString::number(rate), QStringLiteral("--config")});
    Program program;
    CVarnholtDoc *doc = program.open(env.makeConfiguration(QStringLiteral("state.ovpn")));
    StatePaints paints(doc, statusLabel(doc));
    const int deadline = static_cast<int>(changes * 1000 / rate) + 30'000;
    if (!waitUntil([&] { return paints.fromWrittenMs.size() >= changes || !doc->isActive(); }, deadline, 50)
        || paints.fromWrittenMs.size() < changes) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(doc->connectionState().summary()), doc->log().text().right(4000).constData());
        broke(QStringLiteral("%1 of %2 changes were seen painted").arg(paints.fromWrittenMs.size()).arg(changes));
    }
    figure("state_paint_p50_ms", percentile(paints.fromWrittenMs, 50));
    figure("state_paint_p99_ms", percentile(paints.fromWrittenMs, 99));
    figure("state_paint_max_ms", percentile(paints.fromWrittenMs, 100));
    figure("state_paint_changed_p99_ms", percentile(paints.fromChangedMs, 99));
    figure("state_paint_shared", static_cast<double>(paints.sharedPaints));
    return 0;
}

int benchSignInPrompt(const Options &options, const Environment &env)
{
    const qint64 prompts = options.integer(QStringLiteral("--prompts"), 200);
    if (prompts < 1)
        broke(QStringLiteral("--prompts must be at least 1"));
    env.registerRunCommand(Environment::client("channel/openvpn"),
                           {QStringLiteral("--prompts"), QString::number(prompts), QStringLiteral("--changes"),
                            QStringLiteral("0"), QStringLiteral("--config")});
    Program program;
    PromptPaints paints;
    CVarnholtDoc *doc = program.open(env.makeConfiguration(QStringLiteral("sign-in.ovpn")));
    const int deadline = static_cast<int>(prompts) * 1000 + 30'000;
    if (!waitUntil([&] { return doc->connectionState().phase() == Phase::Connected || !doc->isActive(); }, deadline, 20)
        || paints.shownMs.size() != prompts) {
        std::fprintf(stderr, "%s\n%s\n", qPrintable(doc->connectionState().summary()), doc->log().text().right(4000).constData());
        broke(QStringLiteral("%1 of %2 questions were seen in a painted dialog").arg(paints.shownMs.size()).arg(prompts));
    }
    figure("signin_prompt_p50_ms", percentile(paints.shownMs, 50));
    figure("signin_prompt_p99_ms", percentile(paints.shownMs, 99));
    figure("signin_prompt_max_ms", percentile(paints.shownMs, 100));
    return 0;
}

} // namespace bench
