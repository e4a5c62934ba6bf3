#include "app/CableDiscovery.h"

#include "platform/SerialDevice.h"
#include "app/CrossPlatform.h"

#include <QDir>

namespace
{

QString &folderOverride()
{
    static QString folder;
    return folder;
}

const QString kDeviceStem = QLatin1String(UsbSerialDevices::stem);
const QString kCablePattern =
    kDeviceStem + QLatin1String(UsbSerialDevices::kind) + QLatin1Char('*');

} // namespace

namespace CrossPlatform
{

QString DefaultPortNamePrefix()
{
    return QLatin1String(UsbSerialDevices::folder) + QLatin1Char('/') + kDeviceStem;
}

void setDeviceFolder(const QString &folder)
{
    folderOverride() = folder;
}

QString deviceFolder()
{
    return folderOverride().isEmpty() ? QString::fromLatin1(UsbSerialDevices::folder)
                                      : folderOverride();
}

QString MacFindCBL540()
{
    const QStringList devices =
        QDir(deviceFolder())
            .entryList({kCablePattern}, QDir::System | QDir::Files | QDir::NoDotAndDotDot |
                                           QDir::CaseSensitive,
                       QDir::Name);
    if (devices.isEmpty())
        return {};
    // The letters and digits after "tty" of the first device listed. The pattern matches in
    // its own letter case only, as the shell's would.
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
