#pragma once
// The editor window: one program document in an edit control, the label strip above it, the
// go-to-line field at the top right, the code explorer on the right and the text's scroll
// bars. Every window shows the shared menus of KOVRINEditor_MenuBar; the window list (Form)
// links the open windows through nextForm and prevForm.
//
// Construction builds the controls, binds the menu handlers and runs Event_Open, as making a
// window does; the creator then gives it a document (File::Open, File::OpenNew).

#include "app/VarNameList.h"
#include "navigation/LabelStripHost.h"

#include <QFileInfo>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class AutocompleteOptions;
class CodeEditField;
class EditFieldControls;
class KOVRINEditorChip;
class KOVRINEditor_ToolBar;
class KovrinEditorHost;
class PaTrie;
class QAction;
class QLabel;
class QLineEdit;
class QPrinter;
class QScrollBar;
class TreeNode;
class TreeView;
struct DocumentSymbol;

class KOVRINEditor : public QMainWindow, public LabelStripHost
{
    Q_OBJECT

public:
    KOVRINEditor();
    ~KOVRINEditor() override;
    Q_DISABLE_COPY(KOVRINEditor)

    // The default instance: the front editor window, else the first listed, else the first
    // living one; a new window when none is open.
    static KOVRINEditor *defaultInstance();
    // The editor window in front (the active one, else the one activated last), or null.
    static KOVRINEditor *frontWindow();

    // ---- Document state --------------------------------------------------------------------
    std::optional<QFileInfo> fileDescription;
    int newCount = 0;
    QPointer<KOVRINEditor> nextForm;
    QPointer<KOVRINEditor> prevForm;
    VarNameListPtr varNameList;
    bool hasLabelDict = false;
    QString callbackProgram;

    // The serial port the Debug and Terminal commands open.
    QString PortName() const { return usePortName; }

    // Whether the document has unsaved changes (the save questions, reuse by Open): the text
    // was changed since it was loaded or saved, even when undone back, or it differs from the
    // saved text by the undo history.
    bool TextHasChanged() const;
    // Counts the document as changed; the modified mark is left as it is.
    void SetTextHasChanged();
    // The document is unchanged: the flag, the modified-line marks and the modified mark go.
    void ClearTextHasChanged();

    // The window's logical title ("New 1 - Ostrel"); the shown title adds the modified mark.
    QString Title() const { return mTitle; }
    void setTitle(const QString &title);

    // ---- Commands ----------------------------------------------------------------------
    void NewThis();
    // An empty file asks for one with the open dialog.
    void OpenThis(const std::optional<QFileInfo> &file);
    // Runs the menu command of that name on this window; false when the window has none.
    bool runMenuAction(const QString &name);
    bool hasMenuAction(const QString &name) const { return mMenuActions.contains(name); }

    // Prints the whole document, page by page, through the print dialog; nothing when the
    // dialog is cancelled (KOVRINEditorPrint.cpp). The print dialog runs through the modal
    // window service.
    void print();
    // The page setup this window prints with, as text; empty: the default setup.
    QString printerSetupString() const { return PrinterSetupString; }

    // ---- Settings ----------------------------------------------------------------------
    void App_Foreign();
    void LoadOptions(bool flag);
    void LoadOptionsSerialPort();
    void LoadOptionsMenuSettings();
    void LoadOptionsDocumentSettings();
    void LoadTreeView();
    void SetSize();
    // Draws the label strip again at once, after the options window.
    void MacRepaintThingsAfterOptionsForm();

    // ---- Controls ----------------------------------------------------------------------
    CodeEditField *TestField() const { return mTestField; }
    TreeView *CodeExplorer() const { return mCodeExplorer; }
    EditFieldControls *fieldInfo() const { return mFieldInfo; }
    QLineEdit *txtGotoLineNumber() const { return mGotoField; }
    QLabel *lblGotoLineNumber() const { return mGotoLabel; }
    QScrollBar *horizontalSB() const { return mHorizontalSB; }
    QScrollBar *verticalSB() const { return mVerticalSB; }
    // Built, captioned and trimmed like the rest, but never shown.
    KOVRINEditor_ToolBar *MainToolBar() const { return mMainToolBar; }

    // The item of the shared menus of that name.
    static QAction *menuItem(const QString &name);

    // The window-level menu commands that are not built here yet, by item name. A later
    // module installs its command (the debug window, the terminal, the wizards...).
    static void setMenuCommand(const QString &name, std::function<bool(KOVRINEditor &)> command);

    // Event_Open's splash screen; empty until the About window exists.
    static void setSplashScreen(std::function<void()> show);

    // ---- Label strip, find window and code explorer (KOVRINEditorNavigation.cpp) -------------
    // The labels of the last compile, by 1-based line; null until a compile made one. The
    // compile road replaces the list and then refreshes the strip.
    LabelDict labelDict() const override { return mLabelDict; }
    void setLabelDict(LabelDict dict);
    CodeEditField *labelJumpField() const override { return mTestField; }
    // The line the last selection report named (1-based); 0 before the first.
    int LastLine() const { return lastLine; }

