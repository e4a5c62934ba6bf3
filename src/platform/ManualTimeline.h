#pragma once
// Time that moves only when told, for tests. While a timeline exists, every platform::Timer
// armed from then on waits on it instead of the event loop, and the tick clock reads its time
// (in sixtieths of a second), so a test of a 500 ms blink or a 50 ms queue takes no real time
// and its timing is exact. One timeline at a time.

#include "platform/Ticks.h"

#include <QtGlobal>

#include <map>

namespace platform
{

class Timer;

class ManualTimeline
{
public:
    ManualTimeline();
    ~ManualTimeline();
    ManualTimeline(const ManualTimeline &) = delete;
    ManualTimeline &operator=(const ManualTimeline &) = delete;

    // Milliseconds since the timeline was made.
    qint64 now() const { return mNow; }
    // Moves time on by ms, firing every timer that falls due on the way, each at its moment
    // and in the order they fall due.
    void advance(qint64 ms);

    // The timeline in use; null when timers run on the event loop.
    static ManualTimeline *active();

private:
    friend class Timer;
    void schedule(Timer *timer, qint64 due);
    void cancel(Timer *timer);

    qint64 mNow = 0;
    // Timer to the moment it falls due; ties go in the order they were armed.
    std::map<Timer *, std::pair<qint64, quint64>> mDue;
    quint64 mArmed = 0;
};

} // namespace platform
