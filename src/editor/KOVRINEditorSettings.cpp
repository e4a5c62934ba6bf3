// The settings a window copies from App: the serial port and chip type, the View menu's marks
// and the layout they ask for, the edit control's settings and the page setup.
//
// A damaged settings file is not trusted with the layout: a tab width, text size or explorer
// width far out of range is clamped where it is applied (the stored text stays as it is), so
// it can neither fill lines with blank runs nor give a control a negative width.

#include "editor/DocumentSettings.h"
#include "editor/KOVRINEditor.h"

#include "app/App.h"
#include "editfield/CodeEditField.h"
#include "navigation/EditFieldControls.h"
#include "navigation/TreeView.h"
#include "syntax/HighlightDefinition.h"

#include <QAction>
#include <QHash>
#include <QRegularExpression>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace DocumentSettings
{

namespace
{

// Bounds the TabWidth row in From(): a stored "500" is written as 64, while "0" or text without a
// number comes out as 1, the lower bound there.
constexpr int kLargestTabWidth = 64;
constexpr int kLargestTextSize = 200;

// Size 0 leaves the control's own default size.
int textSize(const QString &text)
{
    // Text that does not start with a number reads as 0 and so also means the default size. "12.9"
    // gives 12, "-3" gives 0 and "500" gives 200.
    const int size = NumberOfText(text);
    return size <= 0 ? 0 : std::min(size, kLargestTextSize);
}

using Setter = std::function<void(CodeEditField &, const Value &)>;

// Wraps a one-argument setter so that it can be called with a Value. T is deduced from the
// setter's parameter, and std::decay_t strips const and the reference to name the type held: a
// const QString & parameter reads a QString. std::get does not convert, so the row in From() must
// hold exactly that type; a bool given to an int setter throws instead of becoming 0 or 1.
template <typename T>
Setter call(void (CodeEditField::*set)(T))
{
    return [set](CodeEditField &f, const Value &v) {
        (f.*set)(std::get<std::decay_t<T>>(v));
    };
}

// The counterpart of call() for settings that are plain bool fields. The write is a bare
// assignment, so no code of the control runs because of it.
Setter member(bool CodeEditField::*flag)
{
    return [flag](CodeEditField &f, const Value &v) { f.*flag = std::get<bool>(v); };
}

// Maps a property name to the code that writes it. The names must match those in From() letter for
// letter, since Apply() looks them up here, and a new setting needs a row in both places. The
// table is built once, on first use.
const QHash<QString, Setter> &setters()
{
    static const QHash<QString, Setter> table = {
        {QStringLiteral("TextColor"), call(&CodeEditField::setTextColor)},
        {QStringLiteral("BackColor"), call(&CodeEditField::setBackColor)},
        {QStringLiteral("TextFont"), call(&CodeEditField::setTextFont)},
        {QStringLiteral("TextSize"), call(&CodeEditField::setTextSize)},
        {QStringLiteral("TextSelectionColor"), call(&CodeEditField::setTextSelectionColor)},
        {QStringLiteral("CaretColor"), call(&CodeEditField::setCaretColor)},
        {QStringLiteral("BorderColor"), call(&CodeEditField::setBorderColor)},
        {QStringLiteral("LineNumbersColor"), call(&CodeEditField::setLineNumbersColor)},
        {QStringLiteral("GutterBackgroundColor"), call(&CodeEditField::setGutterBackgroundColor)},
        {QStringLiteral("GutterSeparationLineColor"),
         call(&CodeEditField::setGutterSeparationLineColor)},
        {QStringLiteral("DirtyLinesColor"), call(&CodeEditField::setDirtyLinesColor)},
        {QStringLiteral("DisplayDirtyLines"), call(&CodeEditField::setDisplayDirtyLines)},
        {QStringLiteral("EnableLineFoldings"), call(&CodeEditField::setEnableLineFoldings)},
        {QStringLiteral("DisplayLineNumbers"), call(&CodeEditField::setDisplayLineNumbers)},
        {QStringLiteral("DisplayInvisibleCharacters"),
         call(&CodeEditField::setDisplayInvisibleCharacters)},
        {QStringLiteral("AutoIndentNewLines"), member(&CodeEditField::AutoIndentNewLines)},
        {QStringLiteral("Border"), call(&CodeEditField::setBorder)},
        {QStringLiteral("ThickInsertionPoint"), call(&CodeEditField::setThickInsertionPoint)},
        {QStringLiteral("AutoCloseBrackets"), member(&CodeEditField::AutoCloseBrackets)},
        {QStringLiteral("HighlightMatchingBrackets"),
         member(&CodeEditField::HighlightMatchingBrackets)},
        {QStringLiteral("EnableAutocomplete"), member(&CodeEditField::EnableAutocomplete)},
        {QStringLiteral("SaveAsUnix"), member(&CodeEditField::SaveAsUnix)},
        {QStringLiteral("GroupExplorerVariables"), member(&CodeEditField::GroupExplorerVariables)},
        {QStringLiteral("DisplayRightMarginMarker"),
         call(&CodeEditField::setDisplayRightMarginMarker)},
        {QStringLiteral("TabWidth"), call(&CodeEditField::setTabWidth)},
        {QStringLiteral("LeftMarginOffset"), call(&CodeEditField::setLeftMarginOffset)},
        {QStringLiteral("RightMarginAtPixel"), call(&CodeEditField::setRightMarginAtPixel)},
        {QStringLiteral("SyntaxDefinition"), call(&CodeEditField::setSyntaxDefinition)},
    };
    return table;
}

} // namespace

// Reads the number at the start of the text and ignores what follows it: "12px" gives 12, "1e2"
// gives 100, "-3.7" gives -3 and "abc" gives 0. The decimal sign is a point whatever the user's
// locale, so "1,5" gives 1. A result of 0 can therefore mean either a real zero or no number;
// callers apply their own ranges to it.
int NumberOfText(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[-+]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][-+]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    // trunc rounds towards zero, so "-0.5" becomes 0 rather than -1.
    const double value = std::trunc(match.captured(0).toDouble());
    // An exponent too large for a double, as in "1e999", converts to infinity; the sign then picks
    // the end of the int range.
    if (!std::isfinite(value))
        return value < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    // The clamp has to come before the cast, because casting a double outside the int range is
    // undefined. "3000000000" gives 2147483647.
    return int(std::clamp<double>(value, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// Turns App's settings into an ordered list of property writes and leaves App itself unchanged.
// Numbers kept as text are parsed and brought into range here, so the setters receive ready
// values. The order counts: one property occurs twice, and its later write is the one that stays.
QList<Write> From(const App &app)
{
    // May be null. The last row then yields false without touching the pointer, and folding ends
    // switched off.
    const auto &definition = app.useSyntaxDefinition;
    return {
        {QStringLiteral("TextColor"), app.colorTextColor},
        {QStringLiteral("BackColor"), app.colorBackColor},
        {QStringLiteral("TextFont"), app.useFontName},
        {QStringLiteral("TextSize"), textSize(app.useFontSize)},
        {QStringLiteral("TextSelectionColor"), app.colorTextSelectedColor},
        {QStringLiteral("CaretColor"), app.colorCaretColor},
        {QStringLiteral("BorderColor"), app.colorBorderColor},
        {QStringLiteral("LineNumbersColor"), app.colorLineNumberColor},
        {QStringLiteral("GutterBackgroundColor"), app.colorGutterColor},
        {QStringLiteral("GutterSeparationLineColor"), app.colorGutterDividerColor},
        {QStringLiteral("DirtyLinesColor"), app.colorDirtyLinesColor},
        {QStringLiteral("DisplayDirtyLines"), app.flgShowDirtyLines},
        // Written again last: switching folding off here unfolds every folded block first.
        {QStringLiteral("EnableLineFoldings"), app.flgEnableCollapsingBlocks},
        {QStringLiteral("DisplayLineNumbers"), app.flgDisplayLineNumbers},
        {QStringLiteral("DisplayInvisibleCharacters"), app.flgDisplayInvisibleChars},
        {QStringLiteral("AutoIndentNewLines"), app.flgAutoIndent},
        {QStringLiteral("Border"), app.flgShowBorder},
        {QStringLiteral("ThickInsertionPoint"), app.flgThickInsertionPoint},
        {QStringLiteral("AutoCloseBrackets"), app.flgAutoCloseBrackets},
        {QStringLiteral("HighlightMatchingBrackets"), app.flgHighlightMatchingBrackets},
        {QStringLiteral("EnableAutocomplete"), app.flgAutoComplete},
        {QStringLiteral("SaveAsUnix"), app.flgSaveAsUnix},
        {QStringLiteral("GroupExplorerVariables"), app.flgGroupExplorerVariables},
        {QStringLiteral("DisplayRightMarginMarker"), app.flgShowRightMargin},
        {QStringLiteral("TabWidth"), std::clamp(NumberOfText(app.useTabWidth), 1, kLargestTabWidth)},
        {QStringLiteral("LeftMarginOffset"), std::max(app.numLeftMargin, 0)},
        {QStringLiteral("RightMarginAtPixel"), std::max(NumberOfText(app.useRightMargin), 0)},
        {QStringLiteral("SyntaxDefinition"), definition},
        {QStringLiteral("EnableLineFoldings"), definition && definition->SupportsCodeBlocks()},
    };
}

// Performs one write. A name that setters() lacks yields an empty function, which tests false, so
// the write is dropped without a message.
void Apply(CodeEditField &field, const Write &write)
{
    if (const Setter set = setters().value(write.property))
        set(field, write.value);
}

} // namespace DocumentSettings

// Brings the window in line with App's current settings. The argument is not used. Filling the
// explorer is a separate call, LoadTreeView().
void KOVRINEditor::LoadOptions(bool)
{
    LoadOptionsSerialPort();
    LoadOptionsMenuSettings();
    LoadOptionsDocumentSettings();
    PrinterSetupString = theApp().PrinterSetupString;
}

void KOVRINEditor::LoadOptionsSerialPort()
{
    usePortName = theApp().usePortName;
    useKovrinType = theApp().useKovrinType;
}

void KOVRINEditor::LoadOptionsMenuSettings()
{
    const App &app = theApp();
    flgShowToolbar = app.flgShowToolBar;
    // An action has to be checkable before it can carry a mark, so this precedes setChecked().
    menuItem(QStringLiteral("mnuView_Toolbar"))->setCheckable(true);
    menuItem(QStringLiteral("mnuView_Toolbar"))->setChecked(flgShowToolbar);
    flgShowCodeExplorer = app.flgShowCodeExplorer;
    menuItem(QStringLiteral("mnuView_CodeExplorer"))->setCheckable(true);
    menuItem(QStringLiteral("mnuView_CodeExplorer"))->setChecked(flgShowCodeExplorer);
    // Has to come last: the layout is taken from the Code Explorer mark set just above, not from
    // flgShowCodeExplorer.
    SetSize();
}

// Applies the writes in the order From() lists them, which the repeated property relies on.
void KOVRINEditor::LoadOptionsDocumentSettings()
{
    for (const DocumentSettings::Write &write : DocumentSettings::From(theApp()))
        DocumentSettings::Apply(*mTestField, write);
}

void KOVRINEditor::LoadTreeView()
{
    mCodeExplorer->display();
}

void KOVRINEditor::MacRepaintThingsAfterOptionsForm()
{
    mFieldInfo->repaint();
}

// Gives the explorer's width in pixels, between 0 and the content's width. With a content 800
// wide, "1000" gives 800, "-5" gives 0 and "200" gives 200. The inner max keeps the upper bound
// from falling below 0, since std::clamp is undefined when its bounds are reversed.
int KOVRINEditor::codeExplorerWidthSetting() const
{
    return std::clamp(DocumentSettings::NumberOfText(theApp().useCodeExplorerWidth), 0,
                      std::max(mContent->width(), 0));
}

// Lays the window's parts out across its width; their vertical positions and heights stay as they
// are. With a content of 1000, an explorer of 250 and a gap of 20, the explorer starts at 750 and
// the edit control is 730 wide.
void KOVRINEditor::SetSize()
{
    const int w = mContent->width();
    const int e = codeExplorerWidthSetting();
    const int g = verticalSBtoCodeExplorerGap;
    // The shared mark: every window lays out alike after the options window, whatever its
    // own state.
    const bool shown = menuItem(QStringLiteral("mnuView_CodeExplorer"))->isChecked();
    // A wide explorer can leave less than nothing: a content of 200, an explorer of 200 and a gap
    // of 20 give -20, which becomes 0.
    const auto width = [](int value) { return std::max(value, 0); };
    mCodeExplorer->setVisible(shown);
    // Done even when the explorer is hidden, so that it already sits at the right edge when it is
    // next shown.
    mCodeExplorer->setGeometry(w - e, mCodeExplorer->y(), e, mCodeExplorer->height());
    if (shown) {
        mTestField->resize(width(w - e - g), mTestField->height());
        mFieldInfo->resize(width(w - e - g), mFieldInfo->height());
    } else {
        // With no explorer, the edit control gives up just the width of the vertical scroll bar.
        mTestField->resize(width(w - mVerticalSB->width()), mTestField->height());
        // 142 whatever the explorer's width: the strip then ends short of the go-to label.
        mFieldInfo->resize(width(w - 142 - g), mFieldInfo->height());
    }
    // Both scroll bars follow the edit control's new width, so these lines must stay after the
    // resizing above. Reading the width back also picks up any limit the control set on its own
    // size.
    mHorizontalSB->resize(mTestField->width(), mHorizontalSB->height());
    mVerticalSB->move(mTestField->width(), mVerticalSB->y());
}
