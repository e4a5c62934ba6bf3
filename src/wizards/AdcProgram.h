#pragma once
// The calibration wizard's test program and pin lists: pure functions of the chip type, the
// sensor type and the stored pin.

#include <QString>
#include <QStringList>

namespace AdcProgram
{

enum SensorType { ReadAdc = 0, Touch = 1, ReadTemp = 2 };

// The test program: the REM line, the chip type's directive lines, then a loop that reads the
// sensor on pin into b0 (w0 for touch) and reports it to the debug window every second.
// Every line ends with LF.
QString CreateProgram(const QString &chipType, int sensorType, const QString &pin);

// The pin rows for the chip type: the readadc-and-touch column for sensor types 0 and 1,
// the readtemp column otherwise.
QStringList PinRows(const QString &chipType, int sensorType);

// The row to select for the stored pin: the last row equal to it (letter case ignored), else
// row 0; -1 for an empty list.
int PinIndex(const QStringList &rows, const QString &storedPin);

} // namespace AdcProgram
