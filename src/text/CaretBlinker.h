#pragma once
// The caret's 500 ms repeating tick: each tick asks the edit control to repaint the caret,
// and the paint flips the caret's phase. Runs from the moment it is made; the control stops
// and starts it through Mode, and Reset delays the next tick by a full period.

#include "platform/Timer.h"
#include "text/CaretHost.h"

class CaretBlinker : public platform::Timer
{
public:
    explicit CaretBlinker(CaretHost *owner);

protected:
    void Event_Action() override;

private:
    WeakRef<CaretHost> Reference;
};
