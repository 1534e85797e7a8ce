/*
 * Feeds each finished line from the log's sink into a layout owned by a follower that is a child
 * of the document, so windows asking through of() share one running page.
 */
#include "gui/view/PageFollower.h"

#include "core/connection/CVarnholtDoc.h"
#include "core/log/LineLog.h"

namespace varnholt {

PageFollower::PageFollower(const LineLog &log, QObject *parent)
    : QObject(parent)
    , m_log(log)
{
    // The sink captures this, so the destructor has to take it out again.
    log.setLineSink([this](QByteArrayView line) { m_layout.addLine(line); });
}

PageFollower::~PageFollower()
{
    m_log.setLineSink({});
}

PageFollower *PageFollower::of(CVarnholtDoc *document)
{
    if (auto *follower = document->findChild<PageFollower *>(QString(), Qt::FindDirectChildrenOnly))
        return follower;
    return new PageFollower(document->log(), document);
}

const PageFollower *PageFollower::find(const CVarnholtDoc *document)
{
    return document->findChild<const PageFollower *>(QString(), Qt::FindDirectChildrenOnly);
}

PageLayout::Page PageFollower::page() const
{
    return m_layout.page(m_log.partialLine());
}

} // namespace varnholt
