/*
 * Builds the shared menus from a constant table and routes a chosen item, by name, to the code
 * that handles it. Construction walks the table once and indexes the resulting actions and menus
 * by name, borrowing the edit control's shared actions where one has the row's name. A triggered
 * item of the model's own ends in choose(), while a borrowed action does its work without passing
 * through there. Tags, handlers and the window dispatch belong to the instance, so after
 * discardInstance() they have to be set again on the new one.
 */
#include "editor/KOVRINEditor_MenuBar.h"

#include "editfield/CodeEditField.h"
#include "editfield/EditActions.h"
#include "platform/Timer.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace
{

using Kind = KOVRINEditor_MenuBar::Kind;

// These two fill the autoEnable column of the table. A row with off starts disabled unless its
// action is a shared one, whose state is left alone.
constexpr bool on = true;
constexpr bool off = false;

// Finds an edit control action by its object name, or gives null. build() gives a borrowed action
// the same name it was found by, so the repeated lookups there, and those of a later rebuild,
// still succeed.
QAction *sharedEditAction(const QString &name)
{
    for (QAction *action : EditActions::shared().all())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

} // namespace

// Row order is menu order, and a parent's row must stand before the rows that name it: build()
// looks the parent up as it goes and uses the pointer unchecked. "mnuFind_Find", for example,
// needs "mnuEdit_Find" above it. Names must be unique, because they key the lookups by name and
// the routing of choices; a second row with the same name would take the first one's place in
// item().
const QList<KOVRINEditor_MenuBar::ItemRow> &KOVRINEditor_MenuBar::table()
{
    static const QList<ItemRow> rows = {
        {"mnuFile", "&File", "", on, "", Kind::Menu},
        {"mnuFile_New", "&New", "Cmd+N", on, "mnuFile", Kind::Item},
        {"mnuFile_OemOpen", "[File_OemOpen]", "Cmd+O", on, "mnuFile", Kind::Item},
        {"mnuFile_Open", "&Open...", "Cmd+O", on, "mnuFile", Kind::Item},
        {"mnuFile_OemOpenSamples", "[File_OemOpenSamples]", "", on, "mnuFile", Kind::Item},
        // Ctrl+W is this platform's shortcut for closing a document window.
        {"mnuFile_Close", "&Close", "Cmd+W", on, "mnuFile", Kind::Item},
        {"mnuFile_Separator_AfterClose", "-", "", on, "mnuFile", Kind::Separator},
        {"mnuFile_Save", "&Save", "Cmd+S", on, "mnuFile", Kind::Item},
        {"mnuFile_SaveAs", "Save &As...", "", on, "mnuFile", Kind::Item},
        {"mnuFile_Separator_AfterSaveAs", "-", "", on, "mnuFile", Kind::Separator},
        {"mnuFile_Options", "Options...", "", on, "mnuFile", Kind::Item},
        {"mnuFile_Separator_AfterOptions", "-", "", on, "mnuFile", Kind::Separator},
        {"xyzzy_QM187_mnuFile_SetEncryptFile", "", "", on, "mnuFile", Kind::Hidden},
        {"xyzzy_QM187_mnuFile_Separator_AfterSetEncryptFile", "-", "", on, "mnuFile",
         Kind::Hidden},
        {"mnuFile_PageSetup", "Page Set&up...", "Cmd+Shift+P", on, "mnuFile", Kind::Item},
        {"mnuFile_Print", "&Print...", "Cmd+P", on, "mnuFile", Kind::Item},
        {"mnuFile_Separator_AfterPrint", "-", "", on, "mnuFile", Kind::Separator},
        {"mnuFile_OpenRecent", "Open &Recent", "", on, "mnuFile", Kind::Submenu},
        {"mnuFile_Separator_AfterOpenRecent", "-", "", on, "mnuFile", Kind::Separator},
        {"mnuFile_OpenCompilerTests", "Open Compiler Tests", "", on, "mnuFile", Kind::Submenu},
        {"mnuFile_OpenCompilerTestsSeparator", "-", "", on, "mnuFile", Kind::Separator},
        {"mnuFile_Quit", "&Quit", "Cmd+Q", on, "mnuFile", Kind::Quit},

        {"mnuEdit", "&Edit", "", on, "", Kind::Menu},
        {"mnuEdit_Undo", "&Undo", "Cmd+Z", off, "mnuEdit", Kind::Item},
        {"mnuEdit_Redo", "Redo", "Cmd+Shift+Z", off, "mnuEdit", Kind::Item},
        {"mnuEdit_Separator_AfterRedo", "-", "", on, "mnuEdit", Kind::Separator},
        {"mnuEdit_Cut", "Cu&t", "Cmd+X", on, "mnuEdit", Kind::Item},
        {"mnuEdit_Copy", "&Copy", "Cmd+C", on, "mnuEdit", Kind::Item},
        {"mnuEdit_Paste", "&Paste", "Cmd+V", on, "mnuEdit", Kind::Item},
        {"mnuEdit_Delete", "&Delete", "", on, "mnuEdit", Kind::Item},
        {"mnuEdit_Separator_AfterDelete", "-", "", on, "mnuEdit", Kind::Separator},
        {"mnuEdit_SelectAll", "Select &All", "Cmd+A", on, "mnuEdit", Kind::Item},
        {"mnuEdit_Separator_AfterSelectAll", "-", "", on, "mnuEdit", Kind::Separator},
        {"mnuEdit_Find", "Find", "", on, "mnuEdit", Kind::Submenu},
        {"mnuFind_Find", "Find...", "Cmd+F", on, "mnuEdit_Find", Kind::Item},
        {"mnuFind_FindNext", "Find Next", "F3", on, "mnuEdit_Find", Kind::Item},
        {"mnuFind_Replace", "Replace...", "Cmd+=", on, "mnuEdit_Find", Kind::Item},
        {"mnuFind_ReplaceFindNext", "Replace && Find Next", "Cmd+Shift+=", on, "mnuEdit_Find",
         Kind::Item},
        {"mnuEdit_Separator_AfterFind", "-", "", on, "mnuEdit", Kind::Separator},
        {"mnuExtras_FoldCurrentBlock", "Collapse Current Block", "", on, "mnuEdit", Kind::Item},
        {"mnuExtras_FoldAllLines", "Collapse All Blocks", "", on, "mnuEdit", Kind::Item},
        {"mnuExtras_UnfoldAllLines", "Expand All Blocks", "", on, "mnuEdit", Kind::Item},

        {"mnuKOVRIN", "KOVRIN", "", on, "", Kind::Menu},
        {"mnuKOVRIN_Program", "Program", "F5", on, "mnuKOVRIN", Kind::Item},
        {"mnuKovrin_Separator_AfterProgram", "-", "", on, "mnuKOVRIN", Kind::Separator},
        {"xyzzy_QM187_mnuKOVRIN_ProgramEncrypted", "", "", on, "mnuKOVRIN", Kind::Hidden},
        {"xyzzy_QM187_mnuKovrin_Separator_AfterProgramEncrypted", "-", "", on, "mnuKOVRIN",
         Kind::Hidden},
        {"mnuKOVRIN_ClearHardwareMemory", "Clear Hardware Memory", "", on, "mnuKOVRIN",
         Kind::Item},
        {"mnuKOVRIN_CheckSyntax", "Check Syntax", "F4", on, "mnuKOVRIN", Kind::Item},
        {"mnuKOVRIN_Debug", "Debug...", "F6", on, "mnuKOVRIN", Kind::Item},
        {"mnuKovrin_Separator_AfterDebug", "-", "", on, "mnuKOVRIN", Kind::Separator},
        // Built with automatic enabling off, yet nothing would ever enable it: it stays
        // enabled, being the only way to the wizards.
        {"mnuKOVRIN_Wizards", "Wizards", "", on, "mnuKOVRIN", Kind::Submenu},
        {"mnuWizards_RingTones", "Ring Tone Tunes...", "", on, "mnuKOVRIN_Wizards", Kind::Item},
        {"mnuWizards_AnalogueSensorCalibration", "Analogue Sensor Calibration...", "", on,
         "mnuKOVRIN_Wizards", Kind::Item},
        {"mnuWizards_PwmOut", "PWMout...", "", on, "mnuKOVRIN_Wizards", Kind::Item},
        {"mnuWizards_ConvertToQ2", "&Convert To Q2...", "", on, "mnuKOVRIN_Wizards", Kind::Item},
        {"mnuKovrin_Separator_AfterWizards", "-", "", on, "mnuKOVRIN", Kind::Separator},
        {"mnuKOVRIN_Terminal", "Terminal...", "F8", on, "mnuKOVRIN", Kind::Item},

        {"mnuView", "View", "", on, "", Kind::Menu},
        {"mnuView_Toolbar", "Toolbar", "", on, "mnuView", Kind::Item},
        {"mnuView_CodeExplorer", "Code Explorer", "", on, "mnuView", Kind::Item},
        {"mnuView_Separator_AfterCodeExplorer", "-", "", on, "mnuView", Kind::Separator},
        {"mnuView_Refresh", "Refresh", "", on, "mnuView", Kind::Item},
        {"mnuView_Separator_AfterRefresh", "-", "", on, "mnuView", Kind::Separator},
        {"mnuView_Options", "Options...", "", on, "mnuView", Kind::Item},

        {"mnuHelp", "Help", "", on, "", Kind::Menu},
        {"mnuHelp_OemManual1", "[Help_OemManual1]", "", on, "mnuHelp", Kind::Item},
        {"mnuHelp_OemManual2", "[Help_OemManual2]", "", on, "mnuHelp", Kind::Item},
        {"mnuHelp_OemManual3", "[Help_OemManual3]", "", on, "mnuHelp", Kind::Item},
        {"mnuHelp_Separator_AfterOemManuals", "-", "", on, "mnuHelp", Kind::Separator},
        {"mnuHelp_Manual1", "KOVRIN Manual Part 1 - Getting Started", "", on, "mnuHelp",
         Kind::Item},
        {"mnuHelp_Manual2", "KOVRIN Manual Part 2 - BASIC Commands", "", on, "mnuHelp",
         Kind::Item},
        {"mnuHelp_Manual3", "KOVRIN Manual Part 3 - Interfacing Circuits", "", on, "mnuHelp",
         Kind::Item},
        {"mnuHelp_CBL540", "CBL540 USB Download Cable", "", on, "mnuHelp", Kind::Item},
        {"mnuHelp_Separator_AfterCBL540", "-", "", on, "mnuHelp", Kind::Separator},
        {"mnuHelp_OstrelUserManual", "Ostrel User Manual", "", on, "mnuHelp", Kind::Item},
        {"mnuHelp_Q2ConversionManual", "KOVRIN-Q2 Conversion Wizard Manual", "", on, "mnuHelp",
         Kind::Item},
        {"mnuHelp_Separator_AfterQ2ConversionManual", "-", "", on, "mnuHelp", Kind::Separator},
        {"mnuHelp_ConfigurationDetails", "&Configuration Details...", "", on, "mnuHelp",
         Kind::Item},
        {"mnuHelp_Separator_AfterConfigurationDetails", "-", "", on, "mnuHelp",
         Kind::Separator},
        {"mnuHelp_About", "About...", "", on, "mnuHelp", Kind::Item},
    };
    return rows;
}

namespace
{

// The QPointer turns null by itself when the object is deleted, whether by discardInstance() or by
// the application object that is its parent. No caller is thus handed a deleted instance.
QPointer<KOVRINEditor_MenuBar> &sharedMenuBar()
{
    static QPointer<KOVRINEditor_MenuBar> shared;
    return shared;
}

} // namespace

// Builds the model when there is none, both on first use and after a discard. The application
// object must exist by then, since the model takes it as parent and the menus are widgets.
// References kept from before a discard are no longer valid.
KOVRINEditor_MenuBar &KOVRINEditor_MenuBar::instance()
{
    QPointer<KOVRINEditor_MenuBar> &shared = sharedMenuBar();
    if (!shared)
        shared = new KOVRINEditor_MenuBar;
    return *shared;
}

void KOVRINEditor_MenuBar::discardInstance()
{
    // Deleting null does nothing, so calling this before first use, or twice, is harmless. The
    // shared pointer needs no reset, as it clears itself.
    delete sharedMenuBar().data();
}

KOVRINEditor_MenuBar::KOVRINEditor_MenuBar() : QObject(QCoreApplication::instance())
{
    // Must run before the connection below, which copies the list of heads. The copy is needed
    // because destroyed is emitted from QObject's destructor, when this class's own members are
    // already gone. Submenus are not in the list: each is a child of its parent menu and is
    // deleted with it.
    build();
    // Menus are top-level popups the application owns; they go with the model.
    connect(this, &QObject::destroyed, [menus = mMenus] { qDeleteAll(menus); });
}

QString KOVRINEditor_MenuBar::qtShortcut(const QString &menuShortcut)
{
    QString text = menuShortcut;
    // Qt's "Ctrl" means the Command key on macOS and Control elsewhere. Text without "Cmd", such
    // as "F5", passes through unchanged.
    text.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"));
    return text;
}

// Makes the menus, submenus, separators and items in a single pass. The switch creates or borrows
// the row's action; the shared steps after it set the name, shortcut and enabled state, register
// the action and connect it.
void KOVRINEditor_MenuBar::build()
{
    for (const ItemRow &row : table()) {
        const QString name = QString::fromLatin1(row.name);
        // "&&" stands for one "&" in a caption: Qt reads the text the same way.
        const QString caption = QString::fromUtf8(row.caption);
        QAction *action = nullptr;
        // Null for a menu head, whose parent name is empty and matches no menu. The other kinds
        // use it unchecked.
        QMenu *parent = mMenusByName.value(QString::fromLatin1(row.parent));
        switch (row.kind) {
        case Kind::Menu: {
            // Created without a parent, so nothing but the constructor's connection deletes it.
            auto *menu = new QMenu(caption);
            menu->setObjectName(name);
            // Separators that removals leave side by side or at the end stay as they are.
            menu->setSeparatorsCollapsible(false);
            // Holds heads alone, in table order; makeMenuBar() takes its order from this list.
            mMenus.append(menu);
            mMenusByName.insert(name, menu);
            action = menu->menuAction();
            break;
        }
        case Kind::Submenu: {
            // Being a child of its parent menu, it needs no clean-up of its own.
            auto *menu = new QMenu(caption, parent);
            menu->setObjectName(name);
            menu->setSeparatorsCollapsible(false);
            mMenusByName.insert(name, menu);
            action = menu->menuAction();
            parent->addAction(action);
            break;
        }
        case Kind::Separator:
            action = parent->addSeparator();
            break;
        case Kind::Hidden:
            // A caption of "-" makes a hidden separator, other text a hidden item without a
            // caption. Either way the action is registered, so item() finds it by name.
            action = caption == QLatin1String("-") ? parent->addSeparator()
                                                   : parent->addAction(QString());
            // Hidden for the whole run; a choice of it does nothing.
            action->setVisible(false);
            break;
        case Kind::Quit:
        case Kind::Item:
            // The Edit commands are the edit control's shared actions: they act on the
            // focused control and follow its state themselves.
            if ((action = sharedEditAction(name))) {
                action->setText(caption);
                // Menus built afresh show every item again, the shared ones too.
                action->setVisible(true);
                // Adding an action to a menu does not hand over ownership, so the borrowed one
                // survives when the menus are discarded.
                parent->addAction(action);
                break;
            }
            // Reached when no shared action has this name; the new action belongs to the parent
            // menu.
            action = parent->addAction(caption);
            // On macOS, Qt uses this role to place the item in the application menu.
            if (row.kind == Kind::Quit)
                action->setMenuRole(QAction::QuitRole);
            break;
        }
        action->setObjectName(name);
        const QString shortcut = QString::fromLatin1(row.shortcut);
        // A row without a shortcut leaves the action's keys untouched, so a borrowed action keeps
        // those it came with.
        if (!shortcut.isEmpty()) {
            QList<QKeySequence> keys{QKeySequence(qtShortcut(shortcut))};
            // Layouts that type "+" with Shift+= send Key_Plus, not Shift+Key_Equal.
            if (shortcut == QLatin1String("Cmd+Shift+="))
                keys.append(QKeySequence(QStringLiteral("Ctrl++")));
            // Replaces the whole list of keys, and the first entry is the one the menu displays.
            // "Cmd+Shift+=" thus shows as Ctrl+Shift+= and also answers to Ctrl++.
            action->setShortcuts(keys);
        }
        // Without automatic enabling an item waits for the program to enable it; the shared
        // Edit actions keep the state their control gives them.
        if (!sharedEditAction(name))
            action->setEnabled(row.autoEnable);
        // Heads, submenus and separators are registered too, so they can be hidden by name like
        // items.
        mItems.insert(name, action);
        // Borrowed actions already do their own work; connecting them to choose() would run a
        // second command for one choice.
        if (sharedEditAction(name))
            continue;
        // A command that throws is caught here, inside the slot: unwinding through Qt's
        // signal code skips its clean-ups (QAction::activate leaks its guard's pointer).
        if (row.kind == Kind::Item || row.kind == Kind::Hidden || row.kind == Kind::Quit)
            connect(action, &QAction::triggered, this, [this, name] {
                // Here name is the slot's own copy, since the loop's variable is long gone when
                // the action fires.
                platform::Timer::runGuarded([this, &name] { choose(name); });
            });
    }
    // Waits for the loop to end because both Open rows carry Cmd+O and both actions must exist
    // before one can give it up.
    resolveSharedShortcuts();
}

QAction *KOVRINEditor_MenuBar::item(const QString &name) const
{
    return mItems.value(name);
}

QMenu *KOVRINEditor_MenuBar::menu(const QString &name) const
{
    return mMenusByName.value(name);
}

// The bar belongs to the window and goes with it, while the menus stay with this object: addMenu()
// takes no ownership.
QMenuBar *KOVRINEditor_MenuBar::makeMenuBar(QWidget *window) const
{
    auto *bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("KOVRINEditor_MenuBar"));
    for (QMenu *menu : mMenus)
        bar->addMenu(menu);
    return bar;
}

