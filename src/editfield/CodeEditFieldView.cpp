// The view-side entries the model side calls: the selection setter, selecting a line, the
// scroll setter and the scroll bars. Painting, coordinates and the caret are in their own files.

#include "editfield/CodeEditField.h"

#include "document/LineHighlighter.h"
#include "document/LineManager.h"
#include "document/TextLine.h"
#include "platformgui/Beep.h"
#include "text/CaretBlinker.h"
#include "text/GapBuffer.h"
#include "text/TextPlaceholder.h"
#include "text/UndoManager.h"

#include <QFontMetricsF>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

// ---- Selection --------------------------------------------------------------------------------

int CodeEditField::toBoundary(int pos, bool forward) const
{
    // A position at or beyond either end is returned unchanged, which also keeps both reads below
    // inside the text. In an "a", CR, LF, "b" text, position 2 lies between CR and LF: forward
    // gives 3, backward gives 1.
    const auto storage = TextStorage();
    if (pos <= 0 || pos >= storage->Length())
        return pos;
    // Inside a CR LF or a surrogate pair: both read the same two characters.
    const int before = storage->getByteAt(pos - 1);
    const int after = storage->getByteAt(pos);
    const bool inCrLf = before == '\r' && after == '\n';
    const bool inPair =
        QChar::isHighSurrogate(char16_t(before)) && QChar::isLowSurrogate(char16_t(after));
    if (inCrLf || inPair)
        return forward ? pos + 1 : pos - 1;
    return pos;
}

namespace
{

int textEnd(const TextLine &line)
{
    return line.offset() + line.length() - line.delimiterLength;
}

// A negative length selects backwards; the range is kept inside the text.
void normalise(int &start, int &length, int size)
{
    // Start 10 with length -4 becomes start 6 with length 4. Start is clamped before length,
    // because the room left for the length, size - start, must not be negative.
    if (length < 0) {
        start += length;
        length = -length;
    }
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
}

} // namespace

