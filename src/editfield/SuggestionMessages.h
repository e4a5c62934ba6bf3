#pragma once
// The messages an open suggestion window sends its edit control, with the window as type and
// sender: their kinds, the info keys their values stand under, and the one place that builds
// and reads them.

#include "text/Message.h"

#include <memory>
#include <optional>

class AutocompleteOptions;

enum class SuggestionKind : int {
    Cancelled = 1,     // the list closed without a choice; TakeFocus: the control takes it back
    OptionsWanted = 2, // the window asks for the control's current options (answered in Answer)
    KeyTyped = 3,      // Text is the key typed into the list
    OptionChosen = 4,  // Text is the chosen option
};

enum class SuggestionKey : int {
    Kind = 1,
    // Cancelled: whether the control takes the focus; KeyTyped, OptionChosen: the text.
    Argument = 2,
    // OptionsWanted: the control's answer, stored into the request itself.
    Answer = 3,
};

struct SuggestionMessage {
    SuggestionKind kind = SuggestionKind::Cancelled;
    bool takeFocus = false;
    QString text;

    static SuggestionMessage cancelled(bool takeFocus)
    {
        return {SuggestionKind::Cancelled, takeFocus, {}};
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
    Message make(const MessageSender &window) const;
    // What message says, when window sent it and its kind is one the window sends.
    static std::optional<SuggestionMessage> decode(const MessageSender *window,
                                                   const Message &message);

    // The answer to OptionsWanted, stored in and read from the request.
    static void answer(Message &request, std::shared_ptr<AutocompleteOptions> options);
    static std::shared_ptr<AutocompleteOptions> answerOf(const Message &request);

    bool operator==(const SuggestionMessage &) const = default;
};
