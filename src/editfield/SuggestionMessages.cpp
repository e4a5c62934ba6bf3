/*
 * Packs a suggestion into a bus message and reads it back, with takeFocus and text sharing the one
 * Argument key. An options request carries no argument; its reply is stored under Answer in the
 * request itself, so answer has to run before answerOf reads it.
 */
#include "editfield/SuggestionMessages.h"

namespace
{

int key(SuggestionKey k)
{
    return int(k);
}

} // namespace

Message SuggestionMessage::make(const MessageSender &window) const
{
    Message m = Message::make(&window, int(kind));
    if (kind == SuggestionKind::Cancelled)
        m.addInfo(key(SuggestionKey::Argument), takeFocus);
    else if (kind == SuggestionKind::KeyTyped || kind == SuggestionKind::OptionChosen)
        m.addInfo(key(SuggestionKey::Argument), text);
    return m;
}

std::optional<SuggestionMessage> SuggestionMessage::decode(const MessageSender *window,
                                                           const Message &message)
{
    // Testing for a null window first keeps a message without a sender from matching it.
    if (!window || message.Sender() != window)
        return std::nullopt;
    const int kind = message.Info(key(SuggestionKey::Kind)).toInt();
    // The range test relies on the kinds being numbered without gaps from Cancelled to
    // OptionChosen; a kind added outside these bounds would be refused.
    if (kind < int(SuggestionKind::Cancelled) || kind > int(SuggestionKind::OptionChosen))
        return std::nullopt;
    const MessageValue &argument = message.Info(key(SuggestionKey::Argument));
    return SuggestionMessage{SuggestionKind(kind), argument.toBool(), argument.toString()};
}

void SuggestionMessage::answer(Message &request, std::shared_ptr<AutocompleteOptions> options)
{
    request.addInfo(key(SuggestionKey::Answer), MessageValue::object(std::move(options)));
}

std::shared_ptr<AutocompleteOptions> SuggestionMessage::answerOf(const Message &request)
{
    return request.Info(key(SuggestionKey::Answer)).toObject<AutocompleteOptions>();
}
