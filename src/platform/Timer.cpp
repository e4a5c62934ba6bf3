#include "platform/Timer.h"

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

void Timer::setMode(int mode)
{
    if (mode != ModeOff && mode != ModeSingle && mode != ModeMultiple)
        mode = ModeOff;
    if (mode == mMode)
        return;
    mMode = mode;
    if (mode == ModeOff) {
        mTimer.stop();
        return;
    }
    mTimer.setSingleShot(mode == ModeSingle);
    mTimer.start(mPeriod);
}

void Timer::setPeriod(int milliseconds)
{
    mPeriod = std::max(0, milliseconds);
    mTimer.setInterval(mPeriod);
}

void Timer::Reset()
{
    if (mMode != ModeOff)
        mTimer.start(mPeriod);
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
    if (mMode == ModeSingle)
        mMode = ModeOff;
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
