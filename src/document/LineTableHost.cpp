#include "document/LineTableHost.h"

#include "document/LineManager.h"

bool deliverLineTableMessage(const LineManager &table, const Message &message, LineTableHost &host)
{
    if (message.Sender() != &table)
        return false;
    switch (message.Kind()) {
    case 1:
        host.LineCountChanged(message.Info(2).toInt());
        return true;
    case 2:
        host.LinesChanged(message.Info(2).toInt(), message.Info(3).toInt());
        return true;
    case 3:
        host.MaxLineLengthChanged(message.Info(2).toInt());
        return true;
    case 4:
        if (const TextLineSet *lines = message.Info(2).lines()) {
            host.LineSymbolsRemoved(*lines);
            return true;
        }
        return false;
    default:
        return false;
    }
}
