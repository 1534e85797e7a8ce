/*
 * Searches a log in instalments: setText() prepares the pattern and restarts the scan, and each
 * step() resumes at m_scannedTo and stores what scanLine() finds. Lines and offsets are visited in
 * ascending order, so m_matches stays sorted; the binary searches and the trimming from the front
 * depend on that. No log is remembered, so calls between two setText() must be given the same one.
 */
#include "core/log/LogFinder.h"

#include "core/log/LineLog.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstring>

namespace varnholt {

namespace {

char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Lines are scanned in groups between looks at the clock, which costs more than a short line.
constexpr int kLinesPerClockLook = 256;

} // namespace

void LogFinder::setText(const QString &text)
{
    m_text = text;
    // isUpper() covers all of Unicode, so a capital such as É also turns folding off.
    m_foldCase = std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isUpper(); });
    m_pattern = text.toUtf8();
    if (m_foldCase)
        std::transform(m_pattern.begin(), m_pattern.end(), m_pattern.begin(), folded);
    m_scannedTo = 0;
    m_matches.clear();
}

bool LogFinder::isDone(const LineLog &log) const
{
    // A finished scan becomes unfinished again once the log gains a complete line.
    return m_pattern.isEmpty() || m_scannedTo >= log.endLineNumber();
}

void LogFinder::forgetLinesLetGo(const LineLog &log)
{
    while (!m_matches.empty() && m_matches.front().line < log.firstLineNumber())
        m_matches.pop_front();
}

bool LogFinder::step(const LineLog &log, qint64 budgetNs)
{
    forgetLinesLetGo(log);
    if (m_pattern.isEmpty())
        return false;
    // Lines dropped before they were scanned are skipped, since their text is gone.
    m_scannedTo = std::max(m_scannedTo, log.firstLineNumber());
    QElapsedTimer clock;
    clock.start();
    while (m_scannedTo < log.endLineNumber()) {
        // The clock is read only after a group, so even a budget of 0 advances by up to 256 lines.
        const qint64 stop = std::min(log.endLineNumber(), m_scannedTo + kLinesPerClockLook);
        for (; m_scannedTo < stop; ++m_scannedTo)
            scanLine(log.line(m_scannedTo), m_scannedTo);
        if (clock.nsecsElapsed() >= budgetNs)
            break;
    }
    return !isDone(log);
}

void LogFinder::scanLine(QByteArrayView line, qint64 number)
{
    const qsizetype length = m_pattern.size();
    // front() needs a pattern that is not empty; step() returns early otherwise.
    const char first = m_pattern.front();
    if (!m_foldCase) {
        // Matches do not overlap: aa in aaaa is found at 0 and 2.
        for (qsizetype at = line.indexOf(QByteArrayView(m_pattern)); at >= 0;
             at = line.indexOf(QByteArrayView(m_pattern), at + length))
            m_matches.push_back({number, at});
        return;
    }
    // The first byte is looked for in both cases with memchr-like speed, then the rest is
    // compared folded.
    const char upper = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
    const char *data = line.data();
    for (qsizetype at = 0; at + length <= line.size();) {
        const char c = data[at];
        // The pattern is already in lower case, so only the line's bytes are folded.
        if ((c == first || c == upper)
            && std::equal(m_pattern.cbegin() + 1, m_pattern.cend(), data + at + 1,
                          [](char p, char d) { return p == folded(d); })) {
            m_matches.push_back({number, at});
            at += length;
        } else {
            ++at;
        }
    }
}

std::size_t LogFinder::lowerBound(LogPosition position) const
{
    return static_cast<std::size_t>(std::lower_bound(m_matches.cbegin(), m_matches.cend(), position) - m_matches.cbegin());
}

std::optional<LogPosition> LogFinder::next(LogPosition after) const
{
    if (m_matches.empty())
        return std::nullopt;
    // upper_bound() passes over a match exactly at the given position, so feeding each result back
    // in moves on; a lone match is returned again.
    const auto it = std::upper_bound(m_matches.cbegin(), m_matches.cend(), after);
    return it == m_matches.cend() ? m_matches.front() : *it;
}

std::optional<LogPosition> LogFinder::previous(LogPosition before) const
{
    if (m_matches.empty())
        return std::nullopt;
    const auto it = std::lower_bound(m_matches.cbegin(), m_matches.cend(), before);
    return it == m_matches.cbegin() ? m_matches.back() : *std::prev(it);
}

} // namespace varnholt
