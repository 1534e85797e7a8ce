/*
 * Keeps imported configurations as private copies, each in a folder of its own under the root,
 * with a JSON index that lists them. An import reads a configuration and the files it names into
 * memory, writes them to a staging folder, moves that into place and only then adds the entry. The
 * list in memory is loaded once by the constructor; each later change goes to memory, then to the
 * index, between or before the signals that tell a list model of it. Entries are found by the path
 * of their copy, which has to match the canonical paths of open documents, so the root is kept
 * canonical too. The last failure to load or save is remembered and returned by later operations.
 */
#include "core/list/ConnectionStore.h"

#include "core/connection/CredentialStore.h"
#include "core/framework/Settings.h"
#include "core/list/ConfigurationFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varnholt {

namespace {

constexpr auto kIndexName = "index.json";
// An index of thousands of entries is a few hundred KiB.
constexpr qint64 kMaxIndexBytes = 16 * 1024 * 1024;
// The leading dot matters: load() drops an entry whose folder starts with one, so a staging folder
// cannot be taken for an entry's.
constexpr auto kImportPrefix = ".import-";

// The texts of these functions are the store's: one context for translators.
struct StoreText
{
    Q_DECLARE_TR_FUNCTIONS(varnholt::ConnectionStore)
};

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Look at the problem first: after a read error the bytes hold only what was read until then.
struct Read
{
    QByteArray bytes;
    QString problem; // a sentence about the file, empty when read
};

// Reads a regular file of at most kMaxFileBytes with the user's rights. A FIFO, a device or a
// huge file is refused from stat() alone, before anything opens it, so that nothing waits for
// a writer or reads for long.
Read readBounded(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        // Saved at once, because the lstat() below may overwrite errno.
        const int error = errno;
        struct stat link {};
        // stat() follows links and lstat() does not: when only the second succeeds, the link
        // itself exists and its target is what cannot be reached.
        if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return {{}, StoreText::tr("It is a link to a file that is missing or that you cannot reach.")};
        if (error == ENOENT)
            return {{}, StoreText::tr("It is missing.")};
        return {{}, StoreText::tr("It cannot be read: %1.").arg(errnoText(error))};
    }
    if (S_ISFIFO(st.st_mode))
        return {{}, StoreText::tr("It is a FIFO, not a file.")};
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return {{}, StoreText::tr("It is a device, not a file.")};
    if (S_ISDIR(st.st_mode))
        return {{}, StoreText::tr("It is a folder, not a file.")};
    if (!S_ISREG(st.st_mode))
        return {{}, StoreText::tr("It is not a regular file.")};
    if (st.st_size > ConnectionStore::kMaxFileBytes)
        return {{}, StoreText::tr("It is larger than 1 MiB.")};
    int fd = -1;
    do {
        // O_NONBLOCK lets the open return at once should a FIFO have taken the file's place since
        // stat(). O_NOCTTY keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps
        // the descriptor from programs started meanwhile.
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        struct stat link {};
        if (error == EACCES && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return {{}, StoreText::tr("It is a link to a file that you may not read.")};
        return {{}, StoreText::tr("It cannot be read: %1.").arg(errnoText(error))};
    }
    Read read;
    // What was opened may differ from what stat() saw; the bound holds whatever it is.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return {{}, StoreText::tr("It is not a regular file.")};
    }
    // One byte more than the limit: filling the buffer proves that the file is too large, even if
    // it grew after fstat(), without reading the rest of it.
    read.bytes.resize(ConnectionStore::kMaxFileBytes + 1);
    qint64 total = 0;
    while (total < read.bytes.size()) {
        // A read may return fewer bytes than asked for, so the loop goes on behind what it has
        // until the end of the file (0) or a full buffer.
        const ssize_t n = ::read(fd, read.bytes.data() + total, std::size_t(read.bytes.size() - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            read.problem = StoreText::tr("It cannot be read: %1.").arg(errnoText(errno));
            break;
        }
        if (n == 0)
            break;
        total += n;
    }
    ::close(fd);
    read.bytes.truncate(total);
    if (read.problem.isEmpty() && total > ConnectionStore::kMaxFileBytes)
        read.problem = StoreText::tr("It is larger than 1 MiB.");
    return read;
}

// Writes a new file, readable by the user alone; its folders are made as needed.
QString writeNew(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return StoreText::tr("The folder for %1 could not be made.").arg(path);
    QFile file(path);
    // NewOnly fails on an existing file, so nothing is overwritten. The permissions are narrowed
    // while the file is still empty, so that no key is readable by others even briefly. The flush
    // brings out a write error, a full disk for instance, while it can still be reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || file.write(bytes) != bytes.size()
        || !file.flush()) {
        return StoreText::tr("%1 could not be written: %2.").arg(path, file.errorString());
    }
    return {};
}

