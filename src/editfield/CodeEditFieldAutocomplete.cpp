// Completing the word at the caret: the host's answer for it, the grey suggestion after the
// caret, the suggestion list and its outcomes, the Tab switch and the placeholder step.

#include "editfield/CodeEditField.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/AutocompleteOptions.h"
#include "editfield/EditFieldGlobals.h"
#include "editfield/SuggestionWindow.h"
#include "text/GapBuffer.h"
#include "text/MessageCenter.h"
#include "text/TextPlaceholder.h"

#include <limits>

namespace
{

const QChar kEllipsis(0x2026);

} // namespace

void CodeEditField::takeFocus()
{
    // The list may hold the active window, or have asked for it and not be given it yet; the
    // focus only counts in the active one.
    if (QWidget *top = window())
        top->activateWindow();
    setFocus(Qt::OtherFocusReason);
}

void CodeEditField::AutocompleteCancelled(bool refocus)
{
    if (refocus)
        takeFocus();
    if (currentSuggestionWindow)
        MessageCenter::unregisterForMessage(this, currentSuggestionWindow.data());
    currentSuggestionWindow = nullptr;
}

std::shared_ptr<AutocompleteOptions> CodeEditField::CurrentAutocompleteOptions()
{
    return mCurrentAutocompleteOptions;
}

void CodeEditField::RejectAutocompleteTab()
{
    rejectingAutocompleteTab = true;
    trailingSuggestion.clear();
}

void CodeEditField::AutocompleteOptionSelected(const QString &option, const QString &text,
                                               bool fromList)
{
    // Without a current answer there is no component to complete: nothing is inserted.
    if (const auto options = CurrentAutocompleteOptions(); options && !option.isEmpty()) {
        const QString &component = options->CurrentPathComponent;
        QString rest = option.mid(EditFieldGlobals::LongestCommonPrefixIndex(option, component));
        if (rest.isEmpty() && option.compare(component, Qt::CaseInsensitive) != 0)
            rest = option;
        // The letters typed so far stay as typed; the rest is an undo step of its own.
        if (!rest.isEmpty() || SelLength() != 0)
            setSelText(rest);
    }
    finishCompletion(text, fromList);
}

void CodeEditField::finishCompletion(const QString &text, bool fromList)
{
    if (fromList && !text.isEmpty())
        RejectAutocompleteTab();
    else
        AcceptAutocompleteTab();
    if (currentSuggestionWindow)
        MessageCenter::unregisterForMessage(this, currentSuggestionWindow.data());
    currentSuggestionWindow = nullptr;
    if (AutoIndentNewLines) {
        const auto line = lines()->getLine(CaretLine());
        if (line && line->isBlockEnd && IndentBlockEndLine(CaretLine(), true) > 0)
            InvalidateLine(CaretLine());
    }
    takeFocus();
    Redraw(false);
}

void CodeEditField::AutocompleteEOL()
{
    fetchAutocompleteOptions();
    const auto options = CurrentAutocompleteOptions();
    if (!options)
        return;
    const QString &component = options->CurrentPathComponent;
    if (options->Options.size() >= 2) {
        const qsizetype more = options->LongestCommonPrefix.size() - component.size();
        trailingSuggestion =
            (more > 0 ? options->LongestCommonPrefix.right(more) : QString()) + kEllipsis;
    } else {
        const QString &option = options->Options.front();
        trailingSuggestion =
            option.mid(EditFieldGlobals::LongestCommonPrefixIndex(option, component));
    }
    int x = 0;
    int y = 0;
    XYAtCharPos(CaretPos(), CaretLine(), x, y);
    AutocompleteSuggestionInsertionX = x;
}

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
    // A single option that only repeats the word, whatever its letter case, completes nothing.
    return options->Options.front().compare(
               TextStorage()->getText(word.offset(), word.length()).trimmed(),
               Qt::CaseInsensitive) != 0;
}

void CodeEditField::AutocompleteManual()
{
    if (CurrentWord().length() == 0)
        return;
    // The grey suggestion first, as far as it spells something.
    if (!trailingSuggestion.isEmpty() && trailingSuggestion != QString(kEllipsis)) {
        QString insert = trailingSuggestion;
        if (insert.endsWith(kEllipsis))
            insert.chop(1);
        setSelText(insert);
        finishCompletion(QString(), false);
        return;
    }
    fetchAutocompleteOptions();
    const auto options = CurrentAutocompleteOptions();
    if (!options || options->Options.isEmpty())
        return;
    int x = 0;
    int y = 0;
    XYAtCharPos(CaretPos(), CaretLine(), x, y);
    int fieldX = 0;
    int fieldY = 0;
    getFieldXY(fieldX, fieldY);
    // One list at a time: one still open is closed, not left behind registered.
    if (currentSuggestionWindow)
        currentSuggestionWindow->cancel(false);
    auto *list = new SuggestionWindow(this);
    currentSuggestionWindow = list;
    MessageCenter::registerForMessage(this, list);
    list->show(x + fieldX, y + fieldY);
}

void CodeEditField::SelectNextPlaceholder()
{
    const int start = CaretLine();
    const auto search = [this](int first, int last, int from) {
        int p = from;
        for (int i = first; i <= last && i < lines()->Count(); ++i) {
            const auto line = lines()->getLine(i);
            if (!line || !line->visible)
                continue;
            if (const auto ph = line->NextPlaceholderFromOffset(p)) {
                changeSelection(line->offset() + ph->offset() + ph->length() / 2, 0, false);
                Redraw(false);
                return true;
            }
            p = line->offset() + line->length();
        }
        return false;
    };
    if (!search(start, std::numeric_limits<int>::max(), CaretPos()))
        search(0, start, 0);
}
