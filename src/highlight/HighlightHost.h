#pragma once
// What the background highlighter needs of the edit control.

#include "text/ModifiedLineRange.h"
#include "text/WeakTarget.h"

class HighlightHost : public WeakTarget
{
public:
    // Whether the control shows and maintains line folding.
    virtual bool EnableLineFoldings() const = 0;
    // The lines on screen; the painting code keeps it current, the highlighter drains it.
    virtual ModifiedLineRange &VisibleLineRange() = 0;
    // Marks one line for repainting at the next paint.
    virtual void InvalidateLine(int line) = 0;

protected:
    ~HighlightHost() = default;
};
