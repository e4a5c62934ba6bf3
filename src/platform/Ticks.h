#pragma once
// The tick clock: time in sixtieths of a second since the program started. Replaceable, so
// tests can set the time.

#include "platform/Service.h"

#include <QtGlobal>

namespace platform
{

class TickClock : public Service<TickClock>
{
public:
    virtual qint64 ticks() const = 0;

    static std::unique_ptr<TickClock> makeDefault();
};

// A clock that says what it is told, for tests.
class ManualTickClock : public TickClock
{
public:
    qint64 ticks() const override { return mTicks; }
    void setTicks(qint64 value) { mTicks = value; }
    void advance(qint64 by) { mTicks += by; }

private:
    qint64 mTicks = 0;
};

// The current clock's time.
inline qint64 Ticks()
{
    return TickClock::current().ticks();
}

} // namespace platform
