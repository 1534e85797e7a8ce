// The list of connections: an import of a provider's folder through ConnectionStore, a key
// typed into the search with thousands of entries until the list has painted, and the
// program's start to the list's first frame with thousands of entries against an empty list.

#include "harness.h"

#include "core/list/ConnectionListModel.h"
#include "core/list/ConnectionStore.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CVarnholtApp.h"
#include "gui/app/ConnectionsPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QProcessEnvironment>

namespace bench {

using namespace varnholt;

namespace {

const QStringList kPlaces{
    QStringLiteral("de-fra"), QStringLiteral("de-ber"), QStringLiteral("nl-ams"), QStringLiteral("fr-par"),
    QStringLiteral("uk-lon"), QStringLiteral("us-nyc"), QStringLiteral("us-lax"), QStringLiteral("se-sto"),
    QStringLiteral("ch-zur"), QStringLiteral("jp-tyo"), QStringLiteral("ca-tor"), QStringLiteral("au-syd"),
    QStringLiteral("es-mad"), QStringLiteral("it-mil"), QStringLiteral("pl-waw"), QStringLiteral("br-sao"),
    QStringLiteral("sg-sin"), QStringLiteral("in-bom"), QStringLiteral("za-jnb"), QStringLiteral("no-osl"),
};

// A PEM-like block of about the size of a provider's certificate or key.
QByteArray pem(const char *label, int seed)
{
    QByteArray body;
    for (int line = 0; line < 25; ++line)
        body += QByteArray::number(qint64(seed) * 7919 + line, 36).repeated(8).left(64) + '\n';
    return QByteArray("-----BEGIN ") + label + "-----\n" + body + "-----END " + label + "-----\n";
}

// Writes a provider's download into folder: count configurations, as de-fra-01.udp.ovpn,
// each naming its CA, certificate, key and tls-crypt key in keys/, beside them. Returns the
// names of the configurations, in the order the search sorts them.
QStringList makeDownload(const QString &folder, int count)
{
    if (!QDir().mkpath(folder + QStringLiteral("/keys")))
        broke(QStringLiteral("could not make %1").arg(folder));
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            broke(QStringLiteral("could not write %1").arg(path));
    };
    write(folder + QStringLiteral("/keys/ca.crt"), pem("CERTIFICATE", 1));
    write(folder + QStringLiteral("/keys/client.crt"), pem("CERTIFICATE", 2));
    write(folder + QStringLiteral("/keys/client.key"), pem("PRIVATE KEY", 3));
    write(folder + QStringLiteral("/keys/tls-crypt.key"), pem("OpenVPN Static key V1", 4));
    QStringList names;
    const int perPlace = (count + int(kPlaces.size()) - 1) / int(kPlaces.size());
    for (int i = 0; i < count; ++i) {
        const QString place = kPlaces[qsizetype(i / perPlace) % kPlaces.size()];
        const int number = i % perPlace / 2 + 1;
        const bool udp = i % 2 == 0;
        const QString name = QStringLiteral("%1-%2.%3").arg(place).arg(number, 2, 10, QLatin1Char('0')).arg(udp ? QLatin1String("udp") : QLatin1String("tcp"));
        names.append(name);
        const QByteArray config = "client\ndev tun\nproto " + QByteArray(udp ? "udp" : "tcp") + "\nremote " + name.toLatin1()
                                  + ".example.net " + (udp ? "1194" : "443") + "\nresolv-retry infinite\nnobind\npersist-key\n"
                                  + "persist-tun\nremote-cert-tls server\ncipher AES-256-GCM\nauth SHA512\nverb 3\n"
                                  + "ca keys/ca.crt\ncert keys/client.crt\nkey keys/client.key\ntls-crypt keys/tls-crypt.key\n";
        write(folder + u'/' + name + QStringLiteral(".ovpn"), config);
    }
    return names;
}

// A store of count entries in root, imported from a download made for it.
void fillStore(const QString &root, const QString &download, int count)
{
    makeDownload(download, count);
    ConnectionStore store(root);
    const ConnectionStore::ImportReport report = store.import({download});
    if (report.imported.size() != count || !report.refused.isEmpty())
        broke(QStringLiteral("the import took %1 of %2: %3").arg(report.imported.size()).arg(count).arg(report.summary()));
}

void reportSpread(const char *p50, const char *p99, const char *max, const QList<double> &ms)
{
    figure(p50, percentile(ms, 50));
    figure(p99, percentile(ms, 99));
    figure(max, percentile(ms, 100));
}

// Takes the time at which a widget's paint has ended: the paint is done inside the filter,
// then the time is taken.
class PaintEnd final : public QObject
{
public:
    explicit PaintEnd(QWidget *widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    qint64 lastNs() const { return m_lastNs; }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_widget || event->type() != QEvent::Paint)
            return false;
        m_widget->removeEventFilter(this);
        QCoreApplication::sendEvent(m_widget, event);
        m_widget->installEventFilter(this);
        m_lastNs = monotonicNs();
        return true;
    }

private:
    QWidget *m_widget;
    qint64 m_lastNs = 0;
};

} // namespace

