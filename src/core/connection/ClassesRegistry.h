#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <map>
#include <optional>

namespace varnholt {

// The run-command registrations read from classes.conf files. Each line is KEY=VALUE, where
// KEY is a backslash-separated key path compared without regard to ASCII case and VALUE is
// everything after the first '=' up to the end of the line, taken literally. A line whose
// very first character is '#' is a comment; leading blanks are not skipped, so an indented
// '#' line is read like any other line. Lines without '=' are ignored.
class ClassesRegistry final
{
public:
    // The user's file first, then one per system configuration directory, so that the user's
    // registrations override the system's.
    static QStringList standardFiles();

    // Reads the files in order; a key found in an earlier file wins over a later one, and
    // within one file the first line for a key wins. Missing or unreadable files are skipped.
    explicit ClassesRegistry(const QStringList& files);

    // True when the key itself or any key below it has a line.
    bool keyExists(QByteArrayView key) const;

    // The value registered for exactly this key.
    std::optional<QByteArray> defaultValue(QByteArrayView key) const;

private:
    void readFile(const QString& fileName);

    // Keyed by the ASCII-lowercased key path.
    std::map<QByteArray, QByteArray> m_values;
};

} // namespace varnholt
