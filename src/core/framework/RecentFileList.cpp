/*
 * Keeps the list in memory; read() and write() carry it from and to the settings, and add() alone
 * saves nothing.
 */
#include "core/framework/RecentFileList.h"

#include "core/framework/Settings.h"

#include <QSettings>

namespace varnholt {

namespace {
constexpr auto kSection = Settings::kRecentFileSection;

QString entryKey(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}
} // namespace

RecentFileList::RecentFileList(int size)
    : m_size(size)
{
}

void RecentFileList::add(const QString &path)
{
    // Taking the path out first moves a known one to the front: adding b to a, b gives b, a.
    m_paths.removeAll(path);
    m_paths.prepend(path);
    while (m_paths.size() > m_size)
        m_paths.removeLast();
}

void RecentFileList::read(QSettings &settings)
{
    m_paths.clear();
    settings.beginGroup(QLatin1String(kSection));
    for (int i = 0; i < m_size; ++i) {
        const QString path = settings.value(entryKey(i)).toString();
        // Gaps close up: File1 = a, File2 empty and File3 = b give a, b.
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
    settings.endGroup();
}

void RecentFileList::write(QSettings &settings) const
{
    settings.beginGroup(QLatin1String(kSection));
    // Covers every slot, so that keys left from a longer list do not come back at the next read.
    for (int i = 0; i < m_size; ++i) {
        if (i < m_paths.size())
            settings.setValue(entryKey(i), m_paths.at(i));
        else
            settings.remove(entryKey(i));
    }
    settings.endGroup();
}

} // namespace varnholt
