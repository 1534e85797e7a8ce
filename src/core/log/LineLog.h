#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>

#include <deque>
#include <functional>

namespace varnholt {

// What the client has printed, as lines. Output arrives in arbitrary pieces; a line is
// complete at its '\n', and the unfinished rest is kept as the partial line until more
// arrives. Empty lines are dropped. The oldest complete lines are dropped once their total
// size exceeds the capacity; the line sink is handed each line, so that what follows every
// line (the pane's page) goes on as if all were kept.
class LineLog final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LineLog)

public:
    static constexpr qsizetype kDefaultCapacityBytes = 4 * 1024 * 1024;
    // A line longer than this is cut into lines of at most this size (fewer where a UTF-8
    // character would be split), so that a client that never ends its line cannot fill the
    // memory. The cuts are the same however the output was split into chunks.
    static constexpr qsizetype kMaxLineBytes = 64 * 1024;

    // The capacity counts each kept line with its '\n'; the newest line is always kept.
    explicit LineLog(qsizetype capacityBytes = kDefaultCapacityBytes, QObject* parent = nullptr);

    void append(QByteArrayView chunk);

    // The kept complete lines, oldest first, without their '\n'.
    QList<QByteArray> lines() const;
    // Lines are numbered from the first the client wrote: the oldest kept line's number is how
    // many the cap has let go, so a number keeps naming the same line as the log moves on.
    qint64 firstLineNumber() const { return m_droppedLines; }
    // One past the newest complete line: the number the partial line will have.
    qint64 endLineNumber() const { return m_droppedLines + static_cast<qint64>(m_lines.size()); }
    // The kept line with this number, or the partial line at endLineNumber(); empty otherwise.
    QByteArrayView line(qint64 number) const;
    QByteArray partialLine() const;
    // Every kept line followed by '\n', then the partial line; what Save writes.
    QByteArray text() const;

    // Handed each complete line as it is added, before changed(): a plain call, since a
    // flooding client writes millions of lines a second.
    using LineSink = std::function<void(QByteArrayView line)>;
    // An observer, as a signal's connection is: set on a log that is only read.
    void setLineSink(LineSink sink) const { m_lineSink = std::move(sink); }

Q_SIGNALS:
    // Once per append() that added a line or changed the partial line.
    void changed();

private:
    void addLine(QByteArray line);

    qsizetype m_capacityBytes;
    qsizetype m_keptBytes = 0;
    qint64 m_droppedLines = 0;
    std::deque<QByteArray> m_lines;
    QByteArray m_partialLine;
    mutable LineSink m_lineSink;
};

} // namespace varnholt
