#include "app/CableDiscovery.h"

#include "services/CrossPlatform.h"

#include <QDir>

namespace
{

QString &folderOverride()
{
    static QString folder;
    return folder;
}

const QString kDeviceStem = QStringLiteral("tty");
const QString kCablePattern = QStringLiteral("ttyUSB*");

} // namespace

namespace CrossPlatform
{

QString DefaultPortNamePrefix()
{
    return QStringLiteral("/dev/tty");
}

void setDeviceFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString deviceFolder()
{
    return folderOverride().isEmpty() ? QStringLiteral("/dev") : folderOverride();
}

QString MacFindCBL540()
{
    const QStringList devices =
        QDir(deviceFolder())
            .entryList({kCablePattern}, QDir::System | QDir::Files | QDir::NoDotAndDotDot,
                       QDir::Name);
    if (devices.isEmpty())
        return {};
    // The letters and digits after "tty" of the first device listed.
    const QString rest = devices.first().mid(kDeviceStem.size());
    QString name;
    for (const QChar c : rest) {
        if (!CharIsAlphaNumeric(QString(c), QString()))
            break;
        name += c;
    }
    return name;
}

} // namespace CrossPlatform
