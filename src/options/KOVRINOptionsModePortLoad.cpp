// The chip and port steps of the loading. Setting the chip row and the port field from here
// raises their change handlers, which take the working chip type, its description and the
// port name from them once the window has a caller.

#include "options/KOVRINOptions.h"

#include "app/App.h"

void KOVRINOptions::LoadKovrinType()
{
    const QString wanted = QStringLiteral("KOVRIN-") + useKovrinType;
    int selected = -1;
    // Every row is compared: with equal rows the last one wins.
    for (int row = 0; row < mMode_popKovrinType->count(); ++row) {
        if (mMode_popKovrinType->itemText(row).compare(wanted, Qt::CaseInsensitive) == 0)
            selected = row;
    }
    if (selected < 0 && mMode_popKovrinType->count() > 0)
        selected = 0;
    // An empty list keeps the loaded type.
    if (selected >= 0)
        mMode_popKovrinType->setListIndex(selected);
}

void KOVRINOptions::LoadPortName()
{
    mPort_lblPortMac->setText(theApp().useMacPortNamePrefix);
    RefreshMacPorts(usePortName);
}

void KOVRINOptions::RefreshMacPorts(const QString &portName)
{
    mPort_txtPortMac->setText(portName);
    mPort_txtPortMac->repaint();
}
