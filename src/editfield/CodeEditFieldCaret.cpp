// Keyboard navigation: the arrow moves with Shift, Option and Command, Home, End and the page
// keys in both keyboard styles, the column vertical moves aim at, and the character-class scans
// the word moves are made of. Every move computes a target and hands it to changeSelection and
// the scroll setters.

#include "editfield/CodeEditField.h"

#include "app/CrossPlatform.h"
#include "document/LineManager.h"
#include "document/TextLine.h"
#include "platformgui/Keyboard.h"
#include "text/GapBuffer.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// Reads the keyboard state at the moment of the call, not a key event, so the moves take no
// modifier argument and a move run from other code still obeys the keys held then.
bool modifierHeld(Qt::KeyboardModifier modifier)
{
    return platform::Keyboard::current().modifiers().testFlag(modifier);
}

bool shiftHeld()
{
    return modifierHeld(Qt::ShiftModifier);
}

bool optionHeld()
{
    return modifierHeld(Qt::AltModifier);
}

// Qt reports the Command key of macOS as ControlModifier, hence the flag tested here.
bool commandHeld()
{
    return modifierHeld(Qt::ControlModifier);
}

// The offset before the line ending. A line at offset 10 with length 6 and a one-character ending
// gives 15 here and 16 from fullEnd, where the next line begins.
int textEnd(const TextLine &line)
{
    return line.offset() + line.length() - line.delimiterLength;
}

int fullEnd(const TextLine &line)
{
    return line.offset() + line.length();
}

} // namespace

// ---- Left and right -------------------------------------------------------------------------

void CodeEditField::moveCaretLeft()
{
    // Without Shift, a selection just collapses to its start and an empty one moves. With Shift,
    // CaretPos() is taken as the fixed end of the selection and the opposite end moves.
    const auto table = lines();
    if (table->Count() == 0)
        return;
    const int S = SelStart();
    const int L = SelLength();
    const int E = S + L;
    const int C = CaretPos();
    const auto lineStart = [&](int offset) {
        const auto line = table->getLine(table->getLineNumberForOffset(offset, 0));
        return line ? line->offset() : 0;
    };
    if (shiftHeld()) {
        // The selection end moves when the fixed end lies before it. Otherwise, an empty selection
        // included, the start moves.
        const bool movingEnd = C < E;
        const int end = movingEnd ? E : S;
        if (commandHeld()) {
            // Looks at the character before the moving end, so an end standing right at a line
            // start goes on to the start of the previous line instead of staying put.
            const int n = table->getLineNumberForOffset(movingEnd ? E - 1 : std::max(S - 1, 0), 0);
            const auto line = table->getLine(n);
            const int p = line ? line->offset() : 0;
            if (p < end)
                changeSelection(p, C - p, false);
            ViewToCharPos(n, movingEnd ? SelStart() + SelLength() : SelStart());
        } else if (optionHeld()) {
            // Start o plus length C - o lands on C, whichever side o falls. With C = 12 and o = 15
            // the length is -3, so changeSelection has to accept negative lengths.
            const int o = previousNonAlpha(end);
            changeSelection(o, C - o, false);
            ViewToCharPos(movingEnd ? o : SelStart());
        } else if (movingEnd) {
            changeSelection(S, L - 1, false);
            // SelStart() and SelLength() are read afresh because S and L still hold the values
            // from before the change.
            ViewToCharPos(SelStart() + SelLength());
        } else {
            changeSelection(S - 1, L + 1, false);
            ViewToCharPos(SelStart());
        }
    } else if (L >= 1) {
        changeSelection(S, 0, false);
    } else {
        // Command takes precedence over Option when both are held.
        const int target = commandHeld() ? lineStart(S) : optionHeld() ? previousNonAlpha(S) : S - 1;
        changeSelection(target, 0, false);
        ViewToCharPos(CaretLine(), CaretPos());
        // After the step, the character at the caret is the one just passed when moving by one, so
        // stepping left over a bracket marks its partner.
        bracketCheck(CaretPos());
    }
    updateDesiredColumn(CaretPos());
}

