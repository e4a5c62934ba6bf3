#include "document/HighlightHost.h"

#include "document/LineHighlighter.h"
#include "text/Message.h"

bool deliverHighlighterMessage(const LineHighlighter &highlighter, const Message &message,
                               HighlighterEvents &events)
{
    if (message.Sender() != &highlighter)
        return false;
    switch (message.Kind()) {
    case 0:
        events.HighlightingComplete();
        return true;
    case 1:
        events.LineHighlighted(message.Info(2).toInt());
        return true;
    case 2:
        events.ScreenLinesDone();
        return true;
    default:
        return false;
    }
}
