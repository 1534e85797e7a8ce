/*
 * Tests a store that imports VPN configuration files, keeps copies of them with an index, and
 * backs a searchable list. Rows of a data function describe a small download tree; make() builds
 * it on disk below a temporary folder, the store under test gets a sibling folder, and the result
 * is compared through the store's own answers and the files left behind. A fresh folder comes from
 * init() before every test function and row, so nothing carries over between them. Tests of
 * persistence open another store on the same folder and see only what was written to disk.
 */
#include "core/connection/ConnectionList.h"
#include "core/connection/CredentialStore.h"
#include "core/list/ConnectionListModel.h"
#include "core/list/ConnectionStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varnholt;

namespace {

// A file of a row: its path under the row's folder and what it is.
struct File
{
    // make() turns each kind into something real: Regular holds the bytes, Fifo is a named pipe,
    // Huge has a size but no written content, RootOnly loses all its permissions, and Link is a
    // symbolic link.
    enum class Kind { Regular, Fifo, Huge, RootOnly, Link };
    File(QString path_, QByteArray bytes_, Kind kind_ = Kind::Regular, QString linkTarget_ = {})
        : path(std::move(path_)), bytes(std::move(bytes_)), kind(kind_), linkTarget(std::move(linkTarget_)) {}
    // Keeps an explicit length, so content with a zero byte survives; the overload below takes a C
    // string and ends at the first zero byte.
    File(const char *path_, QByteArray bytes_) : File(QString::fromUtf8(path_), std::move(bytes_)) {}
    File(const char *path_, const char *bytes_) : File(QString::fromUtf8(path_), QByteArray(bytes_)) {}

    QString path;
    QByteArray bytes;
    Kind kind = Kind::Regular;
    QString linkTarget; // for Link, relative to the row's folder
};
using Files = QList<File>;

File fifo(const char *path) { return {QString::fromUtf8(path), {}, File::Kind::Fifo}; }
File huge(const char *path) { return {QString::fromUtf8(path), {}, File::Kind::Huge}; }
File rootOnly(const char *path) { return {QString::fromUtf8(path), "secret\n", File::Kind::RootOnly}; }
File linkTo(const char *path, const char *target) { return {QString::fromUtf8(path), {}, File::Kind::Link, QString::fromUtf8(target)}; }

// Reads the literals as UTF-8, which names such as Zürich need. The tables use it where every
// entry is a literal, and a plain QStringList where one is computed.
QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// Owner of everything but the root-only files while a row runs as root: root reads every file,
// so the import then runs with this user's file rights instead.
constexpr uid_t kNobody = 65534;

const QByteArray kInline = "client\ndev tun\nremote vpn.example.net 1194\n<ca>\n-----BEGIN CERTIFICATE-----\nAAAA\n"
                           "-----END CERTIFICATE-----\n</ca>\n<tls-crypt>\nkey\n</tls-crypt>\n";

// Stands in for the password storage. Every call answers through done before it returns, so a test
// needs no event loop, and forget() notes each configuration in call order, repeats included.
class RecordingSecrets final : public CredentialStore
{
public:
    QStringList forgotten;
    void lookup(const QString &, bool, LookupDone done) override { done({}); }
    void store(const QString &, QByteArrayView, QByteArrayView, Done done) override { done({}); }
    void forget(const QString &configuration, Done done) override
    {
        forgotten.append(configuration);
        done({});
    }
};

// An unopenable file gives a text that no row uses as content, so a missing copy is told apart
// from an empty one and shows up in the failure message.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

// Test columns travel as meta types, and this macro has to stand outside any namespace, hence its
// place after the anonymous one.
Q_DECLARE_METATYPE(Files)

class TestConnectionStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void import_data();
    void import();
    void keptAcrossStarts();
    void renames_data();
    void renames();
    void removeTakesCopyAndPassword();
    void damagedIndexIsSaid();
    void search_data();
    void search();
    void lastConnectedText_data();
    void lastConnectedText();

private:
    QString make(const Files &files) const;
    QStringList copied(const ConnectionStore &store) const;

    // Replaced by init(); the old object deletes its folder with everything in it, the store's
    // copies included.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestConnectionStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Readable by nobody too, for the rows that run with nobody's rights.
    QVERIFY(QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                     | QFileDevice::ReadOther | QFileDevice::ExeOther));
}

