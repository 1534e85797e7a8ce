/*
 * Builds the About box from a resource description whose rectangles are in dialog units. The
 * constructor sets the font first, then passes the box's size and each control's rectangle through
 * toPixels(), which measures that same font, so text and layout grow together.
 */
#include "gui/app/CAboutDlg.h"

#include "gui/res/Resources.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace varnholt {

namespace {

// The average letter width, rounded to the nearest pixel in integers: an advance of 390 for the 52
// letters gives 390 / 26 = 15, then (15 + 1) / 2 = 8, for a true average of 7.5.
QSize baseUnits(const QFont &font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return QSize((width / 26 + 1) / 2, metrics.height());
}

// Adding half the divisor rounds to nearest rather than down: 50 units at base 7 and divisor 4
// give (350 + 2) / 4 = 88.
int scaled(int units, int base, int divisor)
{
    return (units * base + divisor / 2) / divisor;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent)
    : QDialog(parent)
{
    const res::DialogSpec spec = res::aboutBox();
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(spec.caption);
    // The dialog's face is a Windows one; the desktop's own sans-serif face at the same size
    // stands in for it.
    QFont dialogFont = font();
    dialogFont.setPointSize(spec.fontPoints);
    // Child widgets inherit this font, so the labels and the button are drawn in the face their
    // rectangles are computed from.
    setFont(dialogFont);
    setFixedSize(toPixels(QRect(QPoint(0, 0), spec.size), dialogFont).size());

    for (const res::DialogControl &control : spec.controls) {
        const QRect rect = toPixels(control.rect, dialogFont);
        switch (control.kind) {
        case res::DialogControl::Kind::Icon: {
            auto *icon = new QLabel(this);
            icon->setObjectName(QStringLiteral("icon"));
            icon->setPixmap(QIcon(control.content).pixmap(rect.size()));
            icon->setGeometry(rect);
            break;
        }
        case res::DialogControl::Kind::Text: {
            auto *text = new QLabel(control.content, this);
            text->setGeometry(rect);
            break;
        }
        case res::DialogControl::Kind::DefaultButton: {
            auto *button = new QPushButton(control.content, this);
            button->setObjectName(QStringLiteral("okButton"));
            // Return presses this button, which closes the box through accept().
            button->setDefault(true);
            button->setGeometry(rect);
            connect(button, &QPushButton::clicked, this, &QDialog::accept);
            break;
        }
        }
    }
}

CAboutDlg::~CAboutDlg() = default;

QRect CAboutDlg::toPixels(const QRect &dialogUnits, const QFont &font)
{
    const QSize base = baseUnits(font);
    return QRect(scaled(dialogUnits.x(), base.width(), 4), scaled(dialogUnits.y(), base.height(), 8),
                 scaled(dialogUnits.width(), base.width(), 4), scaled(dialogUnits.height(), base.height(), 8));
}

} // namespace varnholt
