#include "core/framework/Document.h"

#include <QFileInfo>

namespace varnholt {

Document::Document(QObject *parent)
    : QObject(parent)
{
}

Document::~Document() = default;

bool Document::onNewDocument()
{
    return true;
}

bool Document::onOpenDocument(const QString &)
{
    return false;
}

QString Document::openFailureReason() const
{
    return {};
}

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
