#include "text/UndoableAction.h"

#include <algorithm>

namespace
{

// Places the caret at offset, forced into the text.
void placeCaret(UndoTarget *owner, int offset)
{
    owner->setSelStart(std::min(owner->TextLength(), std::max(0, offset)));
}

} // namespace

UndoableDelete::UndoableDelete(UndoTarget *owner, int offset, const QString &text, int oldCaretPos,
                               int eventID)
    : offset(offset), oldCaretPos(oldCaretPos), Reference(owner), text(text)
{
    setEventID(eventID);
}

void UndoableDelete::Undo()
{
    UndoTarget *owner = Reference.get();
    if (!owner)
        return;
    owner->Insert(offset, text);
    placeCaret(owner, oldCaretPos);
}

void UndoableDelete::Redo()
{
    UndoTarget *owner = Reference.get();
    if (!owner)
        return;
    owner->Remove(offset, static_cast<int>(text.size()), true);
    // The caret goes to the deletion point whichever way the text was deleted: moving it back
    // by the removed length is right only after a Backspace.
    placeCaret(owner, offset);
}

UndoableReplace::UndoableReplace(UndoTarget *owner, int offset, const QString &originalText,
                                 const QString &text, int oldCaretPos, int eventID)
    : offset(offset), oldCaretPos(oldCaretPos), originalText(originalText), Reference(owner),
      text(text)
{
    setEventID(eventID);
}

void UndoableReplace::Undo()
{
    UndoTarget *owner = Reference.get();
    if (!owner)
        return;
    owner->Replace(offset, static_cast<int>(text.size()), originalText, -1);
    placeCaret(owner, oldCaretPos);
}

void UndoableReplace::Redo()
{
    UndoTarget *owner = Reference.get();
    if (!owner)
        return;
    owner->Replace(offset, static_cast<int>(originalText.size()), text, -1);
    placeCaret(owner, owner->CaretPos());
}
