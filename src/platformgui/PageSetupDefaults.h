#pragma once
// What a new page setup with the platform's defaults measures, without asking a printer:
// replaceable, so tests fix the answer.

#include "platform/Service.h"

namespace platform
{

class PageSetupDefaults : public Service<PageSetupDefaults>
{
public:
    // The width of the default paper in points (1/72 inch).
    virtual int Width() const = 0;

    static std::unique_ptr<PageSetupDefaults> makeDefault();
};

} // namespace platform
