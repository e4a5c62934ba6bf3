// The mouse in the edit control: a press places the caret, extends the selection with Shift,
// selects a line or toggles a fold in the gutter, or arms a text drag inside the selection;
// dragging selects characters or whole lines and scrolls when the pointer leaves the control;
// a double click selects a word, a run of whitespace or punctuation, a bracket's contents or
// a placeholder; pointer moves set the pointer shape and drive the block hover box.
//
// A press counts as in the gutter when x < LineNumOffset, a move or a release counts as in the
// text when x > LineNumOffset. Double clicks are told at the release, by the platform's
// interval and 4 pixels between release points, so a third quick click selects again.

#include "editfield/CodeEditField.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "platform/Ticks.h"
#include "text/DataRange.h"
#include "text/GapBuffer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace
{

// The three classes a double click selects a run of.
enum class CharClass { Word, Space, Other };

} // namespace

int CodeEditField::doubleClickTicks()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() * 60 / 1000;
}

void CodeEditField::setPointerIbeam(bool ibeam)
{
    setCursor(ibeam ? Qt::IBeamCursor : Qt::ArrowCursor);
    cursorIsIbeam = ibeam;
}

// ---- Press ------------------------------------------------------------------------------------

bool CodeEditField::Event_MouseDown(int x, int y, bool shift, bool contextual)
{
    // The next edit starts an undo step of its own.
    CurrentEventID = 0;
    eventClock.clear();
    Dragging = false;
    AcceptAutocompleteTab();
    if (!mHasFocus)
        setFocus(Qt::MouseFocusReason);
    DragTextOnDrag = false;
    if (events()->MouseDown && events()->MouseDown(*this, x, y))
        return true;
    if (contextual)
        return false;

    {
        const RepaintPause pause(*this);
        const int d = CharPosAtXY(x, y);
        if (shift) {
            // The caret stays the fixed end: the setter keeps a caret that lies in the selection.
            changeSelection(std::min(d, CaretPos()), std::abs(d - CaretPos()), false);
        } else if (x < LineNumOffset()) {
            selectedLine = lines()->getLineNumberForOffset(d, 0);
            if (EnableLineFoldings() && x >= LineNumOffset() - FoldingOffset()) {
                ToggleLineFold(selectedLine);
                CreateMouseOverBlockHighlight(selectedLine);
            } else {
                SelectLine(selectedLine, false);
                emit events()->GutterClicked(selectedLine, x, y);
            }
        } else if (SelLength() >= 1 && SelStart() <= d && d <= SelStart() + SelLength()) {
            DragTextOnDrag = true;
        } else {
            selectedLine = -1;
            changeSelection(d, 0, false);
        }
        updateDesiredColumn(-1);
        lastMouseDownX = x;
        lastMouseDownY = y;
    }
    Redraw(false);
    return true;
}

// ---- Drag -------------------------------------------------------------------------------------

void CodeEditField::Event_MouseDrag(int x, int y)
{
    if (std::abs(lastMouseDownX - x) < 4 && std::abs(lastMouseDownY - y) < 4)
        return;
    Dragging = true;
    if (DragTextOnDrag) {
        HandleTextDrag(x, y);
        return;
    }
    // The selection is set for the view as it was before this event's scroll; the next drag
    // event catches up.
    {
        const RepaintPause pause(*this);
        HandleDragOnGutter(x, y);
        HandleVerticalMouseDrag(x, y);
        HandleHorizontalMouseDrag(x, y);
    }
    Redraw(false);
}

void CodeEditField::HandleDragOnGutter(int x, int y)
{
    const int p = CharPosAtXY(x, y);
    const auto table = lines();
    if (selectedLine >= 0 && x < LineNumOffset()) {
        const int pointerLine = table->getLineNumberForOffset(p, 0);
        const auto first = table->getLine(std::min(selectedLine, pointerLine));
        const auto last = table->getLine(std::max(selectedLine, pointerLine));
        if (first && last)
            changeSelection(
                first->offset(),
                last->offset() + last->length() - first->offset() - last->delimiterLength, false);
        return;
    }
    changeSelection(std::min(p, CaretPos()), std::abs(p - CaretPos()), false);
}

void CodeEditField::HandleVerticalMouseDrag(int, int y)
{
    if (y >= 0 && y <= height())
        return;
    const double beyond = y < 0 ? double(y) : double(y - height());
    const int n = int(beyond / TextHeight());
    // At most one step in 6 ticks: ten a second, however fast the drag events come.
    const qint64 now = platform::Ticks();
    if (lastDragTicks + 5 < now) {
        changeScrollValues(ScrollPositionX(), ScrollPosition() + n);
        lastDragTicks = now;
    }
}

void CodeEditField::HandleHorizontalMouseDrag(int x, int)
{
    if (x < LineNumOffset())
        changeScrollValues(ScrollPositionX() + x - LineNumOffset(), ScrollPosition());
    else if (x > width())
        changeScrollValues(ScrollPositionX() + x - width(), ScrollPosition());
}

// ---- Pointer moves ------------------------------------------------------------------------------

void CodeEditField::Event_MouseMove(int x, int y)
{
    emit events()->MouseMove(x, y);
    if (x > LineNumOffset()) {
        if (!cursorIsIbeam) {
            setPointerIbeam(true);
            DropMouseOverBlockHighlight(true);
        }
        return;
    }
    setPointerIbeam(false);
    if (EnableLineFoldings() && HighlightBlocksOnMouseOverGutter &&
        x >= LineNumOffset() - FoldingOffset())
        CreateMouseOverBlockHighlight(lines()->getLineNumberForOffset(CharPosAtXY(x, y), 0));
    else
        DropMouseOverBlockHighlight(true);
}

