// The edit control as the receiver of its engine objects' bus messages, and the hooks that keep
// the background highlighter going.

#include "editfield/CodeEditField.h"

#include "document/LineHighlighter.h"
#include "document/LineManager.h"
#include "editfield/SuggestionMessage.h"
#include "editfield/SuggestionWindow.h"
#include "text/ModifiedLineRangeManager.h"

void CodeEditField::receiveMessage(Message &message)
{
    // The sender decides, tested in this order; a message of any other object is ignored.
    if (mLines && deliverLineTableMessage(*mLines, message, *this))
        return;
    if (const auto m = currentSuggestionWindow
                           ? SuggestionMessage::decode(*currentSuggestionWindow, message)
                           : std::nullopt) {
        switch (m->kind) {
        case SuggestionKind::Cancelled:
            AutocompleteCancelled(m->refocus);
            break;
        case SuggestionKind::OptionsWanted:
            SuggestionMessage::answer(message, CurrentAutocompleteOptions());
            break;
        case SuggestionKind::KeyTyped:
            HandleKeyDown(m->text);
            break;
        case SuggestionKind::OptionChosen:
            AutocompleteOptionSelected(m->text, QString(), true);
            break;
        }
        return;
    }
    if (mHighlighter)
        deliverHighlighterMessage(*mHighlighter, message, *this);
}

void CodeEditField::Highlight()
{
    const auto h = highlighter();
    if (h->State() == platform::CooperativeJob::StateNotRunning)
        h->Run();
}

void CodeEditField::ReHighlight()
{
    lines()->MarkAllLinesAsChanged();
    Highlight();
}

void CodeEditField::LineCountChanged(int)
{
    // The number of digits may have changed.
    mlineNumOffset = 0;
    emit events()->LineCountChanged(lines()->Count());
    CalculateMaxVerticalSB();
    InvalidateAllLines();
}

void CodeEditField::LinesChanged(int first, int count)
{
    // The line being typed in is highlighted at once, once the edit has finished, instead of
    // waiting behind the queued ranges or for the run the edit starts: a one-character edit
    // keeps the line's old segments, and the caret, the completion rest and the next paint
    // measure the line by them.
    if (first == CaretLine() && mHighlighter && !loadingDocument) {
        if (mEditBatches > 0)
            mCaretLineWaits = true;
        else
            mHighlighter->NoteLineToHighlight(first);
    }
    if (!mSyntaxDefinition && loadingDocument)
        return;
    modifiedLines()->AddRange(std::make_shared<ModifiedLineRange>(first, count));
}

void CodeEditField::LineSymbolsRemoved(const TextLineSet &removed)
{
    if (!CurrentDocumentSymbols)
        return;
    for (const auto &line : removed)
        CurrentDocumentSymbols->erase(line);
}

void CodeEditField::HighlightingComplete()
{
    emit events()->HighlightingComplete();
}

void CodeEditField::LineHighlighted(int line)
{
    InvalidateLine(line);
    // A line on screen shows its new colours with the next paint, not at the caret's next
    // blink. The paint draws every line waiting by then, so a slice costs one paint. Inside
    // an edit the edit's own redraw draws it.
    if (!IgnoreRepaint() && isVisible() && VisibleLineRange().inRange(line)) {
        const int row =
            EnableLineFoldings() ? lines()->getNumberOfVisibleLinesUpToLine(line) : line;
        const int h = TextHeight();
        update(QRect(0, h * (row - ScrollPosition()), width(), h));
    }
    const auto t = lines()->getLine(line);
    if (!t || !t->LineSymbols || t->LineSymbols->isEmpty())
        return;
    // A line keeps its entry until the table reports its symbols void.
    if (!CurrentDocumentSymbols)
        CurrentDocumentSymbols.emplace();
    CurrentDocumentSymbols->insert(t);
}

void CodeEditField::ScreenLinesDone()
{
    Redraw(false);
}
