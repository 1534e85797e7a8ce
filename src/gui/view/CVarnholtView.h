#pragma once

#include "core/log/LogFinder.h"
#include "core/log/LogScroll.h"
#include "core/log/LogSelection.h"
#include "gui/framework/View.h"
#include "gui/view/PagePainter.h"
#include "gui/view/PagePrinter.h"
#include "gui/view/PaneRows.h"

#include <QElapsedTimer>
#include <QHash>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QScrollBar;
class QTextLayout;
class QTimer;

namespace varnholt {

class CVarnholtDoc;
class Dialogs;
class FindBar;
class FindController;
class LineLog;
class PageFollower;

// The message pane of a connection window: the page of the client's messages that the
// document keeps, in green on white. Painting only lays out what the document already
// holds; it never reads from the client.
//
// At its end the pane shows the live page; scrolled back, it shows the log's kept lines from
// the line the user scrolled to, and stays there as lines arrive. What is selected and found
// are places in the log, so they stay on their lines as the pane scrolls and the log grows.
// The pane paints and takes the user's input; where its top is (LogScroll), how the caret
// moves (LogCaret) and the find (FindController) are the core's.
//
// The Windows view kept copies of the client's process and thread handles; here the
// document's ClientProcess is the one owner, so the view keeps only its document.
class CVarnholtView final : public View
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CVarnholtView)

public:
    using PrinterSource = std::function<QPrinter *()>;

    // dialogs and printer serve Print and Print Preview; without them those are not answered.
    explicit CVarnholtView(CVarnholtDoc *document, Dialogs *dialogs = nullptr, PrinterSource printer = {},
                           QWidget *parent = nullptr);
    // Stops the connection's client when this is the first of its views to go.
    ~CVarnholtView() override;

    // Prints the page without asking; empty, or why it failed.
    QString printDirect();
    // The page the pane shows at its end, as printing draws it too.
    PageLayout::Page page() const;

    const LineLog &log() const;
    // Whether the pane follows the log's end (the live page).
    bool isLive() const { return m_scroll.isLive(); }
    // The first line shown while scrolled back.
    std::optional<qint64> top() const { return m_scroll.top(); }
    // Whether lines have arrived below while the pane was scrolled back.
    bool newLinesWaiting() const { return m_scroll.newLinesWaiting(); }
    // The rows the pane shows now.
    QList<PaneRow> rows() const;
    // Where a row shows bytes of its line, in the pane's coordinates.
    QRect rowRect(const PaneRow &row, qsizetype from, qsizetype to) const;

    const LogSelection &selection() const { return m_selection; }
    void setSelection(LogPosition anchor, LogPosition caret);
    QByteArray selectedText() const;
    const LogFinder &finder() const;
    // Made by the first find; null before.
    FindBar *findBar() const { return m_findBar; }
    // The area the rows are painted in: the view without its scroll bar and find bar.
    QRect paneRect() const;

    // Scrolls so that the first line shown is top; at or past the last page, the pane is live.
    void scrollToLine(qint64 top);
    void scrollBy(qint64 lines);
    void goLive();
    // Scrolls as little as shows the line.
    void showLine(qint64 line) { ensureVisible(line, false); }
    // The place in the log at a point of the pane.
    LogPosition positionAt(QPoint point) const;

Q_SIGNALS:
    // The selection changed (what Copy copies).
    void selectionChanged();
    // The rows shown changed: scrolled, or new lines on the live page.
    void shownChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // The traffic under the page is counted only while it can be seen.
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void logChanged();
    void scheduleRepaint();
    void reportPrinting(const QString &failure);
    void layOutChildren();
    void syncScrollBar();
    void scrollBarMoved(int value);
    void scrolled(bool topChanged);
    int visibleRows() const;
    void ensureVisible(qint64 line, bool centre);
    bool shows(qint64 line) const;
    void selectionEdited(bool toPrimary);
    void copy();
    void selectAll();
    void openFind();
    void findMove(bool forward);
    QRect markRect() const;
    void paintMarks(QPainter &painter, const QList<PaneRow> &rows);
    const QTextLayout &rowLayout(const QByteArray &bytes) const;
    qsizetype byteAtX(const PaneRow &row, qreal x) const;
    qreal xOfByte(const PaneRow &row, qsizetype offsetInLine) const;

    CVarnholtDoc *m_pConnectionDoc;
    PageFollower *m_pages;
    std::optional<PagePrinter> m_printer;
    PagePainter m_painter;
    QTimer *m_repaintTimer;
    QElapsedTimer m_sinceLastPaint;
    qint64 m_lastPaintNs = 0;

    QScrollBar *m_scrollBar;
    FindBar *m_findBar = nullptr;
    LogScroll m_scroll;
    LogSelection m_selection;
    bool m_dragging = false;
    QElapsedTimer m_sinceDoubleClick;
    FindController *m_find;
    // Rows measured for marking, kept while they stay on the pane, as the painter keeps its.
    mutable QHash<QByteArray, std::shared_ptr<QTextLayout>> m_rowLayouts;
    mutable QHash<QByteArray, std::shared_ptr<QTextLayout>> m_rowLayoutsUsed;
};

} // namespace varnholt
