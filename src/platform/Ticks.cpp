/*
 * Measures ticks from the moment the default clock is made, on its first use.
 */
#include "platform/Ticks.h"

#include <QElapsedTimer>

namespace platform
{

namespace
{

class SteadyTickClock : public TickClock
{
public:
    SteadyTickClock() { mStart.start(); }
    // Multiplying first keeps the fraction: 50 ms gives 3000 / 1000 = 3.
    qint64 ticks() const override { return mStart.elapsed() * 60 / 1000; }

private:
    QElapsedTimer mStart;
};

} // namespace

std::unique_ptr<TickClock> TickClock::makeDefault()
{
    return std::make_unique<SteadyTickClock>();
}

} // namespace platform
