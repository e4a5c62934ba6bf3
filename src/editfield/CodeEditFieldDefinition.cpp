// The edit control taking up a syntax definition whose contexts were restyled in place.

#include "editfield/CodeEditField.h"

#include "document/LineHighlighter.h"
#include "document/LineManager.h"

void CodeEditField::DefinitionChanged()
{
    if (!mSyntaxDefinition)
        return;
    // A line's segments carry the styles they were cut with, so every line is cut again.
    // The patterns are unchanged, so each line ends in the same context and keeps its
    // folding; only the styles differ.
    InvalidateAllLines();
    // Bold text is wider: the longest line is restyled first and measured again at once, so
    // the horizontal scroll range fits it before the rest follows in the background.
    const int longest = lines()->LongestLineIdx();
    if (longest >= 0)
        highlighter()->HighlightLine(longest);
    lastLongestLineLength = 0;
    lastLongestLinePixels = 0;
    MaxLineLengthChanged(longest);
    CalculateMaxHorizontalSB();
    ReHighlight();
    Redraw(false);
}