// Used only to pick files out of a folder; a file that is named directly is tried whatever its
// extension.
bool isConfigurationName(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".ovpn"), Qt::CaseInsensitive)
           || fileName.endsWith(QLatin1String(".conf"), Qt::CaseInsensitive);
}

// The deepest folder that holds every one of paths (absolute, clean).
QString commonFolder(const QStringList &paths)
{
    // Whole path parts are compared, not characters: /a/vpn/key and /a/vpn/keys share /a/vpn. When
    // only the root is shared, the joined text is empty and "/" is returned. The list must not be
    // empty.
    QStringList common = paths.front().split(u'/');
    for (const QString &path : paths) {
        const QStringList parts = path.split(u'/');
        qsizetype same = 0;
        while (same < common.size() && same < parts.size() && common[same] == parts[same])
            ++same;
        common = common.mid(0, same);
    }
    const QString folder = common.join(u'/');
    return folder.isEmpty() ? QStringLiteral("/") : folder;
}

QString relativeTo(const QString &folder, const QString &path)
{
    return QDir(folder).relativeFilePath(path);
}

// All that one import needs, held in memory, so that nothing is written before every named file
// has been read.
struct Copy
{
    QString relativeConfiguration;
    QString server;
    // These stay where they are and are not copied; the configuration's copy goes on naming them
    // by the same absolute path.
    QStringList absoluteFiles;
    // Relative to the copy's folder, the bytes of each file.
    QList<std::pair<QString, QByteArray>> files;
};

// Reads one configuration and what it names; the reason it cannot be copied, or empty.
QString prepare(const QString &path, Copy &copy)
{
    Read config = readBounded(path);
    if (!config.problem.isEmpty())
        return config.problem;
    const ConfigurationFiles::Reading reading = ConfigurationFiles::read(config.bytes);
    if (!reading.isConfiguration) {
        return reading.problem.isEmpty() ? StoreText::tr("It is not a VPN configuration: it names no server (remote).")
                                         : StoreText::tr("It is not a VPN configuration that can be read (%1).").arg(reading.problem);
    }
    // The client runs in the configuration's own folder (links resolved, as Open does), where
    // its relative names are looked up.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString folder = QFileInfo(canonical).path();
    // The folders that the copy has to span: the configuration's own, and that of each relative
    // file or folder it names.
    QStringList places{folder};
    QList<std::pair<QString, QByteArray>> named; // absolute clean path, bytes
    for (const ConfigurationFiles::NamedFile &file : reading.files) {
        if (QDir::isAbsolutePath(file.path)) {
            copy.absoluteFiles.append(file.path);
            continue;
        }
        // Resolves ".." by the text alone: /home/u/vpn/conf with ../keys/ca.crt gives
        // /home/u/vpn/keys/ca.crt.
        const QString full = QDir::cleanPath(folder + u'/' + file.path);
        if (file.folder) {
            places.append(full);
            const QFileInfo info(full);
            if (!info.isDir()) {
                return StoreText::tr("It names the folder %1 (%2), which is missing.").arg(file.path, file.option);
            }
            // Takes the folder's direct files, not its subfolders. System and Hidden also list
            // FIFOs, devices and broken links, so that readBounded() refuses them with a reason
            // instead of their being left out unnoticed.
            const QFileInfoList inside = QDir(full).entryInfoList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
            for (const QFileInfo &entry : inside) {
                Read read = readBounded(entry.filePath());
                // One unreadable file refuses the whole configuration, since its copy would be
                // incomplete.
                if (!read.problem.isEmpty())
                    return StoreText::tr("It names the folder %1 (%2), where %3 cannot be copied: %4").arg(file.path, file.option, entry.fileName(), read.problem);
                named.append({QDir::cleanPath(entry.filePath()), std::move(read.bytes)});
            }
            continue;
        }
        Read read = readBounded(full);
        if (!read.problem.isEmpty())
            return StoreText::tr("It names %1 (%2), which cannot be copied: %3").arg(file.path, file.option, read.problem);
        places.append(QFileInfo(full).path());
        named.append({full, std::move(read.bytes)});
    }
    // Every file keeps its place relative to the configuration, "../keys/ca.crt" included.
    const QString top = commonFolder(places);
    // With /home/u/vpn/conf/a.ovpn naming ../keys/ca.crt, the common folder is /home/u/vpn and the
    // copies are conf/a.ovpn and keys/ca.crt, so the relative name in the configuration still
    // leads to its file.
    copy.relativeConfiguration = relativeTo(top, canonical);
    copy.server = reading.server;
    copy.files.append({copy.relativeConfiguration, std::move(config.bytes)});
    for (auto &[full, bytes] : named) {
        const QString relative = relativeTo(top, full);
        // Two options may name the same file, a certificate and key in one for instance. It is
        // copied once, as writeNew() would fail on the second.
        const bool seen = std::any_of(copy.files.cbegin(), copy.files.cend(), [&relative](const auto &f) { return f.first == relative; });
        if (!seen)
            copy.files.append({relative, std::move(bytes)});
    }
    return {};
}

