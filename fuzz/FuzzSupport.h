#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace varnholt::fuzz {

// A broken invariant aborts, which libFuzzer reports as a crash and keeps the input for.
[[noreturn]] inline void fail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::abort();
}

// Takes the fuzzer's bytes from the front; past the end it yields zeros and empty views, so
// that every input, however short, is a valid one.
class ByteReader final
{
public:
    ByteReader(const uint8_t* data, size_t size)
        : m_bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
    {
    }

    explicit ByteReader(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    bool atEnd() const { return m_bytes.isEmpty(); }

    uint8_t byte()
    {
        if (m_bytes.isEmpty())
            return 0;
        const auto value = static_cast<uint8_t>(m_bytes.front());
        m_bytes = m_bytes.sliced(1);
        return value;
    }

    QByteArrayView take(qsizetype count)
    {
        const QByteArrayView taken = m_bytes.first(qMin(count, m_bytes.size()));
        m_bytes = m_bytes.sliced(taken.size());
        return taken;
    }

    QByteArrayView rest() { return take(m_bytes.size()); }

private:
    QByteArrayView m_bytes;
};

} // namespace varnholt::fuzz

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::varnholt::fuzz::fail(#condition, __FILE__, __LINE__))
