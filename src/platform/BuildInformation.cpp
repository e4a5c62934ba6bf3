#include "platform/BuildInformation.h"

#include <BuildInfo.h>

namespace platform
{

namespace
{

class StampedBuildInformation final : public BuildInformation
{
public:
    int versionMajor() const override { return OSTREL_VERSION_MAJOR; }
    int versionMinor() const override { return OSTREL_VERSION_MINOR; }
    int versionPatch() const override { return OSTREL_VERSION_PATCH; }
    QDate buildDate() const override
    {
        return QDate::fromString(QStringLiteral(OSTREL_BUILD_DATE), Qt::ISODate);
    }
    QString supportAddress() const override { return QStringLiteral("support@ostrel.example"); }
};

} // namespace

QString BuildInformation::versionText() const
{
    return QStringLiteral("%1.%2.%3").arg(versionMajor()).arg(versionMinor()).arg(versionPatch());
}

std::unique_ptr<BuildInformation> BuildInformation::makeDefault()
{
    return std::make_unique<StampedBuildInformation>();
}

} // namespace platform