void CodeEditField::moveCaretRight()
{
    const auto table = lines();
    if (table->Count() == 0)
        return;
    const int S = SelStart();
    const int L = SelLength();
    const int E = S + L;
    const int C = CaretPos();
    if (shiftHeld()) {
        // Mirror of the test in moveCaretLeft: the start moves when the fixed end lies after it,
        // otherwise the end does.
        const bool movingStart = S < C;
        const int end = movingStart ? S : E;
        if (commandHeld()) {
            const int n = table->getLineNumberForOffset(end, 0);
            const auto line = table->getLine(n);
            // Through the line ending, where the unshifted move stops before it.
            const int e = line ? fullEnd(*line) : TextLength();
            // At the very end of the text e equals end and the selection stays as it is.
            if (end < e) {
                if (movingStart)
                    changeSelection(e, C - e, false);
                else
                    changeSelection(S, e - S, false);
            }
            ViewToCharPos(n, movingStart ? SelStart() : SelStart() + SelLength());
        } else if (optionHeld()) {
            const int o = nextNonAlpha(end);
            // When the selection's end is the moving one, o lies past C and the length is
            // negative, as in moveCaretLeft.
            changeSelection(o, C - o, false);
            ViewToCharPos(o);
        } else if (movingStart) {
            changeSelection(S + 1, L - 1, false);
            ViewToCharPos(SelStart());
        } else {
            changeSelection(S, L + 1, false);
            ViewToCharPos(SelStart() + SelLength());
        }
    } else if (L >= 1) {
        changeSelection(E, 0, false);
    } else {
        // The distance to move. With Command it is 0 when the caret already stands before the line
        // ending, so repeated presses stay on the line.
        int d = 1;
        if (commandHeld()) {
            const auto line = table->getLine(table->getLineNumberForOffset(S, 0));
            d = (line ? textEnd(*line) : TextLength()) - S;
        } else if (optionHeld()) {
            d = nextNonAlpha(S) - S;
        }
        // Runs before the move, with the old caret position, because the character being stepped
        // over stands to the right of it. With Command or Option it is still this neighbour that
        // is tested, not the one at the target.
        bracketCheck(C);
        changeSelection(S + d, 0, false);
        ViewToCharPos(CaretLine(), CaretPos());
    }
    updateDesiredColumn(CaretPos());
}

// A closing bracket searches backwards and beeps when it has no partner; an opening one searches
// forwards and stays silent. An empty string contains no bracket and ends the check.
void CodeEditField::bracketCheck(int offset)
{
    const QString ch = TextStorage()->getCharAt(offset);
    if (!IsBlockChar(ch))
        return;
    if (QStringLiteral(")]}").contains(ch))
        HighlightOpeningBlock(ch, offset);
    else
        HighlightClosingBlock(ch, offset);
}

// ---- Up and down ----------------------------------------------------------------------------

int CodeEditField::rowOfLine(int line)
{
    // Folded lines take no row, so a document line must pass through here before it is compared
    // with ScrollPosition().
    return EnableLineFoldings() ? lines()->getNumberOfVisibleLinesUpToLine(line) : line;
}

void CodeEditField::moveCaretVertically(bool up)
{
    const auto table = lines();
    const int count = table->Count();
    // The lines fetched below are dereferenced unchecked; this guard and the clamping of t keep
    // their indices within the table.
    if (count == 0)
        return;
    const int S = SelStart();
    const int L = SelLength();
    const int E = S + L;
    const int C = CaretPos();
    const bool shift = shiftHeld();
    // The first unshifted press only drops the selection, even with Command or Option held.
    if (!shift && L > 0) {
        changeSelection(up ? S : E, 0, false);
        return;
    }
    // The line of the moving end, which is the one opposite to C.
    const int n = table->getLineNumberForOffset(S < C ? S : E, 0);
    const int visible = MaxVisibleLines();
    int t = 0;
    if (commandHeld()) {
        // To the first line from anywhere; to the last line's column only from the top row,
        // elsewhere (a caret off screen included) to the end of the text.
        if (up)
            t = -1;
        else
            t = rowOfLine(n) == ScrollPosition() ? count - 1 : count;
    } else {
        // With Option the step is a page less one line; the bound keeps it from turning negative
        // when no line fits.
        const int k = optionHeld() ? std::max(0, visible - 1) : 1;
        t = up ? n - k : n + k;
    }
    // An x position, not a character count. This method does not call updateDesiredColumn, so
    // passing through a short line does not lose the column.
    const int column = caretDesiredColumn();
    int target = 0;
    if (up && t < 0) {
        t = 0;
        // Past either end of the text, style 1 goes to the very start or end, while other styles
        // stay in the column on the first or last line.
        target = keyboardStyle == 1 ? 0 : offsetForXPos(*table->getLine(0), column);
    } else if (!up && t >= count) {
        t = count - 1;
        target = keyboardStyle == 1 ? TextLength() : offsetForXPos(*table->getLine(t), column);
    } else {
        target = offsetForXPos(*table->getLine(t), column);
    }
    // Spans C and the target with a length that is not negative: C = 10 and target 4 give start 4,
    // length 6.
    if (shift)
        changeSelection(std::min(C, target), std::abs(target - C), false);
    else
        changeSelection(target, 0, false);
    // The view counts screen rows; the target line is a document line.
    const int row = rowOfLine(t);
    // Scrolls just far enough to show the target. With 20 visible rows and target row 30 the top
    // becomes 11, which puts row 30 at the bottom.
    if (up && row < ScrollPosition())
        changeScrollValues(ScrollPositionX(), row);
    else if (!up && row > ScrollPosition() + visible - 1)
        changeScrollValues(ScrollPositionX(), row - visible + 1);
}

