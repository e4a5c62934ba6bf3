// The edit control taking up a syntax definition whose contexts were restyled in place.

#include "editfield/CodeEditField.h"

#include "document/LineHighlighter.h"
#include "document/LineManager.h"
#include "editfield/LineGraphics.h"

void CodeEditField::DefinitionChanged()
{
    if (!mSyntaxDefinition)
        return;
    // A line's segments read their styles from the contexts that cut them, so no line is cut
    // again: the patterns are unchanged, and so are the lines' end contexts and folds. Bold
    // or italic text has other widths, so every width measured so far is stale.
    LineGraphics::stylesChanged();
    // The longest line is measured again at once, so the horizontal scroll range fits it.
    const int longest = lines()->LongestLineIdx();
    lastLongestLineLength = 0;
    lastLongestLinePixels = 0;
    MaxLineLengthChanged(longest);
    CalculateMaxHorizontalSB();
    InvalidateAllLines();
    Redraw(false);
    // The whole text has its new styles now; a run still going reports when it ends.
    if (highlighter()->State() != platform::CooperativeJob::StateRunning)
        emit events()->HighlightingComplete();
}
