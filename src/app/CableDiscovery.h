#pragma once
// Finding the download cable's serial device at start.
//
// On this platform a serial device is "/dev/tty" followed by its port name ("USB0" gives
// /dev/ttyUSB0), and the cable is the first /dev/ttyUSB* device. The device folder is
// replaceable so tests can list a folder of their own.

#include <QString>

namespace CrossPlatform
{

// The settings' default port prefix; the cable search runs only while the prefix is this.
QString DefaultPortNamePrefix();

// The port name of the first download cable found ("USB0"), or empty when there is none.
QString MacFindCBL540();

// The port name to use at start for a stored one under the default prefix: the stored name
// while its device exists; else the first device of its family ("ACM1" for a gone "ACM0",
// among ttyUSB* and ttyACM*) or, for a name of neither family, the first cable found; the
// stored name again when nothing is found.
QString DetectedPortName(const QString &stored);

// The folder listed for cable devices ("/dev" unless a test sets another; empty restores it).
void setDeviceFolder(const QString &folder);
QString deviceFolder();

} // namespace CrossPlatform
