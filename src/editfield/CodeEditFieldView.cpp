// The view-side entries the model side calls: the selection and scroll setters, scroll bars
// and bracket matching. Painting, coordinates and the caret are in their own files.

#include "editfield/CodeEditField.h"

#include "document/LineHighlighter.h"
#include "document/LineManager.h"
#include "document/TextLine.h"
#include "platformgui/Beep.h"
#include "text/CaretBlinker.h"
#include "text/CharSelection.h"
#include "text/CharSelectionManager.h"
#include "text/GapBuffer.h"
#include "text/UndoManager.h"

#include <QFontMetricsF>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

// ---- Selection --------------------------------------------------------------------------------

int CodeEditField::toBoundary(int pos, bool forward) const
{
    const auto storage = TextStorage();
    const bool inCrLf = pos > 0 && pos < storage->Length() &&
                        storage->getByteAt(pos - 1) == '\r' && storage->getByteAt(pos) == '\n';
    if (inCrLf || splitsPair(pos))
        return forward ? pos + 1 : pos - 1;
    return pos;
}

void CodeEditField::changeSelection(int start, int length, bool byDoubleClick)
{
    Q_UNUSED(byDoubleClick);
    if (start == mSelStart && length == mSelLength)
        return;
    if (length < 0) {
        start += length;
        length = -length;
    }
    const int size = TextLength();
    start = std::clamp(start, 0, size);
    length = std::min(length, size - start);
    int end = start + length;
    start = toBoundary(start, start >= mSelStart);
    end = length == 0 ? start : toBoundary(end, end >= mSelStart + mSelLength);
    mSelStart = start;
    mSelLength = end - start;

    if (mSelLength == 0 || mCaretPos < mSelStart || mCaretPos > mSelStart + mSelLength) {
        const int oldLine = mCaretline;
        mCaretPos = mSelStart;
        mCaretline = std::max(0, lines()->getLineNumberForOffset(mCaretPos, 0));
        if (mCaretline >= lines()->Count())
            mCaretline = std::max(0, lines()->Count() - 1);
        if (oldLine != mCaretline)
            InvalidateLine(oldLine);
        if (mEditBatches > 0)
            mViewFollowPending = true;
        else
            ViewToCharPos(mCaretline, mCaretPos);
    }
    enableBlinker(mSelLength == 0 && mHasFocus);
    if (!UndoMgr().IsUndoing()) {
        const auto line = lines()->getLine(lines()->getLineNumberForOffset(mSelStart, 0));
        const int lineIndex = std::max(0, lines()->getLineNumberForOffset(mSelStart, 0));
        emit events()->SelChanged(lineIndex + 1, mSelStart - (line ? line->offset() : 0),
                                  mSelLength);
    }
    if (mSelLength == 0 && EnableAutocomplete) {
        trailingSuggestion.clear();
        if (const auto line = lines()->getLine(mCaretline);
            line && mCaretPos == line->offset() + line->length() - line->delimiterLength)
            AutocompleteEOL();
        InvalidateLine(mCaretline);
    }
}

void CodeEditField::SelectAll()
{
    changeSelection(0, TextLength(), false);
}

// ---- Scrolling ---------------------------------------------------------------------------

void CodeEditField::changeScrollValues(int x, int topLine)
{
    if (mCaretBlinker)
        mCaretBlinker->Reset();
    bool asked = false;
    bool redraw = false;
    if (x != mScrollPositionX) {
        asked = true;
        const int most = int(std::trunc(double(lastLongestLinePixels) - width() +
                                        LineNumOffset() + RightScrollMargin));
        const int clamped = std::max(0, std::min(x, most));
        if (clamped != mScrollPositionX)
            InvalidateAllLines();
        mScrollPositionX = clamped;
        if (horizontalSB) {
            // The bar's own valueChanged would scroll again inside this change.
            const QSignalBlocker block(horizontalSB);
            horizontalSB->setValue(clamped);
        } else {
            redraw = true;
        }
        emit events()->HorizontalScrollValueChanged();
    }
    if (topLine != mscrollPosition) {
        asked = true;
        int most = lines()->Count() - MaxVisibleLines();
        if (EnableLineFoldings())
            most -= lines()->invisibleLines();
        const int clamped = std::max(0, std::min(topLine, most));
        if (clamped != mscrollPosition)
            InvalidateAllLines();
        mscrollPosition = clamped;
        if (verticalSB) {
            const QSignalBlocker block(verticalSB);
            verticalSB->setValue(clamped);
        } else {
            redraw = true;
        }
        emit events()->VerticalScrollValueChanged();
    }
    if (asked)
        emit events()->ScrollValuesChanged();
    if (redraw)
        Redraw(false);
}

int CodeEditField::rowsOnScreen()
{
    if (linesOnScreen > 0)
        return linesOnScreen;
    return int(std::ceil(double(height()) / double(TextHeight())));
}

void CodeEditField::ViewToCharPos(int offset)
{
    ViewToCharPos(lines()->getLineNumberForOffset(offset, 0), offset);
}

void CodeEditField::ViewToCharPos(int line, int offset)
{
    const bool folding = EnableLineFoldings();
    int top = mscrollPosition;
    if (folding)
        top = lines()->getNumberOfLinesNeededToView(top);
    const int rows = rowsOnScreen();
    int newTop = top;
    if (line < top)
        newTop = line;
    // Nothing measured yet (no height): only a line above the top moves the view.
    else if (rows >= 2 && line > top + rows - 2)
        newTop = line - rows + 2;
    if (folding && newTop != top)
        newTop = lines()->getNumberOfVisibleLinesUpToLine(newTop);
    else if (folding)
        newTop = mscrollPosition;

    int newX = mScrollPositionX;
    int x = 0;
    int y = 0;
    bool known = false;
    if (lines()->getLine(line)) {
        XYAtCharPos(offset, line, x, y);
        known = true;
    }
    if (known && (x < LineNumOffset() || x >= width()))
        newX = mScrollPositionX + x - (width() - RightScrollMargin);
    changeScrollValues(newX, newTop);
}