    // ---- Chip operations -----------------------------------------------------------------
    // The window as Check Syntax, Convert To Q2 and the other chip commands see it.
    KovrinEditorHost &chipHost();

protected:
    void Event_Open();
    void Event_EnableMenuItems();
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Event_Maximize();
    void Event_Restore();

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void AddMenuHandlers();
    void bind(const QString &name, bool (KOVRINEditor::*action)());
    void placeAnchored();
    // The explorer width of the settings, within 0 and the window's width.
    int codeExplorerWidthSetting() const;

    // The hidden toolbar (KOVRINEditor_ToolBar.cpp): a pressed button's command, and the OEM
    // edition's pictures for the buttons left on it.
    void HandleToolbar(QAction *item);
    void LoadToolbarIcons();

    // Removal lists (KOVRINEditorRemoval.cpp): menu items are marked, then hidden in one
    // pass; toolbar buttons are taken off this window's toolbar.
    void RemoveMenuBarItem(const QString &list);
    void RemoveMenuBarItemSeparators();
    void RemoveMenuBarItemsNow();
    void RemoveToolBarItem(const QString &list);
    void SetWindowModified(bool modified);
    void TestField_Open();
    void TestField_TextChanged();
    // Autocomplete (KOVRINEditorAutocomplete.cpp): fills the word trie and answers the edit
    // control's two autocomplete questions.
    void LoadAutocomplete();
    std::shared_ptr<AutocompleteOptions> TestField_AutocompleteOptionsForPrefix(
        const QString &prefix);
    bool TestField_ShouldTriggerAutocomplete(const QString &key, bool hasOptions);

    bool _mnuFile_New_Action();
    bool _mnuFile_Open_Action();
    bool _mnuFile_Close_Action();
    bool _mnuFile_Save_Action();
    bool _mnuFile_SaveAs_Action();
    bool _mnuEdit_Undo_Action();
    bool _mnuEdit_Redo_Action();
    bool _mnuView_Toolbar_Action();
    bool _mnuView_CodeExplorer_Action();
    bool _mnuView_Refresh_Action();
    bool _mnuHelp_About_Action();
    bool _mnuHelp_ConfigurationDetails_Action();
    bool _mnuHelp_CBL540_Action();
    bool _mnuHelp_OstrelUserManual_Action();
    bool _mnuHelp_Manual1_Action();
    bool _mnuHelp_Manual2_Action();
    bool _mnuHelp_Manual3_Action();
    bool _mnuHelp_Q2ConversionManual_Action();
    bool _mnuFile_Print_Action();
    bool _mnuFile_PageSetup_Action();
    bool doNothing() { return true; }

    void BindNavigation();
    void TestField_SelChanged(int line, int column, int length);
    void TestField_HighlightingComplete();
    void CodeExplorer_LeafDoubleClicked(TreeNode *node);
    bool _mnuFind_Find_Action();
    bool _mnuFind_FindNext_Action();
    bool _mnuFind_Replace_Action();
    bool _mnuFind_ReplaceFindNext_Action();

    // The go-to-line field, the strip's symbol choice and the scroll bars
    // (KOVRINEditorHandlers.cpp).
    void BindHandlers();
    bool txtGotoLineNumber_KeyDown(const QString &key);
    void fieldInfo_SymbolSelected(const std::optional<DocumentSymbol> &symbol);
    void horizontalSB_ValueChanged();
    void verticalSB_ValueChanged();
    // Open Samples and the OEM manuals (KOVRINEditorCommands.cpp).
    void BindCommands();
    bool _mnuFile_OemOpenSamples_Action();
    bool _mnuHelp_OemManual1_Action();
    bool _mnuHelp_OemManual2_Action();
    bool _mnuHelp_OemManual3_Action();

    CodeEditField *mTestField = nullptr;
    // The window's own autocomplete words.
    std::shared_ptr<PaTrie> MyAutocomplete;
    EditFieldControls *mFieldInfo = nullptr;
    QLineEdit *mGotoField = nullptr;
    QLabel *mGotoLabel = nullptr;
    TreeView *mCodeExplorer = nullptr;
    QScrollBar *mHorizontalSB = nullptr;
    QScrollBar *mVerticalSB = nullptr;
    QWidget *mContent = nullptr;
    KOVRINEditor_ToolBar *mMainToolBar = nullptr;
    // This window's removal lists marked a menu item.
    bool flgRemovedMenuItems = false;
    // The content size the anchored controls were last placed for.
    QSize mPlacedSize;

    QHash<QString, std::function<bool()>> mMenuActions;
    QString mTitle;
    // Set by every change of the text, cleared only when the document is loaded or saved.
    bool xTextHasChanged = false;
    bool flgShowCodeExplorer = false;
    bool flgShowToolbar = false;
    int verticalSBtoCodeExplorerGap = 0;
    QString usePortName;
    QString useKovrinType;
    QString PrinterSetupString;
    // The close question was answered for the close now running.
    bool mClosing = false;

    LabelDict mLabelDict;
    int lastLine = 0;

    // The chip operations' view of this window (KOVRINEditorChip).
    std::unique_ptr<KOVRINEditorChip> mChip;
};
