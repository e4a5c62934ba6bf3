#pragma once
// What the caret blinker needs of the edit control.

#include "text/WeakTarget.h"

class CaretHost : public WeakTarget
{
public:
    // Paints the lines marked for repainting now; with caretOnly, only when the caret line is
    // on screen.
    virtual void Redraw(bool caretOnly) = 0;

protected:
    ~CaretHost() = default;
};
