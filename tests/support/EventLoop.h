#pragma once
// Running the event loop from a test, so that timers and queued work get their turn.

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <functional>

namespace ostrel::test
{

// Runs the event loop for ms milliseconds.
inline void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until done() holds, checked every pollMs milliseconds, or at most
// maxMs milliseconds. The ceiling only ends a wait that has failed: it is generous so that a
// busy machine does not fail a wait that would have succeeded.
inline void runEventsUntil(const std::function<bool()> &done, int maxMs = 10000, int pollMs = 1)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.quit();
    });
    poll.start(pollMs);
    QTimer::singleShot(maxMs, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace ostrel::test
