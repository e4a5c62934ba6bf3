// The editor window's part in autocomplete: its own word trie, loaded when the edit control
// opens, and its answers to the control's questions. Tab completes unless Option is held.

#include "editor/KOVRINEditor.h"

#include "editfield/AutocompleteOptions.h"
#include "editfield/AutocompleteVocabulary.h"
#include "editfield/CodeEditField.h"
#include "editfield/PaTrie.h"
#include "platformgui/Keyboard.h"

void KOVRINEditor::LoadAutocomplete()
{
    MyAutocomplete = std::make_shared<PaTrie>();
    AutocompleteVocabulary::fill(*MyAutocomplete);
    CodeEditFieldEvents *events = mTestField->events();
    events->AutocompleteOptionsForPrefix = [this](CodeEditField &, const QString &prefix) {
        return TestField_AutocompleteOptionsForPrefix(prefix);
    };
    events->ShouldTriggerAutocomplete = [this](CodeEditField &, const QString &key,
                                               bool hasOptions) {
        return TestField_ShouldTriggerAutocomplete(key, hasOptions);
    };
}

std::shared_ptr<AutocompleteOptions> KOVRINEditor::TestField_AutocompleteOptionsForPrefix(
    const QString &prefix)
{
    auto options = std::make_shared<AutocompleteOptions>();
    options->Prefix = prefix;
    QString longestCommonPrefix;
    options->Options = MyAutocomplete->wordsForPrefix(prefix, longestCommonPrefix);
    options->LongestCommonPrefix = longestCommonPrefix;
    return options;
}

bool KOVRINEditor::TestField_ShouldTriggerAutocomplete(const QString &key, bool hasOptions)
{
    return key == QString(QChar(9)) && hasOptions &&
           !platform::Keyboard::current().modifiers().testFlag(Qt::AltModifier);
}