// Builds the files below "download" and returns that folder. It works in three passes whose order
// matters: create everything, hand it all to nobody when running as root, then take the root-only
// files back. A failure here aborts the whole run through qFatal, since the rows would prove
// nothing on a half-built tree.
QString TestConnectionStore::make(const Files &files) const
{
    const QString top = m_dir->path() + QStringLiteral("/download");
    for (const File &file : files) {
        const QString path = top + u'/' + file.path;
        // Creates the folders in between, so "configs/fra.ovpn" needs no entry of its own for
        // "configs".
        QDir().mkpath(QFileInfo(path).path());
        switch (file.kind) {
        case File::Kind::Regular:
        case File::Kind::RootOnly: {
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(file.bytes) != file.bytes.size())
                qFatal("cannot write %s", qPrintable(path));
            break;
        }
        case File::Kind::Fifo:
            // A plain blocking open of a FIFO for reading waits for a writer, and none comes here:
            // an import that did so would hang instead of reporting the file.
            if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
                qFatal("cannot make the FIFO %s", qPrintable(path));
            break;
        case File::Kind::Huge: {
            QFile out(path);
            // Only sets the length to 104857600 bytes without writing them, so the row stays quick
            // and needs little disk space where the file system supports holes.
            if (!out.open(QIODevice::WriteOnly) || !out.resize(100LL * 1024 * 1024))
                qFatal("cannot make %s", qPrintable(path));
            break;
        }
        case File::Kind::Link:
            // The link's text is absolute, the download folder followed by the target. The device
            // row climbs out of it with more ".." than there are levels, which is harmless because
            // ".." at the file system's root stays there.
            if (!QFile::link(top + u'/' + file.linkTarget, path))
                qFatal("cannot link %s", qPrintable(path));
            break;
        }
    }
    const bool root = ::geteuid() == 0;
    // System is needed for FIFOs and dangling links to be listed. Without NoDotAndDotDot the walk
    // would also yield "..", and the chown below would reach the parent of the temporary folder.
    QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    // The iterator does not return its own starting folder, so that goes in first. Nobody must own
    // it too, or the import could not create "store" inside it.
    QStringList all{m_dir->path()};
    while (it.hasNext())
        all.append(it.next());
    for (const QString &path : all) {
        // lchown changes the link itself. chown would follow it, and in the device row that would
        // give /dev/null to nobody.
        if (root && ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0)
            qFatal("cannot chown %s", qPrintable(path));
    }
    // Has to follow the pass above, which would otherwise give these files to nobody again. Mode 0
    // also covers runs without root: the owner is then the test's user, who is refused as well.
    for (const File &file : files) {
        if (file.kind != File::Kind::RootOnly)
            continue;
        const QByteArray path = QFile::encodeName(top + u'/' + file.path);
        if ((root && ::chown(path.constData(), 0, 0) != 0) || ::chmod(path.constData(), 0) != 0)
            qFatal("cannot make %s unreadable", path.constData());
    }
    return top;
}

// Lists what lies under the store's folder, relative to it and sorted, index included. Folders are
// not listed, and a store folder that was never created gives an empty list.
QStringList TestConnectionStore::copied(const ConnectionStore &store) const
{
    QStringList files;
    QDirIterator it(store.root(), QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.append(QDir(store.root()).relativeFilePath(path));
    }
    files.sort();
    return files;
}

