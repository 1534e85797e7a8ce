#pragma once

#include <QStringList>

class QSettings;

namespace varnholt {

// Most recently opened paths first, without duplicates, capped at a fixed size. Kept in the
// settings under "Recent File List" as File1..FileN.
class RecentFileList
{
public:
    explicit RecentFileList(int size);

    void add(const QString &path);
    QStringList paths() const { return m_paths; }

    void read(QSettings &settings);
    void write(QSettings &settings) const;

private:
    int m_size;
    QStringList m_paths;
};

} // namespace varnholt
