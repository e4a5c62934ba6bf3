#pragma once
// The messages of the suggestion list to its owner. Each has the window as type and sender
// and its kind under key 1; key 2 holds the argument, key 3 the owner's answer to an options
// request (stored there before the synchronous send returns).

#include "text/Message.h"

#include <QString>

#include <memory>

class AutocompleteOptions;

namespace SuggestionMessage
{

enum Kind {
    Cancelled = 1,     // key 2: whether the focus goes back to the edit control
    OptionsWanted = 2, // the owner answers under key 3
    KeyTyped = 3,      // key 2: the key, as a string of one character code
    OptionChosen = 4,  // key 2: the chosen option
};

enum InfoKey { KindKey = 1, ValueKey = 2, AnswerKey = 3 };

Message makeCancelled(const MessageSender *window, bool refocus);
Message makeOptionsWanted(const MessageSender *window);
Message makeKeyTyped(const MessageSender *window, const QString &key);
Message makeOptionChosen(const MessageSender *window, const QString &option);

// What one message says; the fields that its kind does not carry stay empty.
struct Decoded {
    int kind = 0;
    bool refocus = false;
    QString key;
    QString option;
};
Decoded decode(const Message &message);

// The owner's answer to an options request: the record current in the control, or null.
void answerOptions(Message &request, std::shared_ptr<AutocompleteOptions> options);
std::shared_ptr<AutocompleteOptions> answeredOptions(const Message &request);

} // namespace SuggestionMessage
