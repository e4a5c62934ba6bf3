// The edit control's side of the suggestion window, as far as its messages reach it. The
// suggestion list itself, the grey completion and the key handling are built on these.

#include "editfield/CodeEditField.h"

#include "editfield/AutocompleteOptions.h"
#include "editfield/SuggestionWindow.h"
#include "text/GapBuffer.h"
#include "document/LineManager.h"
#include "document/TextLine.h"

void CodeEditField::AutocompleteCancelled(bool takeFocus)
{
    currentSuggestionWindow = nullptr;
    if (takeFocus)
        setFocus();
}

std::shared_ptr<AutocompleteOptions> CodeEditField::CurrentAutocompleteOptions()
{
    return mCurrentAutocompleteOptions;
}

void CodeEditField::AutocompleteOptionSelected(const QString &, const QString &, bool)
{
    currentSuggestionWindow = nullptr;
}

void CodeEditField::AutocompleteEOL() {}

bool CodeEditField::fetchAutocompleteOptions()
{
    mCurrentAutocompleteOptions = nullptr;
    const TextSegment word = CurrentWord();
    if (word.length() == 0 || CaretPos() == word.offset())
        return false;
    const QString prefix = TextStorage()->getText(word.offset(), word.length()).trimmed();
    if (prefix.isEmpty() || prefix == QStringLiteral("."))
        return false;
    if (events()->AutocompleteOptionsForPrefix)
        mCurrentAutocompleteOptions = events()->AutocompleteOptionsForPrefix(*this, prefix);
    if (!mCurrentAutocompleteOptions)
        return false;
    if (mCurrentAutocompleteOptions->Options.isEmpty()) {
        mCurrentAutocompleteOptions = nullptr;
        return false;
    }
    mCurrentAutocompleteOptions->Prefix = prefix;
    mCurrentAutocompleteOptions->CurrentPathComponent =
        AutocompleteOptions::pathComponentOf(prefix);
    return true;
}

bool CodeEditField::AutoCompleteIsValid()
{
    const auto line = lines()->getLine(lines()->getLineNumberForOffset(SelStart(), 0));
    if (!line)
        return false;
    const int column = SelStart() - line->offset();
    if (column <= 0)
        return false;
    // Completing is for the end of a word: not with a printable character right of the caret.
    if (column < line->length() && TextStorage()->getByteAt(SelStart()) > 32)
        return false;
    fetchAutocompleteOptions();
    const auto options = CurrentAutocompleteOptions();
    if (!options)
        return false;
    if (options->Options.size() >= 2)
        return true;
    const TextSegment word = CurrentWord();
    if (word.length() == 0)
        return false;
    return options->Options.front() !=
           TextStorage()->getText(word.offset(), word.length()).trimmed();
}

void CodeEditField::AutocompleteManual()
{
    // Accepting the inline suggestion and opening the suggestion list are the completion's
    // own steps; the keyboard only asks for them.
}
