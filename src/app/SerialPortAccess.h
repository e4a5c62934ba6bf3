#pragma once
// Opening, re-rating and closing the program's serial ports, and the baud-rate table.
// Every serial port is opened and closed only through these functions.

#include "app/KOVRINserialport.h"

#include <QString>

#include <memory>

namespace CrossPlatform
{

using SerialPortPtr = std::shared_ptr<KOVRINserialport>;

// Opens port (a new object when it is null) on the device App.useMacPortNamePrefix + name at
// baud. An object already open on name (letter case ignored) only changes its rate, in place;
// one open on another name is closed first. On failure "Cannot open serial port" and the
// device are shown with the caution icon and title, the object is left closed and the result
// is null.
SerialPortPtr OpenSerialPort(SerialPortPtr port, const QString &name, int baud,
                             const QString &title);

// Clears the break state and closes an open port; leaves the object closed. Always null.
SerialPortPtr CloseSerialPort(const SerialPortPtr &port);

// The framework speed index of a bit rate; any rate outside the table is reported and gives
// 6 (4800 baud).
int BaudIndex(int baud);

// The port name the settings use when none is stored.
QString DefaultSerialPortName();

// The name most recently passed to OpenSerialPort.
QString lastPortNameSelected();
// Back to no name passed yet.
void ForgetLastPortName();

} // namespace CrossPlatform
