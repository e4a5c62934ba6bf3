/*
 * Builds and runs one editor window around a CodeEditField. The constructor creates the controls,
 * fills the table of menu actions, opens the field and applies the settings; listing the window is
 * left to File. A menu choice goes from the shared menu bar to the front window and through
 * runMenuAction to its table entry. Edits arrive in TestField_TextChanged, which feeds the changed
 * state that closing and opening consult through Form::CanClose. Resizing reaches placeAnchored
 * through an event filter on the content widget.
 */
#include "editor/KOVRINEditor.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "editfield/CodeEditField.h"
#include "editor/File.h"
#include "editor/Form.h"
#include "editor/KOVRINAbout.h"
#include "editor/KOVRINEditorChip.h"
#include "editor/KOVRINEditor_MenuBar.h"
#include "editor/KOVRINEditor_ToolBar.h"
#include "editor/KOVRINInfo.h"
#include "navigation/EditFieldControls.h"
#include "navigation/FindWindow.h"
#include "navigation/TreeView.h"
#include "syntax/HighlightDefinition.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace
{

// The size for which the rectangles in CreateControls are given; placeAnchored works from
// differences to it.
constexpr int kDesignWidth = 658;
constexpr int kDesignHeight = 391;

// Anchors of a control: which window edges it keeps its distance to.
enum Anchor { Left = 1, Top = 2, Right = 4, Bottom = 8 };
const char *const kAnchors = "ostrelAnchors";
// The rectangle an anchored control would have if no size were cut at zero.
const char *const kAnchoredRect = "ostrelAnchoredRect";

// Remembers the window that was last active while a dialog or another program has the focus; it
// turns null when that window is destroyed.
QPointer<KOVRINEditor> &lastActivated()
{
    static QPointer<KOVRINEditor> window;
    return window;
}

// Shared by all windows and created at first use, so commands can be installed before a window
// exists.
QHash<QString, std::function<bool(KOVRINEditor &)>> &installedCommands()
{
    static QHash<QString, std::function<bool(KOVRINEditor &)>> commands;
    return commands;
}

std::function<void()> &splashScreen()
{
    static std::function<void()> show;
    return show;
}

// The 45 names a window binds, in binding order.
const char *const kBoundNames[] = {
    "mnuEdit_Redo", "mnuEdit_Undo", "mnuExtras_FoldAllLines", "mnuExtras_FoldCurrentBlock",
    "mnuExtras_UnfoldAllLines", "mnuFile_Close", "mnuFile_New", "mnuFile_Open",
    "mnuFile_PageSetup", "mnuFile_Print", "mnuFile_Save", "mnuFile_SaveAs", "mnuFind_Find",
    "mnuFind_FindNext", "mnuFind_Replace", "mnuFind_ReplaceFindNext", "mnuHelp_About",
    "mnuHelp_CBL540", "mnuHelp_OstrelUserManual", "mnuHelp_ConfigurationDetails",
    "mnuHelp_Manual1", "mnuHelp_Manual2", "mnuHelp_Manual3", "mnuHelp_Q2ConversionManual",
    "mnuKOVRIN_CheckSyntax", "mnuKOVRIN_ClearHardwareMemory", "mnuKOVRIN_Debug",
    "mnuKOVRIN_Program", "mnuKOVRIN_Terminal", "mnuView_CodeExplorer", "mnuView_Options",
    "mnuView_Toolbar", "mnuWizards_AnalogueSensorCalibration", "mnuWizards_ConvertToQ2",
    "mnuWizards_PwmOut", "mnuWizards_RingTones", "mnuHelp_OemManual1", "mnuHelp_OemManual2",
    "mnuHelp_OemManual3", "mnuFile_OemOpen", "mnuFile_OemOpenSamples",
    "xyzzy_QM187_mnuKOVRIN_ProgramEncrypted", "xyzzy_QM187_mnuFile_SetEncryptFile",
    "mnuView_Refresh", "mnuFile_Options"};

// What Qt shows of a rectangle: no width or height below zero.
QRect shown(const QRect &r)
{
    // A rectangle 20 below zero in width comes out with width 0, at the same top left corner.
    return {r.topLeft(), QSize(std::max(r.width(), 0), std::max(r.height(), 0))};
}

} // namespace

