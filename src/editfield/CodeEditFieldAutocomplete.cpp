// The edit control's side of the suggestion window, as far as its messages reach it. The
// suggestion list itself, the grey completion and the key handling are built on these.

#include "editfield/CodeEditField.h"

#include "editfield/AutocompleteOptions.h"
#include "editfield/SuggestionWindow.h"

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

bool CodeEditField::HandleKeyDown(const QString &key)
{
    // The owner may take the key; the control's own key commands come with the keyboard
    // handling.
    if (events()->KeyDown && events()->KeyDown(*this, key)) {
        Redraw(false);
        return true;
    }
    return false;
}

void CodeEditField::AutocompleteOptionSelected(const QString &, const QString &, bool)
{
    currentSuggestionWindow = nullptr;
}

void CodeEditField::AutocompleteEOL() {}
