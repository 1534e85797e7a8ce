#include "gui/view/CVarnholtView.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/framework/StandardCommands.h"
#include "gui/framework/MdiFrame.h"
#include "gui/view/PageFollower.h"

#include <QPainter>
#include <QTimer>

#include <chrono>

namespace varnholt {

namespace {
// Under a flood of output, painting takes at most about one part in (1 + this) of the time.
constexpr qint64 kPaintShareFactor = 4;
constexpr qint64 kFrameNs = 16'000'000;
} // namespace

CVarnholtView::CVarnholtView(CVarnholtDoc *document, Dialogs *dialogs, PrinterSource printer, QWidget *parent)
    : View(document, parent)
    , m_pConnectionDoc(document)
    , m_pages(PageFollower::of(document))
    , m_repaintTimer(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMinimumSize(120, 60);
    m_repaintTimer->setSingleShot(true);
    m_repaintTimer->setTimerType(Qt::PreciseTimer);
    connect(m_repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(&m_pConnectionDoc->log(), &LineLog::changed, this, &CVarnholtView::scheduleRepaint);
    if (dialogs && printer) {
        m_printer.emplace(*dialogs, std::move(printer), [this] { return page(); });
        bindCommand(cmd::FilePrint, [this] { reportPrinting(m_printer->print(window())); });
        bindCommand(cmd::FilePrintDirect, [this] { reportPrinting(m_printer->printDirect()); });
        bindCommand(cmd::FilePrintPreview, [this] { reportPrinting(m_printer->preview(window())); });
    }
}

CVarnholtView::~CVarnholtView()
{
    // The stop tells the pane that the client was stopped; this pane no longer listens.
    disconnect(&m_pConnectionDoc->log(), nullptr, this, nullptr);
    m_pConnectionDoc->setViewShowing(this, false);
    m_pConnectionDoc->stopClient();
}

PageLayout::Page CVarnholtView::page() const
{
    return m_pages->page();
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

void CVarnholtView::scheduleRepaint()
{
    // A line shows at once while the pane is quiet; under a flood of output, painting waits
    // until a few times its own cost has passed since the last paint, so that it takes a
    // bounded share of the time and reading keeps up. Never longer than a frame.
    if (m_repaintTimer->isActive())
        return;
    const qint64 pauseNs = std::min<qint64>(kPaintShareFactor * m_lastPaintNs, kFrameNs);
    const qint64 waitedNs = m_sinceLastPaint.isValid() ? m_sinceLastPaint.nsecsElapsed() : pauseNs;
    if (waitedNs >= pauseNs)
        update();
    else
        m_repaintTimer->start(std::chrono::milliseconds((pauseNs - waitedNs + 999'999) / 1'000'000));
}

void CVarnholtView::paintEvent(QPaintEvent *)
{
    QElapsedTimer cost;
    cost.start();
    {
        QPainter painter(this);
        m_painter.draw(painter, rect(), page());
    }
    m_lastPaintNs = cost.nsecsElapsed();
    m_sinceLastPaint.start();
}

QString CVarnholtView::printDirect()
{
    return m_printer ? m_printer->printDirect() : QStringLiteral("Printing is not available.");
}

void CVarnholtView::reportPrinting(const QString &failure)
{
    if (!failure.isEmpty())
        MdiFrame::showStatusMessage(this, failure);
}

} // namespace varnholt
