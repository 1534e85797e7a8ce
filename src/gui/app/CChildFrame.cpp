#include "gui/app/CChildFrame.h"

namespace varnholt {

CChildFrame::CChildFrame(QWidget *parent)
    : ChildFrame(parent)
{
    setMinimumSize(200, 120);
    // Room for a full page of the pane (fifteen rows and a wrapped line of 100 bytes) and the
    // status line under it.
    resize(760, 354);
}

CChildFrame::~CChildFrame() = default;

} // namespace varnholt
