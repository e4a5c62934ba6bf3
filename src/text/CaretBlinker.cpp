/*
 * Sets up the repeating 500 ms timer; a tick does nothing when Reference yields null.
 */
#include "text/CaretBlinker.h"

CaretBlinker::CaretBlinker(CaretHost *owner) : Reference(owner)
{
    setPeriod(500);
    setMode(ModeMultiple);
}

void CaretBlinker::Event_Action()
{
    if (CaretHost *owner = Reference.get())
        owner->Redraw(true);
}
