#include "gui/view/PageLayout.h"

namespace varnholt {

namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Where the first row of a long line ends: at most kWrapBytes bytes, moved back so that no
// UTF-8 character is split. Bytes that are not UTF-8 are simply cut at kWrapBytes.
qsizetype wrapCut(QByteArrayView line)
{
    // A UTF-8 character has at most three continuation bytes.
    qsizetype cut = PageLayout::kWrapBytes;
    while (cut > PageLayout::kWrapBytes - 3 && isContinuationByte(line[cut]))
        --cut;
    return isContinuationByte(line[cut]) ? PageLayout::kWrapBytes : cut;
}

} // namespace

void PageLayout::layOut(State& state, QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (state.y > kClearThreshold) {
        state.page.showHeader = false;
        state.page.rows.clear();
        state.y = 0;
    }
    state.y += kPitch;
    const qsizetype cut = firstRowBytes(line);
    if (cut == line.size()) {
        state.page.rows.append({state.y, line.toByteArray()});
        return;
    }
    state.page.rows.append({state.y, line.first(cut).toByteArray()});
    state.y += kPitch;
    QByteArray continuation(kContinuationIndent, ' ');
    continuation.append(line.sliced(cut));
    state.page.rows.append({state.y, continuation});
}

qsizetype PageLayout::firstRowBytes(QByteArrayView line)
{
    return line.size() <= kWrapBytes ? line.size() : wrapCut(line);
}

void PageLayout::addLine(QByteArrayView line)
{
    layOut(m_state, line);
}

PageLayout::Page PageLayout::page(QByteArrayView partialLine) const
{
    if (partialLine.isEmpty())
        return m_state.page;
    State state = m_state;
    layOut(state, partialLine);
    return state.page;
}

} // namespace varnholt
