/*
 * Runs an action after a period, driven by a QTimer or, while a ManualTimeline is active, by that
 * timeline. Changes of mode and Reset go through arm and disarm, which pick the driver. An expiry
 * reaches fired, which settles the mode or the next period first and then runs the action under
 * runGuarded.
 */
#include "platform/Timer.h"

#include "platform/ManualTimeline.h"

#include <QDebug>

#include <stdexcept>

namespace
{

std::function<void(std::exception_ptr)> &uncaughtHandler()
{
    static std::function<void(std::exception_ptr)> handler;
    return handler;
}

} // namespace

namespace platform
{

Timer::Timer(std::function<void()> action) : mAction(std::move(action))
{
    mTimer.setTimerType(Qt::PreciseTimer);
    mTimer.setInterval(mPeriod);
    QObject::connect(&mTimer, &QTimer::timeout, [this] { fired(); });
}

Timer::~Timer()
{
    // The timeline is handed a pointer to this timer, so the entry is cancelled before the object
    // goes.
    disarm();
}

void Timer::arm()
{
    if (ManualTimeline *timeline = ManualTimeline::active()) {
        // Stopped so that the timer cannot fire from both drivers.
        mTimer.stop();
        // A repeating timer of period 0 still lets the timeline's time move on.
        timeline->schedule(this, timeline->now() + std::max(mPeriod, mMode == ModeSingle ? 0 : 1));
        return;
    }
    mTimer.setSingleShot(mMode == ModeSingle);
    mTimer.start(mPeriod);
}

void Timer::disarm()
{
    // The QTimer is stopped as well, since it may have been started before the timeline became
    // active.
    if (ManualTimeline *timeline = ManualTimeline::active())
        timeline->cancel(this);
    mTimer.stop();
}

void Timer::rearmOnEventLoop()
{
    mTimer.setSingleShot(mMode == ModeSingle);
    mTimer.start(mPeriod);
}

void Timer::setMode(int mode)
{
    if (mode != ModeOff && mode != ModeSingle && mode != ModeMultiple)
        mode = ModeOff;
    if (mode == mMode)
        return;
    mMode = mode;
    if (mode == ModeOff)
        disarm();
    else
        arm();
}

void Timer::setPeriod(int milliseconds)
{
    mPeriod = std::max(0, milliseconds);
    // A running QTimer restarts itself with the new interval; a timeline entry has to be scheduled
    // again.
    mTimer.setInterval(mPeriod);
    if (mMode != ModeOff && ManualTimeline::active())
        arm();
}

void Timer::Reset()
{
    if (mMode != ModeOff)
        arm();
}

void Timer::CallAction()
{
    Event_Action();
}

void Timer::Event_Action()
{
    if (mAction)
        mAction();
}

void Timer::fired()
{
    // The mode is off before the action runs, so the action can set ModeSingle again and setMode
    // sees a change.
    if (mMode == ModeSingle)
        mMode = ModeOff;
    else if (ManualTimeline::active())
        arm(); // the next period, before the action, which may stop or reset it
    runGuarded([this] { Event_Action(); });
}

void Timer::setUncaughtExceptionHandler(std::function<void(std::exception_ptr)> handler)
{
    uncaughtHandler() = std::move(handler);
}

void Timer::runGuarded(const std::function<void()> &work)
{
    try {
        work();
    } catch (...) {
        if (uncaughtHandler()) {
            uncaughtHandler()(std::current_exception());
            return;
        }
        try {
            throw;
        } catch (const std::exception &e) {
            qCritical("Unhandled exception at the event loop: %s", e.what());
        } catch (...) {
            qCritical("Unhandled exception at the event loop");
        }
    }
}

} // namespace platform