// The order is binding: the controls must exist before the handlers and Event_Open use them, and
// the window is shown once its settings are applied. The finished window is not yet in Form's
// list; File::Open, OpenNew or OpenUntitled puts it there.
KOVRINEditor::KOVRINEditor()
{
    setObjectName(QStringLiteral("KOVRINEditor"));
    setAttribute(Qt::WA_DeleteOnClose);
    KOVRINEditor_MenuBar &menus = KOVRINEditor_MenuBar::instance();
    setMenuBar(menus.makeMenuBar(this));
    // Each new window installs this dispatch again, but it captures none of them: the target is
    // looked up at the moment of the choice, so it does not matter which window set it last.
    menus.setWindowDispatch([](const QString &name) {
        KOVRINEditor *front = frontWindow();
        return front && front->runMenuAction(name);
    });
    setWindowTitle(QStringLiteral("Ostrel Editor"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    CreateControls();
    mChip = std::make_unique<KOVRINEditorChip>(*this);
    AddMenuHandlers();
    BindCommands();
    BindNavigation();
    BindHandlers();
    TestField_Open();
    mCodeExplorer->Event_Open();
    LoadTreeView();
    Event_Open();
    show();
    mTestField->setFocus();
}

KOVRINEditor::~KOVRINEditor()
{
    // A window destroyed without its close event still leaves the list.
    if (hasApp())
        Form::Closed(this);
}

// ---- Chip operations -----------------------------------------------------------------------

KovrinEditorHost &KOVRINEditor::chipHost()
{
    return *mChip;
}

// ---- Construction --------------------------------------------------------------------------

void KOVRINEditor::CreateControls()
{
    mContent = new QWidget(this);
    mContent->setObjectName(QStringLiteral("content"));
    setCentralWidget(mContent);
    mContent->resize(kDesignWidth, kDesignHeight);
    // placeAnchored moves the controls by the difference to this size, so it must match the size
    // for which the rectangles below are written.
    mPlacedSize = mContent->size();
    // The menu bar's height is added so that the content keeps about its design height beneath it.
    resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height());

    const auto place = [this](QWidget *control, const char *name, QRect rect, int anchors) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(rect);
        control->setProperty(kAnchors, anchors);
        return control;
    };

    // The rectangles fit together: the text field starts at 22 and is 353 high, so it ends at 375,
    // where this bar begins; 375 and 16 make the design height of 391.
    mHorizontalSB = new QScrollBar(Qt::Horizontal, mContent);
    place(mHorizontalSB, "horizontalSB", {0, 375, 500, 16}, Left | Right | Bottom);
    mTestField = new CodeEditField(mContent);
    place(mTestField, "TestField", {0, 22, 500, 353}, Left | Top | Right | Bottom);
    // The window's control shades the block under the pointer in the fold column.
    mTestField->HighlightBlocksOnMouseOverGutter = true;
    mFieldInfo = new EditFieldControls(mContent);
    place(mFieldInfo, "fieldInfo", {0, 0, 500, 22}, Left | Top | Right);
    mFieldInfo->setFocusPolicy(Qt::NoFocus);
    mGotoField = new QLineEdit(mContent);
    place(mGotoField, "txtGotoLineNumber", {584, 0, 68, 21}, Top | Right);
    // Four digit positions: a validator, since a mask would pad the text with blanks.
    mGotoField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), mGotoField));
    mGotoLabel = new QLabel(QStringLiteral("Go to line:"), mContent);
    place(mGotoLabel, "lblGotoLineNumber", {510, 0, 68, 20}, Top | Right);
    mGotoLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mCodeExplorer = new TreeView(mContent);
    // Starts at 522 and is 136 wide, which reaches the design width of 658.
    place(mCodeExplorer, "CodeExplorer", {522, 22, 136, 353}, Top | Right | Bottom);
    mCodeExplorer->setHeading(QStringLiteral("Code Explorer"));
    mVerticalSB = new QScrollBar(Qt::Vertical, mContent);
    place(mVerticalSB, "verticalSB", {503, 22, 16, 353}, Top | Right | Bottom);
    for (QScrollBar *bar : {mHorizontalSB, mVerticalSB}) {
        // An empty range leaves nothing to scroll until TestField_Open hands the bars to the edit
        // field.
        bar->setRange(0, 0);
        bar->setSingleStep(1);
        bar->setPageStep(20);
        bar->setTracking(true);
    }

    mMainToolBar = new KOVRINEditor_ToolBar(this);
    addToolBar(mMainToolBar);
    connect(mMainToolBar, &QToolBar::actionTriggered, this, &KOVRINEditor::HandleToolbar);

    // Builds the Tab chain pair by pair: text, horizontal bar, line number, explorer, vertical
    // bar.
    setTabOrder(mTestField, mHorizontalSB);
    setTabOrder(mHorizontalSB, mGotoField);
    setTabOrder(mGotoField, mCodeExplorer);
    setTabOrder(mCodeExplorer, mVerticalSB);

    connect(mTestField->events(), &CodeEditFieldEvents::TextChanged, this,
            &KOVRINEditor::TestField_TextChanged);
    // The menu items are shared between windows, so a window in the background must not write its
    // undo state into them.
    mTestField->setMenuRefresh([this] {
        if (frontWindow() == this)
            Event_EnableMenuItems();
    });
    // Installed last, when the controls have their places and mPlacedSize is set, so placeAnchored
    // does not run on a half-built layout.
    mContent->installEventFilter(this);
}

