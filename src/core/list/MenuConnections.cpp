#include "core/list/MenuConnections.h"

#include "core/list/ConnectionStore.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace varnholt {

QList<int> menuConnections(const ConnectionStore &store, const QSet<QString> &openPaths, int limit)
{
    const QList<ConnectionStore::Entry> &entries = store.entries();
    // Each entry's key is made once: with thousands of entries, making it in every comparison
    // (a path and a folded name each time) slowed the program's start by a third.
    using Key = std::tuple<bool, bool, qint64, QString, int>;
    std::vector<Key> keys;
    keys.reserve(entries.size());
    for (int row = 0; row < entries.size(); ++row) {
        const ConnectionStore::Entry &entry = entries[row];
        const bool used = entry.lastConnected.isValid();
        keys.emplace_back(!openPaths.contains(store.path(entry)), !used, used ? -entry.lastConnected.toMSecsSinceEpoch() : 0,
                          entry.name.toCaseFolded(), row);
    }
    const auto shown = keys.begin() + std::clamp<qsizetype>(limit, 0, qsizetype(keys.size()));
    std::partial_sort(keys.begin(), shown, keys.end());
    QList<int> rows;
    for (auto key = keys.begin(); key != shown; ++key)
        rows.append(std::get<4>(*key));
    return rows;
}

} // namespace varnholt
