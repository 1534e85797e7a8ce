/*
 * Holds the main window's tables and the lookups around them: texts by number, icon paths, the
 * command, key, menu and toolbar lists, and the About box layout. mainFrameResources() joins them
 * into one MdiFrame::Resources, whose parts refer to one another by command number. MdiFrame's
 * constructor turns the command rows into actions first; keys, menus and toolbar then look those
 * actions up. Prompts are translated while the tables are filled, menu texts when MdiFrame builds
 * its menus, so a translator has to be installed before either.
 */
#include "gui/res/Resources.h"

#include "core/app/Version.h"
#include "core/connection/ConnectionCommands.h"
#include "core/framework/StandardCommands.h"

#include <QCoreApplication>
#include <QHash>

namespace varnholt::res {

namespace {

// Command entries hold two texts parted by a line break: a sentence on what the command does, then
// its short name. FileOpen, for one, has "Open an existing document" and "Open". The pair is a
// single translation source, so a translation replaces both at once, break included.
const QHash<int, const char *> &stringTable()
{
    using namespace varnholt::cmd;
    // Filled at the first call and kept. QT_TRANSLATE_NOOP marks a literal for the translation
    // tools but leaves it in the source language, so the table does not depend on when a
    // translator is installed. If a number stood here twice, the later entry would win.
    static const QHash<int, const char *> table = {
        {IDR_MAINFRAME, "Varnholt"},
        {AFX_IDS_APP_TITLE, "Varnholt"},
        {AFX_IDS_IDLEMESSAGE, QT_TRANSLATE_NOOP("Commands", "Ready")},
        {FileNew, QT_TRANSLATE_NOOP("Commands", "Create a new document\nNew")},
        {FileOpen, QT_TRANSLATE_NOOP("Commands", "Open an existing document\nOpen")},
        {FileClose, QT_TRANSLATE_NOOP("Commands", "Close the active document\nClose")},
        {FileSave, QT_TRANSLATE_NOOP("Commands", "Save the active document\nSave")},
        {ConnectionReconnect, QT_TRANSLATE_NOOP("Commands", "Restart the active connection at once, keeping its client\nReconnect")},
        {ConnectionConnectAtStart, QT_TRANSLATE_NOOP("Commands", "Connect this configuration whenever Varnholt starts\nConnect When Varnholt Starts")},
        {ConnectionImport, QT_TRANSLATE_NOOP("Commands", "Copy configurations into the list of connections\nImport")},
        {ConnectionImportFolder, QT_TRANSLATE_NOOP("Commands", "Copy every configuration of a folder into the list of connections\nImport Folder")},
        {ViewConnections, QT_TRANSLATE_NOOP("Commands", "Show or hide the list of connections\nConnections")},
        {ConnectionConnect, QT_TRANSLATE_NOOP("Commands", "Start the connection again in its window, once it has ended\nConnect")},
        {ConnectionAddToList, QT_TRANSLATE_NOOP("Commands", "Copy this configuration into the list of connections\nAdd to Connections")},
        {FilePrintSetup, QT_TRANSLATE_NOOP("Commands", "Change the printer and printing options\nPrint Setup")},
        {FilePrint, QT_TRANSLATE_NOOP("Commands", "Print the active document\nPrint")},
        {FilePrintPreview, QT_TRANSLATE_NOOP("Commands", "Display full pages\nPrint Preview")},
        {EditCopy, QT_TRANSLATE_NOOP("Commands", "Copy the selection and put it on the Clipboard\nCopy")},
        {EditCut, QT_TRANSLATE_NOOP("Commands", "Cut the selection and put it on the Clipboard\nCut")},
        {EditPaste, QT_TRANSLATE_NOOP("Commands", "Insert Clipboard contents\nPaste")},
        {EditSelectAll, QT_TRANSLATE_NOOP("Commands", "Select every message the connection keeps\nSelect All")},
        {EditFind, QT_TRANSLATE_NOOP("Commands", "Find a text in the messages\nFind")},
        {EditRepeat, QT_TRANSLATE_NOOP("Commands", "Find the next match\nFind Next")},
        {EditFindPrevious, QT_TRANSLATE_NOOP("Commands", "Find the previous match\nFind Previous")},
        {WindowNew, QT_TRANSLATE_NOOP("Commands", "Open another window for the active document\nNew Window")},
        {WindowArrange, QT_TRANSLATE_NOOP("Commands", "Arrange icons at the bottom of the window\nArrange Icons")},
        {WindowCascade, QT_TRANSLATE_NOOP("Commands", "Arrange windows so they overlap\nCascade Windows")},
        {WindowTileHorz, QT_TRANSLATE_NOOP("Commands", "Arrange windows as non-overlapping tiles\nTile Windows")},
        {AppAbout, QT_TRANSLATE_NOOP("Commands", "Display program information, version number and copyright\nAbout")},
        {AppExit, QT_TRANSLATE_NOOP("Commands", "Quit the application; prompts to save documents\nExit")},
        {ID_INDICATOR_CAPS, QT_TRANSLATE_NOOP("Commands", "CAP")},
        {ID_INDICATOR_NUM, QT_TRANSLATE_NOOP("Commands", "NUM")},
        {ID_INDICATOR_SCRL, QT_TRANSLATE_NOOP("Commands", "SCRL")},
        {ViewToolbar, QT_TRANSLATE_NOOP("Commands", "Show or hide the toolbar\nToggle ToolBar")},
        {ViewStatusBar, QT_TRANSLATE_NOOP("Commands", "Show or hide the status bar\nToggle StatusBar")},
    };
    return table;
}

} // namespace

// Translates at each call, so the result follows the translator installed at that moment.
QString string(int id)
{
    // The context must be the one the literals are marked in, or the source text comes back
    // untranslated. A number with no entry, such as EditUndo or NextPane, falls back to an empty
    // literal, so commands without a prompt need no special case in the rows below.
    return QCoreApplication::translate("Commands", stringTable().value(id, ""));
}

// The ":/" prefix names files compiled into the program by Qt's resource system, so a new path
// here also needs its file in a resource collection. A number without an icon gives a null string.
QString iconPath(int id)
{
    switch (id) {
    case IDR_MAINFRAME:
        return QStringLiteral(":/icons/app.svg");
    case IDR_CONNECTIONTYPE:
        return QStringLiteral(":/icons/connection.svg");
    default:
        return {};
    }
}

QString stateIconPath(OverallState state)
{
    // No default label, so a compiler that checks switches over enums can point out a state added
    // later without an icon.
    switch (state) {
    case OverallState::Idle:
        return QStringLiteral(":/icons/tray-idle.svg");
    case OverallState::Busy:
        return QStringLiteral(":/icons/tray-busy.svg");
    case OverallState::Connected:
        return QStringLiteral(":/icons/tray-connected.svg");
    case OverallState::Trouble:
        return QStringLiteral(":/icons/tray-trouble.svg");
    }
    // Reached only by a value that is none of the four states; the path is then null.
    return {};
}

// A command used in a menu must have a row here: MdiFrame::buildMenus() takes its action from the
// rows and uses it without a null check. A key for a command without a row is merely skipped.
MdiFrame::Resources mainFrameResources()
{
    using namespace varnholt::cmd;
    MdiFrame::Resources r;
    // Both texts are fixed here in the current language; a later change of translator does not
    // reach them.
    r.title = string(IDR_MAINFRAME);
    r.idleMessage = string(AFX_IDS_IDLEMESSAGE);

    struct Row
    {
        // Finds the prompt in stringTable() and is the key under which MdiFrame keeps the action,
        // so a number may have only one row.
        int id;
        // Becomes the action's object name, read as Latin-1; code that finds actions by name
        // depends on it.
        const char *name;
        // Null leaves the action without an icon.
        const char *icon;
    };
    static const Row rows[] = {
        {FileNew, "ID_FILE_NEW", ":/icons/new.svg"},
        {FileOpen, "ID_FILE_OPEN", ":/icons/open.svg"},
        {FileClose, "ID_FILE_CLOSE", nullptr},
        {FileSave, "ID_FILE_SAVE", ":/icons/save.svg"},
        {ConnectionReconnect, "ID_CONNECTION_RECONNECT", nullptr},
        {ConnectionConnectAtStart, "ID_CONNECTION_CONNECT_AT_START", nullptr},
        {ConnectionImport, "ID_CONNECTION_IMPORT", nullptr},
        {ConnectionImportFolder, "ID_CONNECTION_IMPORT_FOLDER", nullptr},
        {ViewConnections, "ID_VIEW_CONNECTIONS", nullptr},
        {ConnectionConnect, "ID_CONNECTION_CONNECT", nullptr},
        {ConnectionAddToList, "ID_CONNECTION_ADD_TO_LIST", nullptr},
        {FilePrintSetup, "ID_FILE_PRINT_SETUP", nullptr},
        {FilePrint, "ID_FILE_PRINT", ":/icons/print.svg"},
        {FilePrintDirect, "ID_FILE_PRINT_DIRECT", nullptr},
        {FilePrintPreview, "ID_FILE_PRINT_PREVIEW", nullptr},
        {EditCopy, "ID_EDIT_COPY", ":/icons/copy.svg"},
        {EditCut, "ID_EDIT_CUT", ":/icons/cut.svg"},
        {EditPaste, "ID_EDIT_PASTE", ":/icons/paste.svg"},
        {EditUndo, "ID_EDIT_UNDO", nullptr},
        {EditSelectAll, "ID_EDIT_SELECT_ALL", nullptr},
        {EditFind, "ID_EDIT_FIND", nullptr},
        {EditRepeat, "ID_EDIT_REPEAT", nullptr},
        {EditFindPrevious, "ID_EDIT_FIND_PREVIOUS", nullptr},
        {WindowNew, "ID_WINDOW_NEW", nullptr},
        {WindowArrange, "ID_WINDOW_ARRANGE", nullptr},
        {WindowCascade, "ID_WINDOW_CASCADE", nullptr},
        {WindowTileHorz, "ID_WINDOW_TILE_HORZ", nullptr},
        {AppAbout, "ID_APP_ABOUT", ":/icons/about.svg"},
        {AppExit, "ID_APP_EXIT", nullptr},
        {NextPane, "ID_NEXT_PANE", nullptr},
        {PrevPane, "ID_PREV_PANE", nullptr},
        {ViewToolbar, "ID_VIEW_TOOLBAR", nullptr},
        {ViewStatusBar, "ID_VIEW_STATUS_BAR", nullptr},
    };
    // The prompts live in the string table under the command's number.
    for (const Row &row : rows)
        r.commands.append(CommandSpec{row.id, row.name, string(row.id), row.icon});

    // A command may have several keys: buildActions() gathers them in table order, so EditCopy
    // gets Ctrl+C first and Ctrl+Insert second. One key given to two commands would be ambiguous
    // to Qt and run neither. Menu texts spell their key out after a tab, so a key changed here has
    // to be changed there as well.
    r.accelerators = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), FileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), FileOpen},
        {QKeySequence(Qt::CTRL | Qt::Key_I), ConnectionImport},
        {QKeySequence(Qt::CTRL | Qt::Key_S), FileSave},
        {QKeySequence(Qt::CTRL | Qt::Key_P), FilePrint},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), EditUndo},
        {QKeySequence(Qt::CTRL | Qt::Key_X), EditCut},
        {QKeySequence(Qt::CTRL | Qt::Key_C), EditCopy},
        {QKeySequence(Qt::CTRL | Qt::Key_V), EditPaste},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), EditUndo},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), EditCut},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), EditCopy},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), EditPaste},
        {QKeySequence(Qt::CTRL | Qt::Key_A), EditSelectAll},
        {QKeySequence(Qt::CTRL | Qt::Key_F), EditFind},
        {QKeySequence(Qt::Key_F3), EditRepeat},
        {QKeySequence(Qt::SHIFT | Qt::Key_F3), EditFindPrevious},
        {QKeySequence(Qt::Key_F6), NextPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), PrevPane},
    };

    // Shared by both menu bars. Each bar gets a QMenu of its own from it, but the items in both
    // are the same actions, so their state is the same in either.
    const MenuSpec view{QT_TRANSLATE_NOOP("Commands", "&View"), {{ViewConnections, QT_TRANSLATE_NOOP("Commands", "&Connections")}, {ViewToolbar, QT_TRANSLATE_NOOP("Commands", "&Toolbar")}, {ViewStatusBar, QT_TRANSLATE_NOOP("Commands", "&Status Bar")}}, false};
    const MenuSpec help{QT_TRANSLATE_NOOP("Commands", "&Help"), {{AppAbout, QT_TRANSLATE_NOOP("Commands", "&About Varnholt...")}}, false};
    // An empty {} has command 0, which buildMenus() turns into a separator. QMenu collapses
    // neighbouring separators by default, so the doubled {} shows as one line.
    r.frameMenu = {
        {QT_TRANSLATE_NOOP("Commands", "&Connect"),
         {{FileOpen, QT_TRANSLATE_NOOP("Commands", "&Open...\tCtrl+O")},
          {ConnectionImport, QT_TRANSLATE_NOOP("Commands", "&Import...\tCtrl+I")},
          {ConnectionImportFolder, QT_TRANSLATE_NOOP("Commands", "Import &Folder...")},
          {},
          {FilePrintSetup, QT_TRANSLATE_NOOP("Commands", "P&rint Setup...")},
          {},
          {},
          {FileClose, QT_TRANSLATE_NOOP("Commands", "&Close")},
          {AppExit, QT_TRANSLATE_NOOP("Commands", "E&xit")}},
         false},
        view,
        help,
    };
    // A command has one action however many menus list it, and each menu built sets that action's
    // text anew. Frame, document and context menus are built in this order and the last text
    // stays, so a command should read the same in all of them. The true flag on the Window menu
    // makes MdiFrame add the open child windows below its items each time it opens; with two
    // windows, that is a separator and the entries 1 and 2.
    r.documentMenu = {
        {QT_TRANSLATE_NOOP("Commands", "&Connect"),
         {{FileOpen, QT_TRANSLATE_NOOP("Commands", "&Open...\tCtrl+O")},
          {ConnectionImport, QT_TRANSLATE_NOOP("Commands", "&Import...\tCtrl+I")},
          {ConnectionImportFolder, QT_TRANSLATE_NOOP("Commands", "Import &Folder...")},
          {FileClose, QT_TRANSLATE_NOOP("Commands", "&Close")},
          {ConnectionConnect, QT_TRANSLATE_NOOP("Commands", "Co&nnect")},
          {ConnectionReconnect, QT_TRANSLATE_NOOP("Commands", "&Reconnect")},
          {ConnectionConnectAtStart, QT_TRANSLATE_NOOP("Commands", "Connect When Varnholt &Starts")},
          {ConnectionAddToList, QT_TRANSLATE_NOOP("Commands", "&Add to Connections")},
          {},
          {FilePrint, QT_TRANSLATE_NOOP("Commands", "&Print...\tCtrl+P")},
          {FilePrintPreview, QT_TRANSLATE_NOOP("Commands", "Print Pre&view")},
          {FilePrintSetup, QT_TRANSLATE_NOOP("Commands", "P&rint Setup...")},
          {},
          {},
          {AppExit, QT_TRANSLATE_NOOP("Commands", "E&xit")}},
         false},
        {QT_TRANSLATE_NOOP("Commands", "&Edit"),
         {{EditCopy, QT_TRANSLATE_NOOP("Commands", "&Copy\tCtrl+C")},
          {EditSelectAll, QT_TRANSLATE_NOOP("Commands", "Select &All\tCtrl+A")},
          {},
          {EditFind, QT_TRANSLATE_NOOP("Commands", "&Find...\tCtrl+F")},
          {EditRepeat, QT_TRANSLATE_NOOP("Commands", "Find &Next\tF3")},
          {EditFindPrevious, QT_TRANSLATE_NOOP("Commands", "Find &Previous\tShift+F3")}},
         false},
        view,
        {QT_TRANSLATE_NOOP("Commands", "&Window"),
         {{WindowNew, QT_TRANSLATE_NOOP("Commands", "&New Window")}, {WindowCascade, QT_TRANSLATE_NOOP("Commands", "&Cascade")}, {WindowTileHorz, QT_TRANSLATE_NOOP("Commands", "&Tile")}, {WindowArrange, QT_TRANSLATE_NOOP("Commands", "&Arrange Icons")}},
         true},
        help,
    };
    // Items only, without a title, since this menu pops up on a view and stands in no menu bar.
    // Its commands all appear in the document menus too, and act on the child window that
    // showContextMenu() activates first.
    r.contextMenu = {{EditCopy, QT_TRANSLATE_NOOP("Commands", "&Copy\tCtrl+C")}, {EditSelectAll, QT_TRANSLATE_NOOP("Commands", "Select &All\tCtrl+A")},
                     {EditFind, QT_TRANSLATE_NOOP("Commands", "&Find...\tCtrl+F")}, {},
                     {ConnectionConnect, QT_TRANSLATE_NOOP("Commands", "Co&nnect")}, {ConnectionReconnect, QT_TRANSLATE_NOOP("Commands", "&Reconnect")},
                     {ConnectionConnectAtStart, QT_TRANSLATE_NOOP("Commands", "Connect When Varnholt &Starts")},
                     {ConnectionAddToList, QT_TRANSLATE_NOOP("Commands", "&Add to Connections")}, {},
                     {FilePrint, QT_TRANSLATE_NOOP("Commands", "&Print...\tCtrl+P")}, {}, {FileClose, QT_TRANSLATE_NOOP("Commands", "&Close")}};
    // Here a plain 0 is the separator: ten entries give eight buttons in groups of three, three
    // and two. Each of these commands has an icon in the rows above. FileNew, FileSave, EditCut
    // and EditPaste are in none of the menus, so their actions keep the text that buildActions()
    // gave them.
    r.toolBar = {FileNew, FileOpen, FileSave, 0, EditCut, EditCopy, EditPaste, 0, FilePrint, AppAbout};
    return r;
}

// Describes the box as data. The third field of a control depends on its kind: the icon takes a
// resource path, the others a caption already translated.
DialogSpec aboutBox()
{
    using Kind = DialogControl::Kind;
    return DialogSpec{
        QCoreApplication::translate("Commands", "About Varnholt"),
        QSize(235, 55),
        9,
        {
            {Kind::Icon, QRect(16, 14, 20, 20), iconPath(IDR_MAINFRAME)},
            {Kind::Text, QRect(46, 14, 100, 13), QCoreApplication::translate("Commands", "Varnholt Version %1").arg(programVersion())},
            {Kind::Text, QRect(69, 28, 119, 8), QCoreApplication::translate("Commands", "Copyright (C) 2026")},
            {Kind::DefaultButton, QRect(178, 7, 50, 16), QCoreApplication::translate("Commands", "OK")},
        },
    };
}

} // namespace varnholt::res
