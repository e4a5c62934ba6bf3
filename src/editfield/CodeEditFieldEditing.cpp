// The text-changing primitives of the edit control (Replace and Remove, and what is built on
// them) and its undo front end. Both primitives keep the storage, the line table and the undo
// history in step, start the highlighter, place the caret and raise the text events.

#include "editfield/CodeEditField.h"

#include "document/LineHighlighter.h"
#include "document/LineManager.h"
#include "document/TextLine.h"
#include "platformgui/Beep.h"
#include "platformgui/Keyboard.h"
#include "text/GapBuffer.h"
#include "text/OutOfBoundsException.h"
#include "text/TextPlaceholder.h"
#include "text/UndoManager.h"
#include "text/UndoableAction.h"

bool CodeEditField::splitsPair(int offset) const
{
    const auto storage = TextStorage();
    if (offset <= 0 || offset >= storage->Length())
        return false;
    return QChar::isHighSurrogate(char16_t(storage->getByteAt(offset - 1))) &&
           QChar::isLowSurrogate(char16_t(storage->getByteAt(offset)));
}

void CodeEditField::checkRange(int offset, int length) const
{
    const int size = TextLength();
    const auto fail = [&](const char *what, int index) {
        throw OutOfBoundsException(QStringLiteral("%1 Logic length = %2, offset = %3, length = %4, "
                                                  "index = %5")
                                       .arg(QLatin1String(what))
                                       .arg(size)
                                       .arg(offset)
                                       .arg(length)
                                       .arg(index));
    };
    if (offset < 0 || offset > size)
        fail("Tried to access the buffer at invalid index.", offset);
    if (length < 0 || length > size - offset)
        fail("Tried to access the buffer past its end.", offset + length);
    if (splitsPair(offset))
        fail("Tried to split a surrogate pair.", offset);
    if (splitsPair(offset + length))
        fail("Tried to split a surrogate pair.", offset + length);
}

void CodeEditField::Replace(int offset, int length, const QString &value, int eventID)
{
    if (ReadOnly()) {
        platform::beep();
        return;
    }
    // Checked before the undo record: a refused edit leaves no step behind.
    checkRange(offset, length);
    QString text = value;
    // What a Return or Enter key delivers becomes the document's line ending; a replay puts
    // back exactly the characters it recorded (a lone CR among them).
    if ((text == QStringLiteral("\r") || text == QString(QChar(3))) && !UndoMgr().IsUndoing())
        text = lines()->lineEnding;
    if (eventID < 0)
        eventID = CurrentEventID;
    const auto storage = TextStorage();
    // A replayed step records nothing (the history ignores it), so nothing is copied for it.
    if (!UndoMgr().IsUndoing()) {
        const QString original = storage->getText(offset, length);
        UndoMgr().Push(
            std::make_unique<UndoableReplace>(this, offset, original, text, CaretPos(), eventID));
    }
    storage->replace(offset, length, text);
    lines()->replace(offset, length, text);
    // The caret line noted while the table reported the change, now that it is consistent.
    highlighter()->HighlightNotedLine();
    Highlight();
    changeSelection(offset + int(text.size()), 0, false);
    keepSelectionInText();
    if (UndoMgr().IsUndoing())
        return;
    HandleTextChanged();
    emit events()->TextInserted(offset, text);
    checkBrackets(text, offset);
}

void CodeEditField::checkBrackets(const QString &text, int offset)
{
    if (text.size() > 1 || !IsBlockChar(text) || !HighlightMatchingBrackets)
        return;
    if (QStringLiteral(")]}").contains(text))
        HighlightOpeningBlock(text, offset);
    else
        HighlightClosingBlock(text, offset);
}

void CodeEditField::Remove(int offset, int length, bool moveCaret)
{
    if (ReadOnly()) {
        platform::beep();
        return;
    }
    if (length == 0)
        return;
    const auto storage = TextStorage();
    const int removable = storage->removableLength(offset, length);
    if (removable < 1 || splitsPair(offset) || splitsPair(offset + removable))
        return;
    const QString removed = storage->getText(offset, removable);
    storage->remove(offset, removable);
    UndoMgr().Push(
        std::make_unique<UndoableDelete>(this, offset, removed, CaretPos(), CurrentEventID));
    lines()->remove(offset, removable);
    highlighter()->HighlightNotedLine();
    // Raised once the line table is in step too, so a handler sees one consistent document.
    emit events()->TextRemoved(offset, removed);
    Highlight();
    if (moveCaret)
        changeSelection(SelStart() - removable, 0, false);
    keepSelectionInText();
    HandleTextChanged();
}

