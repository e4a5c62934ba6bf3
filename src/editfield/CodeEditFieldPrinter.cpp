/*
 * Turns document lines into printed rows in two steps: layoutLine cuts a line into measured pieces
 * with a row and an x for each, and drawRows paints a span of those rows. DrawBlock runs both for
 * line after line, moving a baseline down the block until the next line does not fit. The place
 * where a line was cut is kept between calls, so the pages of one print job must go through the
 * same object in order. Measuring and drawing use the same painter's device, so the printer must
 * not outlive that painter.
 */
#include "editfield/CodeEditFieldPrinter.h"

#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/EditFieldGlobals.h"
#include "editfield/LineGraphics.h"
#include "editfield/LinePainter.h"
#include "text/DataRange.h"
#include "text/GapBuffer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <vector>

// One printed piece of a line: a segment, or part of a cut one, at its place in its row.
struct CodeEditFieldPrinter::Piece {
    int type = TextSegment::Text;
    // What is measured and what is drawn (a blank measures " " and shows "·").
    QString text;
    QString shown;
    QColor color;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool hasBackground = false;
    QColor background;
    // Set and read only for placeholders.
    QColor box;
    double width = 0;
    double x = 0;
    int row = 0;
    // A later piece of a run too long to measure whole: it fills the rest of its row first.
    bool continuesRun = false;
};

// The row count starts at 1, so a line without pieces still takes up one row.
struct CodeEditFieldPrinter::Layout {
    std::vector<Piece> pieces;
    int rows = 1;
};

namespace
{

// Placeholders count as text here; code that cuts text has to exclude them itself.
bool isTextKind(int type)
{
    return type != TextSegment::Space && type != TextSegment::Tab && type != TextSegment::LineEnd;
}

// The upper byte is masked off, and QColor::fromRgb ignores alpha, so the colour is always opaque.
QColor rgb(int value)
{
    return QColor::fromRgb(QRgb(value & 0xFFFFFF));
}

// The length of the beginning of text that holds count characters, never ending inside a
// surrogate pair.
int charBoundary(const QString &text, int count)
{
    // For "ab" followed by a surrogate pair, a count of 3 would end between the two halves, so the
    // answer is 2.
    if (count > 0 && count < text.size() && text.at(count - 1).isHighSurrogate())
        --count;
    return count;
}

} // namespace

CodeEditFieldPrinter::CodeEditFieldPrinter(QPainter *g, const QFont &font,
                                           std::shared_ptr<GapBuffer> storage,
                                           std::shared_ptr<LineManager> lines,
                                           const QColor &defaultColor, bool displayInvisible)
    : defaultColor(defaultColor), displayInvisible(displayInvisible), g(g), lines(std::move(lines)),
      TextStorage(std::move(storage)), mFont(font)
{
    // Without a painter the ascent and height stay 0; DrawBlock returns before it divides by the
    // height.
    if (g) {
        const QFontMetricsF metrics(mFont, g->device());
        mAscent = metrics.ascent();
        mHeight = metrics.height();
    }
}

CodeEditFieldPrinter::~CodeEditFieldPrinter() = default;

