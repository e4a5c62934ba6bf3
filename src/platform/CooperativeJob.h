#pragma once
// Long background work run on the GUI thread in slices from the event loop: Run schedules it
// (the work never starts inside Run), a 0 ms timer then runs steps until the slice's time
// budget is spent and returns to the event loop, so input and painting go on between slices.
// No thread, no locks: a step is the unit between two points where the work may pause.
//
// A job is made only by CooperativeJob::make, which returns a std::shared_ptr: code that one
// of its steps calls may drop the job, and it stays alive until that step has returned.

#include <QElapsedTimer>
#include <QTimer>

#include <memory>
#include <utility>

namespace platform
{

class CooperativeJob : public std::enable_shared_from_this<CooperativeJob>
{
public:
    enum { StateRunning = 0, StateNotRunning = 4 };

    // What every job's constructor takes first; only make can give it, so no job lives
    // outside a shared_ptr (a slice keeps its job alive through that pointer).
    class Made
    {
        friend class CooperativeJob;
        Made() = default;
    };
    template <class Job, class... Args> static std::shared_ptr<Job> make(Args &&...args)
    {
        return std::make_shared<Job>(Made(), std::forward<Args>(args)...);
    }

    explicit CooperativeJob(Made);
    virtual ~CooperativeJob() = default;
    CooperativeJob(const CooperativeJob &) = delete;
    CooperativeJob &operator=(const CooperativeJob &) = delete;

    // Schedules a run when none is in progress; the first step comes from the event loop.
    void Run();
    // Ends the run at once; the next Run starts afresh.
    void Kill();
    // 0 from Run until the work is done (also between slices), 4 otherwise.
    int State() const { return mState; }
    int Priority() const { return mPriority; }
    void setPriority(int value) { mPriority = value; }

    // How long one slice may go on before it returns to the event loop; 0 makes every step a
    // slice of its own.
    void setSliceBudgetMicros(qint64 micros) { mBudgetMicros = micros; }
    // Runs one slice now, as the timer would; does nothing outside a run or inside a slice.
    // Returns whether the run goes on.
    bool runSlice();
    // Runs slices until the run ends (tests and benchmarks).
    void runToEnd();

    // Figures of the current or last run.
    qint64 longestSliceMicros() const { return mLongestSliceMicros; }
    int sliceCount() const { return mSliceCount; }

protected:
    // One piece of work up to the next point where the job may pause; false when the run has
    // nothing left to do.
    virtual bool Event_Step() = 0;
    // The run was killed: drop what the run was working on.
    virtual void Event_Killed() {}

private:
    void timerFired();
    void schedule();

    QTimer mTimer;
    int mState = StateNotRunning;
    int mPriority = 5;
    qint64 mBudgetMicros = 4000;
    bool mInSlice = false;
    // Counts runs and kills, so a slice notices that its run was replaced under it.
    quint64 mGeneration = 0;
    qint64 mLongestSliceMicros = 0;
    int mSliceCount = 0;
};

} // namespace platform
