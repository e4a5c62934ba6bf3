/*
 * Translates between the typed record and the bus message, in both directions. What stands under
 * the key First depends on the kind (a count, a line or a set of lines), so make and decode must
 * change together, kind by kind.
 */
#include "document/LineTableMessage.h"

#include "document/LineManager.h"

namespace
{
int key(LineTableKey k)
{
    return static_cast<int>(k);
}
} // namespace

Message LineTableMessage::make(const LineManager &table) const &
{
    // Works on a copy, so the overload for temporaries can move the voided lines out while this
    // record keeps its own.
    return LineTableMessage(*this).make(table);
}

Message LineTableMessage::make(const LineManager &table) &&
{
    Message message = Message::make(&table, static_cast<int>(kind));
    switch (kind) {
    case LineTableKind::LineCount:
        // The count is held in lines but travels under First; decode's lineCount puts it back.
        message.addInfo(key(LineTableKey::First), lines);
        break;
    case LineTableKind::LinesChanged:
        message.addInfo(key(LineTableKey::First), first);
        message.addInfo(key(LineTableKey::Lines), lines);
        break;
    case LineTableKind::LongestLine:
        message.addInfo(key(LineTableKey::First), first);
        break;
    case LineTableKind::SymbolsRemoved:
        message.addInfo(key(LineTableKey::First), std::move(voided));
        break;
    }
    return message;
}

std::optional<LineTableMessage> LineTableMessage::decode(const LineManager &table,
                                                         const Message &message)
{
    if (message.Sender() != &table)
        return std::nullopt;
    const MessageValue &first = message.Info(key(LineTableKey::First));
    switch (static_cast<LineTableKind>(message.Kind())) {
    case LineTableKind::LineCount:
        return lineCount(first.toInt());
    case LineTableKind::LinesChanged:
        return linesChanged(first.toInt(), message.Info(key(LineTableKey::Lines)).toInt());
    case LineTableKind::LongestLine:
        return longestLine(first.toInt());
    case LineTableKind::SymbolsRemoved:
        if (const TextLineSet *voided = first.lines())
            return symbolsRemoved(*voided);
        return std::nullopt;
    }
    // Reached when the kind is a number outside the enum: the cast takes it, but no case matches.
    return std::nullopt;
}