QFont CodeEditFieldPrinter::styled(bool bold, bool italic, bool underline) const
{
    QFont f = mFont;
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

double CodeEditFieldPrinter::widthOf(const QString &text, bool bold, bool italic,
                                     bool underline) const
{
    // Without a painter every width is 0, so nothing ever wraps and RowsOf answers 1.
    if (text.isEmpty() || !g)
        return 0;
    return QFontMetricsF(styled(bold, italic, underline), g->device()).horizontalAdvance(text);
}

// Works in two passes: the first makes measured pieces from the segments, the second gives each
// piece its row and x and cuts text that is wider than a row. Without wrapping it stops at the
// first piece that does not fit.
CodeEditFieldPrinter::Layout CodeEditFieldPrinter::layoutLine(TextLine &line, int wrapWidth,
                                                              bool wrap)
{
    Layout layout;
    // A line that has a length but no segments has not been parsed yet, and without this step it
    // would print as an empty row.
    if (line.words.isEmpty() && line.length() > 0)
        line.ParseLine(*TextStorage, int(defaultColor.rgb() & 0xFFFFFF));
    const QColor mark = LinePainter::MarkColor();
    // The work list: one piece per segment, measured here; the line's own segments are only
    // read.
    std::vector<Piece> work;
    for (int i = 0; i < line.words.size(); ++i) {
        const TextSegment segment = line.words.at(i);
        Piece p;
        p.type = segment.Type;
        p.bold = segment.Bold;
        p.italic = segment.Italic || line.Italic;
        p.underline = segment.Underline;
        p.color = mark;
        p.hasBackground = segment.HasBackgroundColor && p.type != TextSegment::LineEnd;
        p.background = rgb(segment.BackgroundColor);
        const int start = line.offset() + segment.offset();
        switch (p.type) {
        case TextSegment::Space:
            p.text = QStringLiteral(" ");
            p.shown = QString(QChar(0x00B7));
            break;
        case TextSegment::Tab:
            // A tab takes the width of the line's tab text, while the arrow is only what gets
            // drawn in that space.
            p.text = line.TABCHAR();
            p.shown = QString(QChar(0x279D));
            break;
        case TextSegment::LineEnd:
            // The mark needs room only when it is shown; otherwise a hidden line end could push
            // itself onto a further row.
            p.text = displayInvisible ? QString(QChar(0x00B6)) : QString();
            p.shown = QString(QChar(0x00B6));
            break;
        case TextSegment::Placeholder:
            p.text = LinePainter::PlaceholderLabel(line, i, *TextStorage);
            p.shown = p.text;
            p.box = rgb(LinePainter::PlaceholderBoxColor(line, i));
            break;
        default:
            p.text = TextStorage->getText(start, segment.length());
            p.shown = p.text;
            break;
        }
        // Blanks, tabs and line ends keep the mark colour. A segment's own colour counts only once
        // the line has been highlighted.
        if (isTextKind(p.type))
            p.color = line.isHighlighted() ? rgb(segment.TextColor) : defaultColor;
        if (p.type == TextSegment::Placeholder || p.text.size() <= LineGraphics::MeasurePiece) {
            p.width = widthOf(p.text, p.bold, p.italic, p.underline);
            work.push_back(std::move(p));
            continue;
        }
        // A long run goes as pieces, so that no measure or cut of it takes the run whole.
        const QString whole = p.text;
        for (QStringView rest(whole); !rest.isEmpty();) {
            const int n = LineGraphics::pieceLength(rest);
            p.text = rest.first(n).toString();
            p.shown = p.text;
            p.width = widthOf(p.text, p.bold, p.italic, p.underline);
            // The piece is copied, not moved, because the same object serves for the next part.
            // The flag is set after the first copy, so only the later parts carry it.
            work.push_back(p);
            p.continuesRun = true;
            rest = rest.sliced(n);
        }
    }

    const double rowStart = 0;
    const double rightEdge = wrapWidth;
    double x = rowStart;
    for (size_t i = 0; i < work.size(); ++i) {
        // Has to be a copy: the insert below can move the vector's storage and would leave a
        // reference dangling.
        Piece p = work[i];
        if (p.width > 0 && x + p.width > rightEdge) {
            // Only text can be cut; a blank, tab, line end or placeholder stays whole.
            const bool cuttable = isTextKind(p.type) && p.type != TextSegment::Placeholder;
            // An ordinary word is cut only when it is wider than a whole row. At x = 450 of 500, a
            // word 80 wide compares with 500 and moves down whole, while a continued part of the
            // same width compares with the 50 left and is cut there.
            const double room = p.continuesRun && x > rowStart ? rightEdge - x : wrapWidth;
            if (p.width > room && cuttable && p.text.size() > 1) {
                // The longest beginning narrower than the room, but at least one character, so
                // the cutting always ends.
                int n = 1;
                // With characters 10 wide and a room of 55, the loop stops at n = 6 (60 wide), so
                // n - 1 = 5 characters are kept.
                while (n <= p.text.size() &&
                       widthOf(p.text.left(n), p.bold, p.italic, p.underline) < room)
                    ++n;
                const int keep = charBoundary(p.text, std::max(1, n - 1));
                if (keep < p.text.size()) {
                    Piece rest = p;
                    rest.continuesRun = false;
                    rest.text = p.text.mid(keep);
                    rest.shown = rest.text;
                    rest.width = widthOf(rest.text, p.bold, p.italic, p.underline);
                    p.text = p.text.left(keep);
                    p.shown = p.text;
                    p.width = widthOf(p.text, p.bold, p.italic, p.underline);
                    // Without wrapping the remainder is dropped, since there is no further row to
                    // take it.
                    if (wrap)
                        work.insert(work.begin() + std::ptrdiff_t(i) + 1, std::move(rest));
                }
            }
            // Tested again because the cut may have made the piece fit on the current row.
            if (x + p.width > rightEdge) {
                if (!wrap) {
                    // A piece too wide for a whole row still shows what fits of it.
                    if (x == rowStart) {
                        p.x = x;
                        p.row = 0;
                        layout.pieces.push_back(p);
                    }
                    break;
                }
                // A piece that is too wide even at the start of a row stays there; a new row would
                // only leave an empty one above it.
                if (x > rowStart) {
                    ++layout.rows;
                    x = rowStart;
                }
            }
        }
        p.x = x;
        p.row = layout.rows - 1;
        x += p.width;
        layout.pieces.push_back(std::move(p));
    }
    return layout;
}

// Does the whole layout to count the rows. To agree with DrawBlock, the width passed must already
// be reduced by the line number column.
int CodeEditFieldPrinter::RowsOf(TextLine &line, int wrapWidth, bool wrap)
{
    return layoutLine(line, wrapWidth, wrap).rows;
}

// Draws the rows from fromRow up to but not including toRow. The first of them goes on the given
// baseline, whatever its place in the line, which is how a cut line goes on at the top of a page.
void CodeEditFieldPrinter::drawRows(const Layout &layout, double left, double baseline,
                                    int wrapWidth, int fromRow, int toRow)
{
    g->save();
    // A piece wider than a row is clipped at the row's right edge.
    g->setClipRect(QRectF(left, -1e6, wrapWidth, 2e6), Qt::IntersectClip);
    for (const Piece &p : layout.pieces) {
        if (p.row < fromRow || p.row >= toRow)
            continue;
        const double x = left + p.x;
        const double base = baseline + (p.row - fromRow) * mHeight;
        const double top = base - mAscent;
        // Filled before the test for invisible characters, so a coloured background also runs
        // through blanks that show no mark.
        if (p.hasBackground)
            g->fillRect(QRectF(std::ceil(x), top, std::ceil(p.width), mHeight + 1), p.background);
        const bool draws = isTextKind(p.type) || displayInvisible;
        if (!draws)
            continue;
        if (p.type == TextSegment::Placeholder) {
            const double radius = mHeight / 2.0;
            g->save();
            g->setRenderHint(QPainter::Antialiasing);
            g->setPen(EditFieldGlobals::DarkerColor(p.box, 30));
            g->setBrush(p.box);
            g->drawRoundedRect(QRectF(int(x), int(top), int(p.width), int(mHeight) + 1)
                                   .adjusted(0.5, 0.5, -0.5, -0.5),
                               radius, radius);
            g->restore();
        }
        g->setFont(styled(p.bold, p.italic, p.underline));
        g->setPen(p.color);
        g->drawText(QPointF(int(x), int(base)), p.shown);
    }
    g->restore();
}

int CodeEditFieldPrinter::DrawBlock(int x, int y, int width, int height, const DataRange *range,
                                    bool wrap, bool lineNumbers)
{
    if (!g || !lines)
        return -1;
    int first = 0;
    int last = lines->Count() - 1;
    if (range) {
        first = range->offset();
        last = range->offset() + range->length();
    }
    // Rows of a line cut at the last block's bottom are skipped only when the block goes on
    // with that line.
    int skipRows = first == mResumeLine ? mResumeRow : 0;
    mResumeLine = -1;
    mResumeRow = 0;

    const double blockTop = y + mAscent;
    double baseline = blockTop;
    const double bottom = std::min<double>(y + height, g->device()->height());
    int A = 0;
    const QColor numberColor(0x88, 0x88, 0x88);
    const QColor separatorColor(0xCC, 0xCC, 0xCC);
    // The column is measured for the highest number in the range, so all rows of the block share
    // one text edge.
    if (lineNumbers)
        A = int(widthOf(QString::number(last + 1) + QStringLiteral("."), false, false, false) + 4);
    const int wrapWidth = std::max(1, width - A);
    int printed = first - 1;
    for (int i = first; i <= last; ++i) {
        const auto line = lines->getLine(i);
        // A missing line counts as printed, so the caller goes on past it.
        if (!line) {
            printed = i;
            continue;
        }
        const Layout layout = layoutLine(*line, wrapWidth, wrap);
        // If the line now takes fewer rows than were skipped, its last row is still printed: 8
        // rows to skip in a line of 5 start at row 4.
        const int from = std::min(skipRows, layout.rows - 1);
        skipRows = 0;
        const int remaining = layout.rows - from;
        // Whole rows that still fit above the bottom of the block.
        const int fit = std::max(0, int(std::floor((bottom - (baseline - mAscent)) / mHeight)));
        // The exact comparison holds because the baseline starts as a copy of blockTop and changes
        // only when rows are drawn.
        const bool firstOnPage = baseline == blockTop;
        int count = remaining;
        if (remaining > fit) {
            if (!firstOnPage)
                return printed;
            // Taller than the block: the rows that fit now (one at least), the rest next time.
            count = std::max(1, fit);
        }
        drawRows(layout, x + A, baseline, wrapWidth, from, from + count);
        if (lineNumbers) {
            // A line continued from the last block gets no second number.
            if (from == 0) {
                const QString number = QString::number(i + 1);
                const int nx =
                    int(x + A - widthOf(number + QStringLiteral("."), false, false, false) - 2);
                g->setFont(mFont);
                g->setPen(numberColor);
                g->drawText(QPointF(nx, int(baseline)), number);
            }
            g->setPen(separatorColor);
            const double top = baseline - mAscent;
            g->drawLine(QPointF(x + A - 2, top), QPointF(x + A - 2, top + count * mHeight));
        }
        baseline += count * mHeight;
        if (count < remaining) {
            mResumeLine = i;
            mResumeRow = from + count;
            return printed;
        }
        printed = i;
    }
    return last;
}

#include "editfield/CodeEditField.h"

// The method has the same name as the class, so the class needs the leading colons in here. The
// printer shares the document's storage and lines, and the given painter is left with the text
// font set.
std::unique_ptr<::CodeEditFieldPrinter> CodeEditField::CodeEditFieldPrinter(QPainter *g)
{
    const QFont font = textFont();
    if (g)
        g->setFont(font);
    return std::make_unique<::CodeEditFieldPrinter>(g, font, TextStorage(), lines(), TextColor(),
                                                    DisplayInvisibleCharacters());
}
