#pragma once
// The messages the suggestion list sends on the bus to its owner, with itself as type and
// sender: their kinds, the info keys their values stand under, and the one place that builds
// and reads them. The owner answers an options request in the same message, before the
// synchronous send returns.

#include "text/Message.h"

#include <QString>

#include <memory>
#include <optional>

class AutocompleteOptions;
class SuggestionWindow;

enum class SuggestionKind : int {
    Cancelled = 1,     // the list closes without a choice
    OptionsWanted = 2, // the owner answers with its current options
    KeyTyped = 3,      // a key for the edit control
    OptionChosen = 4,  // the list closes with a choice
};

enum class SuggestionKey : int {
    Kind = 1,
    // Cancelled: whether the focus goes back to the edit control; KeyTyped: the key, as the
    // character code string of the key; OptionChosen: the option.
    Value = 2,
    // OptionsWanted: the owner's answer, an AutocompleteOptions or nothing.
    Answer = 3,
};

struct SuggestionMessage {
    SuggestionKind kind = SuggestionKind::Cancelled;
    bool refocus = false;
    // The key typed or the option chosen.
    QString text;

    static SuggestionMessage cancelled(bool refocus)
    {
        return {SuggestionKind::Cancelled, refocus, {}};
    }
    static SuggestionMessage optionsWanted() { return {SuggestionKind::OptionsWanted, false, {}}; }
    static SuggestionMessage keyTyped(const QString &key)
    {
        return {SuggestionKind::KeyTyped, false, key};
    }
    static SuggestionMessage optionChosen(const QString &option)
    {
        return {SuggestionKind::OptionChosen, false, option};
    }

    // The bus message of window carrying this.
    Message make(const SuggestionWindow &window) const;
    // What message says, when window sent it and its kind is one the list sends.
    static std::optional<SuggestionMessage> decode(const SuggestionWindow &window,
                                                   const Message &message);

    // The owner's answer to an options request: its current record, or null.
    static void answer(Message &request, std::shared_ptr<AutocompleteOptions> options);
    static std::shared_ptr<AutocompleteOptions> answerOf(const Message &request);

    bool operator==(const SuggestionMessage &) const = default;
};
