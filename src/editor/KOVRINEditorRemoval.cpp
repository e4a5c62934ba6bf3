// Removal lists: the OEM file's and the settings' lists of menu items to hide and toolbar
// buttons to take off. Menu items are marked by their tag and then hidden in one pass; the
// marks and the hidden items belong to the shared menus, so they hold in every window for the
// whole run. Toolbar buttons go from this window's toolbar only.

#include "editor/KOVRINEditor.h"

#include "editor/KOVRINEditor_MenuBar.h"
#include "editor/KOVRINEditor_ToolBar.h"

#include <QAction>
#include <QHash>
#include <QStringList>

#include <functional>

namespace
{

// A key of a removal list and the item it marks.
struct RemovalKey {
    const char *key;
    const char *item;
};

// By group: the group is the key's text before its first underscore. The aliases are older
// names of the same items.
const QHash<QString, QList<RemovalKey>> &keyTable()
{
    static const QHash<QString, QList<RemovalKey>> table = {
        {QStringLiteral("file"),
         {{"File_Open", "mnuFile_Open"},
          {"File_OemOpen", "mnuFile_OemOpen"},
          {"File_OemOpenSamples", "mnuFile_OemOpenSamples"},
          {"File_Close", "mnuFile_Close"},
          {"File_Separator_AfterClose", "mnuFile_Separator_AfterClose"},
          {"File_Separator1", "mnuFile_Separator_AfterClose"},
          {"File_OpenRecent", "mnuFile_OpenRecent"},
          {"File_Separator_AfterOpenRecent", "mnuFile_Separator_AfterOpenRecent"},
          {"File_Separator2", "mnuFile_Separator_AfterOpenRecent"},
          {"File_Separator_AfterSaveAs", "mnuFile_Separator_AfterSaveAs"},
          {"File_Separator3", "mnuFile_Separator_AfterSaveAs"},
          {"File_Options", "mnuFile_Options"},
          {"File_Separator_AfterOptions", "mnuFile_Separator_AfterOptions"},
          {"File_PageSetup", "mnuFile_PageSetup"},
          {"File_Print", "mnuFile_Print"},
          {"File_Separator_AfterPrint", "mnuFile_Separator_AfterPrint"},
          {"File_Separator4", "mnuFile_Separator_AfterPrint"}}},
        {QStringLiteral("edit"),
         {{"Edit_Delete", "mnuEdit_Delete"},
          {"Edit_Clear", "mnuEdit_Delete"},
          {"Edit_Separator_AfterDelete", "mnuEdit_Separator_AfterDelete"},
          {"Edit_Separator2", "mnuEdit_Separator_AfterDelete"},
          {"Edit_Separator_AfterSelectAll", "mnuEdit_Separator_AfterSelectAll"},
          {"Edit_Separator3", "mnuEdit_Separator_AfterSelectAll"},
          {"Edit_Find", "mnuEdit_Find"},
          {"Edit_Separator_AfterFind", "mnuEdit_Separator_AfterFind"},
          {"Edit_Separator4", "mnuEdit_Separator_AfterFind"}}},
        {QStringLiteral("find"),
         {{"Find_Find", "mnuFind_Find"},
          {"Find_FindNext", "mnuFind_FindNext"},
          {"Find_Replace", "mnuFind_Replace"},
          {"Find_ReplaceFindNext", "mnuFind_ReplaceFindNext"}}},
        {QStringLiteral("extras"),
         {{"Extras_FoldCurrentBlock", "mnuExtras_FoldCurrentBlock"},
          {"Extras_FoldAllLines", "mnuExtras_FoldAllLines"},
          {"Extras_UnfoldAllLines", "mnuExtras_UnfoldAllLines"}}},
        {QStringLiteral("kovrin"),
         {{"Kovrin_Separator_AfterProgram", "mnuKovrin_Separator_AfterProgram"},
          {"Kovrin_Separator1", "mnuKovrin_Separator_AfterProgram"},
          {"KOVRIN_ClearHardwareMemory", "mnuKOVRIN_ClearHardwareMemory"},
          {"KOVRIN_Debug", "mnuKOVRIN_Debug"},
          {"Kovrin_Separator_AfterDebug", "mnuKovrin_Separator_AfterDebug"},
          {"Kovrin_Separator2", "mnuKovrin_Separator_AfterDebug"},
          {"KOVRIN_Wizards", "mnuKOVRIN_Wizards"},
          {"Kovrin_Separator_AfterWizards", "mnuKovrin_Separator_AfterWizards"},
          {"Kovrin_Separator3", "mnuKovrin_Separator_AfterWizards"},
          {"KOVRIN_Terminal", "mnuKOVRIN_Terminal"}}},
        {QStringLiteral("wizards"),
         {{"Wizards_RingTones", "mnuWizards_RingTones"},
          {"Wizards_AnalogueSensorCalibration", "mnuWizards_AnalogueSensorCalibration"},
          {"Wizards_PwmOut", "mnuWizards_PwmOut"},
          {"Wizards_ConvertToQ2", "mnuWizards_ConvertToQ2"}}},
        {QStringLiteral("view"),
         {{"View_Toolbar", "mnuView_Toolbar"},
          {"View_CodeExplorer", "mnuView_CodeExplorer"},
          {"View_Separator_AfterCodeExplorer", "mnuView_Separator_AfterCodeExplorer"},
          {"View_Separator1", "mnuView_Separator_AfterCodeExplorer"},
          // Marks the separator; the hide pass takes Refresh with it.
          {"View_Refresh", "mnuView_Separator_AfterRefresh"},
          {"View_Options", "mnuView_Options"}}},
        {QStringLiteral("help"),
         {{"Help_OemManual1", "mnuHelp_OemManual1"},
          {"Help_OemManual2", "mnuHelp_OemManual2"},
          {"Help_OemManual3", "mnuHelp_OemManual3"},
          {"Help_Separator_AfterOemManuals", "mnuHelp_Separator_AfterOemManuals"},
          {"Help_OemSeparator", "mnuHelp_Separator_AfterOemManuals"},
          {"Help_Manual1", "mnuHelp_Manual1"},
          {"Help_Manual2", "mnuHelp_Manual2"},
          {"Help_Manual3", "mnuHelp_Manual3"},
          {"Help_CBL540", "mnuHelp_CBL540"},
          {"Help_Separator_AfterCBL540", "mnuHelp_Separator_AfterCBL540"},
          {"Help_Separator1", "mnuHelp_Separator_AfterCBL540"},
          {"Help_OstrelUserManual", "mnuHelp_OstrelUserManual"},
          {"Help_Q2ConversionManual", "mnuHelp_Q2ConversionManual"},
          {"Help_Separator_AfterQ2ConversionManual", "mnuHelp_Separator_AfterQ2ConversionManual"},
          {"Help_Separator2", "mnuHelp_Separator_AfterQ2ConversionManual"},
          {"Help_ConfigurationDetails", "mnuHelp_ConfigurationDetails"},
          {"Help_Separator_AfterConfigurationDetails",
           "mnuHelp_Separator_AfterConfigurationDetails"},
          {"Help_Separator3", "mnuHelp_Separator_AfterConfigurationDetails"}}},
    };
    return table;
}

// Marked by their keys, yet left shown by the hide pass: both Options items stay reachable.
bool keptShown(const QString &item)
{
    return item == QLatin1String("mnuFile_Options") ||
           item == QLatin1String("mnuFile_Separator_AfterOptions") ||
           item == QLatin1String("mnuView_Options");
}

const QString kHide = QStringLiteral("Hide");

// Hands each token of a removal list to apply: tokens are parted by commas, blanks or both;
// "Win:" and "Lin:" tokens are for other platforms, "Mac:" ones are this edition's.
void forEachToken(const QString &list, const std::function<void(const QString &)> &apply)
{
    const QString trimmed = list.trimmed();
    if (trimmed.isEmpty())
        return;
    const QChar separator = trimmed.contains(QLatin1Char(',')) ? QLatin1Char(',')
                            : trimmed.contains(QLatin1Char(' ')) ? QLatin1Char(' ')
                                                                 : QChar();
    if (!separator.isNull()) {
        for (const QString &piece : trimmed.split(separator))
            forEachToken(piece, apply);
        return;
    }
    const QString prefix = trimmed.left(4);
    if (prefix.compare(QLatin1String("Win:"), Qt::CaseInsensitive) == 0 ||
        prefix.compare(QLatin1String("Lin:"), Qt::CaseInsensitive) == 0)
        return;
    const QString token = prefix.compare(QLatin1String("Mac:"), Qt::CaseInsensitive) == 0
                              ? trimmed.mid(4)
                              : trimmed;
    if (!token.isEmpty())
        apply(token);
}

} // namespace

