#include "editfield/SuggestionMessage.h"

#include "editfield/AutocompleteOptions.h"

namespace SuggestionMessage
{

Message makeCancelled(const MessageSender *window, bool refocus)
{
    Message m = Message::make(window, Cancelled);
    m.addInfo(ValueKey, refocus);
    return m;
}

Message makeOptionsWanted(const MessageSender *window)
{
    return Message::make(window, OptionsWanted);
}

Message makeKeyTyped(const MessageSender *window, const QString &key)
{
    Message m = Message::make(window, KeyTyped);
    m.addInfo(ValueKey, key);
    return m;
}

Message makeOptionChosen(const MessageSender *window, const QString &option)
{
    Message m = Message::make(window, OptionChosen);
    m.addInfo(ValueKey, option);
    return m;
}

Decoded decode(const Message &message)
{
    Decoded d;
    d.kind = message.Kind();
    switch (d.kind) {
    case Cancelled:
        d.refocus = message.Info(ValueKey).toBool();
        break;
    case KeyTyped:
        d.key = message.Info(ValueKey).toString();
        break;
    case OptionChosen:
        d.option = message.Info(ValueKey).toString();
        break;
    default:
        break;
    }
    return d;
}

void answerOptions(Message &request, std::shared_ptr<AutocompleteOptions> options)
{
    request.addInfo(AnswerKey, MessageValue::object(std::move(options)));
}

std::shared_ptr<AutocompleteOptions> answeredOptions(const Message &request)
{
    return request.Info(AnswerKey).toObject<AutocompleteOptions>();
}

} // namespace SuggestionMessage