int benchListImport(const Options &options, const Environment &env)
{
    const int count = int(options.integer(QStringLiteral("--configurations"), 500));
    const qint64 runs = options.integer(QStringLiteral("--runs"), 5);
    const QString download = env.configDir() + QStringLiteral("/download");
    makeDownload(download, count);
    QList<double> ms;
    qint64 copiedFiles = 0;
    for (qint64 run = 0; run < runs; ++run) {
        // A store of its own each time: the first import of a download into an empty list.
        const QString root = env.configDir() + QStringLiteral("/store-%1").arg(run);
        ConnectionStore store(root);
        const qint64 start = monotonicNs();
        const ConnectionStore::ImportReport report = store.import({download});
        ms.append(nsToMs(monotonicNs() - start));
        if (report.imported.size() != count || !report.refused.isEmpty())
            broke(QStringLiteral("the import took %1 of %2: %3").arg(report.imported.size()).arg(count).arg(report.summary()));
        copiedFiles = 0;
        for (const ConnectionStore::Entry &entry : store.entries())
            copiedFiles += QDir(root + u'/' + entry.folder + QStringLiteral("/keys")).entryList(QDir::Files).size() + 1;
        QDir(root).removeRecursively();
    }
    figure("list_import_ms", median(ms));
    figure("list_import_max_ms", percentile(ms, 100));
    figure("list_import_per_entry_ms", median(ms) / count);
    figure("list_import_files", static_cast<double>(copiedFiles));
    return 0;
}

