/*
 * Draws one page on a printer, reached directly, after the print dialog or from the preview. The
 * three ways meet in printPage(), which scales the painter from device dots to pane units. Printer
 * and page are fetched through callbacks at the time of each job, not kept from construction.
 */
#include "gui/view/PagePrinter.h"

#include "core/framework/Settings.h"
#include "gui/framework/Dialogs.h"
#include "gui/view/PagePainter.h"

#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace varnholt {

namespace {

// A pane unit is a screen pixel; on paper it keeps that size.
constexpr qreal kUnitsPerInch = 96.0;

QString failure(const QPrinter *printer)
{
    if (printer->outputFormat() == QPrinter::PdfFormat)
        return PagePrinter::tr("The page could not be written to %1.").arg(printer->outputFileName());
    return PagePrinter::tr("The page could not be printed on %1.").arg(printer->printerName());
}

} // namespace

PagePrinter::PagePrinter(Dialogs &dialogs, std::function<QPrinter *()> printer, PageSource page)
    : m_dialogs(dialogs)
    , m_printer(std::move(printer))
    , m_page(std::move(page))
{
}

QString PagePrinter::printPage(QPrinter *printer, const PageLayout::Page &page)
{
    QPainter painter;
    if (!painter.begin(printer))
        return failure(printer);
    const qreal scaleX = printer->logicalDpiX() / kUnitsPerInch;
    const qreal scaleY = printer->logicalDpiY() / kUnitsPerInch;
    painter.scale(scaleX, scaleY);
    // The painter's origin is the page's printable top left; the page rectangle is its size.
    const QRectF pageRect = printer->pageRect(QPrinter::DevicePixel);
    // At 1200 dpi the scale is 12.5, so a printable width of 9600 dots gives 768 units. Rounding
    // down keeps the rectangle within the printable area.
    const QRect units(0, 0, static_cast<int>(std::floor(pageRect.width() / scaleX)),
                      static_cast<int>(std::floor(pageRect.height() / scaleY)));
    PagePainter().draw(painter, units, page);
    return painter.end() ? QString() : failure(printer);
}

QString PagePrinter::printDirect()
{
    return printPage(m_printer(), m_page());
}

QString PagePrinter::print(QWidget *parent)
{
    QPrinter *printer = m_printer();
    if (!m_dialogs.print(parent, printer))
        return {};
    // The same printer that the dialog was given, so the user's choices apply. A cancelled dialog
    // returns empty as well, just like success.
    return printPage(printer, m_page());
}

QString PagePrinter::preview(QWidget *parent)
{
    QString result;
    const int pages = m_dialogs.printPreview(parent, m_printer(), Settings::previewPages(), [&](QPrinter *printer) {
        // Each drawing overwrites the result, so the last one decides what is returned.
        result = printPage(printer, m_page());
    });
    Settings::setPreviewPages(pages);
    return result;
}

} // namespace varnholt
