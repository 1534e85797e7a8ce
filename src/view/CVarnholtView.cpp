/*
 * Draws the current page of the connection document's log as coloured text on a plain background,
 * on screen and on paper. OnDraw does the drawing for both: paintEvent gives it a painter on the
 * widget, printPage one on a printer, scaled from screen pixels. Direct printing, the print dialog
 * and the preview all go through printPage. The log's change signal triggers a repaint, and
 * destroying the view stops the document's client.
 */
#include "view/CVarnholtView.h"

#include "connection/CVarnholtDoc.h"
#include "framework/Dialogs.h"
#include "framework/Settings.h"
#include "framework/StandardCommands.h"
#include "view/PageLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <cmath>

namespace varnholt {

namespace {

constexpr int kCellHeight = 15;
const QColor kBackground(255, 255, 255);
const QColor kText(0, 150, 0);
// Logical units are the screen's pixels; on paper they keep their size.
constexpr qreal kLogicalDpi = 96.0;

} // namespace

CVarnholtView::CVarnholtView(CVarnholtDoc *document, Dialogs *dialogs, QPrinter *printer, QWidget *parent)
    : View(document, parent)
    , m_pConnectionDoc(document)
    , m_dialogs(dialogs)
    , m_printer(printer)
{
    // OnDraw fills the whole rectangle, so Qt need not erase first; a pixel left out would keep
    // stale content.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setMinimumSize(120, 60);
    connect(&m_pConnectionDoc->log(), &LineLog::changed, this, qOverload<>(&QWidget::update));
    // The print handlers use m_dialogs unchecked, so their commands stay unbound unless both
    // pointers are set.
    if (m_dialogs && m_printer) {
        bindCommand(cmd::FilePrint, [this] { OnFilePrint(); });
        bindCommand(cmd::FilePrintDirect, [this] { printDirect(m_printer); });
        bindCommand(cmd::FilePrintPreview, [this] { OnFilePrintPreview(); });
    }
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
    // Scales by wanted over measured height: if the font set to 15 pixels measures 18, 15 * 15 /
    // 18 = 12.5 rounds to 13. The lower bound keeps the size above zero, as Qt requires.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(kCellHeight * kCellHeight / cell))));
    return font;
}

void CVarnholtView::OnDraw(QPainter &painter, const QRect &rect) const
{
    const PageLayout::Page page = m_pConnectionDoc->log().currentPage();
    const QFont font = paneFont();
    const int ascent = QFontMetrics(font).ascent();
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, kBackground);
    painter.setFont(font);
    painter.setPen(kText);
    if (page.showHeader)
        painter.drawText(rect.left(), rect.top() + ascent, QString::fromLatin1(PageLayout::kHeader));
    for (const PageLayout::Row &row : page.rows)
        painter.drawText(rect.left(), rect.top() + row.y + ascent, QString::fromUtf8(row.bytes));
    painter.restore();
}

void CVarnholtView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    OnDraw(painter, rect());
}

bool CVarnholtView::printPage(QPrinter *printer) const
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // At 1200 dpi the factor is 1200 / 96 = 12.5, so a 15-pixel cell takes 187.5 device units.
    painter.scale(printer->logicalDpiX() / kLogicalDpi, printer->logicalDpiY() / kLogicalDpi);
    // This is the widget's rectangle, so the pane's present size decides how much reaches the
    // paper.
    OnDraw(painter, rect());
    return painter.end();
}

bool CVarnholtView::printDirect(QPrinter *printer) const
{
    return printer && printPage(printer);
}

void CVarnholtView::OnFilePrint()
{
    if (m_dialogs->print(window(), m_printer))
        printPage(m_printer);
}

void CVarnholtView::OnFilePrintPreview()
{
    QPrintPreviewDialog dialog(m_printer, window());
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *printer) { printPage(printer); });
    // When this is null, the page setting is neither applied nor saved.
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
