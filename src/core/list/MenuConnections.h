#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace varnholt {

class ConnectionStore;

// How many of the list's connections the icon's menu lists.
inline constexpr int kMenuConnections = 10;

// The connections the icon's menu lists, as rows of store.entries() in the order shown: those
// open (a path in openPaths) first, then the others; within each, the one connected last
// first, then those never connected, by name. Never-connected entries only fill what room the
// used ones leave, so that a new import is within reach until the list is in use.
QList<int> menuConnections(const ConnectionStore &store, const QSet<QString> &openPaths, int limit = kMenuConnections);

} // namespace varnholt
