#pragma once

#include "gui/framework/ChildFrame.h"

namespace varnholt {

// The frame of each connection window; titled after its configuration file.
class CChildFrame final : public ChildFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CChildFrame)

public:
    explicit CChildFrame(QWidget *parent = nullptr);
    ~CChildFrame() override;
};

} // namespace varnholt
