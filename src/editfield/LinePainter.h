#pragma once
// The drawing and measuring half of a text line: paints its segments with their colours,
// the visible marks of blanks, tabs and line ends, placeholders as labels on rounded boxes
// and the trail mark after a folded block's first line; and answers the pixel questions of
// caret placement, hit testing and the scroll range from the widths its paints cache in the
// segments (keyed by font name and size, the style generation and the invisible-marks
// setting).

#include <QColor>
#include <QString>

class GapBuffer;
class LineGraphics;
class TextLine;

namespace LinePainter
{

// A placeholder segment's text as drawn: its label with two blanks on each side (the
// segment's own text when the line holds no placeholder there), and the colour of its box.
QString PlaceholderLabel(const TextLine &line, int index, const GapBuffer &storage);
int PlaceholderBoxColor(const TextLine &line, int index);

// The colour of the visible marks ("·", "➝", "¶"): the system highlight colour darkened.
QColor MarkColor();

// Draws the line with its text starting at x and its baseline at y. With drawLeading false,
// the blanks and tabs before the first text are neither drawn nor counted (the line's own
// measured width is kept then). selStart and selLength decide which placeholders show
// selected. A line longer than TextLine::LongLineLength is walked only to the surface's right
// edge when there is a painter (it keeps its measured width then too).
void Paint(TextLine &line, const GapBuffer &storage, LineGraphics &g, double x, double y,
           const QColor &textColor, bool showInvisible, int selStart, int selLength,
           bool drawLeading);

// The width of the first count characters (count < 0: the whole line, answered from the
// last paint when it measured one). The widths of whole text runs it measures are kept for
// the next paint.
double TextWidth(TextLine &line, const GapBuffer &storage, LineGraphics &g, bool showInvisible,
                 int count);

// Measures the line's segments as a paint does, from its start until they reach past the line
// x, so that the segment under x is found from their widths (a line without segments is split
// plain in textColor first).
void MeasureTo(TextLine &line, const GapBuffer &storage, LineGraphics &g, bool showInvisible,
               int x, int textColor);

// The line's width from its last paint, whole pixels.
int TotalWidth(const TextLine &line);

// The index of the segment under a line x; the last segment beyond either end; -1 without
// segments.
int LocalSegmentForXPos(const TextLine &line, int x);

// The character at a line-relative index as displayed: a tab as its blanks, a line end as
// "¶" or nothing.
QString CharToDisplayAt(const TextLine &line, const GapBuffer &storage, int index,
                        bool showInvisible);

} // namespace LinePainter