// The request is adjusted in stages (text bounds, folded lines, character pairs, placeholders) and
// stored only after the last one. The old start and length stay at hand throughout, since
// comparing with them tells which way each end is moving.
void CodeEditField::changeSelection(int start, int length, bool byDoubleClick)
{
    if (start == mSelStart && length == mSelLength)
        return;
    const int storedStart = mSelStart;
    const int storedLength = mSelLength;
    const int size = TextLength();
    const auto table = lines();
    normalise(start, length, size);
    int li = table->getLineNumberForOffset(start, 0);
    auto S = table->getLine(li);

    // Neither end rests on a line a folded block hides: it moves on to the next visible line
    // in the direction of the move, at the column up and down moves aim at.
    if (EnableLineFoldings()) {
        bool startHidden = false;
        if (start != storedStart && li != mCaretline && S && !S->visible) {
            startHidden = true;
            const int to =
                start > storedStart ? table->nextVisibleLine(li) : table->previousVisibleLine(li);
            if (const auto target = table->getLine(to)) {
                start = offsetForXPos(*target, caretDesiredColumn());
                li = to;
                S = target;
                // The old end stays fixed: with 10 to 30 selected and the start moved on to 18,
                // the length becomes 12. A start past the old end gives a negative length, which
                // normalise turns round below.
                if (length >= 1)
                    length = storedStart + storedLength - start;
            }
        }
        if (!startHidden && length >= 1 && length != storedLength) {
            const int endLine = table->getLineNumberForOffset(start + length, 0);
            const auto e = table->getLine(endLine);
            if (e && !e->visible) {
                const int to = length > storedLength ? table->nextVisibleLine(endLine)
                                                     : table->previousVisibleLine(endLine);
                if (const auto target = table->getLine(to))
                    length = offsetForXPos(*target, caretDesiredColumn()) - start;
            }
        }
        normalise(start, length, size);
        li = table->getLineNumberForOffset(start, 0);
        S = table->getLine(li);
    }

    // Never inside a CR LF pair or a surrogate pair.
    {
        // Each end leaves a pair in its direction of travel: a caret going right into a CR LF
        // lands behind it, one going left into it lands before it. An empty selection takes the
        // start for its end, so it stays empty.
        int end = start + length;
        start = toBoundary(start, start >= storedStart);
        end = length == 0 ? start : toBoundary(end, end >= storedStart + storedLength);
        length = std::max(0, end - start);
        li = table->getLineNumberForOffset(start, 0);
        S = table->getLine(li);
    }

    // A placeholder is one unit: the caret never rests inside it, and a selection grows or
    // shrinks over all of it at once (the request being one character into it).
    std::shared_ptr<TextPlaceholder> selectedPlaceholder;
    if (S) {
        const auto P = start != storedStart ? S->PlaceholderForOffset(start) : nullptr;
        if (P && length == 0) {
            start = S->offset() + P->offset();
            length = P->length();
            selectedPlaceholder = P;
        } else if (P && start > storedStart) {
            // Take a placeholder at 10 that is 6 long, with 10 to 20 selected: a request for start
            // 11, length 9 becomes start 16, length 4, so the end stays at 20.
            start = S->offset() + P->offset() + P->length();
            length = length + 1 - P->length();
        } else if (P) {
            // The reverse: from start 16, length 4, a request for start 15, length 5 becomes start
            // 10, length 10.
            start = S->offset() + P->offset();
            length = length + P->length() - 1;
        } else if (start == storedStart && length != storedLength) {
            const int e = start + length;
            const auto eLine = table->getLine(table->getLineNumberForOffset(e, 0));
            if (const auto Q = eLine ? eLine->PlaceholderForOffset(e) : nullptr) {
                // With the same placeholder and a start of 5, shrinking from length 11 to 10 gives
                // 5, the end before it; growing from 5 to 6 gives 11, the end behind it.
                if (length < storedLength)
                    length = std::max(length - Q->length() + 1, 0);
                else
                    length = length + Q->length() - 1;
            }
        }
        normalise(start, length, size);
        li = table->getLineNumberForOffset(start, 0);
        S = table->getLine(li);
    }

    mSelStart = start;
    mSelLength = length;

    // A caret inside the new range or at either edge keeps its place; otherwise it goes to the
    // start. With 5 to 12 selected, a caret at 12 stays and one at 20 moves to 5.
    if (length == 0 || mCaretPos < start || mCaretPos > start + length) {
        const int oldLine = mCaretline;
        mCaretPos = start;
        mCaretline =
            std::clamp(table->getLineNumberForOffset(start, 0), 0, std::max(0, table->Count() - 1));
        if (oldLine != mCaretline)
            InvalidateLine(oldLine);
        // Inside an edit batch the scroll is only noted; endEditBatch does it once for the final
        // caret.
        if (mEditBatches > 0)
            mViewFollowPending = true;
        else
            ViewToCharPos(mCaretline, mCaretPos);
    }
    enableBlinker(length == 0 && mHasFocus);
    if (!UndoMgr().IsUndoing()) {
        emit events()->SelChanged(std::max(0, li) + 1, start - (S ? S->offset() : 0), length);
        if (selectedPlaceholder && S) {
            const QString label =
                TextStorage()->getText(S->offset() + selectedPlaceholder->textRange.offset(),
                                       selectedPlaceholder->textRange.length());
            emit events()->PlaceholderSelected(label, li, S, selectedPlaceholder, byDoubleClick);
        }
    }
    if (length == 0 && EnableAutocomplete) {
        trailingSuggestion.clear();
        if (const auto line = table->getLine(mCaretline); line && mCaretPos == textEnd(*line))
            AutocompleteEOL();
        InvalidateLine(mCaretline);
    }
}

void CodeEditField::SelectAll()
{
    changeSelection(0, TextLength(), false);
}

void CodeEditField::SelectLine(int lineIndex, bool redraw)
{
    const auto table = lines();
    if (lineIndex < 0 || lineIndex >= table->Count()) {
        platform::beep();
        return;
    }
    auto line = table->getLine(lineIndex);
    // A hidden line is revealed first; changeSelection could otherwise move the start on to
    // another, visible line.
    if (!line->visible)
        table->revealLine(lineIndex);
    changeSelection(line->offset(), line->length() - line->delimiterLength, false);
    if (redraw)
        Redraw(false);
}

