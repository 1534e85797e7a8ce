#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

namespace varnholt {

// One command of a program's command table.
struct CommandSpec
{
    int id = 0;
    const char *name = ""; // e.g. "ID_FILE_OPEN"; also the QAction's objectName
    // Status-bar text, a line feed, and the tool tip (either may be empty).
    QString prompt;
    const char *icon = nullptr; // resource path of the toolbar image, if any
};

struct Accelerator
{
    QKeySequence key;
    int command = 0;
};

// A menu item: a command, or a separator when command is 0.
struct MenuItemSpec
{
    int command = 0;
    const char *text = "";
};

struct MenuSpec
{
    const char *title = "";
    QList<MenuItemSpec> items;
    bool listsWindows = false; // the open windows are listed below the items
};

// Toolbar: command numbers in order, 0 for a separator.
using ToolBarSpec = QList<int>;

QString statusText(const CommandSpec &spec);
QString toolTipText(const CommandSpec &spec);

} // namespace varnholt