void KOVRINEditor::TestField_Open()
{
    mTestField->open();
    // The bars are handed over after the field has been opened, and the marks are cleared after
    // both steps.
    mTestField->SetScrollbars(mHorizontalSB, mVerticalSB);
    LoadAutocomplete();
    // The new document starts without modified-line marks.
    mTestField->ClearDirtyLines();
}

void KOVRINEditor::bind(const QString &name, bool (KOVRINEditor::*action)())
{
    // insert replaces an entry of the same name, which is how the bindings below take the place of
    // the general fallback. The lambda captures this window, to which the table belongs.
    mMenuActions.insert(name, [this, action] { return (this->*action)(); });
}

void KOVRINEditor::AddMenuHandlers()
{
    // Commands another module supplies, or none yet: an installed command runs, else the
    // choice counts as handled and does nothing.
    for (const char *raw : kBoundNames) {
        const QString name = QString::fromLatin1(raw);
        mMenuActions.insert(name, [this, name] {
            // Looked up when the item is chosen, not when the window is made, so a command
            // installed later also works in windows already open.
            const auto command = installedCommands().value(name);
            return command ? command(*this) : true;
        });
    }
    bind(QStringLiteral("mnuEdit_Redo"), &KOVRINEditor::_mnuEdit_Redo_Action);
    bind(QStringLiteral("mnuEdit_Undo"), &KOVRINEditor::_mnuEdit_Undo_Action);
    bind(QStringLiteral("mnuFile_Close"), &KOVRINEditor::_mnuFile_Close_Action);
    bind(QStringLiteral("mnuFile_New"), &KOVRINEditor::_mnuFile_New_Action);
    bind(QStringLiteral("mnuFile_Open"), &KOVRINEditor::_mnuFile_Open_Action);
    bind(QStringLiteral("mnuFile_OemOpen"), &KOVRINEditor::_mnuFile_Open_Action);
    bind(QStringLiteral("mnuFile_Save"), &KOVRINEditor::_mnuFile_Save_Action);
    bind(QStringLiteral("mnuFile_Print"), &KOVRINEditor::_mnuFile_Print_Action);
    bind(QStringLiteral("mnuFile_PageSetup"), &KOVRINEditor::_mnuFile_PageSetup_Action);
    // The comma expression runs the fold and then yields true, which reports the choice as
    // handled.
    mMenuActions.insert(QStringLiteral("mnuExtras_FoldAllLines"),
                        [this] { return mTestField->FoldAllLines(), true; });
    mMenuActions.insert(QStringLiteral("mnuExtras_FoldCurrentBlock"),
                        [this] { return mTestField->FoldBlockAtCaretPos(), true; });
    mMenuActions.insert(QStringLiteral("mnuExtras_UnfoldAllLines"),
                        [this] { return mTestField->UnfoldAllLines(), true; });
    bind(QStringLiteral("mnuFile_SaveAs"), &KOVRINEditor::_mnuFile_SaveAs_Action);
    bind(QStringLiteral("mnuHelp_About"), &KOVRINEditor::_mnuHelp_About_Action);
    bind(QStringLiteral("mnuHelp_ConfigurationDetails"),
         &KOVRINEditor::_mnuHelp_ConfigurationDetails_Action);
    bind(QStringLiteral("mnuHelp_CBL540"), &KOVRINEditor::_mnuHelp_CBL540_Action);
    bind(QStringLiteral("mnuHelp_OstrelUserManual"),
         &KOVRINEditor::_mnuHelp_OstrelUserManual_Action);
    bind(QStringLiteral("mnuHelp_Manual1"), &KOVRINEditor::_mnuHelp_Manual1_Action);
    bind(QStringLiteral("mnuHelp_Manual2"), &KOVRINEditor::_mnuHelp_Manual2_Action);
    bind(QStringLiteral("mnuHelp_Manual3"), &KOVRINEditor::_mnuHelp_Manual3_Action);
    bind(QStringLiteral("mnuHelp_Q2ConversionManual"),
         &KOVRINEditor::_mnuHelp_Q2ConversionManual_Action);
    bind(QStringLiteral("mnuView_CodeExplorer"), &KOVRINEditor::_mnuView_CodeExplorer_Action);
    bind(QStringLiteral("mnuView_Toolbar"), &KOVRINEditor::_mnuView_Toolbar_Action);
    bind(QStringLiteral("mnuView_Refresh"), &KOVRINEditor::_mnuView_Refresh_Action);
    bind(QStringLiteral("xyzzy_QM187_mnuKOVRIN_ProgramEncrypted"), &KOVRINEditor::doNothing);
    bind(QStringLiteral("xyzzy_QM187_mnuFile_SetEncryptFile"), &KOVRINEditor::doNothing);
}