// Each row streams its values in the order of the columns: files, imported, names, copied, said.
void TestConnectionStore::import_data()
{
    QTest::addColumn<Files>("files");
    QTest::addColumn<QStringList>("imported"); // paths under the download given to the import; "" for itself
    QTest::addColumn<QStringList>("names");
    // Every file under the store's root but its index: "copy=source under the download".
    QTest::addColumn<QStringList>("copied");
    QTest::addColumn<QStringList>("said"); // the summary's first line, then each refused file's

    const QString one = QStringLiteral("One connection was imported.");
    const QString none = QStringLiteral("No connection was imported. One file was not imported:");
    QTest::newRow("everything inline")
        << Files{{"office.ovpn", kInline}} << strings({"office.ovpn"}) << strings({"office"})
        << strings({"office/office.ovpn=office.ovpn"}) << QStringList{one};
    // Mixes lines that name a file with ones that must not be taken for it: the 1 after ta.key is
    // a further argument, "dh none" names no file, and askpass stands without one.
    // keys/unnamed.pem lies beside the named files but is mentioned nowhere, so it must not be
    // copied.
    const QByteArray relative = "remote 10.0.0.1\nca keys/ca.crt\ncert keys/me.crt\nkey keys/me.key\ntls-auth ta.key 1\n"
                                "auth-user-pass pass.txt\ntls-crypt-v2 v2.key\ndh none\naskpass\n";
    QTest::newRow("named files in relative folders")
        << Files{{"de.udp.ovpn", relative}, {"keys/ca.crt", "ca"}, {"keys/me.crt", "cert"}, {"keys/me.key", "key"},
                 {"ta.key", "ta"}, {"pass.txt", "me\npw\n"}, {"v2.key", "v2"}, {"keys/unnamed.pem", "not named"}}
        << strings({"de.udp.ovpn"}) << strings({"de.udp"})
        << strings({"de.udp/de.udp.ovpn=de.udp.ovpn", "de.udp/keys/ca.crt=keys/ca.crt", "de.udp/keys/me.crt=keys/me.crt",
                       "de.udp/keys/me.key=keys/me.key", "de.udp/pass.txt=pass.txt", "de.udp/ta.key=ta.key", "de.udp/v2.key=v2.key"})
        << QStringList{one};
    // The copy keeps the folder levels that the relative path needs: from fra/configs/fra.ovpn,
    // "../certs/ca.crt" leads to fra/certs/ca.crt and so stays within the connection's own folder.
    QTest::newRow("a named file in the folder above")
        << Files{{"configs/fra.ovpn", "remote fra.example.net\nca ../certs/ca.crt\n"}, {"certs/ca.crt", "ca"}}
        << strings({"configs/fra.ovpn"}) << strings({"fra"})
        << strings({"fra/certs/ca.crt=certs/ca.crt", "fra/configs/fra.ovpn=configs/fra.ovpn"}) << QStringList{one};
    // Directives within a connection block count too, and for http-proxy the file is the third
    // argument, after host and port.
    QTest::newRow("inside a connection block, and a proxy's file")
        << Files{{"p.ovpn", "<connection>\nremote a.example.net\ntls-auth ta.key\n</connection>\n"
                            "http-proxy proxy 8080 proxy.txt basic\n"},
                 {"ta.key", "ta"}, {"proxy.txt", "u\np\n"}}
        << strings({"p.ovpn"}) << strings({"p"}) << strings({"p/p.ovpn=p.ovpn", "p/proxy.txt=proxy.txt", "p/ta.key=ta.key"})
        << QStringList{one};
    // The absolute path does not exist, yet the import succeeds: such a file is neither copied nor
    // required.
    QTest::newRow("an absolute named file stays where it is")
        << Files{{"abs.ovpn", "remote a.example.net\nca /nonexistent/varnholt/ca.crt\n"}} << strings({"abs.ovpn"})
        << strings({"abs"}) << strings({"abs/abs.ovpn=abs.ovpn"}) << QStringList{one};
    // One missing file refuses its whole configuration, with nothing of it left in the store,
    // while the other one given in the same call still goes through.
    QTest::newRow("a missing named file")
        << Files{{"gone.ovpn", "remote a.example.net\nca keys/ca.crt\n"}, {"ok.ovpn", "remote b.example.net\n"}}
        << strings({"gone.ovpn", "ok.ovpn"}) << strings({"ok"}) << strings({"ok/ok.ovpn=ok.ovpn"})
        << strings({"One connection was imported. One file was not imported:",
                       "gone.ovpn: It names keys/ca.crt (ca), which cannot be copied: It is missing."});
    // The DER bytes are passed with their length because the last one is zero and would be lost
    // from a C string.
    QTest::newRow("no configuration")
        << Files{{"readme.txt", "Thank you for choosing us.\n"}, {"cert.der", QByteArray("0\x82\x01\x00", 4)}}
        << strings({"readme.txt", "cert.der"}) << QStringList{} << QStringList{}
        << strings({"No connection was imported. 2 files were not imported:",
                       "readme.txt: It is not a VPN configuration: it names no server (remote).",
                       "cert.der: It is not a VPN configuration: it names no server (remote)."});
    QTest::newRow("a FIFO and a 100 MB file")
        << Files{fifo("pipe.ovpn"), huge("big.ovpn"), {"fine.ovpn", "remote c.example.net\n"}}
        << strings({"pipe.ovpn", "big.ovpn", "fine.ovpn"}) << strings({"fine"}) << strings({"fine/fine.ovpn=fine.ovpn"})
        << strings({"One connection was imported. 2 files were not imported:", "pipe.ovpn: It is a FIFO, not a file.",
                       "big.ovpn: It is larger than 1 MiB."});
    // The checks on type and size hold for named files as well, and the message then gives both
    // the name as written and the directive in brackets.
    QTest::newRow("a named FIFO and a named 100 MB file")
        << Files{{"f.ovpn", "remote a.example.net\nkey k.key\n"}, fifo("k.key"), {"g.ovpn", "remote a.example.net\npkcs12 p.p12\n"},
                 huge("p.p12")}
        << strings({"f.ovpn", "g.ovpn"}) << QStringList{} << QStringList{}
        << strings({"No connection was imported. 2 files were not imported:",
                       "f.ovpn: It names k.key (key), which cannot be copied: It is a FIFO, not a file.",
                       "g.ovpn: It names p.p12 (pkcs12), which cannot be copied: It is larger than 1 MiB."});
    QTest::newRow("a device")
        << Files{linkTo("null.ovpn", "../../../../../../../../../../dev/null")} << strings({"null.ovpn"}) << QStringList{}
        << QStringList{} << QStringList{none, QStringLiteral("null.ovpn: It is a device, not a file.")};
    // The link itself lies in a folder the user may read; the refusal comes from its target. The
    // message names the link as the configuration does, not private/k.
    QTest::newRow("a named link to a root-only file")
        << Files{{"l.ovpn", "remote a.example.net\nkey k.key\n"}, rootOnly("private/k"), linkTo("k.key", "private/k")}
        << strings({"l.ovpn"}) << QStringList{} << QStringList{}
        << QStringList{none, QStringLiteral("l.ovpn: It names k.key (key), which cannot be copied: It is a link to a file that you may not read.")};
    QTest::newRow("a link to a root-only configuration")
        << Files{rootOnly("private/c.ovpn"), linkTo("c.ovpn", "private/c.ovpn")} << strings({"c.ovpn"}) << QStringList{}
        << QStringList{} << QStringList{none, QStringLiteral("c.ovpn: It is a link to a file that you may not read.")};
    // Names are compared without regard to case. "DE" collides with "de", and "DE (2)" would
    // collide with "de (2)", so the third becomes "DE (3)" and keeps its own spelling.
    QTest::newRow("two files of the same name from two folders")
        << Files{{"a/de.ovpn", "remote a.example.net\n"}, {"b/de.ovpn", "remote b.example.net\n"}, {"c/DE.conf", "remote c.example.net\n"}}
        << strings({"a/de.ovpn", "b/de.ovpn", "c/DE.conf"}) << strings({"de", "de (2)", "DE (3)"})
        << strings({"DE (3)/DE.conf=c/DE.conf", "de (2)/de.ovpn=b/de.ovpn", "de/de.ovpn=a/de.ovpn"})
        << strings({"3 connections were imported."});
    // A file name cannot hold a slash, so the one in the closing tag is taken out. Everything else
    // must come through unchanged, both as the name and as the folder. For " .ovpn" the part
    // before the suffix is a mere blank, so the whole file name serves as the name.
    const QString odd = QStringLiteral("<b>Büro \"Köln\" 'Süd'  東京 &amp; Ελλάδα</b>").remove(u'/');
    const QString oddFile = QStringLiteral(".ovpn");
    QTest::newRow("markup, blanks, quotes and other letters")
        << Files{{odd + oddFile, "remote a.example.net\n"}, {" .ovpn", "remote b.example.net\n"}}
        << QStringList{odd + oddFile, QStringLiteral(" .ovpn")} << QStringList{odd, QStringLiteral(" .ovpn")}
        << QStringList{odd + u'/' + odd + oddFile + u'=' + odd + oddFile, QStringLiteral(" .ovpn/ .ovpn= .ovpn")}
        << strings({"2 connections were imported."});
    // The empty string stands for the download folder itself. Files found by the walk that are no
    // configurations, such as readme.txt, are passed over without a message, unlike those given
    // directly. The order is that of the relative paths: "tcp/y.conf" before "x.ovpn".
    QTest::newRow("a folder: its configurations, in subfolders too")
        << Files{{"x.ovpn", "remote x.example.net\nca ca.crt\n"}, {"ca.crt", "ca"}, {"readme.txt", "hello"},
                 {"tcp/y.conf", "remote y.example.net\n"}}
        << strings({""}) << strings({"y", "x"}) << strings({"x/ca.crt=ca.crt", "x/x.ovpn=x.ovpn", "y/y.conf=tcp/y.conf"})
        << strings({"2 connections were imported."});
}

