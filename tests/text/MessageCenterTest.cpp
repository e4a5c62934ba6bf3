/*
 * Exercises the static message bus: receivers register for a sender's address, which serves as the
 * message type, sendMessage calls them at once, and queueMessage holds a message until a timer
 * tick delivers it. Destructors take part too, since deleting a sender or receiver removes its
 * registrations. The registry outlives a single test, so the fixture resets it before and after
 * each one. Queue tests mostly call tick() directly and so need no waiting.
 */
#include "text/MessageCenter.h"
#include "text/MessageQueue.h"

#include "EventLoop.h"
#include "platform/ManualTimeline.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace
{

struct Sender : MessageSender {
};

struct Recorder : MessageReceiver {
    std::vector<int> kinds;
    std::vector<const MessageSender *> senders;
    std::function<void(Message &)> onMessage;
    void receiveMessage(Message &m) override
    {
        // Noted before the callback runs, so a callback that throws still leaves its message in
        // kinds; the test with the throwing queued receiver relies on that.
        kinds.push_back(m.Kind());
        senders.push_back(m.Sender());
        if (onMessage)
            onMessage(m);
    }
};

class MessageCenterTest : public ::testing::Test
{
protected:
    void SetUp() override { MessageCenter::reset(); }
    // Runs after the test body's locals are gone but before the fixture's sender is destroyed.
    void TearDown() override { MessageCenter::reset(); }
    Sender sender;
};

// Without a registry both calls have no effect: the queued message is dropped, not kept for later,
// and no queue is created for it.
TEST_F(MessageCenterTest, NothingHappensBeforeAnyRegistration)
{
    Message m = Message::make(&sender, 1);
    MessageCenter::sendMessage(m);
    MessageCenter::queueMessage(Message::make(&sender, 2));
    EXPECT_FALSE(MessageCenter::hasRegistry());
    EXPECT_EQ(MessageCenter::queue(), nullptr);
}

// Registering the same pair twice counts once, so kinds is {1, 2} and not {1, 1, 2}. The message
// is passed by reference, so an answer a receiver puts under key 3 can be read by the caller once
// sendMessage returns.
TEST_F(MessageCenterTest, DeliversOncePerRegisteredTypeAndAnswersRequests)
{
    Sender other;
    Recorder r;
    MessageCenter::registerForMessage(&r, &sender);
    MessageCenter::registerForMessage(&r, &sender);
    MessageCenter::registerForMessage(&r, &other);
    r.onMessage = [](Message &m) {
        if (m.Kind() == 2)
            m.addInfo(3, "answer");
    };
    Message a = Message::make(&sender, 1);
    Message b = Message::make(&other, 2);
    MessageCenter::sendMessage(a);
    MessageCenter::sendMessage(b);
    EXPECT_EQ(r.kinds, (std::vector<int>{1, 2}));
    EXPECT_EQ(b.Info(3).toString(), "answer");

    // No receiver for the type: key 3 stays null.
    Sender lonely;
    Message c = Message::make(&lonely, 2);
    MessageCenter::sendMessage(c);
    EXPECT_TRUE(c.Info(3).isNull());
    EXPECT_EQ(r.kinds.size(), 2u);
}

// During m1 the first receiver adds late and removes second, yet m1 still reaches second and not
// late. The changed list takes effect with m2.
TEST_F(MessageCenterTest, DeliveryGoesToTheSnapshotTakenBeforeTheFirstCall)
{
    Recorder first, second, late;
    MessageCenter::registerForMessage(&first, &sender);
    MessageCenter::registerForMessage(&second, &sender);
    first.onMessage = [&](Message &m) {
        if (m.Kind() == 1) {
            MessageCenter::registerForMessage(&late, &sender);
            MessageCenter::unregisterForMessage(&second, &sender);
        }
    };
    Message m1 = Message::make(&sender, 1);
    MessageCenter::sendMessage(m1);
    EXPECT_EQ(second.kinds, (std::vector<int>{1})); // unregistered meanwhile, still in snapshot
    EXPECT_TRUE(late.kinds.empty());                // registered meanwhile, waits
    Message m2 = Message::make(&sender, 2);
    MessageCenter::sendMessage(m2);
    EXPECT_EQ(late.kinds, (std::vector<int>{2}));
    EXPECT_EQ(second.kinds, (std::vector<int>{1}));
}

// The snapshot was taken before the deletion, so delivery must find out that a receiver is gone
// before calling it, or it would use a dangling pointer. closer has to be registered first;
// otherwise the deletion would come after the doomed receiver's call.
TEST_F(MessageCenterTest, ReceiverDestroyedDuringDeliveryIsSkipped)
{
    // Static because a local class cannot use the automatic variables of its enclosing function.
    static int doomedCalls = 0;
    struct Doomed : MessageReceiver {
        void receiveMessage(Message &) override { ++doomedCalls; }
    };
    Recorder closer;
    auto *doomed = new Doomed;
    MessageCenter::registerForMessage(&closer, &sender); // the table keeps registration order
    MessageCenter::registerForMessage(doomed, &sender);
    closer.onMessage = [&](Message &) { delete doomed; };
    Message m = Message::make(&sender, 1);
    MessageCenter::sendMessage(m);
    EXPECT_EQ(doomedCalls, 0);
    EXPECT_EQ(MessageCenter::receiverCount(&sender), 1);
}

TEST_F(MessageCenterTest, NestedSendCompletesBeforeTheOuterDeliveryGoesOn)
{
    Sender inner;
    Recorder a, b;
    std::vector<std::string> order;
    MessageCenter::registerForMessage(&a, &sender);
    MessageCenter::registerForMessage(&b, &sender);
    MessageCenter::registerForMessage(&a, &inner);
    a.onMessage = [&](Message &m) {
        order.push_back(m.Sender() == &inner ? "a-inner" : "a-outer");
        // Without this check the inner message would make the handler send again, without end.
        if (m.Sender() == &sender) {
            Message n = Message::make(&inner, 5);
            MessageCenter::sendMessage(n);
        }
    };
    b.onMessage = [&](Message &) { order.push_back("b-outer"); };
    Message m = Message::make(&sender, 1);
    MessageCenter::sendMessage(m);
    // The table order is registration order here.
    EXPECT_EQ(order, (std::vector<std::string>{"a-outer", "a-inner", "b-outer"}));
}

// The exception passes through sendMessage and b, later in the order, is not called. The second
// send shows that the aborted delivery left nothing behind that blocks the bus.
TEST_F(MessageCenterTest, ExceptionEndsTheDeliveryAndReachesTheCaller)
{
    Recorder a, b;
    MessageCenter::registerForMessage(&a, &sender);
    MessageCenter::registerForMessage(&b, &sender);
    a.onMessage = [](Message &) { throw std::runtime_error("boom"); };
    Message m = Message::make(&sender, 1);
    EXPECT_THROW(MessageCenter::sendMessage(m), std::runtime_error);
    EXPECT_TRUE(b.kinds.empty());
    // The bus still works afterwards.
    a.onMessage = nullptr;
    MessageCenter::sendMessage(m);
    EXPECT_EQ(b.kinds.size(), 1u);
}

// A type goes with its last receiver. Removing r empties sender but leaves s under other; removing
// s then empties other, while the registry itself stays.
TEST_F(MessageCenterTest, UnregisteringRemovesExactlyTheEmptiedTypes)
{
    Sender other;
    Recorder r, s;
    MessageCenter::registerForMessage(&r, &sender);
    MessageCenter::registerForMessage(&r, &other);
    MessageCenter::registerForMessage(&s, &other);
    MessageCenter::unregisterForMessage(&s, &sender); // not registered there: nothing
    MessageCenter::unregisterReceiver(&r);
    EXPECT_FALSE(MessageCenter::hasType(&sender));
    EXPECT_TRUE(MessageCenter::hasType(&other));
    EXPECT_EQ(MessageCenter::receiverCount(&other), 1);
    MessageCenter::unregisterForMessage(&s, &other);
    EXPECT_FALSE(MessageCenter::hasType(&other));
    EXPECT_TRUE(MessageCenter::hasRegistry());
}

// Each tick takes one message. After the third tick message 4, queued during the second, still
// waits and keeps the timer on. The fourth empties the queue and switches the timer off, and the
// next queueMessage switches it on again.
TEST_F(MessageCenterTest, QueueDeliversOnePerTickInOrderAndSwitchesOffWhenEmpty)
{
    Recorder r;
    MessageCenter::registerForMessage(&r, &sender);
    for (int kind : {1, 2, 3})
        MessageCenter::queueMessage(Message::make(&sender, kind));
    MessageQueue *q = MessageCenter::queue();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->Period(), 50);
    EXPECT_EQ(q->Mode(), platform::Timer::ModeMultiple);
    EXPECT_TRUE(r.kinds.empty());
    q->tick();
    EXPECT_EQ(r.kinds, (std::vector<int>{1}));
    // Queued while a queued message is delivered: waits for a later tick.
    r.onMessage = [&](Message &m) {
        if (m.Kind() == 2)
            MessageCenter::queueMessage(Message::make(&sender, 4));
    };
    q->tick();
    q->tick();
    EXPECT_EQ(r.kinds, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(q->Mode(), platform::Timer::ModeMultiple);
    q->tick();
    EXPECT_EQ(r.kinds, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(q->Mode(), platform::Timer::ModeOff);
    q->tick(); // empty: nothing
    EXPECT_EQ(r.kinds.size(), 4u);
    MessageCenter::queueMessage(Message::make(&sender, 5));
    EXPECT_EQ(q->Mode(), platform::Timer::ModeMultiple);
}

// The message leaves the queue before it is delivered, so the count is 0 although the receiver
// threw. The mode is updated after delivery, a step the exception skips; the tick that delivers
// message 2 ends with the timer off.
TEST_F(MessageCenterTest, QueuedMessageWhoseReceiverThrowsIsNotDeliveredAgain)
{
    Recorder r;
    MessageCenter::registerForMessage(&r, &sender);
    r.onMessage = [](Message &m) {
        if (m.Kind() == 1)
            throw std::runtime_error("receiver failed");
    };
    MessageCenter::queueMessage(Message::make(&sender, 1));
    MessageQueue *q = MessageCenter::queue();
    EXPECT_THROW(q->tick(), std::runtime_error);
    EXPECT_EQ(q->count(), 0);
    EXPECT_EQ(q->Mode(), platform::Timer::ModeMultiple); // the switch-off was skipped
    q->tick();
    EXPECT_EQ(r.kinds, (std::vector<int>{1}));
    MessageCenter::queueMessage(Message::make(&sender, 2));
    q->tick();
    EXPECT_EQ(r.kinds, (std::vector<int>{1, 2}));
    EXPECT_EQ(q->Mode(), platform::Timer::ModeOff);
}

TEST_F(MessageCenterTest, QueuedMessagesArriveOneTickApart)
{
    platform::ManualTimeline time;
    Recorder r;
    MessageCenter::registerForMessage(&r, &sender);
    std::vector<qint64> at;
    r.onMessage = [&](Message &) { at.push_back(time.now()); };
    MessageCenter::queueMessage(Message::make(&sender, 1));
    MessageCenter::queueMessage(Message::make(&sender, 2));
    time.advance(49);
    EXPECT_TRUE(at.empty());
    // The clock jumps from 49 to 249 in one call, yet the ticks see 50 and 100, their own due
    // times.
    time.advance(200);
    EXPECT_EQ(at, (std::vector<qint64>{50, 100}));
    EXPECT_EQ(MessageCenter::queue()->Mode(), platform::Timer::ModeOff);
}

TEST_F(MessageCenterTest, QueuedMessagesArriveOnTheRunningEventLoop)
{
    Recorder r;
    MessageCenter::registerForMessage(&r, &sender);
    MessageCenter::queueMessage(Message::make(&sender, 1));
    ostrel::test::runEventsUntil([&] { return !r.kinds.empty(); });
    EXPECT_EQ(r.kinds, (std::vector<int>{1}));
}

TEST_F(MessageCenterTest, QueuedTypeWithoutReceiversIsDroppedOnItsTick)
{
    Recorder r;
    Sender other;
    // Registering for another sender creates the registry; without one, queueMessage would drop
    // the message at once and queue() would be null.
    MessageCenter::registerForMessage(&r, &other);
    MessageCenter::queueMessage(Message::make(&sender, 1));
    MessageCenter::queue()->tick();
    EXPECT_EQ(MessageCenter::queue()->count(), 0);
    EXPECT_TRUE(r.kinds.empty());
}

// Deleting a sender must clear both places that hold its address. Messages 1 and 3 leave the
// queue, so message 2 comes on the very first tick.
TEST_F(MessageCenterTest, GoneSenderTakesItsQueuedMessagesAndRegistrations)
{
    Recorder r;
    Sender stays;
    auto *goes = new Sender;
    MessageCenter::registerForMessage(&r, goes);
    MessageCenter::registerForMessage(&r, &stays);
    MessageCenter::queueMessage(Message::make(goes, 1));
    MessageCenter::queueMessage(Message::make(&stays, 2));
    MessageCenter::queueMessage(Message::make(goes, 3));
    delete goes;
    EXPECT_EQ(MessageCenter::queue()->count(), 1);
    MessageCenter::queue()->tick();
    EXPECT_EQ(r.kinds, (std::vector<int>{2}));
    EXPECT_EQ(MessageCenter::receiverCount(&stays), 1);
}

// The kind is itself an entry, under key 1, so two addInfo calls give a count of 3. An absent key
// such as 7 reads as null.
TEST_F(MessageCenterTest, ToStringListsTheTypeAndEveryEntry)
{
    Message m = Message::make(&sender, 2);
    m.addInfo(2, 10);
    m.addInfo(3, true);
    const QString text = m.ToString();
    EXPECT_TRUE(text.startsWith("Type: "));
    EXPECT_TRUE(text.endsWith("\n1: 2\n2: 10\n3: True\n")) << text.toStdString();
    EXPECT_EQ(m.InfoCount(), 3);
    EXPECT_TRUE(m.Info(7).isNull());
}

// Reading a value as the wrong kind gives an empty answer instead of failing: the int object asked
// for as a double is nullptr, and as a number it is 0.
TEST(MessageValueTest, CarriesSharedLineSetsAndObjects)
{
    auto obj = std::make_shared<int>(42);
    MessageValue v = MessageValue::object(obj);
    EXPECT_EQ(*v.toObject<int>(), 42);
    EXPECT_EQ(v.toObject<double>(), nullptr);
    EXPECT_EQ(v.toInt(), 0);
    MessageValue lines{TextLineSet{}};
    ASSERT_NE(lines.lines(), nullptr);
    EXPECT_TRUE(lines.lines()->empty());
    qsizetype n = 5;
    EXPECT_EQ(MessageValue(n).toInt(), 5);
}

} // namespace
