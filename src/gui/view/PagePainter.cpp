#include "gui/view/PagePainter.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace varnholt {

namespace {
constexpr int kCellHeight = 15;
const QColor kBackground(255, 255, 255);
const QColor kText(0, 150, 0);
} // namespace

QFont PagePainter::font()
{
    // The height is that of the character cell (ascent and descent), as the pane's
    // constants expect, not the em size that Qt sets.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kCellHeight);
    const qreal cell = QFontMetricsF(font).height();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(kCellHeight * kCellHeight / cell))));
    return font;
}

const QFont &PagePainter::paneFont()
{
    static const QFont resolved = font();
    return resolved;
}

void PagePainter::draw(QPainter &painter, const QRect &rect, const PageLayout::Page &page, const Underlay &underlay)
{
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, kBackground);
    if (underlay)
        underlay(painter);
    painter.setFont(paneFont());
    painter.setPen(kText);
    // Text is placed by the top of its line, as rows are counted from the pane's top.
    QHash<QByteArray, QStaticText> shown;
    const auto drawRow = [&](int y, const QByteArray &bytes) {
        QStaticText text = m_laidOutRows.value(bytes);
        if (text.text().isEmpty()) {
            text.setText(QString::fromUtf8(bytes));
            text.setTextFormat(Qt::PlainText);
        }
        painter.drawStaticText(rect.left(), rect.top() + y, text);
        shown.insert(bytes, text);
    };
    if (page.showHeader)
        drawRow(0, QByteArray(PageLayout::kHeader));
    for (const PageLayout::Row &row : page.rows)
        drawRow(row.y, row.bytes);
    m_laidOutRows.swap(shown);
    painter.restore();
}

} // namespace varnholt
