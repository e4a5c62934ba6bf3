#pragma once
// Opening the serial terminal, as the editor's Terminal command and the download road both do
// it: a trial opening of the port at 4800 baud (when that fails, its message is all the user
// sees), the port closed again, a new terminal that opens the port itself, its title naming
// the device, and the modal show.

#include <QString>

class QWidget;

// Shows the terminal on portName (without the settings' device prefix) and returns when it
// has closed; false when the trial opening failed and no terminal was shown. parent is the
// window the terminal stands over, or null.
bool OpenTerminal(const QString &portName, QWidget *parent = nullptr);
