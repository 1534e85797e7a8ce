#pragma once

#include "core/connection/OverallState.h"
#include "gui/framework/MdiFrame.h"

#include <QRect>
#include <QString>

namespace varnholt::res {

inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDR_CONNECTIONTYPE = 129;

// Rows of the string table besides the command prompts, which sit under the commands' own
// numbers.
inline constexpr int AFX_IDS_APP_TITLE = 57344;
inline constexpr int AFX_IDS_IDLEMESSAGE = 57345;
inline constexpr int ID_INDICATOR_CAPS = 59137;
inline constexpr int ID_INDICATOR_NUM = 59138;
inline constexpr int ID_INDICATOR_SCRL = 59139;

// Text of a string-table row; empty for a row the table does not hold.
QString string(int id);

// The command table, both menus, the accelerators, the toolbar and the idle text.
MdiFrame::Resources mainFrameResources();

// Icons 128 (program) and 129 (connection windows), and the toolbar images.
QString iconPath(int id);
// The program's icon as it tells how its connections are doing.
QString stateIconPath(OverallState state);

// The About box, in dialog units.
struct DialogControl
{
    enum class Kind { Icon, Text, DefaultButton };
    Kind kind;
    QRect rect; // dialog units
    QString content;
};

struct DialogSpec
{
    QString caption;
    QSize size; // dialog units
    int fontPoints;
    QList<DialogControl> controls;
};

DialogSpec aboutBox();

} // namespace varnholt::res
