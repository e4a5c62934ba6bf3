#pragma once
// A beep that counts instead of sounding: install it with platform::Beep::set and read
// beepCount().

#include "platformgui/Beep.h"

namespace ostrel::test
{

inline int &beepCount()
{
    static int count = 0;
    return count;
}

class CountedBeep final : public platform::Beep
{
public:
    void beep() override { ++beepCount(); }
};

} // namespace ostrel::test
