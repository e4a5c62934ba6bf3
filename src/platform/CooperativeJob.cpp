/*
 * Splits a run into slices driven by a single-shot zero-interval timer. Run arms the timer, its
 * timeout leads to runSlice, and the end of each slice arms it again while the run goes on. Steps
 * may call Run or Kill themselves, so a slice compares the generation it started with against the
 * current one before it touches the state.
 */
#include "platform/CooperativeJob.h"

#include "platform/Timer.h"

namespace platform
{

CooperativeJob::CooperativeJob(Made)
{
    mTimer.setSingleShot(true);
    mTimer.setInterval(0);
    QObject::connect(&mTimer, &QTimer::timeout, [this] { timerFired(); });
}

void CooperativeJob::Run()
{
    if (mState == StateRunning)
        return;
    mState = StateRunning;
    ++mGeneration;
    mLongestSliceMicros = 0;
    mSliceCount = 0;
    schedule();
}

void CooperativeJob::Kill()
{
    if (mState != StateRunning)
        return;
    mState = StateNotRunning;
    ++mGeneration;
    mTimer.stop();
    Event_Killed();
}

void CooperativeJob::schedule()
{
    // A slice in progress re-arms the timer itself when it ends.
    if (!mInSlice)
        mTimer.start();
}

void CooperativeJob::timerFired()
{
    Timer::runGuarded([this] { runSlice(); });
}

bool CooperativeJob::runSlice()
{
    if (mState != StateRunning || mInSlice)
        return mState == StateRunning;
    // Declared before endSlice and so destroyed after it: the job outlives the bookkeeping even if
    // a step drops the last outside reference.
    std::shared_ptr<CooperativeJob> keepAlive = weak_from_this().lock();
    const quint64 generation = mGeneration;
    mInSlice = true;
    QElapsedTimer clock;
    clock.start();
    // A destructor does this so that a throwing step also clears mInSlice and is counted.
    struct EndSlice {
        CooperativeJob &job;
        QElapsedTimer &clock;
        ~EndSlice()
        {
            const qint64 micros = clock.nsecsElapsed() / 1000;
            job.mLongestSliceMicros = std::max(job.mLongestSliceMicros, micros);
            ++job.mSliceCount;
            job.mInSlice = false;
            if (job.mState == StateRunning)
                job.mTimer.start();
        }
    } endSlice{*this, clock};
    try {
        bool more = true;
        while (more && generation == mGeneration) {
            more = Event_Step();
            // Tested after the step, so each slice makes progress; with a budget of 0 it breaks
            // after one step.
            if (clock.nsecsElapsed() / 1000 >= mBudgetMicros)
                break;
        }
        // After a Kill and Run within the step, the state belongs to the new run and must stay.
        if (!more && generation == mGeneration)
            mState = StateNotRunning;
    } catch (...) {
        // A failed step ends its run.
        if (generation == mGeneration) {
            mState = StateNotRunning;
            ++mGeneration;
            Event_Killed();
        }
        throw;
    }
    return mState == StateRunning;
}

void CooperativeJob::runToEnd()
{
    while (runSlice()) {
    }
}

} // namespace platform
