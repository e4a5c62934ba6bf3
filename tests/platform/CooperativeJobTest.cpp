#include "platform/CooperativeJob.h"

#include "EventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <type_traits>

using ostrel::test::runEventsUntil;

namespace
{

// Counts to a limit, one step per count.
class Counter : public platform::CooperativeJob
{
public:
    using CooperativeJob::CooperativeJob;
    int limit = 5;
    int count = 0;
    int kills = 0;
    std::function<void(Counter &)> onStep;

protected:
    bool Event_Step() override
    {
        ++count;
        if (onStep)
            onStep(*this);
        return count < limit;
    }
    void Event_Killed() override { ++kills; }
};

TEST(CooperativeJobTest, RunSchedulesAndTheWorkRunsFromTheEventLoop)
{
    const auto made = platform::CooperativeJob::make<Counter>();
    Counter &job = *made;
    job.setSliceBudgetMicros(0);
    EXPECT_EQ(job.State(), 4);
    job.Run();
    EXPECT_EQ(job.State(), 0);
    EXPECT_EQ(job.count, 0); // nothing inside Run
    runEventsUntil([&] { return job.State() == 4; });
    EXPECT_EQ(job.count, 5);
    EXPECT_EQ(job.sliceCount(), 5);
    EXPECT_EQ(job.Priority(), 5);
}

TEST(CooperativeJobTest, EventsAreHandledBetweenSlices)
{
    const auto made = platform::CooperativeJob::make<Counter>();
    Counter &job = *made;
    job.limit = 1000;
    job.setSliceBudgetMicros(0);
    bool eventHandled = false;
    int countWhenHandled = -1;
    job.Run();
    QTimer::singleShot(0, [&] {
        eventHandled = true;
        countWhenHandled = job.count;
    });
    runEventsUntil([&] { return job.State() == 4; });
    EXPECT_TRUE(eventHandled);
    EXPECT_LT(countWhenHandled, 1000);
}

TEST(CooperativeJobTest, KillStopsAtOnceAndRunStartsAfresh)
{
    const auto made = platform::CooperativeJob::make<Counter>();
    Counter &job = *made;
    job.limit = 100;
    job.setSliceBudgetMicros(0);
    job.Run();
    job.runSlice();
    job.Kill();
    EXPECT_EQ(job.State(), 4);
    EXPECT_EQ(job.kills, 1);
    EXPECT_FALSE(job.runSlice());
    EXPECT_EQ(job.count, 1);
    // Killed from inside a step and run again at once: the old slice stops, the new run goes
    // on from the event loop.
    job.onStep = [](Counter &j) {
        if (j.count == 3) {
            j.Kill();
            j.Run();
        }
    };
    job.Run();
    job.setSliceBudgetMicros(1000000);
    EXPECT_TRUE(job.runSlice());
    EXPECT_EQ(job.count, 3);
    EXPECT_EQ(job.State(), 0);
    job.onStep = nullptr;
    job.runToEnd();
    EXPECT_EQ(job.count, 100);
}

TEST(CooperativeJobTest, NoSliceStartsInsideASlice)
{
    const auto made = platform::CooperativeJob::make<Counter>();
    Counter &job = *made;
    job.limit = 3;
    job.setSliceBudgetMicros(0);
    bool nestedRan = true;
    job.onStep = [&](Counter &j) {
        if (j.count == 1) {
            // A nested event loop (a modal window) while a step runs, for one turn: it ends
            // on a timer armed now, which comes due after any the job armed before it.
            const int before = j.count;
            QEventLoop nested;
            QTimer::singleShot(0, &nested, &QEventLoop::quit);
            nested.exec();
            nestedRan = j.count != before;
        }
    };
    job.Run();
    runEventsUntil([&] { return job.State() == 4; });
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(job.count, 3);
}

// A job outside a shared_ptr (on the stack, in a unique_ptr) would be freed under its own
// slice when a step drops it, so none can be made.
static_assert(!std::is_default_constructible_v<platform::CooperativeJob::Made>);
static_assert(!std::is_default_constructible_v<Counter>);

TEST(CooperativeJobTest, DroppedWhileItsStepRunsAndFailedStepEndsTheRun)
{
    auto job = platform::CooperativeJob::make<Counter>();
    std::shared_ptr<Counter> *holder = &job;
    job->onStep = [holder](Counter &j) {
        j.Kill();
        holder->reset(); // the owner closes while the step runs
    };
    job->Run();
    job->runSlice(); // must not touch a freed job
    EXPECT_EQ(job, nullptr);

    const auto madeFailing = platform::CooperativeJob::make<Counter>();
    Counter &failing = *madeFailing;
    failing.onStep = [](Counter &) { throw std::runtime_error("step failed"); };
    failing.Run();
    EXPECT_THROW(failing.runSlice(), std::runtime_error);
    EXPECT_EQ(failing.State(), 4);
}

} // namespace
