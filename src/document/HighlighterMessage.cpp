/*
 * Translates between the typed note and the generic bus message in both directions, so the line
 * written under its info key by make is read back under the same key by decode.
 */
#include "document/HighlighterMessage.h"

#include "document/LineHighlighter.h"

Message HighlighterMessage::make(const LineHighlighter &highlighter) const
{
    Message message = Message::make(&highlighter, static_cast<int>(kind));
    if (kind == HighlighterKind::LineHighlighted)
        message.addInfo(static_cast<int>(HighlighterKey::Line), line);
    return message;
}

std::optional<HighlighterMessage> HighlighterMessage::decode(const LineHighlighter &highlighter,
                                                             const Message &message)
{
    if (message.Sender() != &highlighter)
        return std::nullopt;
    // The cast is defined for every int because the enum's underlying type is int; an unknown kind
    // matches no case and yields nullopt.
    switch (static_cast<HighlighterKind>(message.Kind())) {
    case HighlighterKind::Complete:
        return complete();
    case HighlighterKind::LineHighlighted:
        return lineHighlighted(message.Info(static_cast<int>(HighlighterKey::Line)).toInt());
    case HighlighterKind::ScreenLinesDone:
        return screenLinesDone();
    }
    return std::nullopt;
}
