// The Editor, Text and Colors pages change the calling editor's edit control at once. Each
// handler reaches the control afresh through calledByForm; while there is no caller (the
// window loading its settings) it does only its own part in the window.

#include "options/KOVRINOptions.h"

#include "app/Foreign.h"
#include "options/LiveEditControl.h"
#include "platformgui/FontList.h"
#include "syntax/SyntaxValues.h"

#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// The whole number a field or entry text begins with, 0 when none.
int wholeNumber(const QString &text)
{
    const double value = SyntaxValues::leadingNumber(text);
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    return int(std::trunc(std::clamp(value, low, high)));
}

bool isReturnKey(const QString &key)
{
    return key == QString(QChar(13));
}

// A check box whose Action sets one property of the calling editor's edit control.
struct CheckRow {
    const char *handler;
    QCheckBox *(KOVRINOptions::*control)() const;
    void (LiveEditControl::*set)(bool);
    // What the handler does in the window afterwards, with or without a caller.
    void (*also)(KOVRINOptions &);
};

void enableRightMarginField(KOVRINOptions &w)
{
    w.Editor_txtRightMarginPixels()->setEnabled(w.Editor_chkDisplayRightMargin()->isChecked());
}

const CheckRow kCheckRows[] = {
    {"Editor_chkDisplayRightMargin_Action", &KOVRINOptions::Editor_chkDisplayRightMargin,
     &LiveEditControl::setDisplayRightMarginMarker, &enableRightMarginField},
    {"Editor_chkDisplayLineNumbers_Action", &KOVRINOptions::Editor_chkDisplayLineNumbers,
     &LiveEditControl::setDisplayLineNumbers, nullptr},
    {"Editor_chkEnableCollapsingBlocks_Action", &KOVRINOptions::Editor_chkEnableCollapsingBlocks,
     &LiveEditControl::setEnableLineFoldings, nullptr},
    {"Editor_chkShowBorder_Action", &KOVRINOptions::Editor_chkShowBorder,
     &LiveEditControl::setBorder, nullptr},
    {"Editor_chkAutoCloseBrackets_Action", &KOVRINOptions::Editor_chkAutoCloseBrackets,
     &LiveEditControl::setAutoCloseBrackets, nullptr},
    {"Editor_chkHighlightMatchingBrackets_Action",
     &KOVRINOptions::Editor_chkHighlightMatchingBrackets,
     &LiveEditControl::setHighlightMatchingBrackets, nullptr},
    {"Editor_chkThickInsertionPoint_Action", &KOVRINOptions::Editor_chkThickInsertionPoint,
     &LiveEditControl::setThickInsertionPoint, nullptr},
    {"Editor_chkGroupExplorerVariables_Action", &KOVRINOptions::Editor_chkGroupExplorerVariables,
     &LiveEditControl::setGroupExplorerVariables, nullptr},
    {"Text_chkAutoIndent_Action", &KOVRINOptions::Text_chkAutoIndent,
     &LiveEditControl::setAutoIndentNewLines, nullptr},
    {"Text_chkDisplayInvisibleChars_Action", &KOVRINOptions::Text_chkDisplayInvisibleChars,
     &LiveEditControl::setDisplayInvisibleCharacters, nullptr},
    {"Text_chkAutoComplete_Action", &KOVRINOptions::Text_chkAutoComplete,
     &LiveEditControl::setEnableAutocomplete, nullptr},
    {"Text_chkSaveAsUnix_Action", &KOVRINOptions::Text_chkSaveAsUnix,
     &LiveEditControl::setSaveAsUnix, nullptr},
    {"Colors_chkDisplayDirtyLines_Action", &KOVRINOptions::Colors_chkDisplayDirtyLines,
     &LiveEditControl::setDisplayDirtyLines, nullptr},
};

// A swatch whose ColorChanged sets one colour of the calling editor's edit control. The
// selection swatch has its own handler (the black rule).
struct SwatchRow {
    const char *handler;
    ColorPicker *(KOVRINOptions::*control)() const;
    void (LiveEditControl::*set)(const QColor &);
};

