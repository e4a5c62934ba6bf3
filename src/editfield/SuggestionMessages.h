#pragma once
// The messages an open suggestion window sends its edit control, with the window as type and
// sender: one kind enum and one make/decode pair, so neither side handles raw keys.

#include "text/Message.h"

#include <memory>
#include <optional>

class AutocompleteOptions;

enum class SuggestionMessage {
    // Argument: True when the control is to take the focus back.
    Cancelled = 1,
    // No argument; the control answers with its current options.
    OptionsWanted = 2,
    // Argument: the typed key as a text.
    KeyTyped = 3,
    // Argument: the chosen option.
    OptionChosen = 4,
};

Message makeSuggestionMessage(const MessageSender *window, SuggestionMessage kind,
                              MessageValue argument = {});

struct DecodedSuggestionMessage {
    SuggestionMessage kind = SuggestionMessage::Cancelled;
    bool takeFocus = false;
    QString text;
};

// Null for a message of another sender or of a kind the window does not send.
std::optional<DecodedSuggestionMessage> decodeSuggestionMessage(const MessageSender *window,
                                                                const Message &message);

// The answer to OptionsWanted, stored in and read from the request itself.
void answerSuggestionOptions(Message &request, std::shared_ptr<AutocompleteOptions> options);
std::shared_ptr<AutocompleteOptions> suggestionOptionsAnswer(const Message &request);
