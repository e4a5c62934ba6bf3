/*
 * Supplies the default SystemVersion from QSysInfo. The numbers come from the product version on
 * the Mac and from the kernel release elsewhere; parseRelease splits either text at its dots and
 * leadingNumber reads the digits each part starts with.
 */
#include "platform/SystemVersion.h"

#include <QStringList>
#include <QSysInfo>

namespace platform
{

namespace
{

class QtSystemVersion final : public SystemVersion
{
public:
    bool isMac() const override
    {
        return QSysInfo::productType() == QLatin1String("macos") ||
               QSysInfo::productType() == QLatin1String("osx");
    }
    Numbers numbers() const override
    {
        if (isMac())
            return parseRelease(QSysInfo::productVersion());
        return parseRelease(QSysInfo::kernelVersion());
    }
    QString productName() const override { return QSysInfo::prettyProductName(); }
};

// The leading decimal digits of a text as a number; 0 when it starts with none.
int leadingNumber(const QString &text)
{
    int value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c.unicode() - u'0');
        // The test follows the step, so 1234567 gives 123456 and no result passes 999999.
        if (value > 99999) // a release number, not a counter: refuse to overflow
            break;
    }
    return value;
}

} // namespace

SystemVersion::Numbers SystemVersion::parseRelease(const QString &release)
{
    // "6.1.0-18-amd64" splits into "6", "1" and "0-18-amd64"; the last one reads as 0.
    const QStringList parts = release.trimmed().split(u'.');
    Numbers n;
    n.major = parts.size() > 0 ? leadingNumber(parts[0]) : 0;
    n.minor = parts.size() > 1 ? leadingNumber(parts[1]) : 0;
    n.fix = parts.size() > 2 ? leadingNumber(parts[2]) : 0;
    return n;
}

std::unique_ptr<SystemVersion> SystemVersion::makeDefault()
{
    return std::make_unique<QtSystemVersion>();
}

} // namespace platform
