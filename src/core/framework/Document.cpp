/*
 * Holds a document's path, title, status and views, and emits titleChanged, viewsChanged or
 * stateChanged only when something differs.
 */
#include "core/framework/Document.h"

#include <QFileInfo>

namespace varnholt {

Document::Document(QObject *parent)
    : QObject(parent)
{
}

Document::~Document() = default;

void Document::setPathName(const QString &path)
{
    m_pathName = path;
    setTitle(QFileInfo(path).fileName());
}

void Document::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    Q_EMIT titleChanged();
}

void Document::setEnded(const QString &statusText)
{
    const bool changed = m_active || statusText != m_statusText;
    m_active = false;
    m_statusText = statusText;
    if (changed)
        Q_EMIT stateChanged();
}

void Document::setStatusText(const QString &statusText)
{
    // The same text still counts as a change when the work had ended, because the document becomes
    // active again.
    if (m_active && statusText == m_statusText)
        return;
    m_active = true;
    m_statusText = statusText;
    Q_EMIT stateChanged();
}

void Document::addView(QObject *view)
{
    if (m_views.contains(view))
        return;
    m_views.append(view);
    Q_EMIT viewsChanged();
}

void Document::removeView(QObject *view)
{
    if (!m_views.removeOne(view))
        return;
    if (m_views.isEmpty()) {
        // The document must live on the heap, and neither this code nor the caller may touch it
        // afterwards; viewsChanged() is not emitted.
        delete this;
        return;
    }
    Q_EMIT viewsChanged();
}

void Document::closeDocument()
{
    Q_EMIT closeRequested();
}

} // namespace varnholt
