/*
 * Builds the options window's widgets from one table and arranges them. CreateControls is the
 * entry: three passes make the widgets in table order through create() and createTabPanel(), then
 * the radio buttons join their groups, then PlaceControls and SetTabOrders go over what was made.
 * The link between the steps is mCreated, the list of made widgets, together with the "controlRow"
 * property, which leads from a widget back to its table row. A parent has to be made before its
 * children, because it is looked up by object name at that moment.
 */
#include "options/KOVRINOptions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <map>
#include <type_traits>

namespace Flag
{
// One bit each, so that a row can combine them: multi | right is 8 + 16 = 24. create() applies
// hidden and disabled to a control of whatever type, while the others are read only in the branch
// of the type they suit, so checked on a label has no effect.
enum : unsigned {
    hidden = 1,
    disabled = 2,
    checked = 4,
    multi = 8,
    right = 16,
    mask2 = 32,
    mask3 = 64,
    len8 = 128,
    rows = 256,
};
} // namespace Flag

// One control as it is made: its name (an array member with its index), its parent ("window",
// "page1".."page6" or a group box), its built-in text, its box in window coordinates, its
// place in the focus order among its parent's controls, and what differs from the defaults.
struct OptionsControlRow {
    // For an array member the index stands in brackets: "optLanguage(5)" gives the object name
    // "optLanguage" and the property "controlIndex" 5. The full name is what pageOf() compares.
    const char *name;
    // A group box named here must stand in an earlier row, or parentOf() finds nothing and the
    // control is left without the parent that PlaceControls relies on.
    const char *parent;
    const char *text;
    // Moving a group box here does not move what is inside it, since the children's boxes are
    // measured from the window too and have to be changed along with it.
    int left, top, width, height;
    // Only the order counts, so gaps do no harm: the Swedish button has 99 and simply follows the
    // Catalan one with 12.
    int tab;
    unsigned flags;
};

