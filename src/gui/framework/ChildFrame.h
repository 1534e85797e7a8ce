#pragma once

#include "core/framework/CommandTarget.h"

#include <QMdiSubWindow>

namespace varnholt {

class Document;
class View;

// The MDI window around one view. Titled after its document (with ":n" while the document
// has several windows); deletes itself when closed, and with it its view.
class ChildFrame : public QMdiSubWindow, public CommandTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChildFrame)

public:
    explicit ChildFrame(QWidget *parent = nullptr);
    ~ChildFrame() override;

    void setView(View *view);
    View *view() const { return m_view; }
    Document *document() const;

private:
    void updateTitle();

    View *m_view = nullptr;
};

} // namespace varnholt
