// Feeds the root helper's reading of a route record, the file under /run/varnholt/routes/
// that a helper reads back at its next start, and checks that what it accepts is a record as
// the helper writes one: the owner and the client each a process id, at most kMaxRoutes added
// and as many deleted routes of any kind and table, and kMaxServers servers, each route what
// its message says; and that it reads back the same through text() and fromText(), within
// what the reading of the folder takes of a file.
//
// Input: a flags byte. With bit 0 set the rest is the file. Otherwise the rest is its lines
// separated by the byte 0x1e, where the message of an "added " or "deleted " line is given as
// bytes, which the target writes in hexadecimal as the record does.

#include "FuzzSupport.h"

#include "roothelper/routes/RouteRecord.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using varnholt::roothelper::Route;
using varnholt::roothelper::RouteRecord;

std::string hex(QByteArrayView bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (const char c : bytes) {
        text += digits[static_cast<unsigned char>(c) >> 4];
        text += digits[static_cast<unsigned char>(c) & 0xf];
    }
    return text;
}

std::string built(QByteArrayView rest)
{
    std::string text;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\x1e');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        for (const char *key : {"added ", "deleted "}) {
            if (line.startsWith(key)) {
                text += key;
                text += hex(line.sliced(qstrlen(key)));
                line = {};
            }
        }
        text.append(line.data(), static_cast<std::size_t>(line.size()));
        text += '\n';
    }
    return text;
}

bool sameRoutes(const std::vector<Route> &a, const std::vector<Route> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Route &x, const Route &y) { return x.sameRoute(y) && x.message == y.message; });
}

bool same(const RouteRecord &a, const RouteRecord &b)
{
    return a.owner == b.owner && a.ownerStart == b.ownerStart && a.client == b.client && a.clientStart == b.clientStart
        && a.networkDevice == b.networkDevice && a.networkInode == b.networkInode && sameRoutes(a.deleted, b.deleted)
        && sameRoutes(a.added, b.added) && a.servers == b.servers;
}

void checkRoute(const Route &route)
{
    const std::optional<Route> read = Route::fromMessage(route.message);
    FUZZ_CHECK(read && read->sameRoute(route));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    varnholt::fuzz::ByteReader reader(data, size);
    const uint8_t flags = reader.byte();
    const QByteArrayView rest = reader.rest();
    const std::string text = (flags & 1) ? std::string(rest.data(), static_cast<std::size_t>(rest.size())) : built(rest);

    const std::optional<RouteRecord> record = RouteRecord::fromText(text);
    if (!record)
        return 0;
    FUZZ_CHECK(record->owner > 0 && record->client > 0);
    FUZZ_CHECK(record->added.size() <= RouteRecord::kMaxRoutes);
    FUZZ_CHECK(record->deleted.size() <= RouteRecord::kMaxRoutes);
    FUZZ_CHECK(record->servers.size() <= RouteRecord::kMaxServers);
    for (const std::vector<Route> *routes : {&record->added, &record->deleted}) {
        for (const Route &route : *routes)
            checkRoute(route);
    }
    for (const auto &server : record->servers)
        FUZZ_CHECK(!server.text().empty());

    const std::string written = record->text();
    FUZZ_CHECK(written.size() <= 4 * RouteRecord::kMaxRoutes * Route::kMaxMessageBytes + 4096);
    const std::optional<RouteRecord> again = RouteRecord::fromText(written);
    FUZZ_CHECK(again && same(*again, *record));
    FUZZ_CHECK(again->text() == written);
    return 0;
}
