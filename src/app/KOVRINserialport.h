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

#include <QCoreApplication>
#include <QString>

#include <memory>

class KOVRINserialport : public SerialDevice
{
    Q_OBJECT
public:
    // No parent: the port's one owner is the shared pointer of makeSerialPort.
    KOVRINserialport() = default;

    int IsBaudRate = 0;
    QString IsPortName;
};

// Every shared port is made here. The last owner may let go of the port inside one of the
// port's own signals (a readyRead handler that closes it), so the port is deleted by the
// event loop once that signal has returned, never while it emits.
template <class Port = KOVRINserialport> std::shared_ptr<Port> makeSerialPort()
{
    return std::shared_ptr<Port>(new Port, [](Port *port) {
        if (QCoreApplication::instance())
            port->deleteLater();
        else
            delete port;
    });
}
