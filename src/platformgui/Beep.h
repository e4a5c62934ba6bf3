#pragma once
// The system beep, replaceable so tests can count beeps instead of sounding them.

#include "platform/Service.h"

namespace platform
{

class Beep : public Service<Beep>
{
public:
    virtual void beep() = 0;

    static std::unique_ptr<Beep> makeDefault();
};

// Sounds the current beep.
inline void beep()
{
    Beep::current().beep();
}

} // namespace platform
