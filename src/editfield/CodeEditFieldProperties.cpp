// Text, selection, syntax definition, tab width and scroll properties of the edit control.

#include "editfield/CodeEditField.h"

#include "document/LineHighlighter.h"
#include "document/LineManager.h"
#include "text/GapBuffer.h"
#include "text/ModifiedLineRangeManager.h"
#include "text/UndoManager.h"

QString CodeEditField::Text() const
{
    const auto storage = TextStorage();
    return storage->getText(0, storage->Length());
}

int CodeEditField::TextLength() const
{
    return TextStorage()->Length();
}

QString CodeEditField::SelText() const
{
    return TextStorage()->getText(mSelStart, mSelLength);
}

void CodeEditField::setText(const QString &value)
{
    loadDocument(value);
}

void CodeEditField::loadDocument(const QString &value)
{
    loadingDocument = true;
    {
        const RepaintPause pause(*this);
        mCaretline = 0;
        changeSelection(0, 0, false);
        // Nothing the highlighter reads may change under a run.
        if (highlighter()->State() == platform::CooperativeJob::StateRunning)
            highlighter()->Kill();
        UndoMgr().Reset();
        modifiedLines()->Clear();
        TextStorage()->setText(value);
        lines()->setText(int(value.size()));
        emit events()->TextChanged();
        Highlight();
        InvalidateAllLines();
    }
    loadingDocument = false;
    Redraw(false);
}

void CodeEditField::setSelStart(int value)
{
    changeSelection(value, 0, false);
    Redraw(false);
}

void CodeEditField::setSelLength(int value)
{
    changeSelection(SelStart(), value, false);
    Redraw(false);
}

void CodeEditField::setSelText(const QString &value)
{
    // The replacement is an undo step of its own, and the next typed key opens a new group.
    CurrentEventID = 0;
    eventClock.clear();
    Replace(SelStart(), SelLength(), value, -1);
}

void CodeEditField::setCaretPos(int value)
{
    if (value != mCaretPos)
        changeSelection(value, 0, false);
}

void CodeEditField::setSyntaxDefinition(std::shared_ptr<HighlightDefinition> value)
{
    if (value == mSyntaxDefinition)
        return;
    applyDefinition(std::move(value));
}

void CodeEditField::applyDefinition(std::shared_ptr<HighlightDefinition> value)
{
    mSyntaxDefinition = std::move(value);
    lines()->unfoldAll();
    InvalidateAllLines();
    if (CurrentDocumentSymbols)
        CurrentDocumentSymbols->clear();
    modifiedLines()->Clear();
    if (highlighter()->State() == platform::CooperativeJob::StateRunning)
        highlighter()->Kill();
    highlighter()->definition = mSyntaxDefinition;
    lines()->MarkAllLinesAsChanged();
    // No visible range is known until the next paint records the lines on screen.
    VisibleLineRange().setLength(-1);
    Highlight();
    if (!mSyntaxDefinition)
        emit events()->HighlightingComplete();
}

void CodeEditField::setTabWidth(int value)
{
    if (value < 1)
        value = 1;
    mTabwidth = value;
    lines()->setTabWidth(value);
    updateDesiredColumn(-1);
    InvalidateAllLines();
    Redraw(false);
}

void CodeEditField::setReadOnly(bool value)
{
    mReadOnly = value;
    // A read-only control shows no caret; a writable one shows it again when it could type.
    enableBlinker(!value && mHasFocus && SelLength() == 0);
}

// One paint per assignment: a second would flip the caret's blink back.
void CodeEditField::setScrollPosition(int value)
{
    if (!changeScrollValues(ScrollPositionX(), value))
        Redraw(false);
}

void CodeEditField::setScrollPositionX(int value)
{
    if (!changeScrollValues(value, ScrollPosition()))
        Redraw(false);
}

int CodeEditField::caretDesiredColumn()
{
    const int pos = desiredColumnCharPos < 0 ? CaretPos() : desiredColumnCharPos;
    int x = 0;
    int y = 0;
    XYAtCharPos(pos, x, y);
    return x - LineNumOffset() - LeftMarginOffset() + ScrollPositionX();
}

QString CodeEditField::Stats() const
{
    return TextStorage()->Stats() + QStringLiteral("\n") + QStringLiteral("Last keydown (ms): ") +
           QString::number(keyDownTime / 1000.0) + QStringLiteral(", last redraw (ms): ") +
           QString::number(redrawTime / 1000.0) + QStringLiteral(" Sel start: ") +
           QString::number(mSelStart) + QStringLiteral(", Sel length: ") +
           QString::number(mSelLength) + QStringLiteral(", CaretPos:") + QString::number(mCaretPos);
}