const SwatchRow kSwatchRows[] = {
    {"Colors_pickerGutterSeparationColor_ColorChanged",
     &KOVRINOptions::Colors_pickerGutterSeparationColor,
     &LiveEditControl::setGutterSeparationLineColor},
    {"Colors_pickerGutterBackColor_ColorChanged", &KOVRINOptions::Colors_pickerGutterBackColor,
     &LiveEditControl::setGutterBackgroundColor},
    {"Colors_pickerLineNumberColor_ColorChanged", &KOVRINOptions::Colors_pickerLineNumberColor,
     &LiveEditControl::setLineNumbersColor},
    {"Colors_pickerBackColor_ColorChanged", &KOVRINOptions::Colors_pickerBackColor,
     &LiveEditControl::setBackColor},
    {"Colors_pickerTextColor_ColorChanged", &KOVRINOptions::Colors_pickerTextColor,
     &LiveEditControl::setTextColor},
    {"Colors_pickerBorderColor_ColorChanged", &KOVRINOptions::Colors_pickerBorderColor,
     &LiveEditControl::setBorderColor},
    {"Colors_pickerCaretColor_ColorChanged", &KOVRINOptions::Colors_pickerCaretColor,
     &LiveEditControl::setCaretColor},
    {"Colors_pickerDirtyLinesColor_ColorChanged", &KOVRINOptions::Colors_pickerDirtyLinesColor,
     &LiveEditControl::setDirtyLinesColor},
};

