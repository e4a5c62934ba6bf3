#include "platform/Timer.h"

#include "EventLoop.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

using ostrel::test::runEventsFor;

namespace
{

TEST(TimerTest, SingleShotFiresOnceAndSwitchesItselfOff)
{
    int fired = 0;
    platform::Timer timer([&] { ++fired; });
    timer.setPeriod(10);
    timer.setMode(platform::Timer::ModeSingle);
    runEventsFor(80);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.Mode(), platform::Timer::ModeOff);
    timer.Reset(); // stopped: stays stopped
    runEventsFor(40);
    EXPECT_EQ(fired, 1);
}

TEST(TimerTest, SettingTheSameModeKeepsThePhase)
{
    int fired = 0;
    platform::Timer timer([&] { ++fired; });
    timer.setPeriod(100);
    timer.setMode(platform::Timer::ModeMultiple);
    // Asked again and again to repeat, faster than its period: it still ticks.
    QTimer nag;
    QObject::connect(&nag, &QTimer::timeout, [&] { timer.setMode(platform::Timer::ModeMultiple); });
    nag.start(20);
    runEventsFor(350);
    EXPECT_GE(fired, 2);
}

TEST(TimerTest, ExceptionOfAnActionStopsAtTheEventLoop)
{
    int handled = 0;
    platform::Timer::setUncaughtExceptionHandler([&](std::exception_ptr e) {
        ++handled;
        EXPECT_THROW(std::rethrow_exception(e), std::runtime_error);
    });
    platform::Timer timer([] { throw std::runtime_error("tick failed"); });
    timer.setPeriod(5);
    timer.setMode(platform::Timer::ModeSingle);
    runEventsFor(50);
    EXPECT_EQ(handled, 1);
    platform::Timer::setUncaughtExceptionHandler(nullptr);
}

} // namespace
