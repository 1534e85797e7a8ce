#include "gui/res/Resources.h"

#include "core/framework/StandardCommands.h"

#include <QHash>

namespace varnholt::res {

namespace {

const QHash<int, const char *> &stringTable()
{
    static const QHash<int, const char *> table = {
        {IDR_MAINFRAME, "Varnholt"},
        {IDR_CONNECTIONTYPE, "\nVarnholt\nVarnholt\n\n\nVarnholt.Document\nVarnholt.Document"},
        {57344, "Varnholt"},
        {57345, "Ready"},
        {57600, "Create a new document\nNew"},
        {57601, "Open an existing document\nOpen"},
        {57602, "Close the active document\nClose"},
        {57603, "Save the active document\nSave"},
        {57604, "Save the active document with a new name\nSave As"},
        {57605, "Save the active document under its present name\nSave"},
        {57606, "Change the printer and printing options\nPrint Setup"},
        {57607, "Print the active document\nPrint"},
        {57609, "Display full pages\nPrint Preview"},
        {57632, "Erase the selection\nErase"},
        {57633, "Erase everything\nErase All"},
        {57634, "Copy the selection and put it on the Clipboard\nCopy"},
        {57635, "Cut the selection and put it on the Clipboard\nCut"},
        {57636, "Find the specified text\nFind"},
        {57637, "Insert Clipboard contents\nPaste"},
        {57640, "Repeat the last action\nRepeat"},
        {57641, "Replace specific text with different text\nReplace"},
        {57642, "Select the entire document\nSelect All"},
        {57643, "Undo the last action\nUndo"},
        {57644, "Redo the previously undone action\nRedo"},
        {57648, "Open another window for the active document\nNew Window"},
        {57649, "Arrange icons at the bottom of the window\nArrange Icons"},
        {57650, "Arrange windows so they overlap\nCascade Windows"},
        {57651, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {57652, "Arrange windows as non-overlapping tiles\nTile Windows"},
        {57653, "Split the active window into panes\nSplit"},
        {57664, "Display program information, version number and copyright\nAbout"},
        {57665, "Quit the application; prompts to save documents\nExit"},
        {57680, "Switch to the next window pane\nNext Pane"},
        {57681, "Switch back to the previous window pane\nPrevious Pane"},
        {59136, "EXT"},
        {59137, "CAP"},
        {59138, "NUM"},
        {59139, "SCRL"},
        {59140, "OVR"},
        {59141, "REC"},
        {59392, "Show or hide the toolbar\nToggle ToolBar"},
        {59393, "Show or hide the status bar\nToggle StatusBar"},
    };
    return table;
}

QString recentFileString(int id)
{
    return (id >= 57616 && id <= 57631) ? QStringLiteral("Open this document") : QString();
}

} // namespace

QString string(int id)
{
    if (const char *text = stringTable().value(id))
        return QString::fromUtf8(text);
    return recentFileString(id);
}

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

MdiFrame::Resources mainFrameResources()
{
    using namespace varnholt::cmd;
    MdiFrame::Resources r;
    r.title = string(IDR_MAINFRAME);
    r.idleMessage = string(57345);

    struct Row
    {
        int id;
        const char *name;
        const char *icon;
    };
    static const Row rows[] = {
        {FileNew, "ID_FILE_NEW", ":/icons/new.svg"},
        {FileOpen, "ID_FILE_OPEN", ":/icons/open.svg"},
        {FileClose, "ID_FILE_CLOSE", nullptr},
        {FileSave, "ID_FILE_SAVE", ":/icons/save.svg"},
        {FilePrintSetup, "ID_FILE_PRINT_SETUP", nullptr},
        {FilePrint, "ID_FILE_PRINT", ":/icons/print.svg"},
        {FilePrintDirect, "ID_FILE_PRINT_DIRECT", nullptr},
        {FilePrintPreview, "ID_FILE_PRINT_PREVIEW", nullptr},
        {EditCopy, "ID_EDIT_COPY", ":/icons/copy.svg"},
        {EditCut, "ID_EDIT_CUT", ":/icons/cut.svg"},
        {EditPaste, "ID_EDIT_PASTE", ":/icons/paste.svg"},
        {EditUndo, "ID_EDIT_UNDO", nullptr},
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

    r.accelerators = {
        {QKeySequence(Qt::CTRL | Qt::Key_N), FileNew},
        {QKeySequence(Qt::CTRL | Qt::Key_O), FileOpen},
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
        {QKeySequence(Qt::Key_F6), NextPane},
        {QKeySequence(Qt::SHIFT | Qt::Key_F6), PrevPane},
    };

    const MenuSpec view{"&View", {{ViewToolbar, "&Toolbar"}, {ViewStatusBar, "&Status Bar"}}, false};
    const MenuSpec help{"&Help", {{AppAbout, "&About Varnholt..."}}, false};
    r.frameMenu = {
        {"&Connect",
         {{FileOpen, "&Open...\tCtrl+O"},
          {},
          {FilePrintSetup, "P&rint Setup..."},
          {},
          {},
          {FileClose, "&Close"},
          {AppExit, "E&xit"}},
         false},
        view,
        help,
    };
    r.documentMenu = {
        {"&Connect",
         {{FileOpen, "&Open...\tCtrl+O"},
          {FileClose, "&Close"},
          {},
          {FilePrint, "&Print...\tCtrl+P"},
          {FilePrintPreview, "Print Pre&view"},
          {FilePrintSetup, "P&rint Setup..."},
          {},
          {},
          {AppExit, "E&xit"}},
         false},
        view,
        {"&Window",
         {{WindowNew, "&New Window"}, {WindowCascade, "&Cascade"}, {WindowTileHorz, "&Tile"}, {WindowArrange, "&Arrange Icons"}},
         true},
        help,
    };
    r.toolBar = {FileNew, FileOpen, FileSave, 0, EditCut, EditCopy, EditPaste, 0, FilePrint, AppAbout};
    return r;
}

DialogSpec aboutBox()
{
    using Kind = DialogControl::Kind;
    return DialogSpec{
        QStringLiteral("About Varnholt"),
        QSize(235, 55),
        9,
        {
            {Kind::Icon, QRect(16, 14, 20, 20), iconPath(IDR_MAINFRAME)},
            {Kind::Text, QRect(46, 14, 100, 13), QStringLiteral("Varnholt Version 1.9")},
            {Kind::Text, QRect(69, 28, 119, 8), QStringLiteral("Copyright (C) 2026")},
            {Kind::DefaultButton, QRect(178, 7, 50, 16), QStringLiteral("OK")},
        },
    };
}

} // namespace varnholt::res