// There is one dispatch at a time: a later call replaces it, and an empty function switches it
// off, so choices go straight to the application's handlers.
void KOVRINEditor_MenuBar::setWindowDispatch(std::function<bool(const QString &)> dispatch)
{
    mWindowDispatch = std::move(dispatch);
}

// A second handler for the same name replaces the first. The name is not checked against the
// table.
void KOVRINEditor_MenuBar::setApplicationHandler(const QString &name, std::function<bool()> handler)
{
    mApplicationHandlers.insert(name, std::move(handler));
}

// Offers the name to the window dispatch and stops if that answers true. Otherwise the
// application's handler runs and its result is ignored. A name that neither knows does nothing.
void KOVRINEditor_MenuBar::choose(const QString &name)
{
    if (mWindowDispatch && mWindowDispatch(name))
        return;
    // This is a copy of the stored function, so a handler may replace its own entry while it runs.
    if (const auto handler = mApplicationHandlers.value(name))
        handler();
}

// Works from the current visibility of the two items, so it has to be called again after either is
// shown or hidden. Both rows must stay in the table, as the actions are used unchecked.
void KOVRINEditor_MenuBar::resolveSharedShortcuts()
{
    QAction *open = item(QStringLiteral("mnuFile_Open"));
    QAction *oemOpen = item(QStringLiteral("mnuFile_OemOpen"));
    const QKeySequence keys(qtShortcut(QStringLiteral("Cmd+O")));
    // A hidden action's shortcut does not fire; of two visible ones, the plain Open keeps it.
    open->setShortcut(open->isVisible() ? keys : QKeySequence());
    // With both visible, this one loses its key to the plain Open; with the plain Open hidden, it
    // gets Ctrl+O; with both hidden, neither has a key.
    oemOpen->setShortcut(oemOpen->isVisible() && !open->isVisible() ? keys : QKeySequence());
}
