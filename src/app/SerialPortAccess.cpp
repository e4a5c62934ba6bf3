#include "app/SerialPortAccess.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"

namespace CrossPlatform
{

namespace
{

QString lastPortName;

constexpr int kCaution = 48;

// A port name is a suffix of the device prefix: it may not reach into another folder, and
// NUL or control characters never name a device.
bool IsAcceptablePortName(const QString &name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return false;
    for (QChar ch : name) {
        if (ch.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

void MarkClosed(KOVRINserialport &port)
{
    port.IsPortName.clear();
    port.IsBaudRate = -1;
}

SerialPortPtr Fail(KOVRINserialport &port, const QString &message, const QString &title)
{
    // No events are pumped here: the message box's own loop serves those already queued.
    Say(message, kCaution, title);
    port.Close();
    MarkClosed(port);
    return nullptr;
}

QString CannotOpen(const QString &device)
{
    return Foreign::Foreign(11584, QStringLiteral("Cannot open serial port")) + QLatin1Char(' ') +
           device;
}

QString RateRefused(const QString &device, int baud)
{
    return Foreign::Foreign(12004, QStringLiteral("The serial port cannot run at")) + QLatin1Char(' ') +
           QString::number(baud) + QLatin1Char(' ') + Foreign::Foreign(12005, QStringLiteral("baud:")) +
           QLatin1Char(' ') + device;
}

} // namespace

SerialPortPtr OpenSerialPort(SerialPortPtr port, const QString &name, int baud,
                             const QString &title)
{
    lastPortName = name;
    const QString device = (hasApp() ? theApp().useMacPortNamePrefix : QString()) + name;

    if (port && !port->IsPortName.isEmpty()) {
        if (port->IsPortName.compare(name, Qt::CaseInsensitive) == 0) {
            if (baud != port->IsBaudRate) {
                port->IsBaudRate = baud;
                port->setBaud(BaudIndex(baud));
                if (!port->Reset())
                    return Fail(*port, RateRefused(device, baud), title);
                port->Flush();
            }
            return port;
        }
        MarkClosed(*port);
        port->Close();
    }
    if (!port)
        port = makeSerialPort();

    port->IsPortName = name;
    port->IsBaudRate = baud;
    if (!IsAcceptablePortName(name))
        return Fail(*port, CannotOpen(device), title);
    port->AttachDevice(device);
    port->setBaud(BaudIndex(baud));
    switch (port->Open()) {
    case SerialDevice::OpenResult::Opened:
        return port;
    case SerialDevice::OpenResult::RateRefused:
        return Fail(*port, RateRefused(device, baud), title);
    case SerialDevice::OpenResult::Failed:
        break;
    }
    return Fail(*port, CannotOpen(device), title);
}

SerialPortPtr CloseSerialPort(const SerialPortPtr &port)
{
    if (port) {
        if (!port->IsPortName.isEmpty()) {
            port->ClearBreak();
            port->Close();
        }
        MarkClosed(*port);
    }
    return nullptr;
}

int BaudIndex(int baud)
{
    // The port's own speed table, less 1800 and 3600: the program never asks for those.
    if (baud != 1800 && baud != 3600) {
        for (int index = 0; SerialDevice::SpeedOfIndex(index) != 0; ++index)
            if (SerialDevice::SpeedOfIndex(index) == baud)
                return index;
    }
    Say(Foreign::Foreign(11565, QStringLiteral("Invalid Baud Rate :")) + QLatin1Char(' ') +
            QString::number(baud),
        kCaution, Foreign::Foreign(11566, QStringLiteral("Invalid Baud Rate")));
    return 6;
}

QString DefaultSerialPortName()
{
    // The first USB-serial adapter of this platform: with the default prefix "/dev/tty"
    // the device is /dev/ttyUSB0.
    return QLatin1String(UsbSerialDevices::kind) + QLatin1Char('0');
}

QString lastPortNameSelected()
{
    return lastPortName;
}

void ForgetLastPortName()
{
    lastPortName.clear();
}

} // namespace CrossPlatform