bool KOVRINEditor::runMenuAction(const QString &name)
{
    // An unknown name gives an empty function and so false. The entry is a copy, which stays valid
    // even if the action alters the table.
    const auto action = mMenuActions.value(name);
    return action && action();
}

void KOVRINEditor::setMenuCommand(const QString &name, std::function<bool(KOVRINEditor &)> command)
{
    // Installing under the same name again replaces the earlier command for all windows.
    installedCommands().insert(name, std::move(command));
}

void KOVRINEditor::setSplashScreen(std::function<void()> show)
{
    splashScreen() = std::move(show);
}

QAction *KOVRINEditor::menuItem(const QString &name)
{
    return KOVRINEditor_MenuBar::instance().item(name);
}

// ---- Window list and the default instance --------------------------------------------------

KOVRINEditor *KOVRINEditor::frontWindow()
{
    // The cast gives null when the active window is a dialog, and the search then goes on to the
    // last activated editor.
    if (auto *active = qobject_cast<KOVRINEditor *>(QApplication::activeWindow()))
        return active;
    // No window of ours is active (a modal box just closed, or no window manager runs).
    if (KOVRINEditor *last = lastActivated(); last && last->isVisible())
        return last;
    return nullptr;
}

KOVRINEditor *KOVRINEditor::defaultInstance()
{
    // Prefers the front window, then the first listed one, and creates a window only when neither
    // exists, so the result is not null.
    if (KOVRINEditor *front = frontWindow())
        return front;
    if (hasApp() && theApp().firstForm)
        return Form::First();
    return new KOVRINEditor;
}

