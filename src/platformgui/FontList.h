#pragma once
// The font families installed on this machine.

#include "platform/Service.h"

#include <QStringList>

namespace platform
{

class FontList : public Service<FontList>
{
public:
    virtual QStringList families() const = 0;

    // Whether a family of this name is installed (letter case ignored, as font names are).
    bool has(const QString &family) const;

    static std::unique_ptr<FontList> makeDefault();
};

} // namespace platform
