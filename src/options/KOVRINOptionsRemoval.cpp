/*
 * Turns a list of removal keys into hidden controls. A fixed table maps each key to control names;
 * RemoveOptions looks up the keys of its list one after another, resolves each name to a widget
 * and hides it. Plain names are resolved by Qt object name at run time, so renaming a control
 * without changing the table makes its removal silently stop working. Nothing here shows a control
 * again, and the order or repetition of keys makes no difference.
 */
#include "options/KOVRINOptions.h"

#include "app/OemList.h"

#include <QHash>

namespace
{

// Each removal key and the controls it hides. "name(i)" is a member of a control array.
const QHash<QString, QStringList> &removalKeys()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost only the lookup.
    static const QHash<QString, QStringList> keys = [] {
        const std::pair<const char *, QStringList> table[] = {
            {"Mode", {"Mode_grpKOVRIN"}},
            {"Language", {"Language_grpLanguage"}},
            {"Colors", {"Colors_grpColors"}},
            {"Text", {"Text_grpFont"}},
            {"Editor", {"Editor_grpEditorOptions"}},
            {"Mode_KovrinType", {"Mode_popKovrinType"}},
            {"Mode_KovrinDescription", {"Mode_lblPicDescription", "Mode_lblPicLabel"}},
            {"Mode_Firmware", {"Mode_btnFirmware"}},
            {"Port_Win", {"Port_grpPortWin", "Port_popPortWin"}},
            {"Port_Lin", {"Port_grpPortLin", "Port_popPortLin"}},
            {"Port_Mac", {"Port_lblPortMac", "Port_grpPortMac", "Port_txtPortMac"}},
            {"Port_Test",
             {"Port_grpTest", "Port_optTest(0)", "Port_optTest(1)", "Port_optTest(2)"}},
            {"Port_CBL540ModProbe", {"Port_btnCBL540ModProbe"}},
            {"Port_ListSerialPorts", {"Port_btnListSerialPorts"}},
            {"Port_USBHelp", {"Port_btnUSBHelp"}},
            {"Port_USBSetup", {"Port_btnUSBSetup"}},
            {"Port_MacFindCBL540", {"Port_btnMacFindCbl540"}},
            {"Colors_Syntax", {"Colors_popSyntax", "Colors_lblSyntax"}},
            {"Colors_SyntaxColors", {"Colors_btnSyntaxColors"}},
            {"Colors_DirtyLines", {"Colors_chkDisplayDirtyLines"}},
            {"Colors_ColorPickers",
             {"Colors_pickerBackColor", "Colors_pickerBorderColor", "Colors_pickerCaretColor",
              "Colors_pickerDirtyLinesColor", "Colors_pickerGutterBackColor",
              "Colors_pickerGutterSeparationColor", "Colors_pickerLineNumberColor",
              "Colors_pickerTextColor", "Colors_pickerTextSelColor", "Colors_lblBackColor",
              "Colors_lblBorderColor", "Colors_lblCaretColor", "Colors_lblDefaultTextColor",
              "Colors_lblGutterBackColor", "Colors_lblGutterSeparationColor",
              "Colors_lblLineNumbersColor", "Colors_lblTextSelectionColor"}},
            {"Text_Font", {"Text_lblFont", "Text_lblSize", "Text_popFontName", "Text_popFontSize"}},
            {"Text_Tabs", {"Text_lblTabWidth", "Text_txtTabWidth"}},
            {"Text_AutoComplete", {"Text_chkAutoComplete"}},
            {"Text_AutoIndent", {"Text_chkAutoIndent"}},
            {"Text_DisplayInvisibleChars", {"Text_chkDisplayInvisibleChars"}},
            {"Text_SaveAsUnix", {"Text_chkSaveAsUnix"}},
            {"Editor_AutoCloseBrackets", {"Editor_chkAutoCloseBrackets"}},
            {"Editor_DisplayLineNumbers", {"Editor_chkDisplayLineNumbers"}},
            {"Editor_EnableCollapsingBlocks", {"Editor_chkEnableCollapsingBlocks"}},
            {"Editor_GroupExplorerVariables", {"Editor_chkGroupExplorerVariables"}},
            {"Editor_HighlightMatchingBrackets", {"Editor_chkHighlightMatchingBrackets"}},
            {"Editor_ShowBorder", {"Editor_chkShowBorder"}},
            {"Editor_ThickInsertionPoint", {"Editor_chkThickInsertionPoint"}},
            {"Editor_CodeExplorer", {"Editor_lblCodeExplorerWidth", "Editor_txtCodeExplorerWidth"}},
            {"Editor_LeftMargin", {"Editor_sliderLeftMargin", "Editor_lblLeftMargin"}},
            {"Editor_RightMargin",
             {"Editor_txtRightMarginPixels", "Editor_chkDisplayRightMargin", "Editor_lblPx"}},
        };
        // Keys are stored in lower case because RemoveOptions lowers the key it looks for; both
        // sides must fold the same way, so that "port_test" and "Port_Test" find the same entry.
        // Two table rows differing only in letter case would collide, and the later one would
        // replace the earlier.
        QHash<QString, QStringList> byKey;
        for (const auto &[key, controls] : table)
            byKey.insert(QString::fromLatin1(key).toLower(), controls);
        return byKey;
    }();
    return keys;
}

} // namespace

// Hides what the OEM list takes out; tabs stay and no value changes, so a hidden setting is
// stored as it was loaded.
void KOVRINOptions::RemoveOptions(const QString &list)
{
    for (const QString &key : OemList::Items(list)) {
        const auto found = removalKeys().constFind(key.toLower());
        // An unknown key is passed over without a message, and the keys after it still take
        // effect.
        if (found == removalKeys().constEnd())
            continue;
        for (const QString &name : *found) {
            const int open = name.indexOf(QLatin1Char('('));
            if (open < 0) {
                // The search covers nested children too. A name that matches no widget gives null
                // and is skipped. Hiding a group box also takes the widgets inside it out of view.
                if (auto *control = findChild<QWidget *>(name))
                    control->hide();
                continue;
            }
            // Takes the digits between the brackets: for "Port_optTest(2)" open is 12 and the size
            // 15, so mid(13, 1) gives "2". Names not starting with Port_optTest go to optLanguage,
            // so another control array in the table would need its own branch here.
            const int index = name.mid(open + 1, name.size() - open - 2).toInt();
            (name.startsWith(QLatin1String("Port_optTest")) ? Port_optTest(index)
                                                             : optLanguage(index))
                ->hide();
        }
    }
}