// The file's name without its last extension ("de-fra-01.udp.ovpn": "de-fra-01.udp").
QString nameOf(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.completeBaseName();
    // A file called just ".ovpn" has nothing before its extension, so the whole file name serves.
    return name.trimmed().isEmpty() ? info.fileName() : name;
}

} // namespace

QString ConnectionStore::ImportReport::summary() const
{
    QString text = imported.isEmpty()       ? tr("No connection was imported.")
                   : imported.size() == 1 ? tr("One connection was imported.")
                                          : tr("%1 connections were imported.").arg(imported.size());
    if (refused.isEmpty())
        return text;
    text += u' ';
    text += refused.size() == 1 ? tr("One file was not imported:") : tr("%1 files were not imported:").arg(refused.size());
    for (const Refusal &refusal : refused)
        text += QStringLiteral("\n%1: %2").arg(refusal.path, refusal.reason);
    return text;
}

QString ConnectionStore::defaultRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/varnholt/connections");
}

ConnectionStore::ConnectionStore(const QString &root, QObject *parent)
    : QObject(parent)
    , m_root(QDir::cleanPath(root))
{
    // Runs before anybody can be connected to the signals, so a model has to read the entries that
    // are already there.
    load();
}

ConnectionStore::~ConnectionStore() = default;

QString ConnectionStore::path(const Entry &entry) const
{
    return m_root + u'/' + entry.folder + u'/' + entry.file;
}

int ConnectionStore::indexOfPath(const QString &path) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (this->path(m_entries[i]) == path)
            return int(i);
    }
    return -1;
}

int ConnectionStore::indexOfConfiguration(const QString &path) const
{
    if (const int index = indexOfPath(path); index >= 0)
        return index;
    // The path may also be that of the file an entry was imported from. Origins are stored
    // canonical, so the path has to be canonical to match; of several imports of one file the
    // first is found.
    const auto from = std::find_if(m_entries.cbegin(), m_entries.cend(), [&path](const Entry &entry) { return !entry.origin.isEmpty() && entry.origin == path; });
    return from == m_entries.cend() ? -1 : int(from - m_entries.cbegin());
}

