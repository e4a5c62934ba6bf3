#pragma once
// What the running system says about itself: on the Mac the three numbers of its version
// (major, minor, fix level), elsewhere its product name and the kernel's release numbers.
// Tests inject the numbers.

#include "platform/Service.h"

#include <QString>

namespace platform
{

class SystemVersion : public Service<SystemVersion>
{
public:
    struct Numbers {
        int major = 0;
        int minor = 0;
        int fix = 0;
    };

    virtual bool isMac() const = 0;
    // On the Mac the system's version; elsewhere the kernel's release (6.1.0 of
    // "6.1.0-18-amd64"). A number the system does not give is 0.
    virtual Numbers numbers() const = 0;
    // The system's own name for itself ("Debian GNU/Linux 12 (bookworm)"); used off the Mac.
    virtual QString productName() const = 0;

    // The first three dot-separated numbers of a release text; missing ones are 0.
    static Numbers parseRelease(const QString &release);

    static std::unique_ptr<SystemVersion> makeDefault();
};

} // namespace platform
