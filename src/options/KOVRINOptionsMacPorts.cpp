#include "options/KOVRINOptions.h"

// The field's own change handler makes the name the working copy once a caller is set.
void KOVRINOptions::RefreshMacPorts(const QString &portName)
{
    mPort_txtPortMac->setText(portName);
    mPort_txtPortMac->repaint();
}
