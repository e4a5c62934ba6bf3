// Colours, fonts, gutter and margins of the edit control, and the metrics measured from them:
// the gutter width, the row height and the rows on screen, each cached until what it depends
// on changes.

#include "editfield/CodeEditField.h"

#include "document/LineManager.h"
#include "platformgui/PageSetupDefaults.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <cmath>

// Builds the control's fonts and stores its appearance settings, each setter redoing only as much
// as its value affects. Most setters drop what was painted for the lines, while the caret, frame
// colour and right margin setters just redraw. Row height and gutter width are measured on demand
// and cached with zero meaning "not measured", so a setter that alters their inputs writes zero
// and the next read measures again. The visible row count is worked out afresh on each call from
// the row height.
QFont CodeEditField::fontFor(const QString &name, int pixelSize, bool bold)
{
    // An unset font or size (the settings leave both empty until the user picks a font) draws
    // in the control's own defaults, "System" at 11, instead of a one-pixel font.
    QFont font;
    if (pixelSize <= 0)
        pixelSize = 11;
    if (name.isEmpty() || name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    else if (name.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    else
        font = QFont(name);
    // Size and styles are set after the family is chosen, because a system font arrives with its
    // own.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    return font;
}

// What changes what the lines show: forget what was painted and paint again.
void CodeEditField::repaintAllLines()
{
    InvalidateAllLines();
    Redraw(false);
}

void CodeEditField::setBackColor(const QColor &value)
{
    mBackColor = value;
    repaintAllLines();
}

void CodeEditField::setDirtyLinesColor(const QColor &value)
{
    mDirtylinescolor = value;
    repaintAllLines();
}

void CodeEditField::setGutterBackgroundColor(const QColor &value)
{
    mGutterBackgroundColor = value;
    repaintAllLines();
}

void CodeEditField::setGutterSeparationLineColor(const QColor &value)
{
    mGutterSeparationLineColor = value;
    repaintAllLines();
}

void CodeEditField::setLineNumbersColor(const QColor &value)
{
    mLineNumbersColor = value;
    repaintAllLines();
}

void CodeEditField::setTextColor(const QColor &value)
{
    mTextColor = value;
    repaintAllLines();
}

void CodeEditField::setBorder(bool value)
{
    mDrawFrame = value;
    repaintAllLines();
}

void CodeEditField::setDisplayDirtyLines(bool value)
{
    mDisplaydirtylines = value;
    repaintAllLines();
}

void CodeEditField::setLeftMarginOffset(int value)
{
    mLeftMarginOffset = value;
    repaintAllLines();
}

void CodeEditField::setBorderColor(const QColor &value)
{
    mFrameColor = value;
    // Redraws without InvalidateAllLines(), so what is kept for the painted lines stays valid.
    Redraw(false);
}

void CodeEditField::setCaretColor(const QColor &value)
{
    mCaretColor = value;
    Redraw(false);
}

void CodeEditField::setDisplayRightMarginMarker(bool value)
{
    mDisplayrightmarginmarker = value;
    Redraw(false);
}

void CodeEditField::setRightMarginAtPixel(int value)
{
    mRightmargin = value;
    Redraw(false);
}

int CodeEditField::RightMarginAtPixel()
{
    // Zero means unset: the first read takes the page setup width and keeps it, so a later page
    // setup change is not followed until the margin is set to 0 again.
    if (mRightmargin == 0)
        mRightmargin = platform::PageSetupDefaults::current().Width();
    return mRightmargin;
}

void CodeEditField::setTextSelectionColor(const QColor &value)
{
    // Black selects the platform's highlight colour. rgb() ignores alpha, so a transparent black
    // counts too, as does an invalid QColor.
    const bool black = value.rgb() == QColor(0, 0, 0).rgb();
    mTextselectioncolor = black ? QGuiApplication::palette().color(QPalette::Highlight) : value;
}

void CodeEditField::setDisplayInvisibleCharacters(bool value)
{
    mDisplayInvisibleCharacters = value;
    updateDesiredColumn(-1);
    repaintAllLines();
}

void CodeEditField::setDisplayLineNumbers(bool value)
{
    mDisplayLineNumbers = value;
    updateDesiredColumn(-1);
    repaintAllLines();
}

void CodeEditField::setEnableLineFoldings(bool value)
{
    // Unfolds only on the change from on to off, so that no line stays folded once folding is
    // disabled.
    if (mEnablelinefoldings && !value)
        lines()->unfoldAll();
    mEnablelinefoldings = value;
    // The gutter reserves room for the fold marker only while folding is on, so the cached width
    // no longer holds.
    mlineNumOffset = 0;
    updateDesiredColumn(-1);
    repaintAllLines();
}

void CodeEditField::setLineNumbersTextFont(const QString &value)
{
    mLinenumberstextfont = value;
    mlineNumOffset = 0;
    repaintAllLines();
}

void CodeEditField::setLineNumbersTextSize(int value)
{
    mLinenumberstextsize = value;
    mlineNumOffset = 0;
    repaintAllLines();
}

void CodeEditField::setTextFont(const QString &value)
{
    if (value.compare(mTextFont, Qt::CaseInsensitive) == 0)
        return;
    mTextFont = value;
    // Cleared before the scroll bar calculations, so that a row height read from there on belongs
    // to the new font.
    mTextHeight = 0;
    InvalidateAllLines();
    CalculateMaxHorizontalSB();
    CalculateMaxVerticalSB();
    Redraw(false);
}

void CodeEditField::setTextSize(int value)
{
    if (value == mTextSize)
        return;
    mTextSize = value;
    mTextHeight = 0;
    // The longest line's recorded width was measured at the old size; both values are cleared
    // before that line is reported again.
    lastLongestLineLength = 0;
    lastLongestLinePixels = 0;
    MaxLineLengthChanged(lines()->LongestLineIdx());
    CalculateMaxHorizontalSB();
    CalculateMaxVerticalSB();
    repaintAllLines();
}

int CodeEditField::LineNumOffset()
{
    if (!mDisplayLineNumbers)
        return 0;
    // The width depends on the digits in Count(), so a change in their number also requires
    // mlineNumOffset to be zeroed.
    if (mlineNumOffset != 0)
        return mlineNumOffset;
    const QFontMetricsF metrics(fontFor(mLinenumberstextfont, mLinenumberstextsize, true));
    // For example, a number 28.6 wide gives 38; with folding on and a marker 9 wide the result is
    // 49.
    mlineNumOffset =
        int(std::trunc(metrics.horizontalAdvance(QString::number(lines()->Count())) + 10.0));
    if (mEnablelinefoldings) {
        const auto marker = BlockStartImage();
        mlineNumOffset += (marker ? marker->width() : 0) + 2;
    }
    return mlineNumOffset;
}

int CodeEditField::TextHeight()
{
    if (mTextHeight == 0)
        mTextHeight = int(std::trunc(QFontMetricsF(textFont()).height()));
    // The extra pixel is added on return and not cached: a font height of 14.7 is stored as 14 and
    // returned as 15. It also keeps the divisor in MaxVisibleLines() above zero.
    return mTextHeight + 1;
}

int CodeEditField::MaxVisibleLines()
{
    const double rows = double(height()) / double(TextHeight());
    // Counts whole rows only, capped by the document: a height of 310 with rows of 15 gives 20, or
    // 5 if there are just 5 lines.
    return int(std::trunc(std::min(rows, double(lines()->Count()))));
}