void ConnectionStore::load()
{
    // The root as links resolve it, since the documents' paths are canonical.
    if (const QString canonical = QFileInfo(m_root).canonicalFilePath(); !canonical.isEmpty())
        m_root = canonical;
    QFile index(m_root + u'/' + QLatin1String(kIndexName));
    const QFileInfo info(index.fileName());
    // No index yet is the normal state before the first import: the list is empty and no failure
    // is recorded.
    if (!info.exists())
        return;
    // The kind and size are checked before the opening, because opening a FIFO would wait for a
    // writer.
    if (!info.isFile() || info.size() > kMaxIndexBytes || !index.open(QIODevice::ReadOnly)) {
        m_failure = tr("The list of connections (%1) cannot be read.").arg(index.fileName());
        return;
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(index.read(kMaxIndexBytes), &error);
    if (error.error != QJsonParseError::NoError) {
        m_failure = tr("The list of connections (%1) is damaged: %2.").arg(index.fileName(), error.errorString());
        return;
    }
    // A missing or mistyped field reads as an empty text or an invalid date; the checks below
    // decide whether the entry can do without it.
    for (const QJsonValue &value : document.object().value(QLatin1String("connections")).toArray()) {
        const QJsonObject object = value.toObject();
        Entry entry;
        entry.name = object.value(QLatin1String("name")).toString();
        entry.folder = object.value(QLatin1String("folder")).toString();
        entry.file = object.value(QLatin1String("file")).toString();
        entry.server = object.value(QLatin1String("server")).toString();
        entry.origin = object.value(QLatin1String("origin")).toString();
        entry.lastConnected = QDateTime::fromString(object.value(QLatin1String("lastConnected")).toString(), Qt::ISODate);
        for (const QJsonValue &file : object.value(QLatin1String("absoluteFiles")).toArray())
            entry.absoluteFiles.append(file.toString());
        // An entry must stay inside its own folder of the root.
        const bool inside = !entry.folder.isEmpty() && !entry.folder.contains(u'/') && !entry.folder.startsWith(u'.')
                            && !entry.file.isEmpty() && !QDir::cleanPath(entry.file).startsWith(QLatin1String(".."))
                            && !QDir::isAbsolutePath(entry.file);
        // An entry that fails is skipped and the others still load. The check matters because
        // remove() deletes the entry's folder with everything in it. The file is judged after
        // cleaning: conf/../../x becomes ../x and is dropped, while conf/../x becomes x and stays.
        if (inside && !entry.name.isEmpty())
            m_entries.append(std::move(entry));
    }
}

bool ConnectionStore::save()
{
    QJsonArray connections;
    for (const Entry &entry : std::as_const(m_entries)) {
        QJsonObject object{
            {QStringLiteral("name"), entry.name},
            {QStringLiteral("folder"), entry.folder},
            {QStringLiteral("file"), entry.file},
            {QStringLiteral("server"), entry.server},
        };
        // Written in UTC, so that the moment stays the same when the time zone changes. Optional
        // fields are left out when empty, which load() reads back as empty.
        if (entry.lastConnected.isValid())
            object.insert(QStringLiteral("lastConnected"), entry.lastConnected.toUTC().toString(Qt::ISODate));
        if (!entry.absoluteFiles.isEmpty())
            object.insert(QStringLiteral("absoluteFiles"), QJsonArray::fromStringList(entry.absoluteFiles));
        if (!entry.origin.isEmpty())
            object.insert(QStringLiteral("origin"), entry.origin);
        connections.append(object);
    }
    // QSaveFile writes beside the index and renames over it: the old index or the new one.
    QSaveFile index(m_root + u'/' + QLatin1String(kIndexName));
    const QByteArray bytes = QJsonDocument(QJsonObject{{QStringLiteral("connections"), connections}}).toJson();
    if (!index.open(QIODevice::WriteOnly) || index.write(bytes) != bytes.size() || !index.commit()) {
        m_failure = tr("The list of connections (%1) could not be written: %2.").arg(index.fileName(), index.errorString());
        return false;
    }
    // rename() and remove() return this text as their own result, so a success has to clear what
    // an earlier failure left.
    m_failure.clear();
    return true;
}

bool ConnectionStore::nameTaken(const QString &name, int except, const QList<Entry> &more) const
{
    // Case does not count: "Office" and "office" are the same name. The entry at position except
    // is passed over, so that a rename may change only the case of its own name; -1 passes over
    // none.
    const auto same = [&name](const Entry &entry) { return entry.name.compare(name, Qt::CaseInsensitive) == 0; };
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (i != except && same(m_entries[i]))
            return true;
    }
    return std::any_of(more.cbegin(), more.cend(), same);
}

QString ConnectionStore::uniqueName(const QString &wanted, const QList<Entry> &more) const
{
    QString name = wanted;
    // Numbering starts at 2: when "Office" is taken, "Office (2)" is tried, then "Office (3)".
    for (int n = 2; nameTaken(name, -1, more); ++n)
        name = QStringLiteral("%1 (%2)").arg(wanted).arg(n);
    return name;
}

