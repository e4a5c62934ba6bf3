#pragma once
// The size of the main screen, in pixels.

#include "platform/Service.h"

#include <QSize>

namespace platform
{

class ScreenSize : public Service<ScreenSize>
{
public:
    // The main screen's size; an empty size when there is no screen.
    virtual QSize mainScreen() const = 0;
    // The height a window may take on the main screen (without panels and docks); the
    // whole screen's height unless the service knows better.
    virtual int availableHeight() const { return mainScreen().height(); }

    static std::unique_ptr<ScreenSize> makeDefault();
};

} // namespace platform