void CodeEditField::keepSelectionInText()
{
    // The selection keeps its offsets while the text before it shrinks: it may now reach past
    // the end or stand inside a CR LF or a surrogate pair.
    const int size = TextLength();
    const int start = toBoundary(std::min(SelStart(), size), false);
    const int end = toBoundary(std::min(SelStart() + SelLength(), size), true);
    if (start != SelStart() || end != SelStart() + SelLength())
        changeSelection(start, end - start, false);
    // A caret inside the selection stays where it was, and a selection equal to the old one
    // in numbers is not set again: the caret's offset and line are brought in step here.
    if (mCaretPos > size || toBoundary(mCaretPos, false) != mCaretPos || mCaretPos < mSelStart ||
        mCaretPos > mSelStart + mSelLength)
        mCaretPos = mSelStart;
    const int line = lines()->getLineNumberForOffset(mCaretPos, 0);
    mCaretline = std::clamp(line, 0, std::max(0, lines()->Count() - 1));
}

void CodeEditField::Insert(int offset, const QString &text)
{
    Replace(offset, 0, text, -1);
}

void CodeEditField::AppendText(const QString &text)
{
    Insert(TextLength(), text);
}

void CodeEditField::DeleteChars(bool forward)
{
    if (const auto line = lines()->getLine(CaretLine()); line && line->HasPlaceholders()) {
        const int probe = forward ? CaretPos() + 1 : CaretPos() - 1;
        if (const auto placeholder = line->PlaceholderForOffset(probe))
            changeSelection(line->offset() + placeholder->offset(), placeholder->length(), false);
    }
    if (SelLength() >= 1) {
        Replace(SelStart(), SelLength(), QString(), -1);
        return;
    }
    const bool option =
        platform::Keyboard::current().modifiers().testFlag(Qt::AltModifier);
    const int size = TextLength();
    if (forward) {
        if (CaretPos() >= size)
            return;
        int n = option ? nextNonAlpha(CaretPos()) - CaretPos() : 1;
        // A character outside the basic plane goes whole.
        if (splitsPair(SelStart() + n))
            ++n;
        Remove(SelStart(), n, false);
        return;
    }
    int n = option ? CaretPos() - previousNonAlpha(CaretPos()) : 1;
    if (n < 1)
        n = 1;
    if (splitsPair(SelStart() - n))
        ++n;
    Remove(SelStart() - n, n, true);
}

void CodeEditField::HandleTextChanged()
{
    if (ClearHighlightedRangesOnTextChange)
        ClearHighlightedCharacterRanges();
    emit events()->TextChanged();
}

void CodeEditField::Undo()
{
    replay(true);
}

void CodeEditField::Redo()
{
    replay(false);
}

void CodeEditField::replay(bool undo)
{
    {
        const RepaintPause pause(*this);
        const EditBatch batch(*this);
        if (undo)
            UndoMgr().Undo();
        else
            UndoMgr().Redo();
        // The replayed edits raised no SelChanged of their own.
        if (const auto line = lines()->getLine(CaretLine()))
            emit events()->SelChanged(CaretLine() + 1, SelStart() - line->offset(), SelLength());
        HandleTextChanged();
        if (!UndoMgr().IsDirty())
            ClearDirtyLines();
    }
    Redraw(false);
}

int CodeEditField::NewUndoGroupID()
{
    const int id = eventClock.openGroup();
    eventClock.clear();
    CurrentEventID = 0;
    return id;
}

bool CodeEditField::CanUndo() const
{
    return UndoMgr().CanUndo();
}

bool CodeEditField::CanRedo() const
{
    return UndoMgr().CanRedo();
}

bool CodeEditField::IsDirty() const
{
    return UndoMgr().IsDirty();
}

void CodeEditField::ResetUndo()
{
    UndoMgr().Reset();
    ClearDirtyLines();
}

void CodeEditField::ResetUndoDirtyFlag()
{
    UndoMgr().ResetDirtyFlag();
    // Typing on after a save is a step of its own: one undo comes back to the saved text.
    endUndoGroup();
}

void CodeEditField::DisableUndoHandling()
{
    UndoMgr().setEnabled(false);
}