void KOVRINEditor::RemoveMenuBarItem(const QString &list)
{
    KOVRINEditor_MenuBar &menus = KOVRINEditor_MenuBar::instance();
    forEachToken(list, [&](const QString &token) {
        const qsizetype underscore = token.indexOf(QLatin1Char('_'));
        if (underscore < 0)
            return;
        const auto group = keyTable().constFind(token.left(underscore).toLower());
        if (group == keyTable().constEnd())
            return;
        for (const RemovalKey &key : *group) {
            if (token.compare(QLatin1String(key.key), Qt::CaseInsensitive) == 0) {
                menus.setTag(QString::fromLatin1(key.item), kHide);
                flgRemovedMenuItems = true;
                return;
            }
        }
    });
}

void KOVRINEditor::RemoveMenuBarItemSeparators()
{
    // Separators go only by their own keys: those a removal leaves side by side or at the
    // end of a menu stay shown.
}

void KOVRINEditor::RemoveMenuBarItemsNow()
{
    if (!flgRemovedMenuItems)
        return;
    KOVRINEditor_MenuBar &menus = KOVRINEditor_MenuBar::instance();
    for (const QList<RemovalKey> &group : keyTable()) {
        for (const RemovalKey &key : group) {
            const QString name = QString::fromLatin1(key.item);
            if (keptShown(name) || menus.tag(name).isEmpty())
                continue;
            if (name == QLatin1String("mnuView_Separator_AfterRefresh"))
                menuItem(QStringLiteral("mnuView_Refresh"))->setVisible(false);
            menuItem(name)->setVisible(false);
        }
    }
    menus.resolveSharedShortcuts();
}

void KOVRINEditor::RemoveToolBarItem(const QString &list)
{
    forEachToken(list, [this](const QString &token) {
        const QString name = QStringLiteral("ToolItem") + token;
        for (int i = mMainToolBar->Count() - 1; i >= 0; --i)
            if (mMainToolBar->Item(i)->objectName().compare(name, Qt::CaseInsensitive) == 0)
                mMainToolBar->Remove(i);
    });
}