int benchListSearch(const Options &options, const Environment &env)
{
    const int count = int(options.integer(QStringLiteral("--entries"), 2000));
    const qint64 rounds = options.integer(QStringLiteral("--rounds"), 20);
    fillStore(ConnectionStore::defaultRoot(), env.configDir() + QStringLiteral("/download"), count);
    Program program;
    program.app().mainFrame()->resize(1200, 900);
    auto *panel = program.app().mainFrame()->findChild<ConnectionsPanel *>();
    if (!panel || panel->filter()->rowCount() != count)
        broke(QStringLiteral("the main window shows no list of %1 entries").arg(count));
    QLineEdit *field = panel->searchField();
    QListView *list = panel->listView();
    PaintEnd painted(list->viewport());
    field->setFocus();
    if (!waitUntil([&] { return painted.lastNs() != 0; }, 10'000))
        broke(QStringLiteral("the list was never painted"));

    // Each key as the user types it: the search narrows with each letter of a name, then
    // widens again with each Backspace, back to the whole list.
    const auto press = [&](int key, const QString &text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(field, &up);
    };
    QList<double> narrowMs;
    QList<double> widenMs;
    // A key that leaves the entries shown as they were asks for no paint; each key is timed
    // to a paint of the list all the same, and to the last paint that follows from it (the
    // list's layout is done later, and may paint again).
    const auto timed = [&](QList<double> &into, const std::function<void()> &key) {
        const qint64 start = monotonicNs();
        key();
        list->viewport()->update();
        if (!waitUntil([&] { return painted.lastNs() > start; }, 10'000, 0))
            broke(QStringLiteral("the list was not painted after a key"));
        qint64 end = painted.lastNs();
        for (;;) {
            QCoreApplication::processEvents();
            if (painted.lastNs() == end)
                break;
            end = painted.lastNs();
        }
        into.append(nsToMs(end - start));
    };
    for (qint64 round = 0; round < rounds; ++round) {
        const QString word = QStringLiteral("%1-%2").arg(kPlaces[round % kPlaces.size()]).arg(round % 9 + 1, 2, 10, QLatin1Char('0'));
        for (const QChar c : word) {
            const int key = c.isLetterOrNumber() ? int(c.toUpper().unicode()) : Qt::Key_Minus;
            timed(narrowMs, [&] { press(key, QString(c)); });
        }
        if (panel->filter()->rowCount() < 1 || panel->filter()->rowCount() > 2)
            broke(QStringLiteral("\"%1\" leaves %2 entries").arg(word).arg(panel->filter()->rowCount()));
        for (qsizetype i = 0; i < word.size(); ++i)
            timed(widenMs, [&] { press(Qt::Key_Backspace, QString()); });
        if (panel->filter()->rowCount() != count)
            broke(QStringLiteral("the empty search shows %1 entries").arg(panel->filter()->rowCount()));
    }
    QList<double> all = narrowMs;
    all.append(widenMs);
    figure("list_search_entries", count);
    reportSpread("list_search_p50_ms", "list_search_p99_ms", "list_search_max_ms", all);
    figure("list_search_narrow_p99_ms", percentile(narrowMs, 99));
    figure("list_search_widen_p99_ms", percentile(widenMs, 99));
    return 0;
}

int benchListStartup(const Options &options, const Environment &env)
{
    const int count = int(options.integer(QStringLiteral("--entries"), 2000));
    const qint64 pairs = options.integer(QStringLiteral("--pairs"), 5);
    // The same private tree but for the data folder: an empty one, and one whose list holds
    // count entries.
    const QString full = env.configDir() + QStringLiteral("/data-full");
    const QString empty = env.configDir() + QStringLiteral("/data-empty");
    QDir().mkpath(empty);
    fillStore(full + QStringLiteral("/varnholt/connections"), env.configDir() + QStringLiteral("/download"), count);

    const auto once = [](const QString &data) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const qint64 start = monotonicNs();
        process.start(Environment::hostProgram(), {QStringLiteral("--first-list-paint")});
        if (!process.waitForFinished(30'000)) {
            process.kill();
            process.waitForFinished(5000);
            broke(QStringLiteral("the program did not end after its first frame"));
        }
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            if (line.startsWith("LIST-PAINT ") && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
                return nsToMs(line.mid(11).toLongLong() - start);
        }
        broke(QStringLiteral("the program did not report the list's first paint"));
    };
    // A first start of each fills the caches (fonts, icons, libraries) that later ones find.
    once(full);
    once(empty);
    QList<double> withEntries;
    QList<double> withNone;
    for (qint64 i = 0; i < pairs; ++i) {
        // Alternating which goes first.
        if (i % 2 == 0) {
            withEntries.append(once(full));
            withNone.append(once(empty));
        } else {
            withNone.append(once(empty));
            withEntries.append(once(full));
        }
    }
    figure("list_startup_ratio", median(withEntries) / median(withNone));
    figure("list_startup_ms", median(withEntries));
    figure("list_startup_empty_ms", median(withNone));
    figure("list_startup_entries", count);
    return 0;
}

} // namespace bench
