#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QStringList>

#include <map>
#include <optional>

namespace varnholt {

// The run-command registrations read from classes.conf files. Each line is KEY=VALUE, where
// KEY is a backslash-separated key path compared without regard to ASCII case and VALUE is
// everything after the first '=' up to the end of the line, taken literally. A line whose
// very first character is '#' is a comment; leading blanks are not skipped, so an indented
// '#' line is read like any other line. Lines without '=' are ignored. A UTF-8 byte order
// mark at the start of a file is not part of its first line.
class ClassesRegistry final
{
    Q_DECLARE_TR_FUNCTIONS(varnholt::ClassesRegistry)

public:
    // The user's file first, then one per system configuration directory, then the one in
    // the installation's own configuration directory, so that the user's registrations
    // override the system's.
    static QStringList standardFiles();
    // The file that installing the program writes: under /etc/xdg for a program installed
    // under /usr, under /usr/local/etc/xdg for one under /usr/local.
    static QString installedFile();

    // Larger files are refused: a registration is a few lines.
    static constexpr qint64 kMaxFileBytes = 64 * 1024;

    // Reads the files in order; a key found in an earlier file wins over a later one, and
    // within one file the first line for a key wins. Missing or unreadable files are skipped;
    // files that are not regular files, or larger than kMaxFileBytes, are refused unread.
    explicit ClassesRegistry(const QStringList& files);

    // Reads the contents of one more file, after those read so far.
    void readContents(QByteArrayView contents);

    // One sentence for each file that was refused, in the order of the files.
    QStringList refusals() const { return m_refusals; }

    // True when the key itself or any key below it has a line.
    bool keyExists(QByteArrayView key) const;

    // The value registered for exactly this key.
    std::optional<QByteArray> defaultValue(QByteArrayView key) const;

private:
    void readFile(const QString& fileName);

    // Keyed by the ASCII-lowercased key path.
    std::map<QByteArray, QByteArray> m_values;
    QStringList m_refusals;
};

} // namespace varnholt
