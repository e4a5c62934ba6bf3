#include "text/CaretBlinker.h"

#include "EventLoop.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using ostrel::test::runEventsFor;

namespace
{

struct FakeField : CaretHost {
    std::vector<qint64> redraws;
    std::vector<bool> caretOnly;
    QElapsedTimer clock;
    void Redraw(bool only) override
    {
        redraws.push_back(clock.elapsed());
        caretOnly.push_back(only);
    }
};

TEST(CaretBlinkerTest, TicksEvery500msAndResetDelaysTheNextTick)
{
    FakeField field;
    field.clock.start();
    CaretBlinker blinker(&field);
    EXPECT_EQ(blinker.Period(), 500);
    EXPECT_EQ(blinker.Mode(), platform::Timer::ModeMultiple);
    // Keys pressed at 300 ms and 600 ms: no tick until 500 ms after the last one.
    QTimer::singleShot(300, [&] { blinker.Reset(); });
    QTimer::singleShot(600, [&] { blinker.Reset(); });
    runEventsFor(1650);
    ASSERT_EQ(field.redraws.size(), 2u);
    EXPECT_GE(field.redraws[0], 1090);
    EXPECT_GE(field.redraws[1] - field.redraws[0], 450);
    EXPECT_EQ(field.caretOnly, (std::vector<bool>{true, true}));
}

TEST(CaretBlinkerTest, StoppedBlinkerStaysStoppedOnResetAndGoneFieldGetsNothing)
{
    auto field = std::make_unique<FakeField>();
    CaretBlinker blinker(field.get());
    blinker.setMode(platform::Timer::ModeOff);
    blinker.Reset();
    EXPECT_EQ(blinker.Mode(), platform::Timer::ModeOff);
    runEventsFor(600);
    EXPECT_TRUE(field->redraws.empty());
    blinker.CallAction();
    EXPECT_EQ(field->redraws.size(), 1u);
    field.reset();
    blinker.CallAction(); // the field is gone: nothing happens
}

} // namespace