// Runs one row: build the tree, import with an ordinary user's file rights, then compare entries,
// report, copies, folder mode and summary.
void TestConnectionStore::import()
{
    QFETCH(Files, files);
    QFETCH(QStringList, imported);
    QFETCH(QStringList, names);
    QFETCH(QStringList, copied);
    QFETCH(QStringList, said);

    const QString top = make(files);
    QStringList paths;
    for (const QString &path : imported)
        paths.append(path.isEmpty() ? top : top + u'/' + path);
    const bool root = ::geteuid() == 0;
    // Changes only the identity used for file access, and only for this thread; the process
    // otherwise stays root and can switch back. make() has to run before this, since it changes
    // owners.
    if (root) {
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
    }
    ConnectionStore store(m_dir->path() + QStringLiteral("/store"));
    const ConnectionStore::ImportReport report = store.import(paths);
    // Back to root before the first QCOMPARE: a failed one returns from the function at once, and
    // later rows would then run with nobody's rights.
    if (root) {
        ::setfsuid(0);
        ::setfsgid(0);
    }

    QStringList storedNames;
    for (const ConnectionStore::Entry &entry : store.entries())
        storedNames.append(entry.name);
    QCOMPARE(storedNames, names);
    QCOMPARE(report.imported, names);
    QStringList copies;
    for (const QString &row : copied) {
        // Splits at the first "=", so no path in the column's left half may contain one.
        // "fra/certs/ca.crt=certs/ca.crt" gives the copy and then its source.
        const QString copy = row.section(u'=', 0, 0);
        copies.append(copy);
        // Byte for byte, in their places relative to the configuration.
        QCOMPARE(readFile(store.root() + u'/' + copy), readFile(top + u'/' + row.section(u'=', 1)));
    }
    // The index is expected only beside copies: an import that takes nothing must leave no file at
    // all.
    if (!copies.isEmpty())
        copies.append(QStringLiteral("index.json"));
    copies.sort();
    // The row's column hides the method of the same name, hence this->.
    QCOMPARE(this->copied(store), copies);
    // The copies can include keys and passwords, so the folder must be open to its owner alone.
    // Without an import there may be no folder to look at.
    if (!names.isEmpty()) {
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(store.root()).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0700));
    }
    // Rows give paths relative to the download, but the summary shows full ones, so each line
    // after the first gets the folder put in front: "gone.ovpn: ..." becomes the download's path,
    // a slash and that text.
    QString expected = said.value(0);
    for (qsizetype i = 1; i < said.size(); ++i)
        expected += u'\n' + top + u'/' + said[i];
    QCOMPARE(report.summary(), expected);
}

