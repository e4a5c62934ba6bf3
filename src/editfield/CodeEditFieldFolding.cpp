// Block folding from the control's side: toggling a block from either of its lines, the block
// around the caret, everything at once, the line that opens the block around a line, and the
// hover box that shades all but one block while the pointer rests on its fold mark.

#include "editfield/CodeEditField.h"

#include "document/LineManager.h"
#include "document/TextLine.h"

void CodeEditField::ToggleLineFold(int line)
{
    if (!EnableLineFoldings())
        return;
    const auto table = lines();
    const int start = table->toggleLineFolding(line);
    if (start < 0) {
        InvalidateLine(line);
        return;
    }
    // A caret that the fold hid goes to the block's first line; a visible one stays.
    const auto caretLine = table->getLine(table->getLineNumberForOffset(CaretPos(), 0));
    if (caretLine && !caretLine->visible) {
        if (const auto first = table->getLine(start))
            changeSelection(first->offset(), 0, false);
    }
    InvalidateAllLines();
}

void CodeEditField::FoldBlockAtCaretPos()
{
    if (!EnableLineFoldings())
        return;
    const int line = OpeningBlockLineForLine(CaretLine());
    if (line >= 0)
        ToggleLineFold(line);
}

void CodeEditField::FoldAllLines()
{
    if (EnableLineFoldings())
        lines()->foldAll();
}

void CodeEditField::UnfoldAllLines()
{
    if (EnableLineFoldings())
        lines()->unfoldAll();
}

int CodeEditField::OpeningBlockLineForLine(int line)
{
    const auto table = lines();
    const auto record = table->getLine(line);
    if (!record)
        return -1;
    const int found = table->previousBlockStartLine(line, true);
    if (found <= 0 && record->isBlockStart)
        return line;
    return found;
}

void CodeEditField::CreateMouseOverBlockHighlight(int line)
{
    const auto table = lines();
    const auto record = table->getLine(line);
    if (!record)
        return;
    const int first = record->isBlockStart ? line : OpeningBlockLineForLine(line);
    if (first < 0)
        return;
    const auto firstRecord = table->getLine(first);
    if (!firstRecord)
        return;
    int x = 0;
    int firstBottom = 0;
    XYAtCharPos(firstRecord->offset(), first, x, firstBottom);
    const int last = table->nextBlockEndLine(first, false);
    if (last < 0)
        return;
    const auto lastRecord = table->getLine(last);
    if (!lastRecord)
        return;
    int lastBottom = 0;
    XYAtCharPos(lastRecord->offset(), last, x, lastBottom);
    const int top = firstBottom - TextHeight() - 2;
    const int boxHeight = lastBottom - firstBottom + TextHeight() + 4;
    if (MouseOverBlock && MouseOverBlock->y() == top &&
        MouseOverBlock->height() == boxHeight)
        return;
    mouseOverBlockStart = first;
    MouseOverBlock = QRect(LeftMarginOffset() - 3, top,
                           width() - LineNumOffset() - LeftMarginOffset(), boxHeight);
    Redraw(false);
}

void CodeEditField::DropMouseOverBlockHighlight(bool repaint)
{
    if (!MouseOverBlock)
        return;
    MouseOverBlock.reset();
    if (repaint)
        Redraw(false);
}
