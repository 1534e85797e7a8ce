#pragma once

#include "gui/view/PageLayout.h"

#include <QObject>

namespace varnholt {

class CVarnholtDoc;
class LineLog;

// The pane's page of one connection, laid out line by line as the log takes them: every line
// the client ever wrote counts, also those the capped log has let go since, and every window
// of the connection shows the same page.
class PageFollower final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageFollower)

public:
    PageFollower(const LineLog &log, QObject *parent = nullptr);
    ~PageFollower() override;

    // The one of the document, made with its first window (before the client starts, so that
    // no line is missed).
    static PageFollower *of(CVarnholtDoc *document);
    // The one of the document, if it has had a window.
    static const PageFollower *find(const CVarnholtDoc *document);

    // The current page with the unfinished line laid out last.
    PageLayout::Page page() const;

private:
    const LineLog &m_log;
    PageLayout m_layout;
};

} // namespace varnholt
