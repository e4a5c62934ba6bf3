/*
 * Tests the port, then prepares the debug window and runs it modally. Open() must come before
 * SetVarNames(), which configures the decoder with the header that Open() derives.
 */
#include "serial/DebugWindowOpener.h"

#include "app/App.h"
#include "app/Foreign.h"
#include "app/SerialPortAccess.h"
#include "serial/KOVRINDebug.h"

bool TrialOpenSerialPort(const QString &portName, const QString &title)
{
    CrossPlatform::SerialPortPtr probe =
        CrossPlatform::OpenSerialPort(nullptr, portName, 4800, title);
    if (!probe)
        return false;
    // Released at once, since the window opens the same port itself.
    CrossPlatform::CloseSerialPort(probe);
    return true;
}

bool OpenDebugWindow(const QString &portName, VarNameListPtr names,
                     std::optional<bool> showWords, QWidget *parent)
{
    // The port box's title stays untranslated.
    if (!TrialOpenSerialPort(portName, QStringLiteral("Debug")))
        return false;
    KOVRINDebug window(parent);
    window.Open();
    // Set after Open(), which puts its own title on the window.
    window.setWindowTitle(Foreign::Foreign(11614, QStringLiteral("Debugging (Waiting)")));
    if (showWords)
        theApp().flgDebugShowWords = *showWords;
    window.varNameList = std::move(names);
    window.SetVarNames();
    window.exec();
    return true;
}
