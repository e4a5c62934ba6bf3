#pragma once
// The chip's firmware: whether the connected chip's version suffices for the compiled program
// (the lists the symbol report filled), and the firmware check that reads the version of the
// chip on the cable.

#include <QString>

namespace Kovrin
{

// 0 when the version suffices; i + 1 when entry i of the firmware list is not met, -(i + 1)
// for entry i of the bug list (the series B.A to B.F). The first entry above the version wins.
int CheckFirmwareRequired(const QString &version);
// The message for a non-zero code of CheckFirmwareRequired.
QString ShowFirmwareRequired(int code, const QString &version);
// 0xB4 gives "B.4".
QString GetKovrinVersionFromVersionNumber(int version);

// Reads the firmware version of the chip of that type on that port (no prefix): the answer
// "Found KOVRIN-<chip> Firmware Version <version>", or empty after a message has told what
// happened (or another operation held the lock).
QString CheckFirmware(const QString &type, const QString &port);

} // namespace Kovrin