void CodeEditField::moveCaretUp()
{
    moveCaretVertically(true);
}

void CodeEditField::moveCaretDown()
{
    moveCaretVertically(false);
}

// ---- Pages ----------------------------------------------------------------------------------

void CodeEditField::moveCaretPage(bool down)
{
    const auto table = lines();
    const int count = table->Count();
    if (count == 0)
        return;
    const int S = SelStart();
    const int E = S + SelLength();
    const int C = CaretPos();
    // Unlike the arrows, a page move without Shift does not stop to collapse a selection; it
    // starts from the moving end.
    const int n = table->getLineNumberForOffset(S < C ? S : E, 0);
    const int top = ScrollPosition();
    // One line of the old page stays on the new one; never a step backwards.
    const int page = std::max(0, MaxVisibleLines() - 1);
    const int column = caretDesiredColumn();
    int t = down ? n + page : n - page;
    int target = 0;
    if (down && t >= count) {
        t = count - 1;
        target = keyboardStyle == 1 ? TextLength() : offsetForXPos(*table->getLine(t), column);
    } else if (!down && t < 0) {
        t = 0;
        target = keyboardStyle == 1 ? 0 : offsetForXPos(*table->getLine(0), column);
    } else {
        target = offsetForXPos(*table->getLine(t), column);
    }
    if (shiftHeld())
        changeSelection(std::min(C, target), std::abs(target - C), false);
    else
        changeSelection(target, 0, false);
    // The caret keeps its screen row.
    int u = std::max(0, rowOfLine(t) + top - rowOfLine(n));
    // Keeps the top from passing the last line index. For a caret going from row 25 to row 44 with
    // the top at 20, u is 39 before this bound.
    if (down)
        u = std::min(u, count - 1);
    // A page move does not scroll against its own direction, which could otherwise happen when the
    // caret was off screen.
    if (down ? u > ScrollPosition() : u < ScrollPosition())
        changeScrollValues(ScrollPositionX(), u);
}

void CodeEditField::MoveCaretPageDown()
{
    moveCaretPage(true);
}

void CodeEditField::MoveCaretPageUp()
{
    moveCaretPage(false);
}

void CodeEditField::ScrollPageDown()
{
    // Goes a full page, without the line of overlap moveCaretPage keeps, and sets no selection.
    setScrollPosition(std::min(lines()->Count(), ScrollPosition() + MaxVisibleLines()));
}

void CodeEditField::ScrollPageUp()
{
    setScrollPosition(std::max(ScrollPosition() - MaxVisibleLines(), 0));
}

// ---- Line and document moves ------------------------------------------------------------------

void CodeEditField::MoveCaretToStartOfLine()
{
    const auto line = lines()->getLine(lines()->getLineNumberForOffset(SelStart(), 0));
    if (!line)
        return;
    changeSelection(line->offset(), 0, false);
    ViewToCharPos(CaretLine(), CaretPos());
    updateDesiredColumn(CaretPos());
}

void CodeEditField::MoveCaretToEndOfLine()
{
    // The line is that of the selection's start, so a selection over several lines collapses to
    // the end of its first line.
    const auto line = lines()->getLine(lines()->getLineNumberForOffset(SelStart(), 0));
    if (!line)
        return;
    changeSelection(textEnd(*line), 0, false);
    ViewToCharPos(CaretLine(), CaretPos());
    updateDesiredColumn(CaretPos());
}

void CodeEditField::MoveCaretToStartOfFile()
{
    changeSelection(0, 0, false);
    changeScrollValues(ScrollPositionX(), 0);
}

void CodeEditField::MoveCaretToEndOfFile()
{
    const int count = lines()->Count();
    const auto last = lines()->getLine(count - 1);
    if (!last)
        return;
    changeSelection(textEnd(*last), 0, false);
    const int visible = MaxVisibleLines();
    const int row = rowOfLine(count - 1);
    // The view moves only when the last row lies below it, and then that row becomes the bottom
    // one.
    if (ScrollPosition() + visible - 1 < row)
        changeScrollValues(ScrollPositionX(), row - visible + 1);
}

