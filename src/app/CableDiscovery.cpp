#include "app/CableDiscovery.h"

#include "platform/SerialDevice.h"
#include "app/CrossPlatform.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace
{

QString &folderOverride()
{
    static QString folder;
    return folder;
}

const QString kDeviceStem = QLatin1String(UsbSerialDevices::stem);

// The kinds of USB serial device the Port page offers: adapters, then modems.
const QLatin1String kPortFamilies[] = {QLatin1String(UsbSerialDevices::kind),
                                       QLatin1String("ACM")};

// The port name of the first device of a kind ("USB3" for /dev/ttyUSB3), or empty. The
// pattern matches in its own letter case only, as the shell's would; the name is the letters
// and digits after "tty".
QString firstPortOfKind(QLatin1String kind)
{
    const QStringList devices =
        QDir(CrossPlatform::deviceFolder())
            .entryList({kDeviceStem + kind + QLatin1Char('*')},
                       QDir::System | QDir::Files | QDir::NoDotAndDotDot | QDir::CaseSensitive,
                       QDir::Name);
    if (devices.isEmpty())
        return {};
    const QString rest = devices.first().mid(kDeviceStem.size());
    QString name;
    for (const QChar c : rest) {
        if (!CrossPlatform::CharIsAlphaNumeric(QString(c), QString()))
            break;
        name += c;
    }
    return name;
}

bool portExists(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           QFileInfo::exists(QDir(CrossPlatform::deviceFolder()).filePath(kDeviceStem + name));
}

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
    return firstPortOfKind(kPortFamilies[0]);
}

QString DetectedPortName(const QString &stored)
{
    if (portExists(stored))
        return stored;
    QString found;
    const auto family = std::find_if(std::begin(kPortFamilies), std::end(kPortFamilies),
                                     [&stored](QLatin1String kind) {
                                         return stored.startsWith(kind, Qt::CaseInsensitive);
                                     });
    // A user's choice of one kind of device is never swapped for a device of another kind.
    if (family != std::end(kPortFamilies))
        found = firstPortOfKind(*family);
    else
        found = MacFindCBL540();
    return found.isEmpty() ? stored : found;
}

} // namespace CrossPlatform
