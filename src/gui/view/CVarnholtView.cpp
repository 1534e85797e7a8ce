#include "gui/view/CVarnholtView.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/connection/ConnectionCommands.h"
#include "core/framework/StandardCommands.h"
#include "core/log/FindController.h"
#include "core/log/LineLog.h"
#include "core/log/LogCaret.h"
#include "gui/framework/MdiFrame.h"
#include "gui/view/FindBar.h"
#include "gui/view/PageFollower.h"
#include "gui/view/PaneAccessible.h"
#include "gui/view/SelectionMimeData.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>

#include <chrono>

namespace varnholt {

namespace {
// Under a flood of output, painting takes at most about one part in (1 + this) of the time.
constexpr qint64 kPaintShareFactor = 4;
constexpr qint64 kFrameNs = 16'000'000;
constexpr int kWheelLines = 3;
// A row is measured only this far: no pane is wide enough to show more of it.
constexpr qsizetype kMeasuredBytes = 2048;
const QColor kSelection(173, 214, 255);
const QColor kMatch(255, 235, 120);
const QColor kMarkBackground(0, 150, 0);
const QColor kMarkText(255, 255, 255);

// The keys that, with Shift, extend the selection.
std::optional<LogCaret::Step> caretStep(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return LogCaret::Step::Left;
    case Qt::Key_Right:
        return LogCaret::Step::Right;
    case Qt::Key_Up:
        return LogCaret::Step::Up;
    case Qt::Key_Down:
        return LogCaret::Step::Down;
    case Qt::Key_PageUp:
        return LogCaret::Step::PageUp;
    case Qt::Key_PageDown:
        return LogCaret::Step::PageDown;
    case Qt::Key_Home:
        return LogCaret::Step::First;
    case Qt::Key_End:
        return LogCaret::Step::Last;
    default:
        return std::nullopt;
    }
}

} // namespace