// ---- Document state ------------------------------------------------------------------------

// The window's own flag first: it stays set when undo brings the text back to the saved one,
// so the save questions still come then.
bool KOVRINEditor::TextHasChanged() const
{
    return xTextHasChanged || mTestField->IsDirty();
}

void KOVRINEditor::SetTextHasChanged()
{
    // Touches the flag alone; the mark in the title is left to SetWindowModified.
    xTextHasChanged = true;
}

void KOVRINEditor::ClearTextHasChanged()
{
    // Both sources of TextHasChanged are reset together; clearing just one could leave the window
    // asking to be saved.
    xTextHasChanged = false;
    mTestField->ClearDirtyLines();
    SetWindowModified(false);
}

void KOVRINEditor::SetWindowModified(bool modified)
{
    setWindowModified(modified);
}

void KOVRINEditor::setTitle(const QString &title)
{
    // The title is kept as given; the caption shown by Qt carries the mark's placeholder and the
    // escapes.
    mTitle = title;
    // The modified mark follows the document's name: "x.bas* - Ostrel", also when the name
    // holds " - " itself. A "[*]" of the name is doubled, so Qt shows it as it stands.
    const QString ending = QStringLiteral(" - ") + File::ProductTitle();
    // For "x.bas - Ostrel" the ending has 9 of the 14 characters, so the name ends at 5 and the
    // mark goes there. A title without that ending gets the mark at its very end.
    const qsizetype nameEnd = title.endsWith(ending) ? title.size() - ending.size() : title.size();
    const auto escaped = [](QString text) {
        return text.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    };
    setWindowTitle(escaped(title.left(nameEnd)) + QLatin1String("[*]") +
                   escaped(title.mid(nameEnd)));
}

// The mark follows the undo history against the saved text; the flag keeps every change.
void KOVRINEditor::TestField_TextChanged()
{
    // Undoing back to the saved text removes the mark, while the flag set on the next line stays
    // until ClearTextHasChanged.
    SetWindowModified(mTestField->IsDirty());
    SetTextHasChanged();
}

// ---- New and Open --------------------------------------------------------------------------

void KOVRINEditor::NewThis()
{
    // In single-instance mode the existing window is reused, so its unsaved text has to be settled
    // first; otherwise a new window is made and the present one stays as it is.
    if (theApp().flgIsSingleInstance) {
        KOVRINEditor *window = defaultInstance();
        if (Form::CanClose(window))
            File::OpenNew(window);
        return;
    }
    File::OpenNew(new KOVRINEditor);
}

void KOVRINEditor::OpenThis(const std::optional<QFileInfo> &given)
{
    // Returns the file passed in, or else the user's choice; nullopt means the dialog was given
    // up, and the callers below then change nothing.
    const auto ask = [&given]() -> std::optional<QFileInfo> {
        if (given)
            return given;
        const QString chosen = CrossPlatform::FileOpenDialogue();
        if (chosen.isEmpty())
            return std::nullopt;
        return QFileInfo(chosen);
    };
    // A new window that could not take the file goes again: it was made for nothing else.
    const auto openInNewWindow = [](const QFileInfo &file) {
        auto *window = new KOVRINEditor;
        if (!File::Open(window, file))
            window->close();
    };
    // An untitled window with no changes holds nothing to lose, so the file may be loaded into it.
    const auto reusable = [this] { return !fileDescription && !TextHasChanged(); };

    if (theApp().flgIsSingleInstance) {
        KOVRINEditor *window = defaultInstance();
        // The question about unsaved text comes before the file dialog, so refusing it spares the
        // user the choice of a file.
        if (!Form::CanClose(window))
            return;
        const std::optional<QFileInfo> file = ask();
        // A file that is already open is not loaded again, and in this mode no message is shown.
        if (file && !File::IsOpen(*file))
            File::Open(window, *file);
        return;
    }
    const std::optional<QFileInfo> file = ask();
    if (!file)
        return;
    if (KOVRINEditor *other = File::IsOpen(*file)) {
        const QString title = Foreign::Foreign(11746, QStringLiteral("File Already Open"));
        // Another copy is offered only when the open one has changes. An unchanged one is
        // announced and brought to the front, since a second copy would show the same file.
        if (other->TextHasChanged()) {
            const int answer = CrossPlatform::MsgBox(
                Foreign::Foreign(11745, QStringLiteral("File already opened and changed. Do you "
                                                       "want to open another copy of the file ?")),
                35, title);
            // 6 opens another copy, 7 brings the changed window to the front, and any other answer
            // leaves everything as it is.
            if (answer == 6) {
                if (reusable())
                    File::Open(this, *file);
                else
                    openInNewWindow(*file);
            } else if (answer == 7) {
                other->activateWindow();
                other->raise();
            }
            return;
        }
        CrossPlatform::Say(Foreign::Foreign(11747, QStringLiteral("File already open")), 64, title);
        other->activateWindow();
        other->raise();
        return;
    }
    if (reusable())
        File::Open(this, *file);
    else
        openInNewWindow(*file);
}

