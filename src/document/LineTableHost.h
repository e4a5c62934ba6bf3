#pragma once
// What the line table's messages ask of the edit control, one call per message kind. The
// control's receiveMessage hands every message whose sender is its line table to
// deliverLineTableMessage, which decodes it through LineTableMessage.

#include "text/Message.h"

class LineManager;

class LineTableHost
{
public:
    // Kind 1: the number of lines changed.
    virtual void LineCountChanged(int count) = 0;
    // Kind 2: lines first .. first + count - 1 changed and want highlighting again.
    virtual void LinesChanged(int first, int count) = 0;
    // Kind 3: the longest line is now line (-1 when every line is empty).
    virtual void MaxLineLengthChanged(int line) = 0;
    // Kind 4: the document symbols of these lines are void.
    virtual void LineSymbolsRemoved(const TextLineSet &lines) = 0;

protected:
    ~LineTableHost() = default;
};

// Passes a message of table on to host; false, doing nothing, for a message of another
// sender or of a kind the table does not send.
bool deliverLineTableMessage(const LineManager &table, const Message &message, LineTableHost &host);