// ---- Home, End and the page keys ----------------------------------------------------------------

void CodeEditField::KeyPress_Home()
{
    // Control goes to the start of the text in every style; without it, style 1 scrolls and leaves
    // the caret, and other styles move the caret within its line.
    const bool command = CrossPlatform::ControlKeyHeld();
    if (command)
        MoveCaretToStartOfFile();
    else if (keyboardStyle == 1)
        ScrollHome();
    else
        MoveCaretToStartOfLine();
}

void CodeEditField::KeyPress_End()
{
    const bool command = CrossPlatform::ControlKeyHeld();
    if (command)
        MoveCaretToEndOfFile();
    else if (keyboardStyle == 1)
        ScrollEnd();
    else
        MoveCaretToEndOfLine();
}

void CodeEditField::KeyPress_PageUp()
{
    // Here Control reverses style 1, moving the caret instead of the view; other styles move the
    // caret either way.
    if (keyboardStyle == 1 && !CrossPlatform::ControlKeyHeld())
        ScrollPageUp();
    else
        MoveCaretPageUp();
}

void CodeEditField::KeyPress_PageDown()
{
    if (keyboardStyle == 1 && !CrossPlatform::ControlKeyHeld())
        ScrollPageDown();
    else
        MoveCaretPageDown();
}

// ---- Desired column ---------------------------------------------------------------------------

void CodeEditField::updateDesiredColumn(int pos)
{
    if (!hasLines() || lines()->Count() == 0)
        return;
    // Stores a text offset rather than an x; a negative pos stands for the current caret.
    desiredColumnCharPos = pos < 0 ? CaretPos() : pos;
}

// ---- Character-class scans ----------------------------------------------------------------------

int CodeEditField::scanForward(int pos, int limit, const std::function<bool(const QString &)> &passes) const
{
    // Returns the offset of the first passing character after the one at pos. A negative limit
    // means the whole text; with no match the result is the text length, or the given limit
    // unchanged.
    const auto storage = TextStorage();
    const int end = limit < 0 ? storage->Length() : std::min(limit, storage->Length());
    int i = pos + 1;
    // The character at pos is skipped whole, a surrogate pair included.
    if (splitsPair(i))
        ++i;
    while (i < end) {
        // A boundary inside a surrogate pair at i + 1 means the character takes two units, and
        // passes must see both.
        const int width = splitsPair(i + 1) ? 2 : 1;
        if (passes(storage->getText(i, width)))
            return i;
        i += width;
    }
    return limit < 0 ? storage->Length() : limit;
}

int CodeEditField::scanBackward(int pos, const std::function<bool(const QString &)> &passes) const
{
    // Returns the offset just after the passing character, or 0 when there is none. In "ab cd"
    // from 5, a search for the space skips d, rejects c and returns 3, the start of the word.
    const auto storage = TextStorage();
    // The character just left of pos is skipped whole.
    int i = std::min(pos, storage->Length()) - 1;
    if (splitsPair(i))
        --i;
    while (i > 0) {
        const int width = splitsPair(i - 1) ? 2 : 1;
        const int start = i - width;
        if (passes(storage->getText(start, width)))
            return start + width;
        i = start;
    }
    return 0;
}

int CodeEditField::nextAlpha(int pos) const
{
    return scanForward(pos, -1, [](const QString &c) { return IsAlpha(c); });
}

int CodeEditField::nextNonAlpha(int pos) const
{
    return scanForward(pos, -1, [](const QString &c) { return !IsAlpha(c); });
}

int CodeEditField::nextCharInSet(int pos, const QString &pattern) const
{
    // The pattern is tested against one character at a time, not against the running text.
    return scanForward(pos, -1, [&pattern](const QString &c) { return matchesRegex(pattern, c); });
}

int CodeEditField::nextNonWhitespace(int pos, int limit) const
{
    return scanForward(pos, limit, [](const QString &c) { return !IsWhitespace(c); });
}

int CodeEditField::previousAlpha(int pos) const
{
    return scanBackward(pos, [](const QString &c) { return IsAlpha(c); });
}

int CodeEditField::previousNonAlpha(int pos) const
{
    // Option with Left uses this to reach the start of a word, since the result lies to the right
    // of the non-alpha character found.
    return scanBackward(pos, [](const QString &c) { return !IsAlpha(c); });
}

int CodeEditField::previousCharInSet(int pos, const QString &pattern) const
{
    return scanBackward(pos, [&pattern](const QString &c) { return matchesRegex(pattern, c); });
}

int CodeEditField::previousNonWhitespace(int pos) const
{
    return scanBackward(pos, [](const QString &c) { return !IsWhitespace(c); });
}
