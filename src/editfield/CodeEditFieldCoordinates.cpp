// Pixels to offsets and back. A line x (the width of a line's characters before a position)
// maps to the control x LeftMarginOffset + LineNumOffset - ScrollPositionX + line x; row R
// spans (R - ScrollPosition) * TextHeight to the next row. All measuring goes through the
// one measuring surface and the widths the paints cached, so it agrees with what is drawn.

#include "editfield/CodeEditField.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/LineGraphics.h"
#include "editfield/LinePainter.h"
#include "text/GapBuffer.h"
#include "text/TextPlaceholder.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

QPointer<CodeEditField> &dragSource()
{
    static QPointer<CodeEditField> source;
    return source;
}

} // namespace

CodeEditField *CodeEditField::DragSource()
{
    return dragSource();
}

void CodeEditField::setDragSource(CodeEditField *value)
{
    dragSource() = value;
}

int CodeEditField::FoldingOffset()
{
    return EnableLineFoldings() ? BlockStartImage()->width() + 2 : 0;
}

int CodeEditField::CharPosAtXY(int x, int y)
{
    const auto table = lines();
    const double pitch = TextHeight();
    double row = std::floor((y + double(ScrollPosition()) * pitch) / pitch);
    row = std::min(row, double(table->Count() - 1));
    row = std::max(row, 0.0);
    int index = int(row);
    if (EnableLineFoldings())
        index = table->getNumberOfLinesNeededToView(index);
    const auto line = table->getLine(index);
    if (!line)
        return -1;
    return offsetForXPos(*line, x + ScrollPositionX() - LeftMarginOffset() - LineNumOffset());
}

int CodeEditField::offsetForXPos(const TextLine &constLine, int x)
{
    // The line's width cache is filled as it is measured.
    TextLine &line = const_cast<TextLine &>(constLine);
    const auto storage = TextStorage();
    int m = line.length();
    const int t = std::max(0, x);
    LineGraphics &g = tmpPicture();
    const bool invisibles = DisplayInvisibleCharacters();
    // The segment search reads the widths of the line's last paint; a line not painted in
    // full since its segments were made is searched from its start. A longer one is first
    // measured as a paint measures it up to t, so the search never walks it from its start.
    bool measured = true;
    if (line.length() > LineGraphics::MeasurePiece) {
        LinePainter::MeasureTo(line, *storage, g, invisibles, t,
                               int(mTextColor.rgb() & 0xFFFFFF));
    } else {
        for (int i = 0; i < line.words.size(); ++i)
            measured = measured && line.words.width(i) >= 0;
    }
    const int hit = LinePainter::LocalSegmentForXPos(line, t);
    const std::optional<TextSegment> segment =
        hit >= 0 ? std::optional<TextSegment>(line.words.at(hit)) : std::nullopt;
    int start = segment && measured ? segment->offset() : 0;
    if (segment && segment->Type == TextSegment::Placeholder) {
        if (Dragging) {
            const int d = int(LinePainter::TextWidth(line, *storage, g, invisibles, start));
            m = t < d + segment->Width / 2 ? segment->offset()
                                           : segment->offset() + segment->length();
        } else {
            m = segment->offset() + segment->length() / 2;
        }
    } else {
        if (segment && measured && segment->length() > 64) {
            // In a long run the first count whose width reaches t is found by halving (the
            // width grows with the count); the walk below goes on from there.
            int low = start;
            int high = segment->offset() + segment->length();
            while (low < high) {
                const int middle = low + (high - low) / 2;
                if (int(LinePainter::TextWidth(line, *storage, g, invisibles, middle)) >= t)
                    high = middle;
                else
                    low = middle + 1;
            }
            start = low;
        }
        for (int i = start; i <= line.length(); ++i) {
            // A boundary inside a surrogate pair is no place for the caret.
            if (i > 0 && i < line.length() && splitsPair(line.offset() + i))
                continue;
            const int d = int(LinePainter::TextWidth(line, *storage, g, invisibles, i));
            if (d >= t) {
                g.Bold = segment && segment->Bold;
                g.Italic = segment && segment->Italic;
                g.Underline = segment && segment->Underline;
                int before = std::max(i - 1, 0);
                if (before > 0 && splitsPair(line.offset() + before))
                    --before;
                QString shown = LinePainter::CharToDisplayAt(line, *storage, before, invisibles);
                if (shown.size() == 1 && shown.at(0).isHighSurrogate())
                    shown = storage->getText(line.offset() + before, 2);
                const int j = int(g.StringWidth(shown));
                m = i;
                if (t < d - j / 2.0)
                    m = before;
                g.Bold = g.Italic = g.Underline = false;
                break;
            }
        }
    }
    return line.offset() + std::min(m, line.length() - line.delimiterLength);
}

double CodeEditField::XposForOffset(const TextLine &line, int pos)
{
    return LinePainter::TextWidth(const_cast<TextLine &>(line), *TextStorage(), tmpPicture(),
                                  DisplayInvisibleCharacters(), pos - line.offset());
}

void CodeEditField::XYAtCharPos(int pos, int &x, int &y)
{
    XYAtCharPos(pos, lines()->getLineNumberForOffset(pos, 0), x, y);
}

void CodeEditField::XYAtCharPos(int pos, int lineIndex, int &x, int &y)
{
    const auto table = lines();
    const auto line = table->getLine(lineIndex);
    if (!line)
        return;
    const int row =
        EnableLineFoldings() ? table->getNumberOfVisibleLinesUpToLine(lineIndex) : lineIndex;
    const int top = TextHeight() * (row - ScrollPosition());
    x = int(std::trunc(LeftMarginOffset() + LineNumOffset() - ScrollPositionX() +
                       XposForOffset(*line, pos)));
    y = top + TextHeight();
}

void CodeEditField::getFieldXY(int &x, int &y) const
{
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    x = corner.x();
    y = corner.y();
}