// ---- Scrolling ---------------------------------------------------------------------------

bool CodeEditField::changeScrollValues(int x, int topLine)
{
    if (mCaretBlinker)
        mCaretBlinker->Reset();
    // asked records that a value other than the current one was requested, redraw that a repaint
    // is due. A request clamped back to the current position still emits the scroll signals.
    bool asked = false;
    bool redraw = false;
    if (x != mScrollPositionX) {
        asked = true;
        // A longest line of 900, LineNumOffset 40, RightScrollMargin 20 and width 600 allow
        // scrolling to 360. The result is negative when everything fits, so the limit below uses
        // min and max: std::clamp needs a lower bound no higher than the upper.
        const int most = int(std::trunc(double(lastLongestLinePixels) - width() + LineNumOffset() +
                                        RightScrollMargin));
        const int clamped = std::max(0, std::min(x, most));
        const bool moved = clamped != mScrollPositionX;
        if (moved)
            InvalidateAllLines();
        mScrollPositionX = clamped;
        if (horizontalSB) {
            // The bar's own valueChanged would scroll again inside this change, so it
            // repaints nothing: a move shows through the redraw below.
            const QSignalBlocker block(horizontalSB);
            horizontalSB->setValue(clamped);
        }
        redraw = redraw || moved || !horizontalSB;
        emit events()->HorizontalScrollValueChanged();
    }
    if (topLine != mscrollPosition) {
        asked = true;
        int most = lines()->Count() - MaxVisibleLines();
        if (EnableLineFoldings())
            most -= lines()->invisibleLines();
        const int clamped = std::max(0, std::min(topLine, most));
        const bool moved = clamped != mscrollPosition;
        if (moved)
            InvalidateAllLines();
        mscrollPosition = clamped;
        if (verticalSB) {
            const QSignalBlocker block(verticalSB);
            verticalSB->setValue(clamped);
        }
        redraw = redraw || moved || !verticalSB;
        emit events()->VerticalScrollValueChanged();
    }
    if (asked)
        emit events()->ScrollValuesChanged();
    if (redraw)
        Redraw(false);
    return redraw;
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
    // With folding, the stored position counts visible lines while line is an index into the whole
    // table, so the top is converted to a table line here and converted back before scrolling.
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
    // An unmoved top keeps the stored position instead of a converted one, so converting there and
    // back cannot shift the view.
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
    // An x outside the text area is brought to RightScrollMargin from the right edge: width 600,
    // margin 20 and x 650 add 70 to the scroll, leaving x at 580. From the left the sum may go
    // below 0, which changeScrollValues clamps.
    if (known && (x < LineNumOffset() || x >= width()))
        newX = mScrollPositionX + x - (width() - RightScrollMargin);
    changeScrollValues(newX, newTop);
}

void CodeEditField::endEditBatch()
{
    // Batches nest: only the end of the outermost one does the postponed work. Each flag is
    // cleared before its work starts, so a request raised during that work is not wiped
    // afterwards.
    if (--mEditBatches > 0)
        return;
    if (mCaretLineWaits) {
        mCaretLineWaits = false;
        if (mHighlighter) {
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
    // This is the same limit changeScrollValues clamps to; the two must change together, or the
    // bar could reach positions the view refuses.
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
    // The stored length moves only when a line gets past this test, so small steps add up: from
    // 80, a line of 81 is passed over and one of 82 is measured.
    if (!t || std::abs(t->length() - lastLongestLineLength) < 2)
        return;
    lastLongestLineLength = t->length();
    const double pixels = XposForOffset(*t, t->offset() + t->length() - t->delimiterLength);
    if (pixels == lastLongestLinePixels)
        return;
    lastLongestLinePixels = pixels;
    emit events()->MaxLineLengthChanged(float(pixels));
    CalculateMaxHorizontalSB();
}
