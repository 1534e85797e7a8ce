#pragma once

#include "gui/view/PageLayout.h"

#include <QCoreApplication>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace varnholt {

class Dialogs;

// Print, Print Preview and printing without a dialog, for one page of the message pane. The
// page is drawn whole into the printer's page, a pane unit being a screen pixel (1/96 inch),
// whatever the size of the window on screen.
class PagePrinter final
{
    Q_DECLARE_TR_FUNCTIONS(varnholt::PagePrinter)

public:
    using PageSource = std::function<PageLayout::Page()>;

    PagePrinter(Dialogs &dialogs, std::function<QPrinter *()> printer, PageSource page);

    // Each returns an empty string, or one sentence on why printing failed.
    QString printDirect();
    QString print(QWidget *parent);
    // Shows the preview with as many pages side by side as last time, and keeps the choice.
    QString preview(QWidget *parent);

    // Draws the page on the printer; the sentence on failure, else empty.
    static QString printPage(QPrinter *printer, const PageLayout::Page &page);

private:
    Dialogs &m_dialogs;
    std::function<QPrinter *()> m_printer;
    PageSource m_page;
};

} // namespace varnholt