void TestConnectionStore::keptAcrossStarts()
{
    const QString top = make({{"a.ovpn", "remote a.example.net 1194\n"}, {"b.ovpn", "remote 2001:db8::1 443 tcp\n"}});
    const QString root = m_dir->path() + QStringLiteral("/store");
    const QDateTime when = QDateTime::fromString(QStringLiteral("2025-03-01T08:15:00Z"), Qt::ISODate);
    {
        // The inner block ends this store before the next one opens, so whatever the second knows
        // must come from disk.
        ConnectionStore store(root);
        QCOMPARE(store.import({top}).imported, strings({"a", "b"}));
        QCOMPARE(store.rename(0, QStringLiteral("Office")), QString());
        store.setLastConnected(store.path(store.entries()[1]), when);
    }
    // Where an entry came from is known at the next start too, without the file.
    const QString origin = QFileInfo(top + QStringLiteral("/b.ovpn")).canonicalFilePath();
    // The canonical path had to be taken while the file was still there, as it is empty for a
    // missing one. The lookup by origin below would then test nothing.
    QVERIFY(!origin.isEmpty());
    // The download may go: the copies are the store's own.
    QVERIFY(QDir(top).removeRecursively());
    ConnectionStore again(root);
    QCOMPARE(again.failure(), QString());
    QCOMPARE(again.entries().size(), 2);
    QCOMPARE(again.entries()[0].name, QStringLiteral("Office"));
    QCOMPARE(again.entries()[0].server, QStringLiteral("a.example.net:1194"));
    QVERIFY(!again.entries()[0].lastConnected.isValid());
    // An IPv6 address gets brackets, which keep its colons apart from the one before the port.
    QCOMPARE(again.entries()[1].server, QStringLiteral("[2001:db8::1]:443"));
    QCOMPARE(again.entries()[1].lastConnected, when);
    QCOMPARE(readFile(again.path(again.entries()[0])), QByteArray("remote a.example.net 1194\n"));
    QCOMPARE(again.indexOfPath(again.path(again.entries()[1])), 1);
    QCOMPARE(again.indexOfConfiguration(again.path(again.entries()[0])), 0);
    // The two lookups differ: indexOfConfiguration() accepts the copy's path or the place it was
    // imported from, indexOfPath() the copy's path only. Unknown and empty paths give -1.
    QCOMPARE(again.indexOfConfiguration(origin), 1);
    QCOMPARE(again.indexOfPath(origin), -1);
    QCOMPARE(again.indexOfConfiguration(top + QStringLiteral("/c.ovpn")), -1);
    QCOMPARE(again.indexOfConfiguration(QString()), -1);
}

