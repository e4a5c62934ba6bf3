/*
 * Supplies the version numbers, build time and support contacts from macros that the build
 * generates, and names the compiler and Qt release from predefined macros. makeDefault hands out
 * the stamped implementation through the abstract interface.
 */
#include "platform/BuildInformation.h"

#include <BuildDate.h>
#include <BuildInfo.h>

#include <QtGlobal>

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
    QDateTime buildDate() const override
    {
        // The stamp is in seconds since the epoch; without a time zone argument Qt turns it into
        // local time.
        return QDateTime::fromSecsSinceEpoch(qint64(OSTREL_BUILD_TIME));
    }
    QString supportAddress() const override { return QStringLiteral(OSTREL_SUPPORT_EMAIL); }
    QString supportWebAddress() const override { return QStringLiteral(OSTREL_SUPPORT_WEB); }
};

} // namespace

QString BuildInformation::versionText() const
{
    // Each arg fills the lowest-numbered marker left, so the call order matters: 2, then 0, then 7
    // gives "2.0.7".
    return QStringLiteral("%1.%2.%3").arg(versionMajor()).arg(versionMinor()).arg(versionPatch());
}

QString BuildInformation::buildEnvironment() const
{
#if defined(__clang__)
    // Clang defines __GNUC__ as well, so it has to be tested first, or its builds would be
    // reported as GCC.
    const QString compiler = QStringLiteral("Clang %1.%2.%3")
                                 .arg(__clang_major__)
                                 .arg(__clang_minor__)
                                 .arg(__clang_patchlevel__);
#elif defined(__GNUC__)
    const QString compiler =
        QStringLiteral("GCC %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#else
    const QString compiler = QStringLiteral("C++");
#endif
    return compiler + QStringLiteral(", Qt ") + QStringLiteral(QT_VERSION_STR);
}

std::unique_ptr<BuildInformation> BuildInformation::makeDefault()
{
    return std::make_unique<StampedBuildInformation>();
}

} // namespace platform
