#pragma once
// The numbered-port search of platforms that name serial ports "COM" and a number. This
// platform has no such numbering: nothing fills the list and no cable is ever found by name.

#include <QString>
#include <QStringList>

namespace FindSerialPorts
{

// The number of port numbers to look at.
constexpr int K_PORTS = 0;

// The port where the named USB device is: n > 0 ready on COMn, -n installed but its port not
// available, 0 not installed. Always 0 here.
int FindCable(const QString &deviceName, int startPort, const QString &hint);

// Reads the ports again. Does nothing here.
void RefreshPortInfo(const QString &hint, bool force);

// The device on port number n, or empty: always empty here.
QString portFriendlyName(int n);

} // namespace FindSerialPorts
