/*
 * Drives a QSerialPort from a stored device path and a speed index. The index is only recorded
 * when set; Open and Reset carry it to the device through ApplySettings, which turns it into a bit
 * rate with SpeedOfIndex. AttachDevice has to come before Open, which checks the stored path
 * first.
 */
#include "platform/SerialDevice.h"

#include <QFile>

#include <array>

#include <sys/stat.h>

namespace
{

constexpr std::array<int, 16> kSpeeds = {300,  600,   1200,  1800,  2400,  3600,  4800,   7200,
                                         9600, 14400, 19200, 28800, 38400, 57600, 115200, 230400};

// A rate every port takes: the port opens at it before the asked rate is applied, so that
// a refused rate is told apart from a device that cannot be opened.
constexpr int kSafeSpeed = 9600;

} // namespace

SerialDevice::SerialDevice(QObject *parent) : QSerialPort(parent) {}

bool SerialDevice::SystemPortExists(const QString &device)
{
    // A NUL is refused because the C string given to stat would end there and name another path.
    if (!device.startsWith(QLatin1Char('/')) || device.contains(QChar(0)))
        return false;
    struct stat st {
    };
    return ::stat(QFile::encodeName(device).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

int SerialDevice::SpeedOfIndex(int index)
{
    return index >= 0 && index < int(kSpeeds.size()) ? kSpeeds[size_t(index)] : 0;
}

void SerialDevice::AttachDevice(const QString &path)
{
    device = path;
    // An absolute path is used as it stands.
    setPortName(path);
}

bool SerialDevice::ApplySettings()
{
    const int speed = SpeedOfIndex(baudIndex);
    // An index outside the table gives 0 and fails here, before the device is touched.
    if (speed <= 0 || !setSpeed(speed))
        return false;
    return setDataBits(Data8) && setParity(NoParity) && setStopBits(OneStop) &&
           setFlowControl(NoFlowControl);
}

SerialDevice::OpenResult SerialDevice::Open()
{
    if (isOpen())
        close();
    // On a closed port these values are only stored; open then applies them.
    setBaudRate(kSafeSpeed);
    setDataBits(Data8);
    setParity(NoParity);
    setStopBits(OneStop);
    setFlowControl(NoFlowControl);
    if (!SystemPortExists(device) || !open(QIODevice::ReadWrite))
        return OpenResult::Failed;
    // A refused framing setting ends here too, with the port closed again.
    if (!ApplySettings()) {
        close();
        return OpenResult::RateRefused;
    }
    clearError();
    return OpenResult::Opened;
}

void SerialDevice::Close()
{
    if (isOpen())
        close();
}

void SerialDevice::ClearBreak()
{
    if (isOpen() && isBreakEnabled())
        setBreakEnabled(false);
}

bool SerialDevice::Reset()
{
    if (!isOpen())
        return false;
    // If index 14 (115200) is refused on a port running at 9600, 9600 is set again.
    const qint32 previous = baudRate();
    if (ApplySettings())
        return true;
    setBaudRate(previous);
    return false;
}

void SerialDevice::Flush()
{
    if (isOpen())
        flush();
}
