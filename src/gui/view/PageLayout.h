#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace varnholt {

// Where the message pane draws the client's lines. The pane is a sequence of pages: rows go
// down at a fixed pitch, and a line that would start below the clear threshold clears the
// pane and starts a new page at the top. The header is shown only until the first clear.
// Positions are in pane units and do not depend on the font or on how many lines are kept.
class PageLayout final
{
public:
    static constexpr char kHeader[] = "----Messages----     ";
    static constexpr int kContinuationIndent = 23;
    static constexpr int kPitch = 17;
    static constexpr int kClearThreshold = 250;
    static constexpr qsizetype kWrapBytes = 100;

    struct Row
    {
        int y = 0;
        QByteArray bytes;
        friend bool operator==(const Row&, const Row&) = default;
    };

    struct Page
    {
        bool showHeader = true;
        QList<Row> rows;
        friend bool operator==(const Page&, const Page&) = default;
    };

    // Lays out the next complete line; only the rows of the current page are kept.
    void addLine(QByteArrayView line);

    // The current page with the unfinished line, when not empty, laid out last.
    Page page(QByteArrayView partialLine = {}) const;

    // How many bytes of a line (without its '\r') its first row holds; the rest, if any, goes
    // on one continuation row, indented.
    static qsizetype firstRowBytes(QByteArrayView line);

private:
    struct State
    {
        int y = 0;
        Page page;
    };

    static void layOut(State& state, QByteArrayView line);

    State m_state;
};

} // namespace varnholt
