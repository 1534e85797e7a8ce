// Reads fuzzed classes.conf contents, split into files at a separator line, and compares every
// lookup with a model built from the documented format.

#include "FuzzSupport.h"

#include "core/connection/ClassesRegistry.h"
#include "core/connection/ClientCommandLine.h"

#include <QByteArray>
#include <QList>

#include <map>
#include <optional>
#include <set>

namespace {

using varnholt::ClassesRegistry;

// Not a registration line in any file, so splitting there changes no line's meaning.
constexpr char kFileSeparator[] = "\n\x1e\n";
// Each lookup costs a few allocations, and a run should stay short however long the input.
constexpr qsizetype kMaxProbedKeys = 32;
constexpr qsizetype kMaxProbes = 128;

// Qt 6 changes the case of ASCII letters only, as the format asks.
QByteArray asciiLower(QByteArrayView bytes)
{
    return bytes.toByteArray().toLower();
}

QByteArray asciiUpper(QByteArrayView bytes)
{
    return bytes.toByteArray().toUpper();
}

// The registrations as the format describes them: a BOM is skipped, CRLF ends a line like LF,
// '#' in the first column makes a comment, the key ends at the first '=' and may not be empty,
// and the first line for a key wins over later lines and files.
struct Model
{
    std::map<QByteArray, QByteArray> values;
    // Every key with a line, and every key path above one, ASCII-lowercased.
    std::set<QByteArray> existing;
    QList<QByteArray> writtenKeys;

    void read(QByteArrayView file)
    {
        if (file.startsWith("\xEF\xBB\xBF"))
            file = file.sliced(3);
        const QList<QByteArray> lines = file.toByteArray().split('\n');
        for (QByteArray line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
            if (line.startsWith('#'))
                continue;
            const qsizetype equals = line.indexOf('=');
            if (equals < 1)
                continue;
            const QByteArray key = line.first(equals);
            writtenKeys.append(key);
            const QByteArray folded = asciiLower(key);
            if (!values.try_emplace(folded, line.sliced(equals + 1)).second)
                continue;
            existing.insert(folded);
            for (qsizetype at = folded.indexOf('\\'); at >= 0; at = folded.indexOf('\\', at + 1))
                existing.insert(folded.first(at));
        }
    }

    bool exists(QByteArrayView key) const { return existing.contains(asciiLower(key)); }

    std::optional<QByteArray> value(QByteArrayView key) const
    {
        const auto found = values.find(asciiLower(key));
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }
};

// The keys worth asking for: the real ones, and for written keys spread over the whole input,
// the key, every key path above it and one just below it.
QList<QByteArray> probeKeys(const QList<QByteArray>& writtenKeys)
{
    QList<QByteArray> keys = {varnholt::ClientCommandLine::kRunKey, varnholt::ClientCommandLine::kCommandKey, {}};
    const qsizetype step = writtenKeys.size() / kMaxProbedKeys + 1;
    for (qsizetype i = 0; i < writtenKeys.size() && keys.size() < kMaxProbes; i += step) {
        const QByteArray& key = writtenKeys[i];
        keys.append(key);
        keys.append(key + "\\x");
        for (qsizetype at = key.indexOf('\\'); at >= 0 && keys.size() < kMaxProbes; at = key.indexOf('\\', at + 1))
            keys.append(key.first(at));
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    varnholt::fuzz::ByteReader input(data, size);
    const QByteArrayView contents = input.rest();

    ClassesRegistry registry({});
    Model model;
    for (qsizetype start = 0; start <= contents.size();) {
        qsizetype end = contents.indexOf(kFileSeparator, start);
        if (end < 0)
            end = contents.size();
        const QByteArrayView file = contents.sliced(start, end - start);
        registry.readContents(file);
        model.read(file);
        start = end + qsizetype(sizeof kFileSeparator) - 1;
    }
    // Contents are not files: nothing can have been refused.
    FUZZ_CHECK(registry.refusals().isEmpty());

    for (const QByteArray& key : probeKeys(model.writtenKeys)) {
        const bool exists = registry.keyExists(key);
        const std::optional<QByteArray> value = registry.defaultValue(key);
        FUZZ_CHECK(exists == model.exists(key));
        FUZZ_CHECK(value == model.value(key));
        FUZZ_CHECK(!value || exists);
        for (const QByteArray& cased : {asciiLower(key), asciiUpper(key)}) {
            FUZZ_CHECK(registry.keyExists(cased) == exists);
            FUZZ_CHECK(registry.defaultValue(cased) == value);
        }
    }
    return 0;
}