CVarnholtView::CVarnholtView(CVarnholtDoc *document, Dialogs *dialogs, PrinterSource printer, QWidget *parent)
    : View(document, parent)
    , m_pConnectionDoc(document)
    , m_pages(PageFollower::of(document))
    , m_repaintTimer(new QTimer(this))
    , m_scrollBar(new QScrollBar(Qt::Vertical, this))
    , m_scroll(document->log())
    , m_find(new FindController(document->log(), this))
{
    PaneAccessible::install();
    setObjectName(QStringLiteral("messagePane"));
    setAccessibleName(tr("Messages"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setMinimumSize(120, 60);
    m_scrollBar->setObjectName(QStringLiteral("messageScrollBar"));
    m_scrollBar->setCursor(Qt::ArrowCursor);
    // Opaque, so that its changes under a flood repaint only itself, not the pane beneath.
    m_scrollBar->setAutoFillBackground(true);
    m_repaintTimer->setSingleShot(true);
    m_repaintTimer->setTimerType(Qt::PreciseTimer);
    connect(m_repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    // Under a flood every arriving line has a step; its marks are painted at the pane's pace.
    connect(m_find, &FindController::stepped, this, &CVarnholtView::scheduleRepaint);
    connect(m_find, &FindController::textChanged, this, [this] {
        MdiFrame::updateCommands(this);
        update();
    });
    connect(&m_pConnectionDoc->log(), &LineLog::changed, this, &CVarnholtView::logChanged);
    connect(m_scrollBar, &QScrollBar::valueChanged, this, &CVarnholtView::scrollBarMoved);
    if (dialogs && printer) {
        m_printer.emplace(*dialogs, std::move(printer), [this] { return page(); });
        bindCommand(cmd::FilePrint, [this] { reportPrinting(m_printer->print(window())); });
        bindCommand(cmd::FilePrintDirect, [this] { reportPrinting(m_printer->printDirect()); });
        bindCommand(cmd::FilePrintPreview, [this] { reportPrinting(m_printer->preview(window())); });
    }
    bindCommand(cmd::EditCopy, [this] { copy(); }, [this] { return !m_selection.isEmpty(); });
    bindCommand(cmd::EditSelectAll, [this] { selectAll(); });
    bindCommand(cmd::EditFind, [this] { openFind(); });
    const auto canFind = [this] { return m_find->isActive(); };
    bindCommand(cmd::EditRepeat, [this] { findMove(true); }, canFind);
    bindCommand(cmd::EditFindPrevious, [this] { findMove(false); }, canFind);
    layOutChildren();
}

CVarnholtView::~CVarnholtView()
{
    // The stop tells the pane that the client was stopped; this pane no longer listens.
    disconnect(&m_pConnectionDoc->log(), nullptr, this, nullptr);
    disconnect(&m_pConnectionDoc->log(), nullptr, m_find, nullptr);
    m_pConnectionDoc->setViewShowing(this, false);
    m_pConnectionDoc->stopClient();
}

PageLayout::Page CVarnholtView::page() const
{
    return m_pages->page();
}

const LineLog &CVarnholtView::log() const
{
    return m_pConnectionDoc->log();
}

const LogFinder &CVarnholtView::finder() const
{
    return m_find->finder();
}

void CVarnholtView::showEvent(QShowEvent *event)
{
    View::showEvent(event);
    m_pConnectionDoc->setViewShowing(this, true);
}

void CVarnholtView::hideEvent(QHideEvent *event)
{
    View::hideEvent(event);
    m_pConnectionDoc->setViewShowing(this, false);
}

void CVarnholtView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    layOutChildren();
}

void CVarnholtView::layOutChildren()
{
    const int barWidth = m_scrollBar->sizeHint().width();
    const int findHeight = m_findBar && m_findBar->isVisible() ? m_findBar->sizeHint().height() : 0;
    if (m_findBar)
        m_findBar->setGeometry(0, height() - findHeight, width(), findHeight);
    // On the trailing side, as Qt puts a scrolled area's: the left for right to left.
    m_scrollBar->setGeometry(QStyle::visualRect(layoutDirection(), rect(), QRect(width() - barWidth, 0, barWidth, height() - findHeight)));
    // A pane of another height may hold the last page from the same top.
    if (const std::optional<qint64> top = m_scroll.top())
        scrollToLine(*top);
    syncScrollBar();
}

QRect CVarnholtView::paneRect() const
{
    const int findHeight = m_findBar && m_findBar->isVisible() ? m_findBar->height() : 0;
    return QRect(isRightToLeft() ? m_scrollBar->width() : 0, 0, std::max(0, width() - m_scrollBar->width()),
                 std::max(0, height() - findHeight));
}

// At least one, even in a pane lower than a row, so that paging and the last-page arithmetic have
// a row to count with.
int CVarnholtView::visibleRows() const
{
    return std::max(1, paneRect().height() / PageLayout::kPitch);
}

void CVarnholtView::logChanged()
{
    const LineLog &lines = log();
    m_scroll.logChanged();
    if (m_selection.start().line < lines.firstLineNumber() && !m_selection.isEmpty()) {
        m_selection.clamp(lines);
        Q_EMIT selectionChanged();
    }
    // The scroll bar follows at the pane's pace (in paintEvent), not with every line.
    scheduleRepaint();
    if (m_scroll.isLive())
        Q_EMIT shownChanged();
}

void CVarnholtView::scheduleRepaint()
{
    // A line shows at once while the pane is quiet; under a flood of output, painting waits
    // until a few times its own cost has passed since the last paint, so that it takes a
    // bounded share of the time and reading keeps up. Never longer than a frame.
    if (m_repaintTimer->isActive())
        return;
    // Both times are in nanoseconds. If the last paint took 2 ms the pause is 8 ms; with 3 ms
    // gone, the timer is set for the other 5. The division rounds up, so the timer is not set
    // shorter than the pause needs. Before the first paint the clock is invalid and the waited
    // time is taken as the full pause, so that paint is asked for at once.
    const qint64 pauseNs = std::min<qint64>(kPaintShareFactor * m_lastPaintNs, kFrameNs);
    const qint64 waitedNs = m_sinceLastPaint.isValid() ? m_sinceLastPaint.nsecsElapsed() : pauseNs;
    if (waitedNs >= pauseNs)
        update();
    else
        m_repaintTimer->start(std::chrono::milliseconds((pauseNs - waitedNs + 999'999) / 1'000'000));
}

void CVarnholtView::syncScrollBar()
{
    const qint64 first = log().firstLineNumber();
    const int rows = visibleRows();
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setRange(0, static_cast<int>(m_scroll.lastTop(rows) - first));
    m_scrollBar->setPageStep(rows);
    m_scrollBar->setValue(static_cast<int>(m_scroll.shownTop(rows) - first));
}

void CVarnholtView::scrollBarMoved(int value)
{
    scrollToLine(log().firstLineNumber() + value);
}

void CVarnholtView::scrollToLine(qint64 top)
{
    scrolled(m_scroll.scrollTo(top, visibleRows()));
}

void CVarnholtView::scrollBy(qint64 lines)
{
    scrolled(m_scroll.scrollBy(lines, visibleRows()));
}

void CVarnholtView::goLive()
{
    scrolled(m_scroll.goLive());
}

void CVarnholtView::scrolled(bool topChanged)
{
    syncScrollBar();
    if (topChanged) {
        update();
        Q_EMIT shownChanged();
    }
}

// A row cut off by the pane's bottom does not count. For a line that takes several rows, one whole
// row is enough.
bool CVarnholtView::shows(qint64 line) const
{
    const QList<PaneRow> shown = rows();
    return std::any_of(shown.cbegin(), shown.cend(), [&](const PaneRow &row) {
        return row.line == line && row.y + PageLayout::kPitch <= paneRect().height();
    });
}

void CVarnholtView::ensureVisible(qint64 line, bool centre)
{
    if (shows(line))
        return;
    const QList<PaneRow> shown = rows();
    if (centre)
        scrollToLine(line - visibleRows() / 2);
    else if (shown.isEmpty() || line < shown.constFirst().line)
        scrollToLine(line);
    else
        scrollToLine(line - visibleRows() + PaneRows::rowsOf(log(), line));
    // Lines of two rows above it may still push it below the pane.
    while (!m_scroll.isLive() && !shows(line))
        scrollBy(1);
}

QList<PaneRow> CVarnholtView::rows() const
{
    // The mark of new lines takes the pane's last row rather than covering it.
    if (const std::optional<qint64> top = m_scroll.top())
        return PaneRows::history(log(), *top, paneRect().height() - (m_scroll.newLinesWaiting() ? markRect().height() : 0));
    return PaneRows::live(page(), log());
}

void CVarnholtView::paintEvent(QPaintEvent *)
{
    QElapsedTimer cost;
    cost.start();
    {
        QPainter painter(this);
        const QRect pane = paneRect();
        const QList<PaneRow> shown = rows();
        const PageLayout::Page drawn = m_scroll.isLive() ? page() : PaneRows::page(shown, false);
        m_painter.draw(painter, pane, drawn, [&](QPainter &p) { paintMarks(p, shown); });
        if (newLinesWaiting()) {
            const QRect mark = markRect();
            painter.fillRect(mark, kMarkBackground);
            painter.setPen(kMarkText);
            painter.drawText(mark, Qt::AlignCenter, tr("New lines below. Press End to show them."));
        }
    }
    syncScrollBar();
    m_lastPaintNs = cost.nsecsElapsed();
    m_sinceLastPaint.start();
    m_rowLayouts.swap(m_rowLayoutsUsed);
    m_rowLayoutsUsed.clear();
}

QRect CVarnholtView::markRect() const
{
    const QRect pane = paneRect();
    const int height = QFontMetrics(font()).height() + 6;
    // QRect's bottom() is the last pixel inside, hence the + 1. In a pane 400 pixels high, a mark
    // of 20 starts at 399 + 1 - 20 = 380.
    return QRect(pane.left(), pane.bottom() + 1 - height, pane.width(), height);
}

void CVarnholtView::paintMarks(QPainter &painter, const QList<PaneRow> &shown)
{
    if (shown.isEmpty())
        return;
    const qint64 firstLine = shown.constFirst().line;
    const qint64 lastLine = shown.constLast().line;
    const auto mark = [&](LogPosition from, LogPosition to, const QColor &colour) {
        for (const PaneRow &row : shown) {
            if (row.line < from.line || row.line > to.line || row.line < log().firstLineNumber())
                continue;
            const qsizetype begin = row.line == from.line ? from.offset : 0;
            const qsizetype end = row.line == to.line ? to.offset : row.start + row.length + 1;
            const qsizetype rowEnd = row.start + row.length;
            if (end <= row.start || begin > rowEnd || (begin == rowEnd && row.line == to.line && end == begin))
                continue;
            const QRect rect = rowRect(row, std::max(begin, row.start), std::min(end, rowEnd));
            // A selected line end shows as a little space after the line.
            const bool throughEnd = end > rowEnd && row.start + row.length == LogSelection::shown(log().line(row.line)).size();
            painter.fillRect(throughEnd ? rect.adjusted(0, 0, 4, 0) : rect, colour);
        }
    };
    const LogFinder &found = finder();
    if (found.length() > 0) {
        const std::deque<LogPosition> &matches = found.matches();
        for (std::size_t i = found.lowerBound({firstLine, 0}); i < matches.size() && matches[i].line <= lastLine; ++i)
            mark(matches[i], {matches[i].line, matches[i].offset + found.length()}, kMatch);
    }
    if (!m_selection.isEmpty() && m_selection.end().line >= firstLine && m_selection.start().line <= lastLine)
        mark(m_selection.start(), m_selection.end(), kSelection);
}

const QTextLayout &CVarnholtView::rowLayout(const QByteArray &bytes) const
{
    std::shared_ptr<QTextLayout> layout = m_rowLayoutsUsed.value(bytes);
    if (!layout)
        layout = m_rowLayouts.value(bytes);
    if (!layout) {
        layout = std::make_shared<QTextLayout>(QString::fromUtf8(bytes.left(kMeasuredBytes)), PagePainter::paneFont());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout->setTextOption(option);
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
    }
    m_rowLayoutsUsed.insert(bytes, layout);
    return *layout;
}

// The layout counts UTF-16 units while the log counts bytes, so the text left of x is turned back
// into UTF-8 and measured. In a row starting at 80 with an indent of 4, a click after 10 ASCII
// characters gives 80 + 6 = 86; a click in the indent gives 80.
qsizetype CVarnholtView::byteAtX(const PaneRow &row, qreal x) const
{
    const QTextLayout &layout = rowLayout(row.bytes);
    const int character = layout.lineAt(0).xToCursor(x);
    const qsizetype inRow = QStringView(layout.text()).left(character).toUtf8().size();
    return row.start + std::clamp<qsizetype>(inRow - row.indent(), 0, row.length);
}

qreal CVarnholtView::xOfByte(const PaneRow &row, qsizetype offsetInLine) const
{
    const QTextLayout &layout = rowLayout(row.bytes);
    // The same limit as in rowLayout. An offset past the measured part gets the x of its end.
    const qsizetype inRow = std::min(offsetInLine - row.start + row.indent(), kMeasuredBytes);
    const int character = static_cast<int>(QString::fromUtf8(row.bytes.left(inRow)).size());
    return layout.lineAt(0).cursorToX(character);
}

QRect CVarnholtView::rowRect(const PaneRow &row, qsizetype from, qsizetype to) const
{
    const qreal left = xOfByte(row, from);
    const qreal right = xOfByte(row, to);
    return QRectF(QPointF(paneRect().left() + left, paneRect().top() + row.y),
                  QPointF(paneRect().left() + right, paneRect().top() + row.y + PageLayout::kPitch))
        .toAlignedRect();
}

// A point above the rows gives the start of the first line and one below them the end of the last
// row, so a drag outside the pane still has a place. Live rows no longer in the log are left out;
// if none remain, the log's end is returned.
LogPosition CVarnholtView::positionAt(QPoint point) const
{
    const QList<PaneRow> shown = rows();
    const LineLog &lines = log();
    QList<PaneRow> kept;
    for (const PaneRow &row : shown) {
        if (row.line >= lines.firstLineNumber())
            kept.append(row);
    }
    if (kept.isEmpty())
        return {lines.endLineNumber(), 0};
    const int y = point.y() - paneRect().top();
    if (y < kept.constFirst().y)
        return {kept.constFirst().line, 0};
    for (const PaneRow &row : kept) {
        if (y < row.y + PageLayout::kPitch)
            return {row.line, byteAtX(row, point.x() - paneRect().left())};
    }
    const PaneRow &last = kept.constLast();
    return {last.line, last.start + last.length};
}

void CVarnholtView::setSelection(LogPosition anchor, LogPosition caret)
{
    m_selection.select(anchor, caret);
    m_selection.clamp(log());
    selectionEdited(false);
}

QByteArray CVarnholtView::selectedText() const
{
    return m_selection.text(log());
}

void CVarnholtView::selectionEdited(bool toPrimary)
{
    update();
    MdiFrame::updateCommands(this);
    if (toPrimary && !m_selection.isEmpty() && QApplication::clipboard()->supportsSelection())
        QApplication::clipboard()->setMimeData(new SelectionMimeData(this), QClipboard::Selection);
    PaneAccessible::selectionChanged(this);
    Q_EMIT selectionChanged();
}

void CVarnholtView::copy()
{
    if (!m_selection.isEmpty())
        QApplication::clipboard()->setText(QString::fromUtf8(selectedText()), QClipboard::Clipboard);
}

void CVarnholtView::selectAll()
{
    m_selection.selectAll(log());
    selectionEdited(true);
}

void CVarnholtView::wheelEvent(QWheelEvent *event)
{
    // Qt reports 120 for one notch of a common wheel, positive when turned away from the user. One
    // such notch gives one step, and the minus sign turns it into three lines back.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        scrollBy(-steps * kWheelLines);
    event->accept();
}

void CVarnholtView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const std::optional<LogCaret::Step> step = caretStep(key);
    if ((event->modifiers() & Qt::ShiftModifier) && step) {
        // Without a selection, a caret the pane does not show starts at its first line.
        LogPosition caret = m_selection.caret();
        if (m_selection.isEmpty() && !shows(caret.line)) {
            const QList<PaneRow> shown = rows();
            caret = shown.isEmpty() ? LogPosition{log().endLineNumber(), 0} : LogPosition{shown.constFirst().line, 0};
        }
        if (m_selection.isEmpty())
            m_selection.moveTo(caret, false);
        m_selection.moveTo(LogCaret::moved(log(), caret, *step, LogScroll::pageLines(visibleRows())), true);
        ensureVisible(m_selection.caret().line, false);
        selectionEdited(true);
        return;
    }
    switch (key) {
    case Qt::Key_Up:
        scrollBy(-1);
        return;
    case Qt::Key_Down:
        scrollBy(1);
        return;
    case Qt::Key_PageUp:
        scrollBy(-LogScroll::pageLines(visibleRows()));
        return;
    case Qt::Key_PageDown:
        scrollBy(LogScroll::pageLines(visibleRows()));
        return;
    case Qt::Key_Home:
        scrollToLine(log().firstLineNumber());
        return;
    case Qt::Key_End:
        goLive();
        return;
    case Qt::Key_Escape:
        if (!m_selection.isEmpty()) {
            m_selection.moveTo(m_selection.caret(), false);
            selectionEdited(false);
            return;
        }
        break;
    default:
        break;
    }
    View::keyPressEvent(event);
}

void CVarnholtView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        View::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Checked before the point is turned into a log position, so a click on the notice goes to the
    // end and leaves the selection as it was.
    if (newLinesWaiting() && markRect().contains(point)) {
        goLive();
        return;
    }
    const LogPosition at = positionAt(point);
    // The third click of a triple click selects the line.
    if (m_sinceDoubleClick.isValid() && m_sinceDoubleClick.elapsed() < QApplication::doubleClickInterval()) {
        // Ends the sequence, so a fourth quick click counts as a plain press.
        m_sinceDoubleClick.invalidate();
        const qint64 next = at.line + 1;
        // Takes the line break too, by ending at the start of the next line, if that line exists
        // and has text. Otherwise the selection ends after the line's last shown byte.
        m_selection.select({at.line, 0}, next <= log().endLineNumber() && !log().line(next).isEmpty()
                                             ? LogPosition{next, 0}
                                             : LogPosition{at.line, LogSelection::shown(log().line(at.line)).size()});
        selectionEdited(true);
        return;
    }
    // A plain press puts anchor and caret at the same place, which clears the selection. With
    // Shift the anchor stays and the selection reaches to the click.
    m_selection.moveTo(at, event->modifiers() & Qt::ShiftModifier);
    m_dragging = true;
    selectionEdited(false);
}

void CVarnholtView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // Dragging past the pane's edge scrolls it.
    if (point.y() < paneRect().top())
        scrollBy(-1);
    else if (point.y() > paneRect().bottom())
        scrollBy(1);
    const LogPosition at = positionAt(point);
    // Moves within the same character change nothing, so they cause no repaint or signal.
    if (at != m_selection.caret()) {
        m_selection.moveTo(at, true);
        selectionEdited(false);
    }
}

void CVarnholtView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        selectionEdited(true);
    }
    View::mouseReleaseEvent(event);
}

