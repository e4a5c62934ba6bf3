/*
 * Keeps armed timers in a map with their due moments and fires them as advance moves the time. The
 * constructor registers the one active timeline and replaces the tick clock with one that reads
 * it; the destructor undoes both and hands waiting timers back to the event loop.
 */
#include "platform/ManualTimeline.h"

#include "platform/Timer.h"

#include <stdexcept>

namespace platform
{

namespace
{

ManualTimeline *&activeTimeline()
{
    static ManualTimeline *timeline = nullptr;
    return timeline;
}

class TimelineTicks : public TickClock
{
public:
    explicit TimelineTicks(const ManualTimeline &timeline) : mTimeline(timeline) {}
    // Multiplying first keeps the fraction until the end: 50 ms gives 3 ticks, 16 ms gives 0.
    qint64 ticks() const override { return mTimeline.now() * 60 / 1000; }

private:
    const ManualTimeline &mTimeline;
};

} // namespace

ManualTimeline::ManualTimeline()
{
    if (activeTimeline())
        throw std::logic_error("a manual timeline exists already");
    activeTimeline() = this;
    TickClock::set(std::make_unique<TimelineTicks>(*this));
}

ManualTimeline::~ManualTimeline()
{
    TickClock::set(nullptr);
    activeTimeline() = nullptr;
    // Timers still armed here would wait for ever: they go back to the event loop.
    const auto armed = mDue;
    mDue.clear();
    for (const auto &entry : armed)
        entry.first->rearmOnEventLoop();
}

ManualTimeline *ManualTimeline::active()
{
    return activeTimeline();
}

void ManualTimeline::schedule(Timer *timer, qint64 due)
{
    // Arming a timer again replaces its entry and puts it behind others due at the same moment.
    mDue[timer] = {due, ++mArmed};
}

void ManualTimeline::cancel(Timer *timer)
{
    mDue.erase(timer);
}

void ManualTimeline::advance(qint64 ms)
{
    const qint64 end = mNow + std::max<qint64>(0, ms);
    for (;;) {
        auto next = mDue.end();
        // The pairs compare by due moment, then by arming number. The search starts over after
        // every firing because a handler may change the map.
        for (auto it = mDue.begin(); it != mDue.end(); ++it)
            if (next == mDue.end() || it->second < next->second)
                next = it;
        if (next == mDue.end() || next->second.first > end)
            break;
        Timer *timer = next->first;
        mNow = next->second.first;
        // Removed before firing, so an entry the timer makes for itself while firing is kept.
        mDue.erase(next);
        timer->fired();
    }
    mNow = end;
}

} // namespace platform
