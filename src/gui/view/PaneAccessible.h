#pragma once

#include "core/log/LogPosition.h"

#include <QAccessibleWidget>
#include <QList>

namespace varnholt {

class CVarnholtView;

// What assistive technology reads of a message pane: a read-only, multi-line text that holds
// the log's lines the pane shows, each whole (as the client wrote it, wrapping undone), with
// the pane's selection and caret. It is what the user sees, so a screen reader reads the page
// and goes through it a line at a time; scrolling changes it as it changes the pane.
class PaneAccessible final : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PaneAccessible(CVarnholtView *view);

    // Lets Qt make one for each pane.
    static void install();
    // Tells assistive technology where the pane's selection and caret are now.
    static void selectionChanged(CVarnholtView *view);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

private:
    struct ShownLine
    {
        qint64 number = 0;
        QString text;
        int start = 0; // where the line begins in the text
    };

    CVarnholtView *view() const;
    QList<ShownLine> shownLines() const;
    QString wholeText() const;
    int offsetOf(LogPosition position) const;
    LogPosition positionOf(int offset) const;
};

} // namespace varnholt
