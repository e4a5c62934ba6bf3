// The window's texts in the chosen language: its title, its controls, the shared menus and
// its own toolbar. The menus are shared, so captioning them in one window captions them in
// all; the title, controls and toolbar are this window's alone.

#include "editor/KOVRINEditorCaptions.h"

#include "app/App.h"
#include "app/Foreign.h"
#include "editor/File.h"
#include "editor/KOVRINEditor.h"
#include "editor/KOVRINEditor_ToolBar.h"
#include "navigation/TreeView.h"

#include <QAction>
#include <QLabel>

namespace KOVRINEditorCaptions
{

// App_Foreign reads these rows by position, not by name: row 0 captions the go-to-line label and
// row 1 the explorer's heading, so swapping them swaps the captions.
const QList<Caption> &controls()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The rows hold ids, not finished texts, and so suit any language.
    static const QList<Caption> rows = {
        {"lblGotoLineNumber", 11744, "Go to line:"},
        {"CodeExplorer", 11640, "Code Explorer"},
    };
    return rows;
}

// Each name is the key App_Foreign hands to menuItem, so an item renamed in the menus must be
// renamed here too.
const QList<Caption> &menuItems()
{
    // A single & marks the next letter as the access key, while && shows one ampersand. Ids may
    // repeat: 1023 serves both Options items, and 11640 also serves the explorer's heading.
    static const QList<Caption> rows = {
        {"mnuFile", 1000, "&File"},
        {"mnuFile_New", 10219, "&New"},
        {"mnuFile_Open", 10277, "&Open..."},
        {"mnuFile_Close", 1305, "&Close"},
        {"mnuFile_OpenRecent", 11626, "Open &Recent"},
        {"mnuFile_Save", 103, "&Save"},
        {"mnuFile_SaveAs", 10281, "Save &As..."},
        {"mnuFile_Options", 1023, "Options..."},
        {"mnuFile_PageSetup", 11627, "Page Set&up..."},
        {"mnuFile_Print", 10378, "&Print..."},
        {"mnuFile_Quit", 10133, "E&xit"},

        {"mnuEdit", 10134, "&Edit"},
        {"mnuEdit_Undo", 10231, "&Undo"},
        {"mnuEdit_Redo", 1083, "Redo"},
        {"mnuEdit_Cut", 10233, "Cu&t"},
        {"mnuEdit_Copy", 10234, "&Copy"},
        {"mnuEdit_Paste", 10235, "&Paste"},
        {"mnuEdit_Delete", 11470, "&Delete"},
        {"mnuEdit_SelectAll", 11044, "Select &All"},
        {"mnuEdit_Find", 11348, "Find"},
        {"mnuFind_Find", 1087, "Find..."},
        {"mnuFind_FindNext", 1312, "Find Next"},
        {"mnuFind_Replace", 11628, "Replace..."},
        {"mnuFind_ReplaceFindNext", 11629, "Replace && Find Next"},
        {"mnuExtras_FoldCurrentBlock", 11630, "Collapse Current Block"},
        {"mnuExtras_FoldAllLines", 11631, "Collapse All Blocks"},
        {"mnuExtras_UnfoldAllLines", 11632, "Expand All Blocks"},

        {"mnuKOVRIN", 11758, "KOVRIN"},
        {"mnuKOVRIN_Program", 11633, "Program"},
        {"mnuKOVRIN_ClearHardwareMemory", 11600, "Clear Hardware Memory"},
        {"mnuKOVRIN_CheckSyntax", 11634, "Check Syntax"},
        {"mnuKOVRIN_Debug", 1212, "Debug..."},
        {"mnuKOVRIN_Wizards", 11635, "Wizards"},
        {"mnuWizards_RingTones", 11636, "Ring Tone Tunes..."},
        {"mnuWizards_AnalogueSensorCalibration", 11637, "Analogue Sensor Calibration..."},
        {"mnuWizards_PwmOut", 11638, "PWMout..."},
        {"mnuWizards_ConvertToQ2", 11639, "&Convert To Q2..."},
        {"mnuKOVRIN_Terminal", 1217, "Terminal..."},

        {"mnuView", 1019, "View"},
        {"mnuView_Toolbar", 1020, "Toolbar"},
        {"mnuView_CodeExplorer", 11640, "Code Explorer"},
        {"mnuView_Options", 1023, "Options..."},

        {"mnuHelp", 1030, "Help"},
        {"mnuHelp_Manual1", 11641, "KOVRIN Manual Part 1 - Getting Started"},
        {"mnuHelp_Manual2", 11642, "KOVRIN Manual Part 2 - BASIC Commands"},
        {"mnuHelp_Manual3", 11643, "KOVRIN Manual Part 3 - Interfacing Circuits"},
        {"mnuHelp_CBL540", 11644, "CBL540 USB Download Cable"},
        {"mnuHelp_OstrelUserManual", 11645, "Ostrel User Manual"},
        {"mnuHelp_Q2ConversionManual", 11646, "KOVRIN-Q2 Conversion Wizard Manual"},
        {"mnuHelp_ConfigurationDetails", 11647, "&Configuration Details..."},
        {"mnuHelp_About", 2002, "About..."},
    };
    return rows;
}

