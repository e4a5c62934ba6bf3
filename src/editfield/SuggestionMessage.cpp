/*
 * Translates between SuggestionMessage values and bus messages. make and decode mirror each other:
 * the kind travels as the message's kind and its one value, a bool or a string, under ValueKey.
 * The owner's options travel back under AnswerKey in the same request, so answer must run before
 * the sender calls answerOf.
 */
#include "editfield/SuggestionMessage.h"

#include "editfield/AutocompleteOptions.h"
#include "editfield/SuggestionWindow.h"

namespace
{

constexpr int ValueKey = static_cast<int>(SuggestionKey::Value);
constexpr int AnswerKey = static_cast<int>(SuggestionKey::Answer);

} // namespace

Message SuggestionMessage::make(const SuggestionWindow &window) const
{
    Message message = Message::make(&window, static_cast<int>(kind));
    // No default case: a new kind needs its own branch here and in decode.
    switch (kind) {
    case SuggestionKind::Cancelled:
        message.addInfo(ValueKey, refocus);
        break;
    case SuggestionKind::KeyTyped:
    case SuggestionKind::OptionChosen:
        message.addInfo(ValueKey, text);
        break;
    case SuggestionKind::OptionsWanted:
        break;
    }
    return message;
}

std::optional<SuggestionMessage> SuggestionMessage::decode(const SuggestionWindow &window,
                                                           const Message &message)
{
    // Senders are compared by address, so messages of another suggestion window are refused too.
    if (message.Sender() != &window)
        return std::nullopt;
    const MessageValue &value = message.Info(ValueKey);
    switch (static_cast<SuggestionKind>(message.Kind())) {
    case SuggestionKind::Cancelled:
        return cancelled(value.toBool());
    case SuggestionKind::OptionsWanted:
        return optionsWanted();
    case SuggestionKind::KeyTyped:
        return keyTyped(value.toString());
    case SuggestionKind::OptionChosen:
        return optionChosen(value.toString());
    }
    // Reached for a kind number outside the enum, which matches no case above.
    return std::nullopt;
}

void SuggestionMessage::answer(Message &request, std::shared_ptr<AutocompleteOptions> options)
{
    request.addInfo(AnswerKey, MessageValue::object(std::move(options)));
}

std::shared_ptr<AutocompleteOptions> SuggestionMessage::answerOf(const Message &request)
{
    return request.Info(AnswerKey).toObject<AutocompleteOptions>();
}
