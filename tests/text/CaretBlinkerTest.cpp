/*
 * Checks when a CaretBlinker asks its field to redraw the caret. A manual timeline supplies the
 * time, so the tests advance it by exact steps instead of waiting, and a fake field records each
 * request.
 */
#include "text/CaretBlinker.h"

#include "platform/ManualTimeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

struct FakeField : CaretHost {
    std::vector<qint64> redraws;
    std::vector<bool> caretOnly;
    // Optional: without a timeline the redraws are recorded as -1.
    const platform::ManualTimeline *time = nullptr;
    void Redraw(bool only) override
    {
        redraws.push_back(time ? time->now() : -1);
        caretOnly.push_back(only);
    }
};

TEST(CaretBlinkerTest, TicksEvery500msAndResetDelaysTheNextTick)
{
    platform::ManualTimeline time;
    FakeField field;
    field.time = &time;
    CaretBlinker blinker(&field);
    EXPECT_EQ(blinker.Period(), 500);
    EXPECT_EQ(blinker.Mode(), platform::Timer::ModeMultiple);
    // Keys pressed at 300 ms and 600 ms: no tick until 500 ms after the last one.
    time.advance(300);
    blinker.Reset();
    time.advance(300);
    blinker.Reset();
    // The clock goes from 600 to 1650, which covers 600+500=1100 and 1600 but not 2100.
    time.advance(1050);
    EXPECT_EQ(field.redraws, (std::vector<qint64>{1100, 1600}));
    EXPECT_EQ(field.caretOnly, (std::vector<bool>{true, true}));
}

TEST(CaretBlinkerTest, StoppedBlinkerStaysStoppedOnResetAndGoneFieldGetsNothing)
{
    platform::ManualTimeline time;
    auto field = std::make_unique<FakeField>();
    CaretBlinker blinker(field.get());
    blinker.setMode(platform::Timer::ModeOff);
    blinker.Reset();
    EXPECT_EQ(blinker.Mode(), platform::Timer::ModeOff);
    time.advance(600);
    EXPECT_TRUE(field->redraws.empty());
    // A direct call acts even though the timer is off.
    blinker.CallAction();
    EXPECT_EQ(field->redraws.size(), 1u);
    field.reset();
    blinker.CallAction(); // the field is gone: nothing happens
}

} // namespace