// The names are object names of the toolbar's direct QAction children. A row that finds no such
// child is skipped, so a misspelt name leaves its button's caption unchanged without any error.
const QList<Caption> &buttons()
{
    // Most ids differ from those of the matching menu items, so the texts are looked up apart:
    // Save is 1004 here and 103 in the menu. Redo and Program share theirs.
    static const QList<Caption> rows = {
        {"ToolItemNew", 1001, "New"},         {"ToolItemOpen", 11347, "Open"},
        {"ToolItemSave", 1004, "Save"},       {"ToolItemUndo", 1014, "Undo"},
        {"ToolItemRedo", 1083, "Redo"},       {"ToolItemCut", 1015, "Cut"},
        {"ToolItemCopy", 1016, "Copy"},       {"ToolItemPaste", 1017, "Paste"},
        {"ToolItemPrint", 10754, "Print"},    {"ToolItemOptions", 2033, "Options"},
        {"ToolItemSyntax", 11664, "Syntax"},  {"ToolItemProgram", 11633, "Program"},
    };
    return rows;
}

// Here the id is 0 and unused, and the english field holds the key for ForeignOem, brackets
// included. These rows must not go through App_Foreign's text helper, which looks up by id.
const QList<Caption> &oemItems()
{
    static const QList<Caption> rows = {
        {"mnuFile_OemOpen", 0, "[File_OemOpen]"},
        {"mnuFile_OemOpenSamples", 0, "[File_OemOpenSamples]"},
        {"mnuHelp_OemManual1", 0, "[Help_OemManual1]"},
        {"mnuHelp_OemManual2", 0, "[Help_OemManual2]"},
        {"mnuHelp_OemManual3", 0, "[Help_OemManual3]"},
    };
    return rows;
}

} // namespace KOVRINEditorCaptions

// Works from the tables and never reads a current caption, so it can run again after a change of
// language. The label, explorer and toolbar must already exist, as they are used unchecked.
void KOVRINEditor::App_Foreign()
{
    using namespace KOVRINEditorCaptions;
    const auto text = [](const Caption &c) {
        return Foreign::Foreign(c.id, QString::fromUtf8(c.english));
    };

    // Without a file the title takes a number, and 0 counts as 1: newCount 0 and 1 both give "New
    // 1", 3 gives "New 3".
    if (fileDescription)
        setTitle(File::TitleFor(fileDescription->fileName()));
    else
        setTitle(File::TitleFor(QStringLiteral("New ") +
                                QString::number(newCount == 0 ? 1 : newCount)));

    mGotoLabel->setText(text(controls().at(0)));
    mCodeExplorer->setHeading(text(controls().at(1)));

    if (theApp().flgOemVersion)
        for (const Caption &c : oemItems())
            menuItem(QString::fromLatin1(c.name))
                ->setText(Foreign::ForeignOem(QString::fromLatin1(c.english)));

    // The result of menuItem is used unchecked, so every name in the table must belong to an
    // existing item. No OEM item has a row there, so this pass leaves the captions set above
    // alone.
    for (const Caption &c : menuItems())
        menuItem(QString::fromLatin1(c.name))->setText(text(c));

    // The members, not the toolbar's list: a button taken off is captioned all the same.
    for (const Caption &c : buttons())
        if (auto *button = mMainToolBar->findChild<QAction *>(QString::fromLatin1(c.name),
                                                              Qt::FindDirectChildrenOnly))
            button->setText(text(c));
}
