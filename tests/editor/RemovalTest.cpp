// Removal lists against the visibility of all 81 menu items: how a list is read, which keys
// and aliases hide what, and the OEM-only items of a standard edition in every window.

#include "EditorFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace
{

// Each check sets the edition flag and the list, makes a window, and then reads which items of the
// shared menus are hidden.
class RemovalTest : public EditorFixture
{
protected:
    // Menus built afresh, as at program start.
    void freshMenus()
    {
        // Windows go before the menus they show are discarded; only then can Install set up new
        // ones.
        closeAllEditors();
        KOVRINEditor_MenuBar::discardInstance();
        EditorApp::Install(*app);
        // Comes after Install so that its setting is the one that holds: the tests close every
        // window between cases, and the application must not quit over that.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // The hidden items of the 81, less those every window hides whatever the lists say.
    static QStringList hiddenItems()
    {
        // Since mnuView_Toolbar is among these, a list that names View_Toolbar shows no effect in
        // the result.
        static const QStringList always = {
            "xyzzy_QM187_mnuFile_SetEncryptFile",
            "xyzzy_QM187_mnuFile_Separator_AfterSetEncryptFile",
            "mnuFile_OpenCompilerTests",
            "mnuFile_OpenCompilerTestsSeparator",
            "xyzzy_QM187_mnuKOVRIN_ProgramEncrypted",
            "xyzzy_QM187_mnuKovrin_Separator_AfterProgramEncrypted",
            "mnuView_Toolbar"};
        QStringList hidden;
        for (const auto &row : KOVRINEditor_MenuBar::table()) {
            const QString name = QString::fromLatin1(row.name);
            QAction *item = KOVRINEditor::menuItem(name);
            EXPECT_NE(item, nullptr) << row.name;
            if (item && !item->isVisible() && !always.contains(name))
                hidden << name;
        }
        return hidden;
    }
};

TEST_F(RemovalTest, EachListHidesWhatItsKeysName)
{
    struct Case {
        const char *list;
        QStringList hidden;
    };
    const QStringList openAndFind = {"mnuFile_Open", "mnuEdit_Find"};
    const QStringList open = {"mnuFile_Open"};
    // Spaces and commas both separate keys, and case does not matter. "Win:File_Open" is one key
    // for another platform and hides nothing, but "Win: File_Open" falls apart into an empty
    // "Win:" and a plain File_Open, which does hide. Some keys are aliases, as Edit_Clear for
    // mnuEdit_Delete; View_Refresh takes its separator along; Help_About and File_New stay shown
    // even when named.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"File_Open,Edit_Find", openAndFind},
        {"File_Open Edit_Find", openAndFind},
        {"File_Open,,Edit_Find", openAndFind},
        {"  File_Open ,  Edit_Find  ", openAndFind},
        {"File_Open, Edit_Find Help_About", openAndFind},
        {"file_open", open},
        {"FILE_OPEN", open},
        {"Mac:File_Open", open},
        {"mac:file_open", open},
        {"Win:File_Open", {}},
        {"Lin:File_Open", {}},
        {"Win: File_Open", open},
        {"Mac:", {}},
        {"File", {}},
        {"File_", {}},
        {"File_New", {}},
        {"Foo_Bar", {}},
        {"Help_OemSeparator", {"mnuHelp_Separator_AfterOemManuals"}},
        {"Help_Separator_AfterOemManuals", {"mnuHelp_Separator_AfterOemManuals"}},
        {"Edit_Clear", {"mnuEdit_Delete"}},
        {"Edit_Find", {"mnuEdit_Find"}},
        {"Find_Find", {"mnuFind_Find"}},
        {"View_Refresh", {"mnuView_Refresh", "mnuView_Separator_AfterRefresh"}},
        {"KOVRIN_Wizards", {"mnuKOVRIN_Wizards"}},
        {"File_Options File_Separator_AfterOptions View_Options", {}},
        {"File_Separator1,File_Separator2,File_Separator3,File_Separator4",
         {"mnuFile_Separator_AfterClose", "mnuFile_Separator_AfterPrint",
          "mnuFile_Separator_AfterOpenRecent", "mnuFile_Separator_AfterSaveAs"}},
        {"Edit_Separator2 Edit_Separator3 Edit_Separator4",
         {"mnuEdit_Separator_AfterDelete", "mnuEdit_Separator_AfterSelectAll",
          "mnuEdit_Separator_AfterFind"}},
        {"Kovrin_Separator1,Kovrin_Separator2,Kovrin_Separator3,View_Separator1",
         {"mnuKovrin_Separator_AfterProgram", "mnuKovrin_Separator_AfterDebug",
          "mnuKovrin_Separator_AfterWizards", "mnuView_Separator_AfterCodeExplorer"}},
        {"Help_Separator1,Help_Separator2,Help_Separator3",
         {"mnuHelp_Separator_AfterCBL540", "mnuHelp_Separator_AfterQ2ConversionManual",
          "mnuHelp_Separator_AfterConfigurationDetails"}},
        {"File_OemOpen File_OemOpenSamples File_Close File_OpenRecent File_PageSetup "
         "File_Print KOVRIN_ClearHardwareMemory KOVRIN_Debug KOVRIN_Terminal",
         {"mnuFile_OemOpen", "mnuFile_OemOpenSamples", "mnuFile_Close", "mnuFile_PageSetup",
          "mnuFile_Print", "mnuFile_OpenRecent", "mnuKOVRIN_ClearHardwareMemory",
          "mnuKOVRIN_Debug", "mnuKOVRIN_Terminal"}},
        {"Extras_FoldCurrentBlock,Extras_FoldAllLines,Extras_UnfoldAllLines,Wizards_PwmOut,"
         "Wizards_RingTones,Wizards_AnalogueSensorCalibration,Wizards_ConvertToQ2",
         {"mnuExtras_FoldCurrentBlock", "mnuExtras_FoldAllLines", "mnuExtras_UnfoldAllLines",
          "mnuWizards_RingTones", "mnuWizards_AnalogueSensorCalibration", "mnuWizards_PwmOut",
          "mnuWizards_ConvertToQ2"}},
        {"Help_OemManual1 Help_OemManual2 Help_OemManual3 Help_Manual1 Help_Manual2 "
         "Help_Manual3 Help_CBL540 Help_OstrelUserManual Help_Q2ConversionManual "
         "Help_ConfigurationDetails View_CodeExplorer View_Toolbar",
         {"mnuView_CodeExplorer", "mnuHelp_OemManual1", "mnuHelp_OemManual2",
          "mnuHelp_OemManual3", "mnuHelp_Manual1", "mnuHelp_Manual2", "mnuHelp_Manual3",
          "mnuHelp_CBL540", "mnuHelp_OstrelUserManual", "mnuHelp_Q2ConversionManual",
          "mnuHelp_ConfigurationDetails"}},
    };
    // Removal lists count only in an OEM edition, so without the flag the rows would hide nothing
    // of what they name.
    app->flgOemVersion = true;
    for (const Case &c : cases) {
        // All windows share one set of menus, so items hidden by the previous row have to be
        // cleared away by building the menus again.
        freshMenus();
        // The list must be in place before the window is made, as the items are read right after
        // that with no further step to apply it.
        app->oemRemoveMenuBarItems = QString::fromLatin1(c.list);
        newWindow();
        // In menu order, as hiddenItems() lists them.
        QStringList expected;
        // The rows name their items in any order; going through the table puts them in the order
        // hiddenItems() returns.
        for (const auto &row : KOVRINEditor_MenuBar::table())
            if (c.hidden.contains(QString::fromLatin1(row.name)))
                expected << QString::fromLatin1(row.name);
        EXPECT_EQ(hiddenItems(), expected) << c.list;
    }
}

TEST_F(RemovalTest, SeparatorsLeftSideBySideStayShown)
{
    app->flgOemVersion = true;
    // The Wizards item is all that stands between the two separators checked below, so hiding it
    // leaves them next to each other.
    app->oemRemoveMenuBarItems = QStringLiteral("KOVRIN_Wizards");
    newWindow();
    QMenu *menu = KOVRINEditor_MenuBar::instance().menu(QStringLiteral("mnuKOVRIN"));
    // Lays the menu out without showing it, so that the items have rectangles to ask for.
    menu->adjustSize();
    // A QMenu can collapse neighbouring separators while their actions still count as visible.
    // Only a rectangle that is not empty shows that both are really drawn.
    for (const char *name : {"mnuKovrin_Separator_AfterDebug", "mnuKovrin_Separator_AfterWizards"})
        EXPECT_FALSE(menu->actionGeometry(KOVRINEditor::menuItem(QString::fromLatin1(name)))
                         .isEmpty())
            << name;
}

TEST_F(RemovalTest, AStandardEditionHidesTheOemItemsInEveryWindow)
{
    const QStringList oemItems = {"mnuFile_OemOpen", "mnuFile_OemOpenSamples",
                                  "mnuHelp_OemManual1", "mnuHelp_OemManual2",
                                  "mnuHelp_OemManual3", "mnuHelp_Separator_AfterOemManuals"};
    // The OEM file's list does not count outside an OEM edition.
    app->oemRemoveMenuBarItems = QStringLiteral("File_Open");
    // The flag is still off here, so mnuFile_Open must be missing from the hidden items although
    // the list names it.
    KOVRINEditor *first = newWindow();
    EXPECT_EQ(hiddenItems(), oemItems);
    // A further window works on the same menus again, and that may neither bring the OEM items
    // back nor hide more.
    KOVRINEditor *second = newWindow();
    EXPECT_EQ(hiddenItems(), oemItems);
    // Both windows show the one set of menus.
    EXPECT_EQ(first->menuBar()->actions(), second->menuBar()->actions());
    // The Open shortcut stays with the plain Open item.
    EXPECT_FALSE(KOVRINEditor::menuItem(QStringLiteral("mnuFile_Open"))->shortcut().isEmpty());

    // In an OEM edition these items stay unless its list names them.
    freshMenus();
    // Set after the rebuild and before the window, so the new menus meet the OEM rules first and
    // carry nothing hidden over from the standard edition.
    app->flgOemVersion = true;
    // File_Open is still in the list and would count from now on, hiding the plain Open item.
    app->oemRemoveMenuBarItems.clear();
    newWindow();
    EXPECT_EQ(hiddenItems(), QStringList());
}

} // namespace
