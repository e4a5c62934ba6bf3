/*
 * Gives highlighted ranges their line span and colour, and leaves overlap tests to DataRange, with
 * this range as A.
 */
#include "text/CharSelection.h"

CharSelection::CharSelection(int offset, int length, int startLine, int endLine,
                             const QColor &color)
    : DataRange(offset, length), EndLine(endLine), LosesFocus(true), SelectionColor(color),
      StartLine(startLine)
{
}

int CharSelection::OverlapsSelection(const CharSelection &other) const
{
    return overlapCode(other);
}
