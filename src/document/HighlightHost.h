#pragma once
// What the background highlighter needs of the edit control.

#include "text/ModifiedLineRange.h"
#include "text/WeakTarget.h"

class HighlightHost : public WeakTarget
{
public:
    // Whether the control shows and maintains line folding.
    virtual bool EnableLineFoldings() const = 0;
    // The lines on screen; the painting code keeps it current, the highlighter drains it.
    virtual ModifiedLineRange &VisibleLineRange() = 0;
    // Marks one line for repainting at the next paint.
    virtual void InvalidateLine(int line) = 0;

protected:
    ~HighlightHost() = default;
};

class LineHighlighter;
class Message;

// What the highlighter's messages ask of the edit control, one call per message kind. The
// control's receiveMessage hands every message whose sender is its highlighter to
// deliverHighlighterMessage, which decodes it through HighlighterMessage.
class HighlighterEvents
{
public:
    // Kind 0: all queued work is done (arrives through the bus's queue).
    virtual void HighlightingComplete() = 0;
    // Kind 1: line was highlighted; repaint it and note its symbols.
    virtual void LineHighlighted(int line) = 0;
    // Kind 2: the lines on screen are done; paint the invalid lines now.
    virtual void ScreenLinesDone() = 0;

protected:
    ~HighlighterEvents() = default;
};

// Passes a message of highlighter on to events; false, doing nothing, for a message of another
// sender or of a kind the highlighter does not send.
bool deliverHighlighterMessage(const LineHighlighter &highlighter, const Message &message,
                               HighlighterEvents &events);
