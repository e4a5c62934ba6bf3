#pragma once
// What the build stamps into the program: its version numbers, its build date and the support
// address that the problem reports name, and the tool chain that built it.

#include "platform/Service.h"

#include <QDateTime>
#include <QString>

namespace platform
{

class BuildInformation : public Service<BuildInformation>
{
public:
    virtual int versionMajor() const = 0;
    virtual int versionMinor() const = 0;
    virtual int versionPatch() const = 0;
    // The date and time of the build, in local time; for a reproducible build that of
    // SOURCE_DATE_EPOCH.
    virtual QDateTime buildDate() const = 0;
    // The support e-mail address and the support web page (host and path, no scheme).
    virtual QString supportAddress() const = 0;
    virtual QString supportWebAddress() const = 0;
    // The release of the tool chain that built the program ("GCC 12.2.0, Qt 6.4.2").
    virtual QString buildEnvironment() const;

    // "major.minor.patch" in decimal.
    QString versionText() const;

    static std::unique_ptr<BuildInformation> makeDefault();
};

} // namespace platform
