#include "editfield/SuggestionMessages.h"

namespace
{

enum Key { KindKey = 1, ArgumentKey = 2, AnswerKey = 3 };

} // namespace

Message makeSuggestionMessage(const MessageSender *window, SuggestionMessage kind,
                              MessageValue argument)
{
    Message m = Message::make(window, int(kind));
    if (!argument.isNull())
        m.addInfo(ArgumentKey, std::move(argument));
    return m;
}

std::optional<DecodedSuggestionMessage> decodeSuggestionMessage(const MessageSender *window,
                                                                const Message &message)
{
    if (!window || message.Sender() != window)
        return std::nullopt;
    const int kind = message.Info(KindKey).toInt();
    if (kind < int(SuggestionMessage::Cancelled) || kind > int(SuggestionMessage::OptionChosen))
        return std::nullopt;
    DecodedSuggestionMessage decoded;
    decoded.kind = SuggestionMessage(kind);
    decoded.takeFocus = message.Info(ArgumentKey).toBool();
    decoded.text = message.Info(ArgumentKey).toString();
    return decoded;
}

void answerSuggestionOptions(Message &request, std::shared_ptr<AutocompleteOptions> options)
{
    request.addInfo(AnswerKey, MessageValue::object(std::move(options)));
}

std::shared_ptr<AutocompleteOptions> suggestionOptionsAnswer(const Message &request)
{
    return request.Info(AnswerKey).toObject<AutocompleteOptions>();
}
