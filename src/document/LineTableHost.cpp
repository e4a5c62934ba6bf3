/*
 * Turns a bus message of the line table into one call on the host. Decoding settles both whether
 * that table sent it and whether the kind is known, so the switch needs no default.
 */
#include "document/LineTableHost.h"

#include "document/LineTableMessage.h"

bool deliverLineTableMessage(const LineManager &table, const Message &message, LineTableHost &host)
{
    const std::optional<LineTableMessage> note = LineTableMessage::decode(table, message);
    if (!note)
        return false;
    switch (note->kind) {
    case LineTableKind::LineCount:
        host.LineCountChanged(note->lines);
        break;
    case LineTableKind::LinesChanged:
        host.LinesChanged(note->first, note->lines);
        break;
    case LineTableKind::LongestLine:
        host.MaxLineLengthChanged(note->first);
        break;
    case LineTableKind::SymbolsRemoved:
        host.LineSymbolsRemoved(note->voided);
        break;
    }
    return true;
}
