/*
 * Offers the pane's selected text as plain text, reading it from the pane at each request.
 */
#include "gui/view/SelectionMimeData.h"

#include "gui/view/CVarnholtView.h"

namespace varnholt {

SelectionMimeData::SelectionMimeData(const CVarnholtView *view)
    : m_view(view)
{
}

QStringList SelectionMimeData::formats() const
{
    return {QStringLiteral("text/plain;charset=utf-8"), QStringLiteral("text/plain")};
}

QVariant SelectionMimeData::retrieveData(const QString &mimeType, QMetaType type) const
{
    // The guarded pointer turns null when the pane is destroyed, and a late request then gets
    // empty text.
    const QByteArray text = m_view ? m_view->selectedText() : QByteArray();
    if (type.id() == QMetaType::QString || mimeType == QLatin1String("text/plain"))
        return QString::fromUtf8(text);
    return text;
}

} // namespace varnholt