// ---- Release and double click
// ---------------------------------------------------------------------

void CodeEditField::Event_MouseUp(int x, int y)
{
    Dragging = false;
    if (x <= LineNumOffset())
        return;
    if (checkDoubleClick(x, y))
        return;
    emit events()->MouseUp(x, y);
    if (!DragTextOnDrag)
        return;
    // A click inside the selection without a drag puts the caret at the release point.
    DragTextOnDrag = false;
    if (!DragTextSelection)
        changeSelection(CharPosAtXY(x, y), 0, false);
    setDragSource(nullptr);
    DragTextSelection.reset();
    InvalidateAllLines();
    Redraw(false);
}

bool CodeEditField::checkDoubleClick(int x, int y)
{
    const qint64 now = platform::Ticks();
    const bool twice = now - lastClickTicks <= doubleClickTicks() &&
                       std::abs(x - lastMouseUpX) <= 4 && std::abs(y - lastMouseUpY) <= 4;
    lastClickTicks = now;
    lastMouseUpX = x;
    lastMouseUpY = y;
    if (twice)
        handleDoubleClick();
    return twice;
}

void CodeEditField::handleDoubleClick()
{
    const auto storage = TextStorage();
    const int size = storage->Length();
    const int caret = CaretPos();
    const auto classOf = [&](int i) {
        const QString c = storage->getCharAt(i);
        if (IsWhitespace(c))
            return CharClass::Space;
        return IsAlpha(c) ? CharClass::Word : CharClass::Other;
    };
    // The clicked character: the one at the caret, or the one before it when the caret stands
    // before whitespace or at the end of the text.
    int q = caret;
    if (q > 0 && (q >= size || classOf(q) == CharClass::Space))
        --q;
    const QString ch = q < size ? storage->getCharAt(q) : QString();

    int start = 0;
    int length = 0;
    const auto line = lines()->getLine(CaretLine());
    if (line && line->PlaceholderForOffset(caret + 1)) {
        // A caret inside a placeholder: the setter selects it whole.
        start = caret + 1;
    } else if (!ch.isEmpty() && IsBlockChar(ch)) {
        // The text between the bracket and its partner, the brackets left out.
        QString partner;
        if (QStringLiteral("([{").contains(ch)) {
            const int m = NextBlockChar(ch, q, partner);
            start = q + 1;
            length = (m < 0 ? size : m) - start;
        } else {
            const int m = PreviousBlockChar(ch, q, partner);
            start = m + 1;
            length = q - start;
        }
    } else if (!ch.isEmpty()) {
        // The run of the clicked character's class that holds it.
        const CharClass kind = classOf(q);
        start = q;
        while (start > 0 && classOf(start - 1) == kind)
            --start;
        int end = q + 1;
        while (end < size && classOf(end) == kind)
            ++end;
        // A surrogate pair is one character and never split.
        if (start > 0 && storage->getCharAt(start).at(0).isLowSurrogate())
            --start;
        if (end < size && storage->getCharAt(end).at(0).isLowSurrogate())
            ++end;
        length = end - start;
    } else {
        start = caret;
    }
    changeSelection(start, length, true);
    Redraw(false);
}

// ---- Qt
// ---------------------------------------------------------------------------------------------

void CodeEditField::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const bool contextual = event->button() == Qt::RightButton;
    if (event->button() != Qt::LeftButton && !contextual) {
        event->ignore();
        return;
    }
    mousePressTaken =
        Event_MouseDown(at.x(), at.y(), event->modifiers().testFlag(Qt::ShiftModifier), contextual);
    if (!mousePressTaken)
        event->ignore();
}

void CodeEditField::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this in place of the second press; the release tells the double click.
    mousePressEvent(event);
}

void CodeEditField::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->buttons().testFlag(Qt::LeftButton)) {
        if (mousePressTaken)
            Event_MouseDrag(at.x(), at.y());
        return;
    }
    if (event->buttons() == Qt::NoButton)
        Event_MouseMove(at.x(), at.y());
}

void CodeEditField::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !mousePressTaken)
        return;
    mousePressTaken = false;
    const QPoint at = event->position().toPoint();
    Event_MouseUp(at.x(), at.y());
}

bool CodeEditField::Event_MouseWheel(int, int, int deltaX, int deltaY)
{
    DropMouseOverBlockHighlight(false);
    changeScrollValues(ScrollPositionX() + deltaX * 5, ScrollPosition() + deltaY);
    return false;
}

void CodeEditField::wheelEvent(QWheelEvent *event)
{
    // Qt counts 120 per step, positive away from the user (towards the text's start) and to
    // the left; a step here is positive towards the end and to the right.
    wheelRemainderX -= event->angleDelta().x();
    wheelRemainderY -= event->angleDelta().y();
    const int stepsX = wheelRemainderX / 120;
    const int stepsY = wheelRemainderY / 120;
    wheelRemainderX -= stepsX * 120;
    wheelRemainderY -= stepsY * 120;
    if (stepsX != 0 || stepsY != 0) {
        const QPoint at = event->position().toPoint();
        Event_MouseWheel(at.x(), at.y(), stepsX, stepsY);
    }
    event->accept();
}