void CVarnholtView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const LogPosition at = positionAt(event->position().toPoint());
    const auto [begin, end] = LogSelection::wordAround(LogSelection::shown(log().line(at.line)), at.offset);
    m_selection.select({at.line, begin}, {at.line, end});
    // The release after a double click must not count as the end of a drag. The clock started next
    // lets mousePressEvent recognise a third click.
    m_dragging = false;
    m_sinceDoubleClick.start();
    selectionEdited(true);
}

void CVarnholtView::openFind()
{
    // Made with the first find: most panes are never searched, and every window opens faster
    // without it.
    if (!m_findBar) {
        m_findBar = new FindBar(m_find, this);
        m_findBar->setCursor(Qt::ArrowCursor);
        connect(m_findBar, &FindBar::next, this, [this] { findMove(true); });
        connect(m_findBar, &FindBar::previous, this, [this] { findMove(false); });
        connect(m_findBar, &FindBar::closed, this, [this] {
            layOutChildren();
            setFocus(Qt::OtherFocusReason);
        });
    }
    m_findBar->open();
    layOutChildren();
}

void CVarnholtView::findMove(bool forward)
{
    if (!m_findBar || !m_findBar->isVisible()) {
        openFind();
        return;
    }
    const QList<PaneRow> shown = rows();
    const std::optional<LogPosition> match =
        m_find->move(forward, shown.isEmpty() ? log().endLineNumber() : shown.constFirst().line);
    if (!match)
        return;
    m_selection.select(*match, {match->line, match->offset + finder().length()});
    ensureVisible(match->line, true);
    selectionEdited(false);
}

QString CVarnholtView::printDirect()
{
    return m_printer ? m_printer->printDirect() : tr("Printing is not available.");
}

void CVarnholtView::reportPrinting(const QString &failure)
{
    if (!failure.isEmpty())
        MdiFrame::showStatusMessage(this, failure);
}

} // namespace varnholt
