/*
 * Makes the default Beep service, which passes each beep on to the desktop through QApplication.
 */
#include "platformgui/Beep.h"

#include <QApplication>

namespace platform
{

namespace
{

class SystemBeep final : public Beep
{
public:
    void beep() override { QApplication::beep(); }
};

} // namespace

std::unique_ptr<Beep> Beep::makeDefault()
{
    return std::make_unique<SystemBeep>();
}

} // namespace platform
