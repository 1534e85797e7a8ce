/*
 * Presents the pane's rows to assistive technology as one text, in which the shown log lines are
 * joined by newlines. Two coordinates meet here: the interface counts UTF-16 units from the start
 * of that text, while the log and the selection count bytes within a numbered line. shownLines()
 * builds the table that offsetOf() and positionOf() use to convert between them. Nothing is
 * cached, so an offset holds only as long as the pane shows the same lines.
 */
#include "gui/view/PaneAccessible.h"

#include "core/log/LineLog.h"
#include "core/log/LogSelection.h"
#include "gui/view/CVarnholtView.h"

#include <QCoreApplication>

namespace varnholt {

PaneAccessible::PaneAccessible(CVarnholtView *view)
    : QAccessibleWidget(view, QAccessible::EditableText,
                        QCoreApplication::translate("varnholt::CVarnholtView", "Messages"))
{
}

void PaneAccessible::install()
{
    // The static's initializer runs once, so repeated calls register a single factory.
    static const bool installed = [] {
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            if (auto *view = qobject_cast<CVarnholtView *>(object))
                return new PaneAccessible(view);
            // Null lets Qt go on to its other factories for objects that are not panes.
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

void PaneAccessible::selectionChanged(CVarnholtView *view)
{
    // Working out the offsets rebuilds the shown text several times, which is spared when no
    // assistive technology listens.
    if (!QAccessible::isActive())
        return;
    if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(view)) {
        int start = 0;
        int end = 0;
        accessible->textInterface()->selection(0, &start, &end);
        QAccessibleTextSelectionEvent event(view, start, end);
        event.setCursorPosition(accessible->textInterface()->cursorPosition());
        QAccessible::updateAccessibility(&event);
    }
}

CVarnholtView *PaneAccessible::view() const
{
    // The cast holds because the constructor accepts no other kind of widget.
    return static_cast<CVarnholtView *>(widget());
}

void *PaneAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // textInterface() gets its pointer through here, and selectionChanged() uses it unchecked. The
    // cast must come before the conversion to void, as the text interface is a second base with an
    // address of its own.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State PaneAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QList<PaneAccessible::ShownLine> PaneAccessible::shownLines() const
{
    QList<ShownLine> lines;
    const LineLog &log = view()->log();
    int start = 0;
    for (const PaneRow &row : view()->rows()) {
        // A wrapped line has several rows but is entered once, at its first; this relies on the
        // rows of a line being adjacent. Rows whose line the log has dropped are left out, since
        // their text can no longer be fetched.
        if (row.line < log.firstLineNumber() || (!lines.isEmpty() && lines.constLast().number == row.line))
            continue;
        const QString text = QString::fromUtf8(LogSelection::shown(log.line(row.line)));
        lines.append({row.line, text, start});
        // The extra one is the newline that wholeText() puts between lines: "abc" and "de" start
        // at 0 and 4, and the whole text is 6 long.
        start += static_cast<int>(text.size()) + 1;
    }
    return lines;
}

QString PaneAccessible::wholeText() const
{
    QStringList texts;
    for (const ShownLine &line : shownLines())
        texts.append(line.text);
    return texts.join(QLatin1Char('\n'));
}

// Positions above the shown lines become 0, and those below them the end of the text.
int PaneAccessible::offsetOf(LogPosition position) const
{
    const QList<ShownLine> lines = shownLines();
    if (lines.isEmpty() || position.line < lines.constFirst().number)
        return 0;
    for (const ShownLine &line : lines) {
        if (line.number == position.line) {
            const QByteArrayView bytes = view()->log().line(line.number);
            // Decoding the bytes before the position counts its UTF-16 units: in "éa", byte offset
            // 2 is text offset 1. An offset past the line's end is held to the end.
            return line.start + static_cast<int>(QString::fromUtf8(bytes.first(std::min(position.offset, bytes.size()))).size());
        }
    }
    return std::max(0, static_cast<int>(wholeText().size()));
}

LogPosition PaneAccessible::positionOf(int offset) const
{
    const QList<ShownLine> lines = shownLines();
    if (lines.isEmpty())
        return {view()->log().endLineNumber(), 0};
    for (const ShownLine &line : lines) {
        // The offset of the newline counts as the end of its line. With "abc" and "de", offset 3
        // is the end of the first line and 4 the start of the second; a negative offset becomes 0.
        if (offset <= line.start + line.text.size()) {
            const int inLine = std::clamp(offset - line.start, 0, static_cast<int>(line.text.size()));
            return {line.number, line.text.left(inLine).toUtf8().size()};
        }
    }
    // Offsets past the whole text go to the end of the last shown line.
    const ShownLine &last = lines.constLast();
    return {last.number, last.text.toUtf8().size()};
}

void PaneAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    *startOffset = offsetOf(view()->selection().start());
    *endOffset = offsetOf(view()->selection().end());
}

int PaneAccessible::selectionCount() const
{
    const LogSelection &selection = view()->selection();
    if (selection.isEmpty())
        return 0;
    // Only what the pane shows of it counts.
    return offsetOf(selection.start()) < offsetOf(selection.end()) ? 1 : 0;
}

void PaneAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void PaneAccessible::removeSelection(int selectionIndex)
{
    // Collapses the selection onto its caret, so the caret does not move.
    if (selectionIndex == 0)
        view()->setSelection(view()->selection().caret(), view()->selection().caret());
}

void PaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        view()->setSelection(positionOf(startOffset), positionOf(endOffset));
}

int PaneAccessible::cursorPosition() const
{
    return offsetOf(view()->selection().caret());
}

void PaneAccessible::setCursorPosition(int position)
{
    const LogPosition at = positionOf(position);
    view()->setSelection(at, at);
}

QString PaneAccessible::text(int startOffset, int endOffset) const
{
    const QString whole = wholeText();
    // A negative or too large end means the end of the text; the start is then held between 0 and
    // that end, so the length cannot be negative.
    if (endOffset < 0 || endOffset > whole.size())
        endOffset = static_cast<int>(whole.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return whole.mid(startOffset, endOffset - startOffset);
}

int PaneAccessible::characterCount() const
{
    return static_cast<int>(wholeText().size());
}

QRect PaneAccessible::characterRect(int offset) const
{
    const LogPosition at = positionOf(offset);
    for (const PaneRow &row : view()->rows()) {
        if (row.line == at.line && at.offset >= row.start && at.offset <= row.start + row.length) {
            const QByteArrayView line = view()->log().line(row.line);
            qsizetype next = at.offset + 1;
            // Steps over UTF-8 continuation bytes so that the rectangle covers the whole
            // character: for a two-byte one at byte 4, next goes from 5 to 6.
            while (next < line.size() && (static_cast<unsigned char>(line[next]) & 0xC0) == 0x80)
                ++next;
            const QRect rect = view()->rowRect(row, at.offset, std::min(next, row.start + row.length));
            return QRect(view()->mapToGlobal(rect.topLeft()), rect.size());
        }
    }
    return {};
}

int PaneAccessible::offsetAtPoint(const QPoint &point) const
{
    // Assistive technology gives screen coordinates, the pane takes its own.
    return offsetOf(view()->positionAt(view()->mapFromGlobal(point)));
}

void PaneAccessible::scrollToSubstring(int startIndex, int)
{
    // Scrolling changes which lines are shown, so offsets obtained before this call may name other
    // text afterwards.
    view()->showLine(positionOf(startIndex).line);
}

QString PaneAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    // One run of plain text: the pane has no styles to tell.
    *startOffset = 0;
    *endOffset = characterCount();
    Q_UNUSED(offset);
    return {};
}

} // namespace varnholt
