#include "gui/view/CVarnholtView.h"

#include "core/connection/CVarnholtDoc.h"
#include "gui/framework/Dialogs.h"
#include "core/framework/Settings.h"
#include "core/framework/StandardCommands.h"
#include "core/log/PageLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStaticText>
#include <QTimer>

#include <chrono>
#include <cmath>

namespace varnholt {

namespace {

constexpr int kCellHeight = 15;
const QColor kBackground(255, 255, 255);
const QColor kText(0, 150, 0);
// Logical units are the screen's pixels; on paper they keep their size.
constexpr qreal kLogicalDpi = 96.0;
// Under a flood of output, painting takes at most about one part in (1 + this) of the time.
constexpr qint64 kPaintShareFactor = 4;
constexpr qint64 kFrameNs = 16'000'000;

} // namespace

CVarnholtView::CVarnholtView(CVarnholtDoc *document, Dialogs *dialogs, PrinterSource printer, QWidget *parent)
    : View(document, parent)
    , m_pConnectionDoc(document)
    , m_dialogs(dialogs)
    , m_printer(std::move(printer))
    , m_repaintTimer(new QTimer(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMinimumSize(120, 60);
    m_repaintTimer->setSingleShot(true);
    m_repaintTimer->setTimerType(Qt::PreciseTimer);
    connect(m_repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    connect(&m_pConnectionDoc->log(), &LineLog::changed, this, &CVarnholtView::scheduleRepaint);
    if (m_dialogs && m_printer) {
        bindCommand(cmd::FilePrint, [this] { OnFilePrint(); });
        bindCommand(cmd::FilePrintDirect, [this] { printDirect(m_printer()); });
        bindCommand(cmd::FilePrintPreview, [this] { OnFilePrintPreview(); });
    }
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

CVarnholtView::~CVarnholtView()
{
    m_pConnectionDoc->stopClient();
}

QFont CVarnholtView::paneFont()
{
    // The height is that of the character cell (ascent and descent), as the pane's
    // constants expect, not the em size that Qt sets.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kCellHeight);
    const qreal cell = QFontMetricsF(font).height();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(kCellHeight * kCellHeight / cell))));
    return font;
}

void CVarnholtView::OnDraw(QPainter &painter, const QRect &rect) const
{
    const PageLayout::Page page = m_pConnectionDoc->log().currentPage();
    // Resolved once: matching the face and measuring it costs more than drawing a page.
    static const QFont font = paneFont();
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, kBackground);
    painter.setFont(font);
    painter.setPen(kText);
    // Text is placed by the top of its line, as rows are counted from the pane's top. Each
    // row is laid out once and kept while it stays on the page, so a page that gains one
    // line lays out one line.
    QHash<QByteArray, QStaticText> shown;
    const auto draw = [&](int y, const QByteArray &bytes) {
        QStaticText text = m_laidOutRows.value(bytes);
        if (text.text().isEmpty()) {
            text.setText(QString::fromUtf8(bytes));
            text.setTextFormat(Qt::PlainText);
        }
        painter.drawStaticText(rect.left(), rect.top() + y, text);
        shown.insert(bytes, text);
    };
    if (page.showHeader)
        draw(0, QByteArray(PageLayout::kHeader));
    for (const PageLayout::Row &row : page.rows)
        draw(row.y, row.bytes);
    m_laidOutRows.swap(shown);
    painter.restore();
}

void CVarnholtView::paintEvent(QPaintEvent *)
{
    QElapsedTimer cost;
    cost.start();
    {
        QPainter painter(this);
        OnDraw(painter, rect());
    }
    m_lastPaintNs = cost.nsecsElapsed();
    m_sinceLastPaint.start();
}

bool CVarnholtView::printPage(QPrinter *printer) const
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    painter.scale(printer->logicalDpiX() / kLogicalDpi, printer->logicalDpiY() / kLogicalDpi);
    OnDraw(painter, rect());
    return painter.end();
}

bool CVarnholtView::printDirect(QPrinter *printer) const
{
    return printer && printPage(printer);
}

void CVarnholtView::OnFilePrint()
{
    QPrinter *printer = m_printer();
    if (m_dialogs->print(window(), printer))
        printPage(printer);
}

void CVarnholtView::OnFilePrintPreview()
{
    QPrintPreviewDialog dialog(m_printer(), window());
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) { printPage(printer); });
    auto *preview = dialog.findChild<QPrintPreviewWidget *>();
    const auto settings = Settings::open();
    const int pages = settings->value(QLatin1String(Settings::kPreviewPagesKey), Settings::kPreviewPagesDefault).toInt();
    if (preview)
        preview->setViewMode(pages == 2 ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    m_dialogs->exec(dialog);
    if (preview) {
        settings->setValue(QLatin1String(Settings::kPreviewPagesKey),
                           preview->viewMode() == QPrintPreviewWidget::FacingPagesView ? 2 : 1);
    }
}

} // namespace varnholt
