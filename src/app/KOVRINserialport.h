#pragma once
// The program's serial port: the framework serial port with the port name it was last opened
// on (without the settings' device prefix) and the bit rate it was opened at. Only
// CrossPlatform::OpenSerialPort and CrossPlatform::CloseSerialPort write the two values.
//
//   state   IsPortName   IsBaudRate   device
//   new     ""           0            not open
//   open    port name    bit rate     open on prefix + name
//   closed  ""           -1           not open

#include "platform/SerialDevice.h"

#include <QString>

class KOVRINserialport : public SerialDevice
{
    Q_OBJECT
public:
    explicit KOVRINserialport(QObject *parent = nullptr) : SerialDevice(parent) {}

    int IsBaudRate = 0;
    QString IsPortName;
};
