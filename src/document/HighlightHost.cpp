/*
 * Turns a bus message of the highlighter into the matching call on events, working on the decoded
 * kind and line so that the control never reads raw info keys; an undecodable message makes no
 * call.
 */
#include "document/HighlightHost.h"

#include "document/HighlighterMessage.h"

bool deliverHighlighterMessage(const LineHighlighter &highlighter, const Message &message,
                               HighlighterEvents &events)
{
    const std::optional<HighlighterMessage> note = HighlighterMessage::decode(highlighter, message);
    if (!note)
        return false;
    switch (note->kind) {
    case HighlighterKind::Complete:
        events.HighlightingComplete();
        break;
    case HighlighterKind::LineHighlighted:
        events.LineHighlighted(note->line);
        break;
    case HighlighterKind::ScreenLinesDone:
        events.ScreenLinesDone();
        break;
    }
    return true;
}
