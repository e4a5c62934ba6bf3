#pragma once
// The waiting messages of MessageCenter.queueMessage, oldest first, delivered one per tick.

#include "platform/Timer.h"
#include "text/Message.h"

#include <deque>

class MessageQueue : public platform::Timer
{
public:
    MessageQueue();

    // Appends the message and switches the timer on when it is off.
    void addMessage(Message message);
    // Drops every waiting message of this sender.
    void removeMessagesFrom(const MessageSender *sender);
    int count() const { return static_cast<int>(queue.size()); }
    // One tick, as the timer gives it: delivers the oldest message.
    void tick() { Event_Action(); }

protected:
    void Event_Action() override;

private:
    std::deque<Message> queue;
};
