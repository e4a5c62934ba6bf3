/*
 * Drives platform timers on a ManualTimeline, whose advance() moves a simulated clock and fires
 * what falls due, so firing times can be compared exactly. Two tests then leave that clock and
 * wait on the real event loop with runEventsUntil. The uncaught-exception handler is static and so
 * shared between timers; the test that installs one clears it at its end.
 */
#include "platform/Timer.h"

#include "EventLoop.h"
#include "platform/ManualTimeline.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace
{

TEST(TimerTest, SingleShotFiresOnceAndSwitchesItselfOff)
{
    platform::ManualTimeline time;
    std::vector<qint64> fired;
    platform::Timer timer([&] { fired.push_back(time.now()); });
    timer.setPeriod(10);
    timer.setMode(platform::Timer::ModeSingle);
    time.advance(80);
    EXPECT_EQ(fired, (std::vector<qint64>{10}));
    EXPECT_EQ(timer.Mode(), platform::Timer::ModeOff);
    timer.Reset(); // stopped: stays stopped
    time.advance(40);
    EXPECT_EQ(fired.size(), 1u);
}

TEST(TimerTest, SettingTheSameModeKeepsThePhase)
{
    platform::ManualTimeline time;
    std::vector<qint64> fired;
    platform::Timer timer([&] { fired.push_back(time.now()); });
    timer.setPeriod(100);
    timer.setMode(platform::Timer::ModeMultiple);
    // Asked again and again to repeat, faster than its period: it still ticks on its phase.
    for (int i = 0; i < 17; ++i) {
        time.advance(20);
        timer.setMode(platform::Timer::ModeMultiple);
    }
    // Seventeen steps of 20 reach 340, so three periods of 100 are complete. If setMode restarted
    // the period, it would do so every 20 and nothing would fire.
    EXPECT_EQ(fired, (std::vector<qint64>{100, 200, 300}));
    // Reset starts a full period from now; a new period starts at once.
    timer.Reset();
    time.advance(99);
    EXPECT_EQ(fired.size(), 3u);
    timer.setPeriod(10);
    time.advance(10);
    // Reset came at 340, so 99 later, at 439, the full period is still one short. The period of 10
    // set at 439 then ends at 449.
    EXPECT_EQ(fired.back(), 449);
}

TEST(TimerTest, ExceptionOfAnActionStopsAtTheEventLoop)
{
    int handled = 0;
    platform::Timer::setUncaughtExceptionHandler([&](std::exception_ptr e) {
        ++handled;
        EXPECT_THROW(std::rethrow_exception(e), std::runtime_error);
    });
    {
        platform::ManualTimeline time;
        platform::Timer timer([] { throw std::runtime_error("tick failed"); });
        timer.setPeriod(5);
        timer.setMode(platform::Timer::ModeSingle);
        time.advance(50);
        EXPECT_EQ(handled, 1);
    }
    // On the real event loop as well.
    platform::Timer timer([] { throw std::runtime_error("tick failed"); });
    timer.setPeriod(1);
    timer.setMode(platform::Timer::ModeSingle);
    ostrel::test::runEventsUntil([&] { return handled == 2; });
    EXPECT_EQ(handled, 2);
    platform::Timer::setUncaughtExceptionHandler(nullptr);
}

TEST(TimerTest, TheTimelineIsTheTickClockAndHandsItsTimersBackWhenItGoes)
{
    int fired = 0;
    platform::Timer timer([&] { ++fired; });
    timer.setPeriod(1);
    {
        platform::ManualTimeline time;
        time.advance(1000);
        EXPECT_EQ(platform::Ticks(), 60);
        // Started under the timeline and not started again after it, so the tick awaited below has
        // to come from the real loop.
        timer.setMode(platform::Timer::ModeMultiple);
    }
    ostrel::test::runEventsUntil([&] { return fired > 0; });
    EXPECT_GT(fired, 0);
}

} // namespace
