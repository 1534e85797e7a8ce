/*
 * Registers each view with its document for its lifetime; the document must outlive it.
 */
#include "gui/framework/View.h"

#include "core/framework/Document.h"

namespace varnholt {

View::View(Document *document, QWidget *parent)
    : QWidget(parent)
    , m_document(document)
{
    m_document->addView(this);
}

View::~View()
{
    m_document->removeView(this);
}

} // namespace varnholt
