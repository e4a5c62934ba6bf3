/*
 * Keeps a table of receivers for each message type and hands messages to them, either inside the
 * call or by way of the queue. A queued message comes back through sendMessage on a timer tick, so
 * its receivers are those registered at delivery, not at queueing. The registry and the queue are
 * made on first use, and a table that loses its last receiver is erased, so hasType means that
 * somebody listens.
 */
#include "text/MessageCenter.h"

#include "text/MessageQueue.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{

using ReceiverTable = std::vector<MessageReceiver *>;

struct Bus {
    std::unique_ptr<std::unordered_map<const MessageSender *, ReceiverTable>> messages;
    std::unique_ptr<MessageQueue> queue;
    // The snapshots of the deliveries in progress, innermost last.
    std::vector<ReceiverTable *> deliveries;
};

// Never destroyed: senders and receivers that outlive static destruction still find it.
Bus &bus()
{
    static Bus *b = new Bus;
    return *b;
}

} // namespace

MessageReceiver::~MessageReceiver()
{
    MessageCenter::receiverGone(this);
}

namespace MessageCenter
{

void registerForMessage(MessageReceiver *receiver, const MessageSender *type)
{
    Bus &b = bus();
    if (!b.messages)
        b.messages = std::make_unique<std::unordered_map<const MessageSender *, ReceiverTable>>();
    // A null receiver still creates the registry, which is enough for queueMessage to start
    // keeping messages.
    if (!receiver)
        return;
    ReceiverTable &table = (*b.messages)[type];
    if (std::find(table.begin(), table.end(), receiver) == table.end())
        table.push_back(receiver);
}

void unregisterForMessage(MessageReceiver *receiver, const MessageSender *type)
{
    Bus &b = bus();
    if (!b.messages)
        return;
    auto it = b.messages->find(type);
    if (it == b.messages->end())
        return;
    std::erase(it->second, receiver);
    if (it->second.empty())
        b.messages->erase(it);
}

void unregisterReceiver(MessageReceiver *receiver)
{
    Bus &b = bus();
    if (!b.messages)
        return;
    for (auto it = b.messages->begin(); it != b.messages->end();) {
        // erase already answers the next entry, so the iterator advances by itself only when the
        // table stays.
        if (std::erase(it->second, receiver) > 0 && it->second.empty())
            it = b.messages->erase(it);
        else
            ++it;
    }
}

void sendMessage(Message &message)
{
    Bus &b = bus();
    if (!b.messages)
        return;
    auto it = b.messages->find(message.MessageType());
    if (it == b.messages->end())
        return;
    // Copied because a receiver may change or erase the table during the loop.
    ReceiverTable snapshot = it->second;
    b.deliveries.push_back(&snapshot);
    // Pops on an exception as well; otherwise deliveries would keep a pointer to a snapshot that
    // is gone.
    struct Pop {
        Bus &b;
        ~Pop() { b.deliveries.pop_back(); }
    } pop{b};
    for (MessageReceiver *receiver : snapshot) {
        // receiverGone clears the entry of a receiver destroyed during this delivery.
        if (receiver)
            receiver->receiveMessage(message);
    }
}

void queueMessage(Message message)
{
    Bus &b = bus();
    // Without a registry the message is dropped; with one it waits even if its type has no
    // receivers yet.
    if (!b.messages)
        return;
    if (!b.queue)
        b.queue = std::make_unique<MessageQueue>();
    b.queue->addMessage(std::move(message));
}

MessageQueue *queue()
{
    return bus().queue.get();
}

bool hasRegistry()
{
    return bus().messages != nullptr;
}

int receiverCount(const MessageSender *type)
{
    Bus &b = bus();
    if (!b.messages)
        return 0;
    auto it = b.messages->find(type);
    return it == b.messages->end() ? 0 : static_cast<int>(it->second.size());
}

bool hasType(const MessageSender *type)
{
    Bus &b = bus();
    return b.messages && b.messages->count(type) > 0;
}

void senderGone(const MessageSender *sender)
{
    Bus &b = bus();
    if (b.queue)
        b.queue->removeMessagesFrom(sender);
    // A later object at the same address would otherwise inherit these registrations.
    if (b.messages)
        b.messages->erase(sender);
}

void receiverGone(MessageReceiver *receiver)
{
    Bus &b = bus();
    // Nested deliveries can each list the receiver, so every snapshot is cleared. Entries become
    // null instead of being erased, which keeps the running loops valid.
    for (ReceiverTable *snapshot : b.deliveries)
        std::replace(snapshot->begin(), snapshot->end(), receiver,
                     static_cast<MessageReceiver *>(nullptr));
    unregisterReceiver(receiver);
}

void reset()
{
    // deliveries stays as it is, since each entry belongs to a running sendMessage that pops it.
    Bus &b = bus();
    b.messages.reset();
    b.queue.reset();
}

} // namespace MessageCenter
