#include "editfield/LinePainter.h"

#include "document/TextLine.h"
#include "editfield/EditFieldGlobals.h"
#include "editfield/LineGraphics.h"
#include "text/GapBuffer.h"
#include "text/TextPlaceholder.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <cmath>

namespace LinePainter
{

namespace
{

const QString &middleDot()
{
    static const QString s(QChar(0x00B7));
    return s;
}

const QString &tabArrow()
{
    static const QString s(QChar(0x279D));
    return s;
}

const QString &pilcrow()
{
    static const QString s(QChar(0x00B6));
    return s;
}

bool isTextKind(int type)
{
    return type != TextSegment::Space && type != TextSegment::Tab && type != TextSegment::LineEnd;
}

// Plain runs of long lines measure as one piece each.
static_assert(TextLine::LongLinePiece <= LineGraphics::MeasurePiece);

// A run of text longer than one piece: read, measured and drawn a piece at a time, never
// copied whole. Cut as LineGraphics cuts a text, so the pieces drawn stand where the
// measure puts them.
bool isLongRun(const SegmentList::Record &segment)
{
    return segment.length > LineGraphics::MeasurePiece && segment.type != TextSegment::Placeholder &&
           isTextKind(segment.type);
}

// Text runs of a line longer than this measure as the sums of their characters' advances
// (LineGraphics::AdvanceSum): shaping such a line whole would hold the window for seconds.
// They are drawn by the same advances (LineGraphics::DrawByAdvances), without kerning.
constexpr int ExactLineLength = 1 << 22;

bool quickMeasure(const TextLine &line)
{
    return line.length() > ExactLineLength;
}

// Calls piece(text, x, width) for the pieces of the storage's characters start .. start +
// length - 1 in order, x being the width of those before it, until piece returns false.
template <class Piece>
double forEachPiece(const GapBuffer &storage, LineGraphics &g, int start, int length, bool quick,
                    Piece piece)
{
    double x = 0;
    for (int done = 0; done < length;) {
        const QString window = storage.getText(
            start + done,
            std::min(length - done, LineGraphics::MeasurePiece + LineGraphics::PieceLookahead));
        const int n = LineGraphics::pieceLength(window);
        const QString text = window.first(n);
        const double width = quick ? g.AdvanceSum(text) : g.StringWidth(text);
        if (!piece(text, x, width))
            break;
        x += width;
        done += n;
    }
    return x;
}

// The width of the line's characters start .. start + length - 1 (absolute offsets) as a text
// run in the current style: for an ordinary line the width LineGraphics::StringWidth gives
// their text.
double runWidth(const TextLine &line, const GapBuffer &storage, LineGraphics &g, int start,
                int length)
{
    const bool quick = quickMeasure(line);
    if (length <= LineGraphics::MeasurePiece) {
        const QString text = storage.getText(start, length);
        return quick ? g.AdvanceSum(text) : g.StringWidth(text);
    }
    return forEachPiece(storage, g, start, length, quick,
                        [](const QString &, double, double) { return true; });
}

// Draws the pieces of a long run that reach the surface, the run starting at x.
void drawRun(const TextLine &line, const GapBuffer &storage, LineGraphics &g, int start,
             int length, double x, int y)
{
    const bool quick = quickMeasure(line);
    const auto drawVisible = [&g, x, y, quick](const QString &text, double left, double width) {
        if (x + left >= g.Width())
            return false;
        if (x + left + width >= 0) {
            if (quick)
                g.DrawByAdvances(text, x + left, y);
            else
                g.DrawPiece(text, x + left, y);
        }
        return true;
    };
    forEachPiece(storage, g, start, length, quick, drawVisible);
}

// What a segment's width is taken of while painting.
QString measuringText(const TextLine &line, int index, const GapBuffer &storage, bool showInvisible)
{
    const SegmentList::Record segment = line.words.record(index);
    switch (segment.type) {
    case TextSegment::Space:
        return QStringLiteral(" ");
    case TextSegment::Tab:
        return line.TABCHAR();
    case TextSegment::LineEnd:
        return showInvisible ? pilcrow() : QString();
    case TextSegment::Placeholder:
        return PlaceholderLabel(line, index, storage);
    default:
        return storage.getText(line.offset() + segment.offset, segment.length);
    }
}

void drawPlaceholderBox(const TextLine &line, int index, LineGraphics &g, double x, double y,
                        int selStart, int selLength)
{
    const SegmentList::Record segment = line.words.record(index);
    const int start = line.offset() + segment.offset;
    const bool selected =
        start >= selStart && start + segment.length <= selStart + selLength && selLength > 0;
    const int d = selected ? 50 : 0;
    const QColor box = QColor::fromRgb(QRgb(PlaceholderBoxColor(line, index)));
    const QColor fore = g.ForeColor;
    if (QPainter *p = g.painter()) {
        const double height = g.TextHeight();
        const QRectF rect(int(x), int(y - g.TextAscent()), int(line.words.width(index)),
                          int(height) + 1);
        const double radius = height / 2.0;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(EditFieldGlobals::DarkerColor(EditFieldGlobals::DarkerColor(box, 30), d));
        p->setBrush(EditFieldGlobals::DarkerColor(box, d));
        p->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        p->restore();
    }
    g.ForeColor = selected ? EditFieldGlobals::InvertColor(fore) : fore;
}

void setStyle(LineGraphics &g, const SegmentStyle &style)
{
    g.Bold = style.bold;
    g.Italic = style.italic;
    g.Underline = style.underline;
}

// Measures segment i as a paint does, in the style set on g, unless its width is known; text
// is its measuring text when that was read.
void measureAsPainted(TextLine &line, int i, const SegmentList::Record &segment,
                      const GapBuffer &storage, LineGraphics &g, bool showInvisible, QString &text)
{
    SegmentList &words = line.words;
    if (words.width(i) >= 0)
        return;
    if (isLongRun(segment) || (segment.type == TextSegment::Text && quickMeasure(line))) {
        words.setWidth(i, runWidth(line, storage, g, line.offset() + segment.offset,
                                   segment.length));
    } else {
        text = measuringText(line, i, storage, showInvisible);
        words.setWidth(i, g.StringWidth(text));
    }
}

// A paint's widths hold for one measuring key and one invisible-marks setting.
void measureWithSetting(TextLine &line, LineGraphics &g, bool showInvisible)
{
    if (showInvisible != line.showInvisible)
        line.words.forgetWidths();
    line.words.measureWith(g.measureKey());
}

} // namespace

QString PlaceholderLabel(const TextLine &line, int index, const GapBuffer &storage)
{
    const auto placeholder = line.PlaceholderOfSegment(index);
    const SegmentList::Record segment = line.words.record(index);
    const QString label = placeholder
                              ? storage.getText(line.offset() + placeholder->textRange.offset(),
                                                placeholder->textRange.length())
                              : storage.getText(line.offset() + segment.offset, segment.length);
    return QStringLiteral("  ") + label + QStringLiteral("  ");
}

int PlaceholderBoxColor(const TextLine &line, int index)
{
    const auto placeholder = line.PlaceholderOfSegment(index);
    return placeholder ? placeholder->placeholderBackgroundColor : TextPlaceholder::DefaultBoxColor;
}

QColor MarkColor()
{
    return EditFieldGlobals::DarkerColor(QGuiApplication::palette().color(QPalette::Highlight), 50);
}

void Paint(TextLine &line, const GapBuffer &storage, LineGraphics &g, double x, double y,
           const QColor &textColor, bool showInvisible, int selStart, int selLength,
           bool drawLeading)
{
    if (line.words.isEmpty() && line.length() > 0)
        line.ParseLine(storage, int(textColor.rgb() & 0xFFFFFF));
    // A trail paint draws only part of the line: the line keeps its measured width.
    const double keptWidth = line.Width;
    line.Width = 0;
    bool seenText = false;
    const QColor mark = MarkColor();
    const bool rowOnSurface = y >= 0 && y <= g.Height() + g.TextHeight();
    SegmentList &words = line.words;
    measureWithSetting(line, g, showInvisible);
    // Past the surface's right edge the rest of a long line is neither drawn nor measured: a
    // fresh colouring of it would otherwise be measured whole by the paint that shows it. It
    // keeps the width of its last full paint then.
    const bool stopAtEdge = g.painter() && line.length() > TextLine::LongLineLength;
    const bool quick = quickMeasure(line);
    bool stopped = false;
    for (int i = 0; i < words.size(); ++i) {
        if (stopAtEdge && x >= g.Width()) {
            stopped = true;
            break;
        }
        const SegmentList::Record segment = words.record(i);
        g.ForeColor = mark;
        const int type = segment.type;
        if (!isTextKind(type) && !drawLeading && !seenText)
            continue;
        const SegmentStyle style = words.styleAt(i);
        if (isTextKind(type)) {
            g.ForeColor = line.isHighlighted() ? QColor::fromRgb(QRgb(style.textColor)) : textColor;
            seenText = true;
        }
        setStyle(g, style);
        g.Italic = g.Italic || line.Italic;
        QString text;
        const bool longRun = isLongRun(segment);
        measureAsPainted(line, i, segment, storage, g, showInvisible, text);
        const double width = words.width(i);
        if ((isTextKind(type) || showInvisible) && x + width >= 0 && x < g.Width() &&
            rowOnSurface && g.painter()) {
            if (longRun)
                drawRun(line, storage, g, line.offset() + segment.offset, segment.length,
                        quick ? x : int(x), int(y));
            else if (type == TextSegment::Space)
                text = middleDot();
            else if (type == TextSegment::Tab)
                text = tabArrow();
            else if (type == TextSegment::LineEnd)
                text = pilcrow();
            else if (text.isNull())
                text = measuringText(line, i, storage, showInvisible);
            if (type == TextSegment::Placeholder)
                drawPlaceholderBox(line, i, g, x, y, selStart, selLength);
            // A line measured by its characters' advances is drawn by them too: a shaped run
            // would end short of, or past, where the next one is put.
            if (!longRun && quick && isTextKind(type) && type != TextSegment::Placeholder)
                g.DrawByAdvances(text, x, int(y));
            else if (!longRun)
                g.DrawString(text, int(x), int(y));
        }
        line.Width += width;
        x += width;
    }
    if (line.folded && g.painter()) {
        const double top = y - g.TextAscent();
        if (const auto trail = EditFieldGlobals::BlockFoldedTrailImage()) {
            g.painter()->drawImage(
                QPoint(int(x + 3), int(top + (g.TextHeight() - trail->height()) / 2.0 + 1)),
                *trail);
        } else {
            const auto mark =
                EditFieldGlobals::builtInMarker(QStringLiteral("blockFoldedTrailMarker"));
            g.painter()->drawImage(
                QPoint(int(x + 3), int(top + (g.TextHeight() - mark->height()) / 2.0 + 1)), *mark);
        }
    }
    if (!drawLeading || stopped)
        line.Width = keptWidth;
    else
        line.measureKey = g.measureKey();
    line.showInvisible = showInvisible;
}

double TextWidth(TextLine &line, const GapBuffer &storage, LineGraphics &g, bool showInvisible,
                 int count)
{
    if (count == 0)
        return 0;
    if (count < 0) {
        count = line.length();
        if (line.measureKey != g.measureKey())
            line.Width = 0;
        if (TotalWidth(line) >= 1)
            return TotalWidth(line);
    }
    line.measureKey = g.measureKey();
    if (line.words.isEmpty())
        line.ParseLine(storage, 0);
    if (line.words.isEmpty())
        return runWidth(line, storage, g, line.offset(), line.length());
    SegmentList &words = line.words;
    words.measureWith(g.measureKey());
    // Summed as a paint sums them: a float loses whole pixels past a few million of them.
    double sum = 0;
    for (int i = 0; i < words.size(); ++i) {
        const SegmentList::Record segment = words.record(i);
        const int end = segment.offset + segment.length;
        const bool partial =
            isTextKind(segment.type) && segment.type != TextSegment::Placeholder && end > count;
        if (words.width(i) < 0 || partial) {
            setStyle(g, words.styleAt(i));
            double width;
            if (segment.type == TextSegment::LineEnd) {
                width = showInvisible ? g.StringWidth(QStringLiteral(" ")) : 0.0;
            } else if (partial || isLongRun(segment) || segment.type == TextSegment::Text) {
                width = runWidth(line, storage, g, line.offset() + segment.offset,
                                 std::max(0, std::min(count, end) - segment.offset));
            } else {
                width = g.StringWidth(measuringText(line, i, storage, showInvisible));
            }
            // A whole run of text measures as a paint measures it (the line's own italic
            // aside): kept, so the paint after a measure shapes nothing again.
            if (!partial && segment.type == TextSegment::Text && !line.Italic)
                words.setWidth(i, width);
            sum += width;
        } else {
            sum += words.width(i);
        }
        if (end >= count)
            break;
    }
    return sum;
}

void MeasureTo(TextLine &line, const GapBuffer &storage, LineGraphics &g, bool showInvisible,
               int x, int textColor)
{
    if (line.words.isEmpty() && line.length() > 0)
        line.ParseLine(storage, textColor);
    measureWithSetting(line, g, showInvisible);
    line.showInvisible = showInvisible;
    SegmentList &words = line.words;
    double right = 0;
    for (int i = 0; i < words.size() && right < x; ++i) {
        const SegmentList::Record segment = words.record(i);
        setStyle(g, words.styleAt(i));
        g.Italic = g.Italic || line.Italic;
        QString text;
        measureAsPainted(line, i, segment, storage, g, showInvisible, text);
        right += words.width(i);
    }
    g.Bold = g.Italic = g.Underline = false;
}

int TotalWidth(const TextLine &line)
{
    return int(line.Width);
}

int LocalSegmentForXPos(const TextLine &line, int x)
{
    const SegmentList &words = line.words;
    if (words.isEmpty())
        return -1;
    double left = 0;
    for (int i = 0; i < words.size(); ++i) {
        const double right = left + words.width(i);
        if (left <= x && x <= right)
            return i;
        left = right;
    }
    return words.size() - 1;
}

QString CharToDisplayAt(const TextLine &line, const GapBuffer &storage, int index,
                        bool showInvisible)
{
    const QString c = storage.getCharAt(line.offset() + index);
    if (c == QLatin1String(" "))
        return c;
    if (c == QLatin1String("\t"))
        return line.TABCHAR();
    if (c == QLatin1String("\n") || c == QLatin1String("\r"))
        return showInvisible ? pilcrow() : QString();
    return c;
}

} // namespace LinePainter