// ---- Window events -------------------------------------------------------------------------

void KOVRINEditor::Event_Open()
{
    App &app = theApp();
    App_Foreign();
    // Measured before the explorer takes its width from the settings; with the design rectangles
    // it is 522 - 503 = 19.
    verticalSBtoCodeExplorerGap = mCodeExplorer->x() - mVerticalSB->x();
    mCodeExplorer->resize(codeExplorerWidthSetting(), mCodeExplorer->height());
    // The information row gets what the explorer and the gap leave over: 658 - 136 - 19 = 503 at
    // design size. The lower limit of 0 covers an explorer setting wider than the window.
    mFieldInfo->resize(std::max(mContent->width() - mCodeExplorer->width() -
                                    verticalSBtoCodeExplorerGap,
                                0),
                       mFieldInfo->height());
    LoadOptions(true);

    RemoveToolBarItem(QStringLiteral("Circuit"));
    RemoveToolBarItem(app.useRemoveToolBarItems);
    // An OEM edition drops the items its own lists name and keeps the OEM entries, which the other
    // branch removes one by one.
    if (app.flgOemVersion) {
        RemoveToolBarItem(app.oemRemoveToolBarItems);
        LoadToolbarIcons();
        RemoveMenuBarItem(app.oemRemoveMenuBarItems);
    } else {
        for (const char *item : {"File_OemOpen", "File_OemOpenSamples", "Help_OemManual1",
                                 "Help_OemManual2", "Help_OemManual3", "Help_OemSeparator"})
            RemoveMenuBarItem(QString::fromLatin1(item));
    }
    RemoveMenuBarItemSeparators();
    RemoveMenuBarItemsNow();

    // The toolbar is built, captioned and trimmed, but never shown, whatever the settings.
    menuItem(QStringLiteral("mnuView_Toolbar"))->setVisible(false);
    mMainToolBar->setVisible(false);
    // Runs after the toolbar is hidden and the explorer has its width, so the layout works with
    // the final state of both.
    SetSize();
    if (app.flgShowSplashScreen) {
        // Cleared before the splash is scheduled, so a second window opened in the meantime does
        // not schedule another.
        app.flgShowSplashScreen = false;
        // A modal loop runs from the event loop, never from inside the window's making.
        if (const auto &show = splashScreen())
            QTimer::singleShot(0, qApp, show);
    }
}

void KOVRINEditor::Event_EnableMenuItems()
{
    // Undo and redo follow this window's own history; since the items are shared, this has to run
    // again whenever another window comes to the front.
    menuItem(QStringLiteral("mnuEdit_Undo"))->setEnabled(mTestField->CanUndo());
    menuItem(QStringLiteral("mnuEdit_Redo"))->setEnabled(mTestField->CanRedo());
    menuItem(QStringLiteral("mnuView_Toolbar"))->setChecked(flgShowToolbar);
    menuItem(QStringLiteral("mnuView_CodeExplorer"))->setChecked(flgShowCodeExplorer);
    // Form::WithFocus returns the window recorded here.
    theApp().formWithFocus = this;
}

