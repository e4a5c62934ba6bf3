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

QString placeholderLabel(const TextLine &line, const TextSegment &segment, const GapBuffer &storage)
{
    const auto *placeholder = dynamic_cast<const TextPlaceholder *>(&segment);
    const QString label = placeholder
                              ? storage.getText(line.offset() + placeholder->textRange.offset(),
                                                placeholder->textRange.length())
                              : storage.getText(line.offset() + segment.offset(), segment.length());
    return QStringLiteral("  ") + label + QStringLiteral("  ");
}

// What a segment's width is taken of while painting.
QString measuringText(const TextLine &line, const TextSegment &segment, const GapBuffer &storage,
                      bool showInvisible)
{
    switch (segment.Type) {
    case TextSegment::Space:
        return QStringLiteral(" ");
    case TextSegment::Tab:
        return line.TABCHAR;
    case TextSegment::LineEnd:
        return showInvisible ? pilcrow() : QString();
    case TextSegment::Placeholder:
        return placeholderLabel(line, segment, storage);
    default:
        return storage.getText(line.offset() + segment.offset(), segment.length());
    }
}

bool sameFont(const TextSegment &segment, const LineGraphics &g)
{
    return segment.lastSize == g.TextSize() &&
           segment.lastFont.compare(g.TextFont(), Qt::CaseInsensitive) == 0;
}

void drawPlaceholderBox(const TextLine &line, const TextSegment &segment, LineGraphics &g, double x,
                        double y, int selStart, int selLength)
{
    const int start = line.offset() + segment.offset();
    const bool selected =
        start >= selStart && start + segment.length() <= selStart + selLength && selLength > 0;
    const int d = selected ? 50 : 0;
    const auto *placeholder = dynamic_cast<const TextPlaceholder *>(&segment);
    const int rgb =
        placeholder ? placeholder->placeholderBackgroundColor : TextPlaceholder::DefaultBoxColor;
    const QColor box = QColor::fromRgb(QRgb(rgb));
    const QColor fore = g.ForeColor;
    if (QPainter *p = g.painter()) {
        const double height = g.TextHeight();
        const QRectF rect(int(x), int(y - g.TextAscent()), int(segment.Width), int(height) + 1);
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

} // namespace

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
    for (const auto &segment : line.words) {
        g.ForeColor = mark;
        const int type = segment->Type;
        if (!isTextKind(type) && !drawLeading && !seenText)
            continue;
        if (isTextKind(type)) {
            g.ForeColor =
                line.isHighlighted() ? QColor::fromRgb(QRgb(segment->TextColor)) : textColor;
            seenText = true;
        }
        g.Bold = segment->Bold || line.Bold;
        g.Underline = segment->Underline || line.Underline;
        g.Italic = segment->Italic || line.Italic;
        if (!sameFont(*segment, g) || showInvisible != line.showInvisible)
            segment->Width = -1;
        QString text;
        if (segment->Width < 0) {
            text = measuringText(line, *segment, storage, showInvisible);
            segment->Width = g.StringWidth(text);
        }
        if ((isTextKind(type) || showInvisible) && x + segment->Width >= 0 && x < g.Width() &&
            rowOnSurface && g.painter()) {
            if (type == TextSegment::Space)
                text = middleDot();
            else if (type == TextSegment::Tab)
                text = tabArrow();
            else if (type == TextSegment::LineEnd)
                text = pilcrow();
            else if (text.isNull())
                text = measuringText(line, *segment, storage, showInvisible);
            if (type == TextSegment::Placeholder)
                drawPlaceholderBox(line, *segment, g, x, y, selStart, selLength);
            g.DrawString(text, int(x), int(y));
        }
        line.Width += segment->Width;
        segment->lastFont = g.TextFont();
        segment->lastSize = g.TextSize();
        x += segment->Width;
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
    if (!drawLeading)
        line.Width = keptWidth;
    else {
        line.lastFont = g.TextFont();
        line.lastSize = g.TextSize();
    }
    line.showInvisible = showInvisible;
}

float TextWidth(TextLine &line, const GapBuffer &storage, LineGraphics &g, bool showInvisible,
                int count)
{
    if (count == 0)
        return 0;
    if (count < 0) {
        count = line.length();
        if (!sameFont(line, g))
            line.Width = 0;
        if (TotalWidth(line) >= 1)
            return float(TotalWidth(line));
    }
    line.lastFont = g.TextFont();
    line.lastSize = g.TextSize();
    if (line.words.isEmpty())
        line.ParseLine(storage, 0);
    if (line.words.isEmpty())
        return float(g.StringWidth(storage.getText(line.offset(), line.length())));
    float sum = 0;
    for (const auto &segment : line.words) {
        const int end = segment->offset() + segment->length();
        const bool partial = segment->Type != TextSegment::Space &&
                             segment->Type != TextSegment::Tab &&
                             segment->Type != TextSegment::LineEnd &&
                             segment->Type != TextSegment::Placeholder && end > count;
        if (!sameFont(*segment, g))
            segment->Width = -1;
        if (segment->Width < 0 || partial) {
            g.Bold = segment->Bold;
            g.Italic = segment->Italic;
            g.Underline = segment->Underline;
            QString text;
            if (segment->Type == TextSegment::LineEnd)
                text = showInvisible ? QStringLiteral(" ") : QString();
            else if (partial)
                text = storage.getText(line.offset() + segment->offset(),
                                       std::max(0, count - segment->offset()));
            else
                text = measuringText(line, *segment, storage, showInvisible);
            sum += float(g.StringWidth(text));
        } else {
            sum += float(segment->Width);
        }
        segment->lastFont = g.TextFont();
        segment->lastSize = g.TextSize();
        if (end >= count)
            break;
    }
    return sum;
}

int TotalWidth(const TextLine &line)
{
    return int(line.Width);
}

std::shared_ptr<TextSegment> LocalSegmentForXPos(const TextLine &line, int x)
{
    if (line.words.isEmpty())
        return nullptr;
    float left = 0;
    for (const auto &segment : line.words) {
        const float right = left + float(segment->Width);
        if (left <= float(x) && float(x) <= right)
            return segment;
        left = right;
    }
    return line.words.last();
}

QString CharToDisplayAt(const TextLine &line, const GapBuffer &storage, int index,
                        bool showInvisible)
{
    const QString c = storage.getCharAt(line.offset() + index);
    if (c == QLatin1String(" "))
        return c;
    if (c == QLatin1String("\t"))
        return line.TABCHAR;
    if (c == QLatin1String("\n") || c == QLatin1String("\r"))
        return showInvisible ? pilcrow() : QString();
    return c;
}

} // namespace LinePainter
