/*
 * Puts the options window's fixed captions into the language that Foreign supplies. One table
 * pairs a target with a text id and an English text; App_Foreign walks it from top to bottom, asks
 * Foreign for the text and sets it on a tab, on the window title or on a control looked up by
 * name. The names are the object names that create() gives the widgets in
 * KOVRINOptionsControls.cpp, so the tab panel and the controls must exist before the walk. The
 * left-margin label is written once more at the end, from the slider.
 */
#include "options/KOVRINOptions.h"

#include "app/Foreign.h"

#include <QButtonGroup>

namespace
{

// Only Tab and Title steer the loop in App_Foreign. Caption and Text take the same path there,
// where the widget's real class decides which setter is called, so swapping these two in a row
// changes nothing.
enum class Set { Tab, Title, Caption, Text };

struct CaptionRow {
    Set set;
    // Null in the Tab and Title rows, which leave the loop before a name is built from it. In the
    // other rows it must equal the object name, without an array index: "optLanguage", not
    // "optLanguage(5)".
    const char *control; // the tab's index for Set::Tab
    // Tabs and array members both count from 0, so 0 is a real place and -1 has to mark a row
    // without one.
    int index;           // the array member, -1 for none
    int id;
    const char *english;
    // The blank is added after the lookup, so it is there whatever the translation: "Caret Color:"
    // is set as "Caret Color: ", the same as the built-in text in kRows.
    bool plusBlank;
};

// Every fixed caption, in the order it is set.
const CaptionRow kCaptions[] = {
    {Set::Tab, nullptr, 0, 2091, "Mode", false},
    {Set::Tab, nullptr, 1, 11515, "Port", false},
    {Set::Tab, nullptr, 2, 2224, "Language", false},
    {Set::Tab, nullptr, 3, 11715, "Colors", false},
    {Set::Tab, nullptr, 4, 11759, "Text", false},
    {Set::Tab, nullptr, 5, 11748, "Editor", false},
    {Set::Title, nullptr, -1, 2033, "Options", false},
    {Set::Caption, "All_btnOK", -1, 10000, "OK", false},
    {Set::Caption, "Mode_grpKOVRIN", -1, 11709, "KOVRIN...", false},
    {Set::Text, "Mode_lblPicLabel", -1, 11710, "Labelled :", false},
    {Set::Caption, "Mode_btnFirmware", -1, 11596, "Firmware", false},
    {Set::Caption, "Port_btnUSBHelp", -1, 10955, "USB Help", false},
    {Set::Caption, "Port_btnUSBSetup", -1, 11728, "USB Setup", false},
    {Set::Caption, "Port_btnCBL540ModProbe", -1, 11729, "CBL540 modprobe", false},
    {Set::Caption, "Port_btnMacFindCbl540", -1, 11825, "Find CBL540 Cable", false},
    {Set::Caption, "Port_grpPortWin", -1, 11582, "Windows", false},
    {Set::Caption, "Port_grpPortLin", -1, 11580, "Linux", false},
    {Set::Caption, "Port_grpPortMac", -1, 11581, "Mac", false},
    {Set::Caption, "Port_grpTest", -1, 1315, "Test", false},
    {Set::Caption, "Port_optTest", 1, 11723, "High (3-6V)", false},
    {Set::Caption, "Port_optTest", 2, 11724, "Low (-0.6 to 0V)", false},
    {Set::Caption, "Port_optTest", 0, 11725, "Disconnected", false},
    {Set::Caption, "Language_grpLanguage", -1, 11726, "Language...", false},
    {Set::Caption, "optLanguage", 0, 100, "English", false},
    {Set::Caption, "optLanguage", 5, 4, "Welsh", false},
    {Set::Caption, "optLanguage", 7, 6, "German", false},
    {Set::Caption, "optLanguage", 2, 2, "Finnish", false},
    {Set::Caption, "optLanguage", 6, 5, "Spanish", false},
    {Set::Caption, "optLanguage", 1, 1, "French", false},
    {Set::Caption, "optLanguage", 3, 3, "Italian", false},
    {Set::Caption, "optLanguage", 8, 7, "Swedish", false},
    {Set::Caption, "optLanguage", 4, 8, "Estonian", false},
    {Set::Caption, "optLanguage", 9, 10, "Japanese", false},
    {Set::Caption, "optLanguage", 10, 11, "Czech", false},
    {Set::Caption, "optLanguage", 11, 12, "Catalan", false},
    {Set::Caption, "Colors_grpColors", -1, 11711, "Colors...", false},
    {Set::Text, "Colors_lblTextSelectionColor", -1, 11712, "Text Selection Color", false},
    {Set::Caption, "Colors_chkDisplayDirtyLines", -1, 11713, "Dirty Lines?", false},
    {Set::Text, "Colors_lblGutterBackColor", -1, 11714, "Gutter Back Color:", false},
    {Set::Caption, "Colors_btnSyntaxColors", -1, 11715, "Colors", false},
    {Set::Text, "Colors_lblSyntax", -1, 11716, "Syntax:", false},
    {Set::Text, "Colors_lblGutterSeparationColor", -1, 11717, "Gutter Separation Color:", false},
    {Set::Text, "Colors_lblCaretColor", -1, 11718, "Caret Color:", true},
    {Set::Text, "Colors_lblLineNumbersColor", -1, 11719, "Line Numbers Color:", false},
    {Set::Text, "Colors_lblBackColor", -1, 11720, "Back Color:", true},
    {Set::Text, "Colors_lblBorderColor", -1, 11721, "Border Color:", true},
    {Set::Text, "Colors_lblDefaultTextColor", -1, 11722,
     "Default Text Color: (no syntax, new lines only)", false},
    {Set::Caption, "Text_grpFont", -1, 2254, "Text...", false},
    {Set::Text, "Text_lblSize", -1, 11730, "Size:", false},
    {Set::Text, "Text_lblFont", -1, 11731, "Font:", false},
    {Set::Text, "Text_lblTabWidth", -1, 11732, "Tab Width:", false},
    {Set::Caption, "Text_chkAutoIndent", -1, 11733, "Autoindent New Lines", false},
    {Set::Caption, "Text_chkDisplayInvisibleChars", -1, 11734, "Display Invisible Chars", false},
    {Set::Caption, "Text_chkAutoComplete", -1, 11735, "Enable Autocomplete", false},
    {Set::Caption, "Text_chkSaveAsUnix", -1, 11736, "Save in Unix File Format", false},
    {Set::Caption, "Editor_grpEditorOptions", -1, 11697, "Editor Options...", false},
    // The left-margin label is written from the slider below.
    {Set::Text, "Editor_lblLeftMargin", -1, 11698, "Left Margin: 4px", false},
    {Set::Text, "Editor_lblPx", -1, 11699, "px", false},
    {Set::Caption, "Editor_chkDisplayRightMargin", -1, 11700, "Display Right Margin Line at:", false},
    {Set::Caption, "Editor_chkDisplayLineNumbers", -1, 11701, "Display Line Numbers", false},
    {Set::Caption, "Editor_chkEnableCollapsingBlocks", -1, 11702, "Enable Collapsing Blocks", false},
    {Set::Caption, "Editor_chkShowBorder", -1, 11703, "Show Border", false},
    {Set::Caption, "Editor_chkAutoCloseBrackets", -1, 11704, "Automatically Close Brackets", false},
    {Set::Text, "Editor_lblCodeExplorerWidth", -1, 11705, "Code Explorer Width:", false},
    {Set::Caption, "Editor_chkHighlightMatchingBrackets", -1, 11706, "Highlight Matching Brackets",
     false},
    {Set::Caption, "Editor_chkThickInsertionPoint", -1, 11707, "Thick Insertion Point", false},
    {Set::Caption, "Editor_chkGroupExplorerVariables", -1, 11708, "Group Explorer Variables", false},
};

// Doubles each ampersand, since Qt takes a single one as a mnemonic mark and does not draw it: "A
// & B" is passed on as "A && B" and appears as "A & B". The parameter is a copy, so the caller's
// text is untouched.
QString literalCaption(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

// The loop sets whole texts and reads nothing back from the widgets, so a second run after a
// change of language replaces the first one's captions cleanly.
void KOVRINOptions::App_Foreign()
{
    for (const CaptionRow &row : kCaptions) {
        QString text = Foreign::Foreign(row.id, QString::fromUtf8(row.english), false);
        if (row.plusBlank)
            text += QLatin1Char(' ');
        if (row.set == Set::Tab) {
            mAll_tabPanel->setTabText(row.index, literalCaption(text));
            continue;
        }
        if (row.set == Set::Title) {
            // A window title has no mnemonics, so an ampersand is not doubled here.
            setWindowTitle(text);
            continue;
        }
        const QString name = QString::fromLatin1(row.control);
        QWidget *control = nullptr;
        // The members of these two arrays share one object name per array, so findChild could not
        // tell them apart; the index picks the member instead.
        if (name == QLatin1String("Port_optTest"))
            control = Port_optTest(row.index);
        else if (name == QLatin1String("optLanguage"))
            control = optLanguage(row.index);
        else
            control = findChild<QWidget *>(name);
        // A name that matches no widget leaves control null; the casts then yield null as well and
        // the row is passed over silently. A label gets its text undoubled, because a QLabel
        // without a buddy draws an ampersand as it stands.
        if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(text);
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            group->setTitle(literalCaption(text));
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(literalCaption(text));
    }
    // The label tells the margin the slider holds, not the built-in 4 pixels.
    UpdateLeftMarginLabel();
}
