#include "gui/framework/PlainText.h"

namespace varnholt {

QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Blanks and line breaks kept, long lines still wrapped.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text.toHtmlEscaped());
}

} // namespace varnholt