bool KOVRINEditor::Event_CancelClose(bool)
{
    // Turned round on purpose: true here means that the close is refused.
    return !Form::CanClose(this);
}

void KOVRINEditor::Event_Close()
{
    App &app = theApp();
    // The count is read while this window is still listed, so 1 means that it is the last one.
    if (app.formCount == 1) {
        Form::Closed(this);
        // The find window goes with the last editor window, texts and histories too.
        FindWindow::closeForLastEditor();
    } else {
        Form::Closed(this);
        // Called after the unlinking, since the switch depends on how many windows remain: from
        // two windows the count is now 1, and a pending single-instance request takes effect.
        Form::SetSingleInstanceIfRequired(false);
    }
    mTestField->close();
}

void KOVRINEditor::Event_Maximize()
{
    App &app = theApp();
    // With several windows open the state of one of them does not decide how the program starts
    // next time; the same condition guards Event_Restore.
    if (app.flgIsSingleInstance || app.formCount == 1)
        app.flgStartMaximised = true;
}

void KOVRINEditor::Event_Restore()
{
    App &app = theApp();
    if (app.flgIsSingleInstance || app.formCount == 1)
        app.flgStartMaximised = false;
}

void KOVRINEditor::closeEvent(QCloseEvent *event)
{
    // The question comes first: an ignored event leaves the window open and listed, and
    // Event_Close must not have run by then.
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Close();
}

void KOVRINEditor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        const auto *change = static_cast<QWindowStateChangeEvent *>(event);
        const bool was = change->oldState() & Qt::WindowMaximized;
        const bool is = windowState() & Qt::WindowMaximized;
        // Only a change of the maximised state counts. A window that was maximised and still is,
        // or was not and still is not, passes through without touching the start setting.
        if (is && !was)
            Event_Maximize();
        else if (was && !is)
            Event_Restore();
    }
    QMainWindow::changeEvent(event);
}

bool KOVRINEditor::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Recorded for frontWindow, which falls back on it when no editor window is active.
        lastActivated() = this;
        Event_EnableMenuItems();
    }
    return QMainWindow::event(event);
}

bool KOVRINEditor::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed: the base class's answer is returned, so the content widget
    // still receives the event.
    if (watched == mContent && event->type() == QEvent::Resize)
        placeAnchored();
    return QMainWindow::eventFilter(watched, event);
}

// The controls follow the window's edges they are anchored to: one anchored left and right
// stretches, one anchored right only keeps its width and its distance from the right edge.
void KOVRINEditor::placeAnchored()
{
    const QSize size = mContent->size();
    // Worked from the size of the last placement. When the content grows from 658 to 758, dw is
    // 100: the text field goes from 500 to 600 wide, while an explorer 136 wide moves from 522 to
    // 622.
    const int dw = size.width() - mPlacedSize.width();
    const int dh = size.height() - mPlacedSize.height();
    mPlacedSize = size;
    if (dw == 0 && dh == 0)
        return;
    // Direct children only: widgets inside a control move with it and would otherwise be shifted
    // twice. A child without the anchor property reads as 0 and stays where it is.
    for (QWidget *control : mContent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const int anchors = control->property(kAnchors).toInt();
        // Qt cuts a negative width or height at zero; growing again from the cut size would
        // leave the control too large, so the layout goes on from the uncut rectangle unless
        // the control has been placed anew since.
        QRect r = control->property(kAnchoredRect).toRect();
        // On the first run the stored rectangle is empty, differs from the real one and is
        // replaced by it. As an example of the uncut size, a control 500 wide that loses 520 is
        // stored as -20 and shown as 0; gaining 520 brings back 500, not 520.
        if (shown(r) != control->geometry())
            r = control->geometry();
        if ((anchors & Left) && (anchors & Right))
            r.setWidth(r.width() + dw);
        else if (anchors & Right)
            r.moveLeft(r.left() + dw);
        if ((anchors & Top) && (anchors & Bottom))
            r.setHeight(r.height() + dh);
        else if (anchors & Bottom)
            r.moveTop(r.top() + dh);
        control->setProperty(kAnchoredRect, r);
        control->setGeometry(shown(r));
    }
}

