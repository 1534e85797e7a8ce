#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace varnholt {

class CredentialStore;

// The user's own list of connections: each imported configuration copied, byte for byte,
// with the files it names by relative paths, into a folder of its own under root(), and an
// index of the entries (index.json, replaced whole on every change, so that a crash leaves
// the old one or the new one). Connect When Varnholt Starts stays in the settings, by path,
// as for any other configuration.
class ConnectionStore final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectionStore)

public:
    struct Entry
    {
        QString name;
        // The entry's folder under root(), and the configuration's path inside it.
        QString folder;
        QString file;
        QString server;
        QDateTime lastConnected;
        // Files the configuration names by absolute paths, which stay where they are.
        QStringList absoluteFiles;
        // The configuration it was imported from (links resolved), so that opening that file
        // again is known to be this entry's.
        QString origin;
    };

    struct Refusal
    {
        QString path;
        QString reason; // a sentence
    };

    struct ImportReport
    {
        QStringList imported; // the new entries' names
        QList<Refusal> refused;
        // One text for the user: how many were imported, and each file refused with why.
        QString summary() const;
    };

    // The largest file copied: a configuration or a file it names.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // $XDG_DATA_HOME/varnholt/connections
    static QString defaultRoot();

    // Reads the index; the folder is made (mode 0700) at the first import.
    explicit ConnectionStore(const QString &root = defaultRoot(), QObject *parent = nullptr);
    ~ConnectionStore() override;

    QString root() const { return m_root; }
    const QList<Entry> &entries() const { return m_entries; }
    // The configuration's full path.
    QString path(const Entry &entry) const;
    // The entry of this configuration path, or -1.
    int indexOfPath(const QString &path) const;
    // The entry whose copy is at this path or that was imported from it, or -1.
    int indexOfConfiguration(const QString &path) const;
    // Why the index could not be read or written, or empty.
    QString failure() const { return m_failure; }

    // Imports configuration files and every configuration (*.ovpn, *.conf) in the folders
    // among paths, with their subfolders. Each refused file is named with why; the others are
    // imported.
    ImportReport import(const QStringList &paths);
    // Empty on success, else why not (a name of another entry, an empty name).
    QString rename(int index, const QString &name);
    // Removes the copy, what is remembered for it in secrets (when given) and its tick to
    // connect at start. Empty on success, else why not.
    QString remove(int index, CredentialStore *secrets);
    void setLastConnected(const QString &path, const QDateTime &when);

Q_SIGNALS:
    void aboutToAppend(int count);
    void appended();
    void aboutToRemove(int index);
    void removed();
    void changed(int index);

private:
    void load();
    bool save();
    // Names compare without case; more: entries about to be added.
    bool nameTaken(const QString &name, int except = -1, const QList<Entry> &more = {}) const;
    QString uniqueName(const QString &wanted, const QList<Entry> &more) const;

    QString m_root;
    QList<Entry> m_entries;
    QString m_failure;
};

} // namespace varnholt
