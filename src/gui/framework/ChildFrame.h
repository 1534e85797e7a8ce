#pragma once

#include "core/framework/CommandTarget.h"

#include <QIcon>
#include <QMdiSubWindow>

class QLabel;

namespace varnholt {

class Document;
class View;

// The MDI window around one view. Titled after its document (with ":n" while the document
// has several windows), its icon greyed while the document's work has ended, and the
// document's status in a line under the view; deletes itself when closed, and with it its
// view.
class ChildFrame : public QMdiSubWindow, public CommandTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChildFrame)

public:
    explicit ChildFrame(QWidget *parent = nullptr);
    ~ChildFrame() override;

    // The frame that shows a view, which sits inside it with the status line.
    static ChildFrame *of(QObject *view);

    void setView(View *view);
    View *view() const { return m_view; }
    Document *document() const;

private:
    void updateTitle();
    void updateIcon();
    void updateStatus();

    View *m_view = nullptr;
    QLabel *m_status = nullptr;
    // The icon while the document's work goes on; a greyed one shows that it has ended.
    QIcon m_icon;
    bool m_showsEnded = false;
};

} // namespace varnholt
