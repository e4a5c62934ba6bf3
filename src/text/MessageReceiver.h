#pragma once
// What the bus delivers to. A receiver that is destroyed leaves the bus: it is unregistered
// from every type and skipped by any delivery still in progress.

class Message;

class MessageReceiver
{
public:
    virtual void receiveMessage(Message &message) = 0;

protected:
    MessageReceiver() = default;
    MessageReceiver(const MessageReceiver &) = default;
    MessageReceiver &operator=(const MessageReceiver &) = default;
    virtual ~MessageReceiver();
};