// ---- Menu actions --------------------------------------------------------------------------

bool KOVRINEditor::_mnuFile_New_Action()
{
    NewThis();
    return true;
}

bool KOVRINEditor::_mnuFile_Open_Action()
{
    // nullopt makes OpenThis ask for the file.
    OpenThis(std::nullopt);
    return true;
}

bool KOVRINEditor::_mnuFile_Close_Action()
{
    // The result is true even if the user keeps the window open: it tells the menu that the choice
    // was handled, not that the window closed.
    Form::Close(this);
    return true;
}

bool KOVRINEditor::_mnuFile_Save_Action()
{
    // The result is dropped because File::Save has already reported a failure to the user; true
    // again just means handled.
    File::Save(this);
    return true;
}

bool KOVRINEditor::_mnuFile_SaveAs_Action()
{
    File::SaveAs(this);
    return true;
}

bool KOVRINEditor::_mnuEdit_Undo_Action()
{
    mTestField->Undo();
    return true;
}

bool KOVRINEditor::_mnuEdit_Redo_Action()
{
    mTestField->Redo();
    return true;
}

bool KOVRINEditor::_mnuView_Toolbar_Action()
{
    QAction *item = menuItem(QStringLiteral("mnuView_Toolbar"));
    // Takes over the mark as the menu has left it; Event_EnableMenuItems writes it back from this
    // flag on the next activation.
    flgShowToolbar = item->isChecked();
    theApp().flgShowToolBar = flgShowToolbar;
    SetSize();
    return true;
}

bool KOVRINEditor::_mnuView_CodeExplorer_Action()
{
    // A checkable action has already flipped its mark when it fires from the menu.
    QAction *item = menuItem(QStringLiteral("mnuView_CodeExplorer"));
    flgShowCodeExplorer = item->isChecked();
    // Stored in App as well as in the window, so the choice is kept outside this one window;
    // SetSize then applies it here.
    theApp().flgShowCodeExplorer = flgShowCodeExplorer;
    SetSize();
    return true;
}

bool KOVRINEditor::_mnuView_Refresh_Action()
{
    // The text is written to a temporary copy and read back, so the undo history is lost while the
    // changed state is kept.
    File::Refresh(this);
    return true;
}

bool KOVRINEditor::_mnuHelp_About_Action()
{
    // Returns when the About window has closed, since it runs modally.
    KOVRINAbout::ShowModal();
    return true;
}

bool KOVRINEditor::_mnuHelp_ConfigurationDetails_Action()
{
    KOVRINInfo::ShowFromHelpMenu();
    return true;
}

bool KOVRINEditor::_mnuHelp_CBL540_Action()
{
    // The manuals are asked for by a bare name without a folder or an ending; finding the document
    // is left to ShowPdf.
    CrossPlatform::ShowPdf(QStringLiteral("cbl540"), QString());
    return true;
}

bool KOVRINEditor::_mnuHelp_OstrelUserManual_Action()
{
    CrossPlatform::ShowPdf(QStringLiteral("ost001"), QString());
    return true;
}

bool KOVRINEditor::_mnuHelp_Manual1_Action()
{
    CrossPlatform::ShowPdf(QStringLiteral("kovrin_manual1"), QString());
    return true;
}

bool KOVRINEditor::_mnuHelp_Manual2_Action()
{
    CrossPlatform::ShowPdf(QStringLiteral("kovrin_manual2"), QString());
    return true;
}

bool KOVRINEditor::_mnuHelp_Manual3_Action()
{
    CrossPlatform::ShowPdf(QStringLiteral("kovrin_manual3"), QString());
    return true;
}

bool KOVRINEditor::_mnuHelp_Q2ConversionManual_Action()
{
    CrossPlatform::ShowPdf(QStringLiteral("q2w001"), QString());
    return true;
}
