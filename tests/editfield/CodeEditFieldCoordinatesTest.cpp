// Pixels to offsets and back, measured with the same widths that were painted.

#include "ViewFixture.h"

#include "editfield/LinePainter.h"
#include "text/GapBuffer.h"
#include "text/TextPlaceholder.h"

#include <QFontMetricsF>

#include <cmath>

namespace editfieldview
{
namespace
{

// Every offset that starts a visible position maps to a point that maps back to it.
void expectRoundTrip(ViewField &field)
{
    // Hidden lines are passed over because they have no row, and so no point, of their own.
    const auto table = field.lines();
    // XYAtCharPos gives y as the bottom edge of the row, so half a row is taken off to land in its
    // middle; the bottom edge itself is where the next row begins.
    const int half = field.TextHeight() / 2;
    int checked = 0;
    for (int i = 0; i < table->Count(); ++i) {
        const auto line = table->getLine(i);
        if (!line->visible)
            continue;
        // The line break is left out but its own offset is kept: with "abc\n" at 0 the loop runs 0
        // to 3, and 3 is the caret position behind the "c".
        const int end = line->offset() + line->length() - line->delimiterLength;
        for (int pos = line->offset(); pos <= end; ++pos) {
            int x = 0;
            int y = 0;
            field.XYAtCharPos(pos, x, y);
            EXPECT_EQ(field.CharPosAtXY(x, y - half), pos) << "line " << i << " offset " << pos;
            ++checked;
        }
    }
    // Guards against a pass in which hardly any line was visible and nothing was really compared.
    EXPECT_GT(checked, 100);
}

// The same check runs twice, at the origin and then with both scroll positions moved, so an offset
// that only one of the two directions takes into account shows up.
TEST_F(ViewTest, EveryOffsetRoundTripsThroughItsPixel)
{
    field->setDisplayLineNumbers(true);
    loadProgram();
    expectRoundTrip(*field);
    // Scrolled sideways and down as well.
    field->setScrollPosition(2);
    field->changeScrollValues(0, 2);
    repaintAll();
    expectRoundTrip(*field);
}

TEST_F(ViewTest, RoundTripHoldsWithFoldedBlocks)
{
    field->setDisplayLineNumbers(true);
    field->setEnableLineFoldings(true);
    loadProgram();
    ASSERT_GE(field->lines()->toggleLineFolding(5), 0);
    repaintAll();
    ASSERT_FALSE(field->lines()->getLine(7)->visible);
    expectRoundTrip(*field);
    // A line below the folded block sits five rows higher than its index.
    int x = 0;
    int y = 0;
    field->XYAtCharPos(offsetOfLine(12), x, y);
    EXPECT_EQ(y, (12 - 5 + 1) * field->TextHeight());
}

// A line past the long-line length and one long word: offsets round trip through their
// pixels at piece borders and far along, and the widest line's width is its painted width.
TEST_F(ViewTest, OffsetsOfALongLineRoundTripThroughTheirPixels)
{
    // Grows by whole statements until the length exceeds LongLineLength, so the first line is long
    // but still made of many short words.
    QString text;
    while (text.size() <= TextLine::LongLineLength)
        text += QStringLiteral("PRINT \"HELLO\" : X = X + 1 : ");
    // The one added is the line break, so this is the offset of the first W. The word has 3 * 1024
    // + 5 = 3077 letters, enough for the largest probe at wordStart + 3000.
    const int wordStart = int(text.size()) + 1;
    text += QLatin1Char('\n') + QString(3 * 1024 + 5, QLatin1Char('W')) + QLatin1Char('\n');
    // Connected before setText, so that a width reported during loading is caught as well as one
    // reported by the paint.
    float widest = 0;
    QObject::connect(field->events(), &CodeEditFieldEvents::MaxLineLengthChanged,
                     [&widest](float pixels) { widest = pixels; });
    field->setText(text);
    repaintAll();
    const auto first = field->lines()->getLine(0);
    // Summed in double as the reference; the signal carries a float, hence the tolerance relative
    // to the total below.
    double runs = 0;
    for (int i = 0; i < first->words.size(); ++i)
        runs += first->words.width(i);
    EXPECT_GT(widest, 1000.0f);
    EXPECT_NEAR(widest, runs, 1e-5 * runs); // a single-precision sum
    const int half = field->TextHeight() / 2;
    const int end = first->length() - first->delimiterLength;
    // The probes sit on both sides of multiples of 1024, at the start and end of the first line,
    // and at the same kind of borders inside the long word.
    const auto roundTrips = [&] {
        for (const int pos : {0, 1, 1023, 1024, 1025, 2047, 2048, 30001, end - 1, end, wordStart,
                              wordStart + 1023, wordStart + 1024, wordStart + 3000}) {
            int x = 0;
            int y = 0;
            field->XYAtCharPos(pos, x, y);
            EXPECT_EQ(field->CharPosAtXY(x, y - half), pos) << pos;
        }
    };
    roundTrips();
    // Freshly cut runs are measured by a paint only as far as the surface reaches; a point
    // beyond it measures the runs up to it.
    first->words.forgetWidths();
    repaintAll();
    // A negative width marks a run that has not been measured yet, here the last one, far right of
    // the surface.
    EXPECT_LT(first->words.width(first->words.size() - 1), 0);
    int x = 0;
    int y = 0;
    field->XYAtCharPos(30001, x, y);
    // The widths are dropped again because XYAtCharPos has just measured runs on its way to 30001;
    // the reverse lookup must manage without them.
    first->words.forgetWidths();
    EXPECT_EQ(field->CharPosAtXY(x, y - half), 30001);
    // Still unmeasured: the lookup stopped at the point instead of measuring the whole line.
    EXPECT_LT(first->words.width(first->words.size() - 1), 0);
    roundTrips();
    // A point inside a character lands on its nearer edge.
    const auto second = field->lines()->getLine(1);
    const double left = field->XposForOffset(*second, wordStart + 2000);
    const double right = field->XposForOffset(*second, wordStart + 2001);
    // A quarter of the way in belongs to the left edge, three quarters to the right one. Rounding
    // up here and down below moves both pixels towards the middle, so neither can slip out of the
    // character.
    EXPECT_EQ(field->offsetForXPos(*second, int(std::ceil(left + (right - left) / 4))),
              wordStart + 2000);
    EXPECT_EQ(field->offsetForXPos(*second, int(std::floor(right - (right - left) / 4))),
              wordStart + 2001);
}

// Compares families with what "System" resolves to on this machine, not with a fixed name, since
// the platform may substitute another font.
TEST(ViewFont, AnUnsetFontOrSizeDrawsInTheDefaults)
{
    const QFont standard = CodeEditField::fontFor(QStringLiteral("System"), 11);
    for (const QFont &unset :
         {CodeEditField::fontFor(QString(), 0), CodeEditField::fontFor(QStringLiteral("System"), 0),
          CodeEditField::fontFor(QString(), 11)}) {
        EXPECT_EQ(unset.pixelSize(), 11);
        EXPECT_EQ(unset.family(), standard.family());
    }
}

TEST_F(ViewTest, GeometryFollowsTheFontMetrics)
{
    field->setText(QStringLiteral("abc\n\tx\n"));
    repaintAll();
    const QFontMetricsF metrics(CodeEditField::fontFor(QStringLiteral("DejaVu Sans"), 14));
    // The height is cut to whole pixels and one is added, even if nothing was cut: 16.3 and 16.0
    // both give 17.
    EXPECT_EQ(field->TextHeight(), int(std::trunc(metrics.height())) + 1);
    int x = 0;
    int y = 0;
    field->XYAtCharPos(2, x, y);
    // The text starts 10 pixels in when no line numbers are shown. The fraction is cut after the
    // sum, not from the advance alone.
    EXPECT_EQ(x, int(std::trunc(10 + metrics.horizontalAdvance(QStringLiteral("ab")))));
    EXPECT_EQ(y, field->TextHeight());
    // A tab measures as its blanks.
    field->XYAtCharPos(5, x, y);
    // Offset 4 is the tab that opens the second line, so 5 lies just behind it, four blanks from
    // the text's start.
    EXPECT_EQ(x, int(std::trunc(10 + metrics.horizontalAdvance(QStringLiteral("    ")))));
}

TEST_F(ViewTest, PointsOutsideTheTextLandOnTheNearestLineAndItsTextEnd)
{
    loadProgram();
    const auto table = field->lines();
    // Left of and above the text both coordinates are negative, and the answer is held at the
    // first offset.
    EXPECT_EQ(field->CharPosAtXY(-50, -40), 0);
    const auto last = table->getLine(table->Count() - 1);
    EXPECT_EQ(field->CharPosAtXY(5000, 5000),
              last->offset() + last->length() - last->delimiterLength);
    // Right of line 1's text: its end, never the offset after its line break.
    const auto one = table->getLine(1);
    EXPECT_EQ(field->CharPosAtXY(FieldWidth - 2, field->TextHeight() + 2),
              one->offset() + one->length() - one->delimiterLength);
    EXPECT_EQ(field->CharPosAtXY(0, field->TextHeight() + 2), one->offset());

    // The left and right halves of a character.
    const QFontMetricsF metrics(CodeEditField::fontFor(QStringLiteral("DejaVu Sans"), 14));
    const double s = metrics.horizontalAdvance(QStringLiteral("s"));
    const int start = textOrigin();
    // A quarter into the first letter rounds down to its start. The probe for the right half adds
    // one pixel, which makes up for the fraction lost in the conversion to int.
    EXPECT_EQ(field->CharPosAtXY(int(start + s * 0.25), field->TextHeight() + 2), one->offset());
    EXPECT_EQ(field->CharPosAtXY(int(start + s * 0.75) + 1, field->TextHeight() + 2),
              one->offset() + 1);
}

TEST_F(ViewTest, XYAtCharPosAboveTheViewAndOutsideTheTable)
{
    // Only five rows fit, so the program is taller than the view and a scroll by three lines is
    // possible; the ASSERT below confirms it was not cut short.
    field->resize(FieldWidth, 5 * field->TextHeight());
    loadProgram();
    field->changeScrollValues(0, 3);
    ASSERT_EQ(field->ScrollPosition(), 3);
    int x = 0;
    int y = 0;
    field->XYAtCharPos(offsetOfLine(2), x, y);
    EXPECT_EQ(y, 0);
    field->XYAtCharPos(offsetOfLine(0), x, y);
    EXPECT_LT(y, 0);
    x = 77;
    y = 88;
    field->XYAtCharPos(0, 999, x, y);
    EXPECT_EQ(x, 77);
    EXPECT_EQ(y, 88);
}

TEST_F(ViewTest, FoldingOffsetIsTheStartMarkPlusTwoOnlyWithFolding)
{
    // Without folding no room is kept for the marks, so the offset is zero.
    EXPECT_EQ(field->FoldingOffset(), 0);
    field->setEnableLineFoldings(true);
    EXPECT_EQ(field->FoldingOffset(), CodeEditField::BlockStartImage()->width() + 2);
}

TEST_F(ViewTest, APlaceholderIsHitInItsMiddleOrAtItsNearerEdgeWhileDragging)
{
    field->setText(QStringLiteral("go XXXXXX now\n"));
    const auto line = field->lines()->getLine(0);
    // "go", " ", the placeholder over XXXXXX showing "XX", " ", "now", line end.
    line->words.clear();
    line->placeholders.clear();
    line->words.append(TextSegment(0, 2, TextSegment::Text, 0, 0, false, false, false));
    line->words.append(TextSegment(2, 1, TextSegment::Space, 0, 0, false, false, false));
    auto placeholder = std::make_shared<TextPlaceholder>(3, 6, 4, 2, 0, 0, false, false, false);
    line->words.append(*placeholder);
    // The same object goes into the list of placeholders too, next to its entry among the words.
    line->placeholders.append(placeholder);
    line->words.append(TextSegment(9, 1, TextSegment::Space, 0, 0, false, false, false));
    line->words.append(TextSegment(10, 3, TextSegment::Text, 0, 0, false, false, false));
    line->words.append(TextSegment(13, 1, TextSegment::LineEnd, 0, 0, false, false, false));
    repaintAll();
    const QFontMetricsF metrics(CodeEditField::fontFor(QStringLiteral("DejaVu Sans"), 14));
    // The width comes from the shown text with two blanks on each side, not from the six
    // characters it stands over.
    EXPECT_DOUBLE_EQ(line->words.width(2), metrics.horizontalAdvance(QStringLiteral("  XX  ")));
    const double left = metrics.horizontalAdvance(QStringLiteral("go "));
    const int y = field->TextHeight() / 2;
    const int nearStart = int(textOrigin() + left + line->words.width(2) * 0.3);
    const int nearEnd = int(textOrigin() + left + line->words.width(2) * 0.7);
    // A plain hit anywhere on the placeholder gives the middle of its range, 3 + 3 = 6, even at
    // 30% of its width. While dragging, the same point gives the start, 3, and one at 70% the end,
    // 3 + 6 = 9.
    EXPECT_EQ(field->CharPosAtXY(nearStart, y), 3 + 6 / 2);
    field->Dragging = true;
    EXPECT_EQ(field->CharPosAtXY(nearStart, y), 3);
    EXPECT_EQ(field->CharPosAtXY(nearEnd, y), 9);
    field->Dragging = false;
}

} // namespace
} // namespace editfieldview