ConnectionStore::ImportReport ConnectionStore::import(const QStringList &paths)
{
    ImportReport report;
    QStringList files;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // A path that does not exist also goes this way, so that prepare() refuses it with a
        // reason and it appears in the report.
        if (!info.isDir()) {
            files.append(info.absoluteFilePath());
            continue;
        }
        // Links to folders are not followed: a link to a parent would never end.
        QStringList found;
        QDirIterator it(info.absoluteFilePath(), QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The folder may contain the store itself, whose copies must not be imported again.
            if (isConfigurationName(file) && !file.startsWith(m_root + u'/'))
                found.append(file);
        }
        // The iterator promises no order; sorting makes the list, and the numbers given to equal
        // names, the same each time.
        found.sort();
        files.append(found);
    }
    if (files.isEmpty())
        return report;

    // The copies may include private keys, so the root is opened to the user alone. Without a root
    // no file can be imported, and each is reported as refused.
    if (!QDir().mkpath(m_root) || !QFile::setPermissions(m_root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        for (const QString &file : std::as_const(files))
            report.refused.append({file, tr("The folder %1 could not be made.").arg(m_root)});
        return report;
    }
    // Only now is the root sure to exist, so its links can be resolved; load() could not do it on
    // a first start.
    m_root = QFileInfo(m_root).canonicalFilePath();

    // Entries are gathered here and added in one go at the end, so that a model is told once of
    // the whole range. Until then uniqueName() must be given this list too, or two files of one
    // import could get the same name.
    QList<Entry> added;
    for (const QString &file : std::as_const(files)) {
        Copy copy;
        if (const QString problem = prepare(file, copy); !problem.isEmpty()) {
            report.refused.append({file, problem});
            continue;
        }
        Entry entry;
        entry.name = uniqueName(nameOf(file), added);
        entry.server = copy.server;
        entry.file = copy.relativeConfiguration;
        entry.absoluteFiles = copy.absoluteFiles;
        entry.origin = QFileInfo(file).canonicalFilePath();
        // Written into a folder of its own first, then moved into place whole: a crash leaves
        // a half-written import only under a name that the list never shows.
        QByteArray temporary = QFile::encodeName(m_root + u'/' + QLatin1String(kImportPrefix) + QStringLiteral("XXXXXX"));
        // mkdtemp() writes the final name over the X characters in this buffer and makes the
        // folder for the user alone. It lies inside the root so that the later move is a plain
        // rename.
        if (!::mkdtemp(temporary.data())) {
            report.refused.append({file, tr("It could not be copied: %1.").arg(errnoText(errno))});
            continue;
        }
        const QString staging = QFile::decodeName(temporary);
        QString failure;
        for (const auto &[relative, bytes] : std::as_const(copy.files)) {
            failure = writeNew(staging + u'/' + relative, bytes);
            if (!failure.isEmpty())
                break;
        }
        QString folder = entry.name;
        if (folder.startsWith(u'.'))
            folder.replace(0, 1, u'_');
        // A folder may exist although no entry has its name, since rename() leaves folders alone;
        // "Office" then goes into "Office-2". The index's name is tested separately, because
        // before the first save no such file exists to be found.
        for (int n = 2; folder == QLatin1String(kIndexName) || QFileInfo::exists(m_root + u'/' + folder); ++n)
            folder = QStringLiteral("%1-%2").arg(entry.name).arg(n);
        if (failure.isEmpty() && !QDir().rename(staging, m_root + u'/' + folder))
            failure = tr("It could not be moved into %1.").arg(m_root);
        if (!failure.isEmpty()) {
            // Whatever was written before the failure goes with the staging folder, and the import
            // carries on with the next file.
            QDir(staging).removeRecursively();
            report.refused.append({file, failure});
            continue;
        }
        entry.folder = folder;
        added.append(entry);
        report.imported.append(entry.name);
    }
    if (added.isEmpty())
        return report;
    // Has to come before the entries are added: the list model takes the number of its first new
    // row from the present size.
    Q_EMIT aboutToAppend(int(added.size()));
    m_entries.append(added);
    save();
    Q_EMIT appended();
    return report;
}

QString ConnectionStore::rename(int index, const QString &wanted)
{
    const QString name = wanted.trimmed();
    if (index < 0 || index >= m_entries.size())
        return tr("There is no such connection.");
    if (name.isEmpty())
        return tr("A connection needs a name.");
    if (nameTaken(name, index))
        return tr("Another connection is called %1.").arg(name);
    // Only the shown name changes. The folder and so the path stay, which keeps open connections,
    // the start list and stored credentials attached to the entry.
    m_entries[index].name = name;
    save();
    Q_EMIT changed(index);
    return m_failure;
}

QString ConnectionStore::remove(int index, CredentialStore *secrets)
{
    if (index < 0 || index >= m_entries.size())
        return tr("There is no such connection.");
    // Both paths are taken now, because the entry is gone by the time they are needed.
    const QString configuration = path(m_entries[index]);
    const QString folder = m_root + u'/' + m_entries[index].folder;
    Q_EMIT aboutToRemove(index);
    m_entries.removeAt(index);
    // The index is saved before the files are deleted: an interruption in between leaves an
    // unlisted folder, not an entry without its files.
    save();
    Q_EMIT removed();
    // A later import may be given the same folder and so the same path; it must not inherit the
    // start setting or the credentials of this one. Without a credential store only the former is
    // cleared.
    Settings::setOpensAtStart(configuration, false);
    if (secrets)
        secrets->forget(configuration, [](const QString &) {});
    // removeRecursively() deletes links, never what they point at.
    if (!QDir(folder).removeRecursively())
        return tr("The copy in %1 could not be removed entirely.").arg(folder);
    return m_failure;
}

void ConnectionStore::setLastConnected(const QString &path, const QDateTime &when)
{
    const int index = indexOfPath(path);
    // A connection may run on a configuration outside the store, which has no entry to update.
    if (index < 0)
        return;
    m_entries[index].lastConnected = when;
    save();
    Q_EMIT changed(index);
}

} // namespace varnholt