void TestConnectionStore::renames_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("name");

    QTest::newRow("a new name") << "Home office" << "" << "Home office";
    QTest::newRow("blanks around") << "  Home  " << "" << "Home";
    // An entry does not collide with itself, so a change of case alone is allowed.
    QTest::newRow("another case of its own") << "A" << "" << "A";
    // The other entry is called "b"; the message repeats the name as typed, and the old name
    // stays.
    QTest::newRow("another's name, in another case") << "B" << "Another connection is called B." << "a";
    QTest::newRow("empty") << " " << "A connection needs a name." << "a";
}

void TestConnectionStore::renames()
{
    QFETCH(QString, wanted);
    QFETCH(QString, failure);
    QFETCH(QString, name);
    const QString top = make({{"a.ovpn", "remote a.example.net\n"}, {"b.ovpn", "remote b.example.net\n"}});
    ConnectionStore store(m_dir->path() + QStringLiteral("/store"));
    store.import({top});
    // Created after the import, so that only signals from the rename are counted.
    QSignalSpy changed(&store, &ConnectionStore::changed);
    QCOMPARE(store.rename(0, wanted), failure);
    QCOMPARE(store.entries()[0].name, name);
    QCOMPARE(changed.size(), failure.isEmpty() ? 1 : 0);
    // A second store reads the index while the first still exists: the rename must be on disk when
    // rename() returns, and a refused one must not have reached it.
    QCOMPARE(ConnectionStore(store.root()).entries()[0].name, name);
}

void TestConnectionStore::removeTakesCopyAndPassword()
{
    const QString top = make({{"a.ovpn", "remote a.example.net\nca ca.crt\n"}, {"ca.crt", "ca"}, {"b.ovpn", "remote b.example.net\n"}});
    ConnectionStore store(m_dir->path() + QStringLiteral("/store"));
    store.import({top});
    // Taken before the removal, because afterwards index 0 is the other connection.
    const QString path = store.path(store.entries()[0]);
    const QString folder = QFileInfo(path).path();
    RecordingSecrets secrets;
    QCOMPARE(store.remove(0, &secrets), QString());
    // The password is filed under the path of the store's copy, not under the download's.
    QCOMPARE(secrets.forgotten, QStringList{path});
    QVERIFY(!QFileInfo::exists(folder));
    // Only the store's own copy of ca.crt goes; the user's original is left alone.
    QVERIFY(QFileInfo::exists(top + QStringLiteral("/ca.crt")));
    QCOMPARE(store.entries().size(), 1);
    QCOMPARE(ConnectionStore(store.root()).entries().size(), 1);
    QCOMPARE(ConnectionStore(store.root()).entries()[0].name, QStringLiteral("b"));
}