void CodeEditField::endEditBatch()
{
    if (--mEditBatches > 0)
        return;
    if (mCaretLineWaits) {
        mCaretLineWaits = false;
        if (mHighlighter && mHighlighter->State() == platform::CooperativeJob::StateRunning) {
            mHighlighter->NoteLineToHighlight(CaretLine());
            mHighlighter->HighlightNotedLine();
        }
    }
    if (mViewFollowPending) {
        mViewFollowPending = false;
        ViewToCharPos(mCaretline, mCaretPos);
    }
}

void CodeEditField::SetScrollbars(QScrollBar *horizontal, QScrollBar *vertical)
{
    horizontalSB = horizontal;
    verticalSB = vertical;
}

void CodeEditField::ScrollHome()
{
    setScrollPosition(0);
}

void CodeEditField::ScrollEnd()
{
    setScrollPosition(lines()->Count());
}

void CodeEditField::CalculateMaxVerticalSB()
{
    if (!verticalSB)
        return;
    int maximum = lines()->Count() - MaxVisibleLines();
    if (EnableLineFoldings())
        maximum -= lines()->invisibleLines();
    const QSignalBlocker block(verticalSB);
    // A negative maximum would drag the bar's minimum below 0.
    verticalSB->setMaximum(std::max(0, maximum));
    verticalSB->setPageStep(std::max(0, MaxVisibleLines() - 1));
}

void CodeEditField::CalculateMaxHorizontalSB()
{
    if (!horizontalSB)
        return;
    const int total =
        int(std::trunc(double(lastLongestLinePixels) + LineNumOffset() + RightScrollMargin));
    const int over = total - width();
    const QSignalBlocker block(horizontalSB);
    horizontalSB->setEnabled(over > 0);
    horizontalSB->setMaximum(std::max(0, over));
    horizontalSB->setPageStep(over > 0 ? width() : 0);
    horizontalSB->setSingleStep(8);
}

void CodeEditField::MaxLineLengthChanged(int line)
{
    if (line < 0)
        return;
    const auto t = lines()->getLine(line);
    if (!t || std::abs(t->length() - lastLongestLineLength) < 2)
        return;
    lastLongestLineLength = t->length();
    const float pixels = float(XposForOffset(*t, t->offset() + t->length() - t->delimiterLength));
    if (pixels == lastLongestLinePixels)
        return;
    lastLongestLinePixels = pixels;
    emit events()->MaxLineLengthChanged(pixels);
    CalculateMaxHorizontalSB();
}

// ---- Brackets ----------------------------------------------------------------------------

bool CodeEditField::IsBlockChar(const QString &text)
{
    static const QString brackets = QStringLiteral("([{)]}");
    for (const QChar c : text)
        if (brackets.contains(c))
            return true;
    return false;
}

namespace
{

QChar partnerOf(QChar bracket)
{
    static const QString open = QStringLiteral("([{");
    static const QString close = QStringLiteral(")]}");
    if (const int i = int(open.indexOf(bracket)); i >= 0)
        return close.at(i);
    if (const int i = int(close.indexOf(bracket)); i >= 0)
        return open.at(i);
    return QChar();
}

} // namespace

void CodeEditField::HighlightClosingBlock(const QString &opening, int offset)
{
    if (opening.isEmpty())
        return;
    const QChar self = opening.at(0);
    const QChar partner = partnerOf(self);
    const QString text = Text();
    int depth = 0;
    for (int i = offset + 1; i < text.size(); ++i) {
        if (text.at(i) == self) {
            ++depth;
        } else if (text.at(i) == partner && depth-- == 0) {
            const int line = lines()->getLineNumberForOffset(i, 0);
            if (HighlightMatchingBracketsMode != 0) {
                MatchingBlockHighlight =
                    std::make_shared<CharSelection>(i, 1, line, line, BracketHighlightColor);
                InvalidateLine(line);
            } else {
                XYAtCharPos(i, line, blockBeginPosX, blockBeginPosY);
            }
            emit events()->BlockCharsMatched(opening, offset, QString(partner), i);
            return;
        }
    }
}

void CodeEditField::HighlightOpeningBlock(const QString &closing, int offset)
{
    if (closing.isEmpty())
        return;
    const QChar self = closing.at(0);
    const QChar partner = partnerOf(self);
    const QString text = Text();
    int depth = 0;
    for (int i = std::min(offset, int(text.size())) - 1; i >= 0; --i) {
        if (text.at(i) == self) {
            ++depth;
        } else if (text.at(i) == partner && depth-- == 0) {
            const int line = lines()->getLineNumberForOffset(i, 0);
            if (HighlightMatchingBracketsMode != 0) {
                MatchingBlockHighlight =
                    std::make_shared<CharSelection>(i, 1, line, line, BracketHighlightColor);
                InvalidateLine(line);
            } else {
                XYAtCharPos(i, line, blockBeginPosX, blockBeginPosY);
            }
            emit events()->BlockCharsMatched(QString(partner), i, closing, offset);
            return;
        }
    }
    platform::beep();
}
