#include "text/MessageQueue.h"

#include "text/MessageCenter.h"

#include <algorithm>

MessageQueue::MessageQueue()
{
    setMode(ModeMultiple);
    setPeriod(50);
}

void MessageQueue::addMessage(Message message)
{
    queue.push_back(std::move(message));
    if (Mode() == ModeOff)
        setMode(ModeMultiple);
}

void MessageQueue::removeMessagesFrom(const MessageSender *sender)
{
    std::erase_if(queue, [sender](const Message &m) { return m.Sender() == sender; });
    if (queue.empty())
        setMode(ModeOff);
}

void MessageQueue::Event_Action()
{
    if (queue.empty())
        return;
    // The message leaves the queue before it is delivered: a receiver that throws does not
    // get it again, and one queued during the delivery waits for the next tick.
    Message message = std::move(queue.front());
    queue.pop_front();
    MessageCenter::sendMessage(message);
    if (queue.empty())
        setMode(ModeOff);
}