namespace
{

// In creation order. "Find CBL540" is 87 wide, not 80, so that its caption fits.
const OptionsControlRow kRows[] = {
    {"All_btnOK", "window", "OK", 404, 288, 93, 32, 1, 0},
    {"All_tabPanel", "window", "", 11, 10, 499, 266, 0, 0},
    {"Editor_grpEditorOptions", "page6", "Editor Options...", 30, 44, 461, 220, 0, 0},
    {"Editor_sliderLeftMargin", "Editor_grpEditorOptions", "", 190, 202, 196, 20, 15, 0},
    {"Editor_lblLeftMargin", "Editor_grpEditorOptions", "Left Margin: 4px", 47, 202, 119, 20, 14, 0},
    {"Editor_lblPx", "Editor_grpEditorOptions", "px", 317, 226, 100, 20, 18, 0},
    {"Editor_txtRightMarginPixels", "Editor_grpEditorOptions", "", 260, 226, 38, 22, 17, Flag::mask3},
    {"Editor_chkDisplayRightMargin", "Editor_grpEditorOptions", "Display Right Margin Line at:", 42, 228, 201, 20, 16, 0},
    {"Editor_chkDisplayLineNumbers", "Editor_grpEditorOptions", "Display Line Numbers", 42, 67, 213, 20, 2, Flag::checked},
    {"Editor_chkEnableCollapsingBlocks", "Editor_grpEditorOptions", "Enable Collapsing Blocks", 42, 83, 213, 20, 0, 0},
    {"Editor_chkShowBorder", "Editor_grpEditorOptions", "Show Border", 267, 67, 214, 20, 1, 0},
    {"Editor_chkAutoCloseBrackets", "Editor_grpEditorOptions", "Automatically Close Brackets", 42, 99, 213, 18, 12, 0},
    {"Editor_txtCodeExplorerWidth", "Editor_grpEditorOptions", "", 221, 155, 44, 22, 11, Flag::mask3},
    {"Editor_lblCodeExplorerWidth", "Editor_grpEditorOptions", "Code Explorer Width:", 42, 157, 161, 20, 10, 0},
    {"Editor_chkHighlightMatchingBrackets", "Editor_grpEditorOptions", "Highlight Matching Brackets", 42, 115, 213, 20, 13, 0},
    {"Editor_chkThickInsertionPoint", "Editor_grpEditorOptions", "Thick Insertion Point", 267, 83, 214, 20, 3, 0},
    {"Editor_chkGroupExplorerVariables", "Editor_grpEditorOptions", "Group Explorer Variables", 267, 115, 214, 20, 19, 0},
    {"Mode_grpKOVRIN", "page1", "KOVRIN...", 37, 43, 357, 220, 0, 0},
    {"Mode_popKovrinType", "Mode_grpKOVRIN", "", 79, 88, 208, 30, 20, 0},
    {"Mode_lblPicLabel", "Mode_grpKOVRIN", "Labelled :", 79, 130, 77, 20, 21, Flag::multi},
    {"Mode_lblPicDescription", "Mode_grpKOVRIN", "", 157, 130, 223, 124, 22, Flag::multi},
    {"Colors_grpColors", "page4", "Colors...", 32, 44, 465, 220, 0, 0},
    {"Colors_lblTextSelectionColor", "Colors_grpColors", "Text Selection Color", 238, 221, 141, 20, 19, Flag::right},
    {"Colors_pickerTextSelColor", "Colors_grpColors", "", 391, 221, 20, 20, 20, 0},
    {"Colors_chkDisplayDirtyLines", "Colors_grpColors", "Dirty Lines?", 54, 191, 96, 20, 15, Flag::checked},
    {"Colors_lblGutterBackColor", "Colors_grpColors", "Gutter Back Color:", 225, 161, 154, 20, 13, Flag::right},
    {"Colors_btnSyntaxColors", "Colors_grpColors", "Colors", 305, 66, 80, 26, 1, 0},
    {"Colors_lblSyntax", "Colors_grpColors", "Syntax:", 93, 69, 51, 20, 2, Flag::right},
    {"Colors_popSyntax", "Colors_grpColors", "", 156, 66, 137, 26, 0, 0},
    {"Colors_lblGutterSeparationColor", "Colors_grpColors", "Gutter Separation Color:", 231, 191, 148, 20, 17, Flag::right},
    {"Colors_pickerGutterSeparationColor", "Colors_grpColors", "", 391, 191, 20, 20, 18, 0},
    {"Colors_pickerGutterBackColor", "Colors_grpColors", "", 391, 161, 20, 20, 14, 0},
    {"Colors_lblCaretColor", "Colors_grpColors", "Caret Color: ", 54, 160, 96, 20, 11, Flag::right},
    {"Colors_lblLineNumbersColor", "Colors_grpColors", "Line Numbers Color:", 225, 131, 154, 20, 9, Flag::right},
    {"Colors_pickerLineNumberColor", "Colors_grpColors", "", 391, 131, 20, 20, 10, 0},
    {"Colors_lblBackColor", "Colors_grpColors", "Back Color: ", 48, 131, 96, 20, 7, Flag::right},
    {"Colors_pickerBackColor", "Colors_grpColors", "", 162, 131, 20, 20, 8, 0},
    {"Colors_lblBorderColor", "Colors_grpColors", "Border Color: ", 48, 101, 96, 20, 4, Flag::right},
    {"Colors_pickerTextColor", "Colors_grpColors", "", 391, 101, 20, 20, 6, 0},
    {"Colors_lblDefaultTextColor", "Colors_grpColors", "Default Text Color:\r(no syntax, new lines only)", 192, 96, 187, 29, 3, Flag::multi | Flag::right},
    {"Colors_pickerBorderColor", "Colors_grpColors", "", 162, 101, 20, 20, 5, 0},
    {"Colors_pickerCaretColor", "Colors_grpColors", "", 162, 161, 20, 20, 12, 0},
    {"Colors_pickerDirtyLinesColor", "Colors_grpColors", "", 162, 192, 20, 20, 16, 0},
    {"Port_grpPortWin", "page2", "Windows", 32, 44, 243, 61, 0, 0},
    {"Port_popPortWin", "Port_grpPortWin", "", 54, 69, 190, 30, 0, 0},
    {"Port_grpPortLin", "page2", "Linux", 32, 114, 243, 63, 2, 0},
    {"Port_popPortLin", "Port_grpPortLin", "", 54, 138, 190, 35, 0, 0},
    {"Port_grpPortMac", "page2", "Mac", 32, 191, 243, 71, 4, 0},
    {"Port_txtPortMac", "Port_grpPortMac", "", 82, 230, 99, 23, 1, Flag::len8},
    {"Port_lblPortMac", "Port_grpPortMac", "/dev/tty.usbserial-", 82, 208, 181, 20, 0, 0},
    {"Port_grpTest", "page2", "Test", 298, 44, 192, 101, 1, 0},
    {"Port_optTest(1)", "Port_grpTest", "High (3-6V)", 331, 69, 141, 21, 0, 0},
    {"Port_optTest(2)", "Port_grpTest", "Low (-0.6 to 0V)", 331, 94, 141, 21, 1, 0},
    {"Port_optTest(0)", "Port_grpTest", "Disconnected", 331, 117, 141, 21, 2, Flag::checked},
    {"Language_grpLanguage", "page3", "Language...", 32, 44, 447, 220, 0, 0},
    {"optLanguage(0)", "Language_grpLanguage", "English", 67, 79, 116, 23, 0, Flag::checked},
    {"optLanguage(5)", "Language_grpLanguage", "Welsh", 222, 107, 113, 23, 1, Flag::disabled},
    {"optLanguage(7)", "Language_grpLanguage", "German", 222, 163, 113, 23, 5, 0},
    {"optLanguage(2)", "Language_grpLanguage", "Finnish", 67, 135, 116, 23, 4, Flag::disabled},
    {"optLanguage(6)", "Language_grpLanguage", "Spanish", 222, 135, 105, 23, 3, Flag::disabled},
    {"optLanguage(1)", "Language_grpLanguage", "French", 67, 107, 116, 23, 2, Flag::disabled},
    {"optLanguage(3)", "Language_grpLanguage", "Italian", 67, 163, 116, 23, 6, Flag::disabled},
    {"optLanguage(4)", "Language_grpLanguage", "Estonian", 222, 79, 116, 23, 8, Flag::disabled},
    {"chkTestLanguage", "Language_grpLanguage", "Test Language", 67, 226, 149, 20, 9, Flag::hidden},
    {"optLanguage(9)", "Language_grpLanguage", "Japanese", 353, 107, 114, 23, 10, Flag::disabled},
    {"optLanguage(10)", "Language_grpLanguage", "Czech", 353, 135, 114, 23, 11, Flag::disabled},
    {"optLanguage(11)", "Language_grpLanguage", "Catalan", 353, 163, 114, 23, 12, 0},
    {"Mode_btnFirmware", "page1", "Firmware", 406, 218, 84, 26, 1, 0},
    {"Port_btnUSBHelp", "page2", "USB Help", 331, 227, 159, 26, 6, 0},
    {"Port_btnUSBSetup", "page2", "USB Setup", 331, 192, 159, 26, 5, 0},
    {"Port_btnCBL540ModProbe", "page2", "CBL540 modprobe", 331, 157, 159, 26, 3, 0},
    {"Text_grpFont", "page5", "Text...", 30, 44, 461, 220, 0, 0},
    {"Text_popFontSize", "Text_grpFont", "", 122, 115, 52, 27, 3, Flag::rows},
    {"Text_lblSize", "Text_grpFont", "Size:", 64, 115, 30, 20, 2, 0},
    {"Text_popFontName", "Text_grpFont", "", 122, 70, 243, 27, 0, 0},
    {"Text_lblFont", "Text_grpFont", "Font:", 64, 70, 38, 20, 1, 0},
    {"Text_txtTabWidth", "Text_grpFont", "", 145, 189, 28, 22, 4, Flag::mask2},
    {"Text_lblTabWidth", "Text_grpFont", "Tab Width:", 64, 189, 69, 20, 5, 0},
    {"Text_chkAutoIndent", "Text_grpFont", "Autoindent New Lines", 64, 167, 203, 20, 6, 0},
    {"Text_chkDisplayInvisibleChars", "Text_grpFont", "Display Invisible Chars", 279, 144, 201, 20, 7, 0},
    {"Text_chkAutoComplete", "Text_grpFont", "Enable Autocomplete", 279, 167, 201, 20, 8, 0},
    {"Text_chkSaveAsUnix", "Text_grpFont", "Save in Unix File Format", 279, 189, 201, 20, 9, 0},
    {"Port_btnListSerialPorts", "page2", "List Serial Ports", 338, 177, 159, 26, 7, 0},
    {"optLanguage(8)", "Language_grpLanguage", "Swedish", 353, 79, 106, 23, 99, Flag::disabled},
    {"Port_btnMacFindCbl540", "page2", "Find CBL540 Cable", 338, 250, 159, 26, 8, Flag::hidden},
    {"All_tmrTimeOut", "window", "", 0, 0, 0, 0, 0, 0},
    {"All_btnFindCBL540", "window", "Find CBL540", 11, 293, 87, 22, 2, Flag::hidden},
    {"All_btnFindProlific", "window", "Find Prolific", 103, 293, 80, 22, 3, Flag::hidden},
    {"All_btnFindOem", "window", "Find Oem", 195, 293, 80, 22, 4, Flag::hidden},
};

// Rows of the font size popup, added in this order. The first one, "0", is the one selected when
// the popup is made.
const char *const kFontSizes[] = {"0",  "8",  "9",  "10", "11", "12", "13", "14",
                                  "16", "18", "20", "24", "30", "36", "72"};

// Cuts the name at the bracket: "optLanguage(10)" becomes "optLanguage". A name without a bracket
// comes back whole.
QString baseName(const char *name)
{
    const QString full = QString::fromLatin1(name);
    const int open = full.indexOf(QLatin1Char('('));
    return open < 0 ? full : full.left(open);
}

// Takes what lies between the bracket and the last character, which is assumed to be the closing
// bracket. For "optLanguage(10)" the bracket is at 11 and the length is 15, so mid(12, 2) yields
// "10". Without a bracket the result is -1, as 0 is a valid index.
int arrayIndex(const char *name)
{
    const QString full = QString::fromLatin1(name);
    const int open = full.indexOf(QLatin1Char('('));
    return open < 0 ? -1 : full.mid(open + 1, full.size() - open - 2).toInt();
}

// The page a parent name leads to, 0 for the window.
int pageOf(const QString &parent)
{
    // Climbs from row to row until a name has no row of its own. For a parent "Port_grpTest" its
    // row leads to "page2", which no row is called, so the digits after "page" give 2;
    // "All_tabPanel" leads to "window" and so to 0. Parents must not form a ring, or the climb
    // would not end.
    for (const OptionsControlRow &row : kRows) {
        if (parent == QLatin1String(row.name))
            return pageOf(QString::fromLatin1(row.parent));
    }
    return parent.startsWith(QLatin1String("page")) ? parent.mid(4).toInt() : 0;
}

// Controls on pages 4 to 6, that is Colors, Text and Editor, get the small font; group boxes keep
// the application font even there. A label in Colors_grpColors therefore is small, while the box
// around it and the buttons on the Port page are not.
bool usesSmallFont(const OptionsControlRow &row, bool isGroupBox)
{
    const int page = pageOf(QString::fromLatin1(row.parent));
    return page >= 4 && !isGroupBox;
}

// Captions of buttons, check boxes, group boxes and tabs are shown as written: an
// ampersand is no mnemonic.
QString literalCaption(const QString &text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

// Turns the row's parent name into a widget that already exists. The tab panel must have been made
// before a "page" name is asked for, and a group box before its children.
QWidget *KOVRINOptions::parentOf(const OptionsControlRow &row) const
{
    const QString parent = QString::fromLatin1(row.parent);
    // The method is const, but a widget needs a parent it may change, hence the cast.
    if (parent == QLatin1String("window"))
        return const_cast<KOVRINOptions *>(this);
    // Page names count from 1 and tab positions from 0: "page4" is widget(3).
    if (parent.startsWith(QLatin1String("page")))
        return mAll_tabPanel->widget(parent.mid(4).toInt() - 1);
    return findChild<QWidget *>(parent);
}

// Makes one control of type T and applies its row, except for the position, which waits for
// PlaceControls. T has to fit the row, as nothing in the table tells the type. The branches are
// chosen at compile time, so setters such as setTitle need to exist only in the type that uses
// them. The parent owns the widget; the returned pointer goes into the matching member.
template <class T> T *KOVRINOptions::create(const OptionsControlRow &row)
{
    auto *control = new T(parentOf(row));
    control->setObjectName(baseName(row.name));
    const int index = arrayIndex(row.name);
    // Only array members get this property; for the others arrayIndex() gives -1.
    if (index >= 0)
        control->setProperty("controlIndex", index);
    // The row's place in the table comes from its address, so row must be an element of kRows
    // itself and not a copy. The slider, for instance, stores 3, and PlaceControls and
    // SetTabOrders use the number to find its row again.
    control->setProperty("controlRow", int(&row - kRows));
    const QString text = QString::fromUtf8(row.text);
    constexpr bool isGroupBox = std::is_same_v<T, QGroupBox>;
    // Set on each control, because otherwise it would take over the font of its parent, and a
    // group box and its contents may need different ones.
    control->setFont(usesSmallFont(row, isGroupBox) ? OptionControls::smallSystemFont() : QApplication::font());

    if constexpr (std::is_same_v<T, QPushButton>) {
        // No button is the default one: Return presses nothing.
        control->setAutoDefault(false);
        control->setDefault(false);
        control->setText(literalCaption(text));
    } else if constexpr (isGroupBox) {
        control->setTitle(literalCaption(text));
    } else if constexpr (std::is_same_v<T, QCheckBox> || std::is_same_v<T, QRadioButton>) {
        control->setText(literalCaption(text));
        // Of the radio buttons, Port_optTest(0) and optLanguage(0) carry the flag, one in each
        // box, so each set starts with exactly one choice.
        control->setChecked(row.flags & Flag::checked);
    } else if constexpr (std::is_same_v<T, QLabel>) {
        // Without this QLabel would guess the format and could take a text with angle brackets for
        // markup.
        control->setTextFormat(Qt::PlainText);
        control->setText(text);
        // A multi label starts at the top of its box and wraps; the others are centred vertically
        // on one line. Colors_lblDefaultTextColor, with multi and right, is aligned to the top
        // right and wraps within its 187 pixels.
        const Qt::Alignment vertical = (row.flags & Flag::multi) ? Qt::AlignTop : Qt::AlignVCenter;
        control->setAlignment(((row.flags & Flag::right) ? Qt::AlignRight : Qt::AlignLeft) |
                              vertical);
        control->setWordWrap(row.flags & Flag::multi);
    } else if constexpr (std::is_same_v<T, TextField>) {
        // The lower bound in these patterns is 0, so an empty field matches as well, and code that
        // reads the number has to expect an empty text.
        if (row.flags & Flag::mask2)
            control->setTypingLimit(QRegularExpression(QStringLiteral("\\d{0,2}")));
        if (row.flags & Flag::mask3)
            control->setTypingLimit(QRegularExpression(QStringLiteral("\\d{0,3}")));
        // Up to eight characters of any kind; the option makes the dot match a line break too,
        // which it otherwise would not.
        if (row.flags & Flag::len8)
            control->setTypingLimit(QRegularExpression(QStringLiteral(".{0,8}"),
                                                    QRegularExpression::DotMatchesEverythingOption));
    } else if constexpr (std::is_same_v<T, PopupMenu>) {
        if (row.flags & Flag::rows) {
            for (const char *size : kFontSizes)
                control->AddRow(QString::fromLatin1(size));
            // Selecting the first row sends no signal, so filling the list is not mistaken for a
            // choice by the user. The blocker ends with this block.
            const QSignalBlocker quiet(control);
            control->setCurrentIndex(0);
        }
    } else if constexpr (std::is_same_v<T, QSlider>) {
        control->setOrientation(Qt::Horizontal);
        // The value runs from 0 to 100, so five page steps of 20 cross the whole range. With
        // tracking on, valueChanged is sent during a drag and not just on release.
        control->setRange(0, 100);
        control->setValue(0);
        control->setSingleStep(1);
        control->setPageStep(20);
        control->setTracking(true);
        control->setTickPosition(QSlider::NoTicks);
    }

    // Explicit, so that isHidden() is the control's own flag before the window is shown.
    control->setVisible(!(row.flags & Flag::hidden));
    // Language buttons that start disabled can be switched on later by name through
    // EnableLanguages.
    if (row.flags & Flag::disabled)
        control->setEnabled(false);
    // Only the size is final here. The position depends on where the parent ends up, which is not
    // known until the pages are laid out.
    control->resize(row.width, row.height);
    // PlaceControls and SetTabOrders see nothing but this list. Its order matters too: a group box
    // comes before its children, so it is already in place when theirs are worked out.
    mCreated.append(control);
    return control;
}

// Made apart from create() because the panel also needs its six pages, which must be there before
// the first control on a page is made.
OptionsTabPanel *KOVRINOptions::createTabPanel(const OptionsControlRow &row)
{
    auto *panel = new OptionsTabPanel(this);
    panel->setObjectName(baseName(row.name));
    panel->setProperty("controlRow", int(&row - kRows));
    panel->setFont(QApplication::font());
    // The tab bar gets the small font by itself, while the panel keeps the application font.
    panel->tabBar()->setFont(OptionControls::smallSystemFont());
    // Built-in English captions, in the same order as the Tab rows of App_Foreign, which replaces
    // them by position. A new page needs an entry in both places and a higher limit in the loop
    // below.
    const char *const captions[] = {"Mode", "Port", "Language", "Colors", "Text", "Editor"};
    for (int page = 0; page < 6; ++page) {
        auto *sheet = new QWidget;
        // The number is one above the tab position, so the tab "Colors" at 3 is "page4";
        // parentOf() takes the 1 off again.
        sheet->setObjectName(QStringLiteral("page%1").arg(page + 1));
        panel->addTab(sheet, QString::fromLatin1(captions[page]));
    }
    panel->setCurrentIndex(0);
    // The panel is a direct child of the window, so its box needs no conversion and can be set at
    // once; PlaceControls leaves it out for that reason.
    panel->setGeometry(row.left, row.top, row.width, row.height);
    mCreated.append(panel);
    return panel;
}

// Sets up the timer that calls All_tmrTimeOut_Action repeatedly, but makes no call to start it.
// The callback holds a bare pointer to the window, so the timer must not outlive it; the owning
// member sees to that.
void KOVRINOptions::createTimer()
{
    mAll_tmrTimeOut = std::make_unique<platform::Timer>([this] { All_tmrTimeOut_Action(); });
    mAll_tmrTimeOut->setPeriod(500);
    mAll_tmrTimeOut->setMode(platform::Timer::ModeMultiple);
}

// Meant to run once per window, since a second run would make a second set of widgets. The passes
// have to come first: the loops after them need the button arrays filled, and the last two steps
// need the complete mCreated.
void KOVRINOptions::CreateControls()
{
    mPort_optTestGroup = new QButtonGroup(this);
    moptLanguageGroup = new QButtonGroup(this);
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    // The buttons were made in another order, so they are added by array index, which becomes the
    // group id. The idToggled handler of the language group passes that id straight on as the
    // index of the language name; without an explicit id Qt would give out negative numbers.
    for (int i = 0; i < int(mPort_optTest.size()); ++i)
        mPort_optTestGroup->addButton(mPort_optTest[i], i);
    for (int i = 0; i < int(moptLanguage.size()); ++i)
        moptLanguageGroup->addButton(moptLanguage[i], i);
    PlaceControls();
    SetTabOrders();
}

// Boxes are given in window coordinates; each control is placed in its parent's
// coordinates once the tab panel has laid its pages out.
void KOVRINOptions::PlaceControls()
{
    // Must come first, because the conversion below counts the offsets of the pages.
    mAll_tabPanel->layOutPages();
    for (QWidget *control : std::as_const(mCreated)) {
        if (control == mAll_tabPanel)
            continue;
        const OptionsControlRow &row = kRows[control->property("controlRow").toInt()];
        // Subtracts the parent's offset within the window. Mode_popKovrinType at (79, 88) in
        // Mode_grpKOVRIN at (37, 43) lands at (42, 45). For a control directly on the window the
        // point stays as it is.
        const QPoint at = control->parentWidget()->mapFrom(this, QPoint(row.left, row.top));
        control->setGeometry(QRect(at, QSize(row.width, row.height)));
    }
}

// Links the controls of each parent into one focus chain by their tab number. In Text_grpFont that
// begins with Text_popFontName (0), Text_lblFont (1), Text_lblSize (2) and Text_popFontSize (3),
// although they were made in another order.
void KOVRINOptions::SetTabOrders()
{
    // The inner multimap sorts by tab number and keeps controls with equal numbers, in creation
    // order. The outer map is sorted by address, so the sequence in which parents are handled is
    // not fixed and nothing may depend on it.
    std::map<QWidget *, std::multimap<int, QWidget *>> byParent;
    for (QWidget *control : std::as_const(mCreated)) {
        const OptionsControlRow &row = kRows[control->property("controlRow").toInt()];
        byParent[control->parentWidget()].emplace(row.tab, control);
    }
    for (const auto &[parent, controls] : byParent) {
        QWidget *previous = nullptr;
        for (const auto &[tab, control] : controls) {
            // The first control of a parent has no predecessor to be linked to.
            if (previous)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

// Rows 0 to 28. The row numbers are written out, so inserting or removing a table row shifts the
// numbers after it in all three passes, and each line must still match its row in member and type.
void KOVRINOptions::_CreateControls0()
{
    mAll_btnOK = create<QPushButton>(kRows[0]);
    // Has to precede the group boxes, whose parents are the pages of this panel.
    mAll_tabPanel = createTabPanel(kRows[1]);
    mEditor_grpEditorOptions = create<QGroupBox>(kRows[2]);
    mEditor_sliderLeftMargin = create<QSlider>(kRows[3]);
    mEditor_lblLeftMargin = create<QLabel>(kRows[4]);
    mEditor_lblPx = create<QLabel>(kRows[5]);
    mEditor_txtRightMarginPixels = create<TextField>(kRows[6]);
    mEditor_chkDisplayRightMargin = create<QCheckBox>(kRows[7]);
    mEditor_chkDisplayLineNumbers = create<QCheckBox>(kRows[8]);
    mEditor_chkEnableCollapsingBlocks = create<QCheckBox>(kRows[9]);
    mEditor_chkShowBorder = create<QCheckBox>(kRows[10]);
    mEditor_chkAutoCloseBrackets = create<QCheckBox>(kRows[11]);
    mEditor_txtCodeExplorerWidth = create<TextField>(kRows[12]);
    mEditor_lblCodeExplorerWidth = create<QLabel>(kRows[13]);
    mEditor_chkHighlightMatchingBrackets = create<QCheckBox>(kRows[14]);
    mEditor_chkThickInsertionPoint = create<QCheckBox>(kRows[15]);
    mEditor_chkGroupExplorerVariables = create<QCheckBox>(kRows[16]);
    mMode_grpKOVRIN = create<QGroupBox>(kRows[17]);
    mMode_popKovrinType = create<PopupMenu>(kRows[18]);
    mMode_lblPicLabel = create<QLabel>(kRows[19]);
    mMode_lblPicDescription = create<QLabel>(kRows[20]);
    mColors_grpColors = create<QGroupBox>(kRows[21]);
    mColors_lblTextSelectionColor = create<QLabel>(kRows[22]);
    mColors_pickerTextSelColor = create<ColorPicker>(kRows[23]);
    mColors_chkDisplayDirtyLines = create<QCheckBox>(kRows[24]);
    mColors_lblGutterBackColor = create<QLabel>(kRows[25]);
    mColors_btnSyntaxColors = create<QPushButton>(kRows[26]);
    mColors_lblSyntax = create<QLabel>(kRows[27]);
    mColors_popSyntax = create<PopupMenu>(kRows[28]);
}

// Rows 29 to 58, which carry on inside Colors_grpColors and therefore need the first pass to have
// run.
void KOVRINOptions::_CreateControls1()
{
    mColors_lblGutterSeparationColor = create<QLabel>(kRows[29]);
    mColors_pickerGutterSeparationColor = create<ColorPicker>(kRows[30]);
    mColors_pickerGutterBackColor = create<ColorPicker>(kRows[31]);
    mColors_lblCaretColor = create<QLabel>(kRows[32]);
    mColors_lblLineNumbersColor = create<QLabel>(kRows[33]);
    mColors_pickerLineNumberColor = create<ColorPicker>(kRows[34]);
    mColors_lblBackColor = create<QLabel>(kRows[35]);
    mColors_pickerBackColor = create<ColorPicker>(kRows[36]);
    mColors_lblBorderColor = create<QLabel>(kRows[37]);
    mColors_pickerTextColor = create<ColorPicker>(kRows[38]);
    mColors_lblDefaultTextColor = create<QLabel>(kRows[39]);
    mColors_pickerBorderColor = create<ColorPicker>(kRows[40]);
    mColors_pickerCaretColor = create<ColorPicker>(kRows[41]);
    mColors_pickerDirtyLinesColor = create<ColorPicker>(kRows[42]);
    mPort_grpPortWin = create<QGroupBox>(kRows[43]);
    mPort_popPortWin = create<PopupMenu>(kRows[44]);
    mPort_grpPortLin = create<QGroupBox>(kRows[45]);
    mPort_popPortLin = create<PopupMenu>(kRows[46]);
    mPort_grpPortMac = create<QGroupBox>(kRows[47]);
    mPort_txtPortMac = create<TextField>(kRows[48]);
    mPort_lblPortMac = create<QLabel>(kRows[49]);
    mPort_grpTest = create<QGroupBox>(kRows[50]);
    // The slot follows the name in the row and not the row order: row 51 is "Port_optTest(1)", row
    // 53 is "Port_optTest(0)".
    mPort_optTest[1] = create<QRadioButton>(kRows[51]);
    mPort_optTest[2] = create<QRadioButton>(kRows[52]);
    mPort_optTest[0] = create<QRadioButton>(kRows[53]);
    mLanguage_grpLanguage = create<QGroupBox>(kRows[54]);
    moptLanguage[0] = create<QRadioButton>(kRows[55]);
    moptLanguage[5] = create<QRadioButton>(kRows[56]);
    moptLanguage[7] = create<QRadioButton>(kRows[57]);
    moptLanguage[2] = create<QRadioButton>(kRows[58]);
}

// Rows 59 to 88, except 85, which belongs to the timer.
void KOVRINOptions::_CreateControls2()
{
    moptLanguage[6] = create<QRadioButton>(kRows[59]);
    moptLanguage[1] = create<QRadioButton>(kRows[60]);
    moptLanguage[3] = create<QRadioButton>(kRows[61]);
    moptLanguage[4] = create<QRadioButton>(kRows[62]);
    mchkTestLanguage = create<QCheckBox>(kRows[63]);
    moptLanguage[9] = create<QRadioButton>(kRows[64]);
    moptLanguage[10] = create<QRadioButton>(kRows[65]);
    moptLanguage[11] = create<QRadioButton>(kRows[66]);
    mMode_btnFirmware = create<QPushButton>(kRows[67]);
    mPort_btnUSBHelp = create<QPushButton>(kRows[68]);
    mPort_btnUSBSetup = create<QPushButton>(kRows[69]);
    mPort_btnCBL540ModProbe = create<QPushButton>(kRows[70]);
    mText_grpFont = create<QGroupBox>(kRows[71]);
    mText_popFontSize = create<PopupMenu>(kRows[72]);
    mText_lblSize = create<QLabel>(kRows[73]);
    mText_popFontName = create<PopupMenu>(kRows[74]);
    mText_lblFont = create<QLabel>(kRows[75]);
    mText_txtTabWidth = create<TextField>(kRows[76]);
    mText_lblTabWidth = create<QLabel>(kRows[77]);
    mText_chkAutoIndent = create<QCheckBox>(kRows[78]);
    mText_chkDisplayInvisibleChars = create<QCheckBox>(kRows[79]);
    mText_chkAutoComplete = create<QCheckBox>(kRows[80]);
    mText_chkSaveAsUnix = create<QCheckBox>(kRows[81]);
    mPort_btnListSerialPorts = create<QPushButton>(kRows[82]);
    // Fills the last open slot of the language buttons, which now run from 0 to 11 without a gap,
    // as the loop in CreateControls requires.
    moptLanguage[8] = create<QRadioButton>(kRows[83]);
    mPort_btnMacFindCbl540 = create<QPushButton>(kRows[84]);
    // Takes the place of row 85, whose box is all zeros. The timer is no widget, so it does not
    // enter mCreated and is neither placed nor given a turn in the focus order.
    createTimer();
    mAll_btnFindCBL540 = create<QPushButton>(kRows[86]);
    mAll_btnFindProlific = create<QPushButton>(kRows[87]);
    mAll_btnFindOem = create<QPushButton>(kRows[88]);
}
