#pragma once
// The bus between the document's engine objects (line table, highlighter, suggestion window)
// and the edit control. sendMessage delivers at once, inside the call; queueMessage delivers
// later, one message per 50 ms tick of the main event loop.
//
// Delivery goes to a snapshot of the type's receivers taken before the first call, so a
// receiver may send, register, unregister or close while a message is being delivered: one
// registered meanwhile waits for the next message, one unregistered meanwhile still gets this
// one, and one destroyed meanwhile is skipped.

#include "text/Message.h"
#include "text/MessageReceiver.h"

class MessageQueue;

namespace MessageCenter
{

void registerForMessage(MessageReceiver *receiver, const MessageSender *type);
void unregisterForMessage(MessageReceiver *receiver, const MessageSender *type);
void unregisterReceiver(MessageReceiver *receiver);
void sendMessage(Message &message);
void queueMessage(Message message);

// The delivery queue; null until the first queueMessage that found the registry.
MessageQueue *queue();
// true once anything ever registered.
bool hasRegistry();
// The receivers registered for a type (0 when the type has no entry).
int receiverCount(const MessageSender *type);
bool hasType(const MessageSender *type);

// Called by MessageSender and MessageReceiver when they are destroyed.
void senderGone(const MessageSender *sender);
void receiverGone(MessageReceiver *receiver);

// Returns the bus to its state at program start (no registry, no queue). For tests.
void reset();

} // namespace MessageCenter