// The installed fonts as the font pop-up lists them after its two named entries: sorted
// ignoring letter case, ties in code-unit order, without System and SmallSystem.
QStringList sortedFontNames(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

bool isNamedSystemFont(const QString &name)
{
    return name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0;
}

// The last entry equal to text, ignoring letter case; 0 when none is.
int lastMatch(const QComboBox &popup, const QString &text)
{
    int found = 0;
    for (int i = 0; i < popup.count(); ++i) {
        if (popup.itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            found = i;
    }
    return found;
}

} // namespace

void KOVRINOptions::BindLiveEvents()
{
    for (const CheckRow &row : kCheckRows) {
        connect((this->*row.control)(), &QCheckBox::toggled, this, [this, &row](bool value) {
            toCallingEditor([&](LiveEditControl &field) { (field.*row.set)(value); });
            if (row.also)
                row.also(*this);
        });
    }
    for (const SwatchRow &row : kSwatchRows) {
        ColorPicker *swatch = (this->*row.control)();
        connect(swatch, &ColorPicker::ColorChanged, this, [this, swatch, &row] {
            const QColor value = swatch->SelectedColor();
            toCallingEditor([&](LiveEditControl &field) { (field.*row.set)(value); });
        });
    }
    connect(mColors_pickerTextSelColor, &ColorPicker::ColorChanged, this,
            &KOVRINOptions::Colors_pickerTextSelColor_ColorChanged);
    connect(mEditor_sliderLeftMargin, &QSlider::valueChanged, this,
            &KOVRINOptions::Editor_sliderLeftMargin_ValueChanged);
    connect(mText_popFontName, &QComboBox::currentIndexChanged, this,
            &KOVRINOptions::Text_popFontName_Change);
    connect(mText_popFontSize, &QComboBox::currentIndexChanged, this,
            &KOVRINOptions::Text_popFontSize_Change);
    mEditor_txtRightMarginPixels->KeyDown = [this](const QString &key) {
        return Editor_txtRightMarginPixels_KeyDown(key);
    };
    mEditor_txtCodeExplorerWidth->KeyDown = [this](const QString &key) {
        return Editor_txtCodeExplorerWidth_KeyDown(key);
    };
    mText_txtTabWidth->KeyDown = [this](const QString &key) {
        return Text_txtTabWidth_KeyDown(key);
    };
}

void KOVRINOptions::toCallingEditor(const std::function<void(LiveEditControl &)> &change)
{
    OptionsCaller *caller = calledByForm();
    if (!caller)
        return;
    if (const std::unique_ptr<LiveEditControl> field = caller->LiveTestField())
        change(*field);
}

void KOVRINOptions::UpdateLeftMarginLabel()
{
    mEditor_lblLeftMargin->setText(Foreign::Foreign(11737, QStringLiteral("Left Margin:")) +
                                   QLatin1Char(' ') +
                                   QString::number(mEditor_sliderLeftMargin->value()) +
                                   Foreign::Foreign(11699, QStringLiteral("px")));
}

void KOVRINOptions::Editor_sliderLeftMargin_Open()
{
    UpdateLeftMarginLabel();
}

void KOVRINOptions::Editor_sliderLeftMargin_ValueChanged()
{
    const int value = mEditor_sliderLeftMargin->value();
    toCallingEditor([value](LiveEditControl &field) { field.setLeftMarginOffset(value); });
    UpdateLeftMarginLabel();
}

void KOVRINOptions::Editor_chkDisplayRightMargin_Open()
{
    enableRightMarginField(*this);
}

// Only Return applies the field; the keypad's Enter and typing change nothing. The key goes
// on to the field in every case.
bool KOVRINOptions::Editor_txtRightMarginPixels_KeyDown(const QString &key)
{
    if (isReturnKey(key)) {
        const int pixels = wholeNumber(mEditor_txtRightMarginPixels->text());
        toCallingEditor([pixels](LiveEditControl &field) { field.setRightMarginAtPixel(pixels); });
    }
    return false;
}

// The width acts only when the window closes.
bool KOVRINOptions::Editor_txtCodeExplorerWidth_KeyDown(const QString &)
{
    return false;
}

bool KOVRINOptions::Text_txtTabWidth_KeyDown(const QString &key)
{
    if (isReturnKey(key)) {
        const int width = wholeNumber(mText_txtTabWidth->text());
        toCallingEditor([width](LiveEditControl &field) { field.setTabWidth(width); });
    }
    return false;
}

// Black cannot be the selection colour: the edit control keeps the highlight colour instead,
// and the swatch shows (and the window stores) what the control kept.
void KOVRINOptions::Colors_pickerTextSelColor_ColorChanged()
{
    ColorPicker *swatch = mColors_pickerTextSelColor;
    toCallingEditor([swatch](LiveEditControl &field) {
        field.setTextSelectionColor(swatch->SelectedColor());
        if ((swatch->SelectedColor().rgb() & 0xFFFFFF) == 0) {
            swatch->setSelectedColor(field.TextSelectionColor());
            swatch->update();
        }
    });
}

void KOVRINOptions::Text_popFontName_Change()
{
    if (mText_popFontName->currentIndex() < 0)
        return;
    const QString entry = mText_popFontName->currentText();
    toCallingEditor([&entry](LiveEditControl &field) { field.setTextFont(entry); });
}

void KOVRINOptions::Text_popFontSize_Change()
{
    if (mText_popFontSize->currentIndex() < 0)
        return;
    const QString entry = mText_popFontSize->currentText();
    const int points = wholeNumber(entry);
    toCallingEditor([points](LiveEditControl &field) { field.setTextSize(points); });
    useFontSize = entry;
}

void KOVRINOptions::RefreshFont(const QString &fontName, const QString &fontSize)
{
    {
        const QSignalBlocker quiet(mText_popFontName);
        mText_popFontName->clear();
        mText_popFontName->AddRow(QStringLiteral("System"));
        mText_popFontName->AddRow(QStringLiteral("SmallSystem"));
        for (const QString &name : sortedFontNames(platform::FontList::current().families())) {
            if (!isNamedSystemFont(name))
                mText_popFontName->AddRow(name);
        }
    }
    mText_popFontName->setCurrentIndex(lastMatch(*mText_popFontName, fontName));
    useFontName = mText_popFontName->currentText();
    mText_popFontSize->setCurrentIndex(lastMatch(*mText_popFontSize, fontSize.toLower()));
    useFontSize = mText_popFontSize->currentText();
}