void TestConnectionStore::damagedIndexIsSaid()
{
    const QString root = m_dir->path() + QStringLiteral("/store");
    QVERIFY(QDir().mkpath(root));
    QFile index(root + QStringLiteral("/index.json"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("{\"connections\": [");
    // Writes are buffered, so the file has to be closed before the store reads it.
    index.close();
    ConnectionStore store(root);
    QVERIFY2(store.failure().contains(QStringLiteral("damaged")), qPrintable(store.failure()));
    QVERIFY(store.entries().isEmpty());
}

void TestConnectionStore::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");

    // Sorted without regard to case; by plain character codes De-fra-02.tcp would come first. Only
    // the last suffix is dropped from a file name, so ".udp" stays part of the name.
    QTest::newRow("nothing typed") << "" << strings({"at-vie-01.udp", "de-fra-01.udp", "De-fra-02.tcp", "Zürich"});
    QTest::newRow("any part, any case") << "FRA" << strings({"de-fra-01.udp", "De-fra-02.tcp"});
    QTest::newRow("the end of a name") << "tcp" << strings({"De-fra-02.tcp"});
    QTest::newRow("other letters, any case") << "ZÜR" << strings({"Zürich"});
    QTest::newRow("nothing matches") << "xyz" << QStringList{};
}

// Checks the chain from store through list model to filter, first after a search and then after a
// rename made in the store behind the models' backs.
void TestConnectionStore::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    const QString top = make({{"de-fra-01.udp.ovpn", "remote a.example.net\n"}, {"Zürich.ovpn", "remote b.example.net\n"},
                              {"De-fra-02.tcp.ovpn", "remote c.example.net\n"}, {"at-vie-01.udp.ovpn", "remote d.example.net\n"}});
    ConnectionStore store(m_dir->path() + QStringLiteral("/store"));
    store.import({top});
    ConnectionList connections;
    ConnectionListModel model(store, connections);
    ConnectionFilterModel filter;
    filter.setSourceModel(&model);
    filter.setSearch(text);
    QStringList names;
    for (int row = 0; row < filter.rowCount(); ++row)
        names.append(filter.index(row, 0).data(ConnectionListModel::NameRole).toString());
    QCOMPARE(names, shown);
    // The list follows a rename, and the filter with it.
    if (!shown.isEmpty()) {
        // The filter's rows are sorted and reduced, so the row is mapped back first; the model's
        // row then serves as the store's index.
        const int source = filter.mapToSource(filter.index(0, 0)).row();
        QCOMPARE(store.rename(source, QStringLiteral("qqq")), QString());
        // No search text of the table occurs in "qqq", so the renamed row drops out: "FRA" goes
        // from 2 rows to 1. With nothing typed all 4 stay.
        QCOMPARE(filter.rowCount(), text.isEmpty() ? int(shown.size()) : int(shown.size()) - 1);
    }
}

void TestConnectionStore::lastConnectedText_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");
    const QDateTime now(QDate(2025, 3, 2), QTime(10, 0));
    QTest::newRow("never") << QDateTime() << "never connected";
    QTest::newRow("today") << QDateTime(QDate(2025, 3, 2), QTime(9, 15)) << "connected today at 09:15";
    // Days are counted by the calendar, not by 24 hours: this is only 10 hours 55 minutes before
    // the fixed present.
    QTest::newRow("yesterday") << QDateTime(QDate(2025, 3, 1), QTime(23, 5)) << "connected yesterday at 23:05";
    QTest::newRow("earlier") << QDateTime(QDate(2025, 2, 27), QTime(8, 0)) << "connected on 2025-02-27";
}

void TestConnectionStore::lastConnectedText()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    // The present is passed in, so the result does not depend on the day the test runs.
    QCOMPARE(ConnectionListModel::lastConnectedText(when, QDateTime(QDate(2025, 3, 2), QTime(10, 0))), text);
}

// Runs on a QCoreApplication, without a display; the list and filter models need none. The moc
// file is included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestConnectionStore)
#include "tst_connectionstore.moc"
