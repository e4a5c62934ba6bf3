/*
 * Tries the port first, then runs the terminal as a modal dialog on the stack, so the caller waits
 * until it closes.
 */
#include "serial/TerminalOpener.h"

#include "app/App.h"
#include "app/Foreign.h"
#include "app/SerialPortAccess.h"
#include "serial/KOVRINTerminal.h"

bool OpenTerminal(const QString &portName, QWidget *parent)
{
    const QString title = Foreign::Foreign(11473, QStringLiteral("Terminal"));
    CrossPlatform::SerialPortPtr trial =
        CrossPlatform::OpenSerialPort(nullptr, portName, 4800, title);
    if (!trial)
        return false;
    // Released before the terminal is built, because an open trial would still hold the device
    // when Event_Open opens its own port.
    CrossPlatform::CloseSerialPort(trial);

    KOVRINTerminal terminal(parent);
    terminal.Event_Open();
    // After Event_Open, which sets the design title.
    terminal.setWindowTitle(Foreign::Foreign(11616, QStringLiteral("Terminal on")) +
                            QLatin1Char(' ') + theApp().useMacPortNamePrefix + portName);
    terminal.exec();
    return true;
}
