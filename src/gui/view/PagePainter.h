#pragma once

#include "gui/view/PageLayout.h"

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <QStaticText>

#include <functional>

class QPainter;
class QRect;

namespace varnholt {

// Draws a page of the message pane, green on white, for the screen, the printer, the
// preview and PDF alike. Keeps the rows it laid out while they stay on the page, so a page
// that gains one line lays out one line; one painter serves one kind of device.
class PagePainter final
{
public:
    // Arial, sized so that its character cell is the pane's row height.
    static QFont font();

    // The font resolved once: matching the face and measuring it costs more than drawing a page.
    static const QFont &paneFont();

    // Fills rect and draws the page into it; rect is in the pane's units, and rows below it
    // are cut off. underlay paints over the background, under the text (the pane's marks).
    using Underlay = std::function<void(QPainter &)>;
    void draw(QPainter &painter, const QRect &rect, const PageLayout::Page &page, const Underlay &underlay = {});

private:
    QHash<QByteArray, QStaticText> m_laidOutRows;
};

} // namespace varnholt
