#include "core/list/MenuConnections.h"

#include "core/list/ConnectionStore.h"

#include <algorithm>
#include <tuple>

namespace varnholt {

QList<int> menuConnections(const ConnectionStore &store, const QSet<QString> &openPaths, int limit)
{
    const QList<ConnectionStore::Entry> &entries = store.entries();
    QList<int> rows;
    rows.reserve(entries.size());
    for (int row = 0; row < entries.size(); ++row)
        rows.append(row);
    const auto key = [&](int row) {
        const ConnectionStore::Entry &entry = entries[row];
        const bool used = entry.lastConnected.isValid();
        return std::tuple(!openPaths.contains(store.path(entry)), !used, used ? -entry.lastConnected.toMSecsSinceEpoch() : 0,
                          entry.name.toCaseFolded(), row);
    };
    std::sort(rows.begin(), rows.end(), [&](int left, int right) { return key(left) < key(right); });
    rows.resize(std::clamp(limit, 0, int(rows.size())));
    return rows;
}

} // namespace varnholt
