#pragma once
// A timer with the three modes the program's timers use: 0 off, 1 single shot, 2 repeating.
// Its action runs on the main event loop (or on a ManualTimeline while a test has one); an
// exception thrown by the action stops at the event-loop boundary and goes to the
// uncaught-exception handler.

#include <QTimer>

#include <exception>
#include <functional>

namespace platform
{

class Timer
{
public:
    enum { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    explicit Timer(std::function<void()> action = {});
    virtual ~Timer();
    Timer(const Timer &) = delete;
    Timer &operator=(const Timer &) = delete;

    int Mode() const { return mMode; }
    // Switching to the mode the timer already has changes nothing (a running timer keeps its
    // phase); switching on from off starts a full period.
    void setMode(int mode);
    int Period() const { return mPeriod; }
    // A running timer starts the new period at once.
    void setPeriod(int milliseconds);
    // Restarts the current period of a running timer; a stopped timer stays stopped.
    void Reset();
    // Runs the action now, as a tick would (without touching the mode).
    void CallAction();

    // Who hears of an exception that reached the event loop through a timer or a job.
    static void setUncaughtExceptionHandler(std::function<void(std::exception_ptr)> handler);
    // Runs work at an event-loop boundary: exceptions go to the uncaught-exception handler.
    static void runGuarded(const std::function<void()> &work);

protected:
    virtual void Event_Action();

private:
    friend class ManualTimeline;
    void fired();
    // Starts a full period now, on the timeline when there is one; stop undoes either.
    void arm();
    void disarm();
    void rearmOnEventLoop();

    QTimer mTimer;
    std::function<void()> mAction;
    int mMode = ModeOff;
    int mPeriod = 1000;
};

} // namespace platform
