// The painted control: coloured rows, ranges, gutter cells, caret and overlays probed in the
// frame, and the drawn-lines log of what each paint draws again.

#include "ViewFixture.h"

#include "editfield/EditFieldGlobals.h"
#include "editfield/LinePainter.h"
#include "text/CharSelection.h"
#include "text/CharSelectionManager.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>
#include <functional>
#include <set>

namespace editfieldview
{
namespace
{

bool rowHasColour(const QImage &image, int y, int x0, int x1, const QColor &colour)
{
    for (int x = x0; x < x1; ++x)
        if (image.pixelColor(x, y) == colour)
            return true;
    return false;
}

TEST_F(ViewTest, RowsShowSyntaxColoursAndTheBackground)
{
    loadProgram();
    const QImage &frame = field->frame();
    // Line 1 is a comment: dark green (0x008000) text somewhere in its row; line 2 a keyword
    // in blue.
    bool green = false;
    bool blue = false;
    for (int y = 0; y < field->TextHeight(); ++y)
        for (int x = textOrigin(); x < 200; ++x) {
            const QColor c = frame.pixelColor(x, y);
            green = green || (c.green() > 100 && c.red() < 60 && c.blue() < 60);
            blue = blue || (c.blue() > 150 && c.red() < 60 && c.green() < 60);
        }
    EXPECT_TRUE(green);
    for (int y = field->TextHeight(); y < 2 * field->TextHeight(); ++y)
        for (int x = textOrigin(); x < 200; ++x) {
            const QColor c = frame.pixelColor(x, y);
            blue = blue || (c.blue() > 150 && c.red() < 60 && c.green() < 60);
        }
    EXPECT_TRUE(blue);
    // Right of the text, and below the last line, the background.
    EXPECT_EQ(pixel(FieldWidth - 5, rowCentre(1)), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(pixel(FieldWidth - 5, FieldHeight - 2), QColor(0xFF, 0xFF, 0xFF));
}

TEST_F(ViewTest, SelectionFillsItsRowsAndDimsWithoutTheFocus)
{
    loadProgram();
    field->mHasFocus = true;
    // From the start of line 1 to the start of line 2: line 1 to the right edge, line 2 from
    // the gutter to the text origin only.
    field->changeSelection(offsetOfLine(1), offsetOfLine(2) - offsetOfLine(1), false);
    field->Redraw(false);
    const QColor selection(0xB4, 0xD5, 0xFE);
    EXPECT_EQ(pixel(FieldWidth - 3, rowCentre(1)), selection);
    EXPECT_EQ(pixel(field->LineNumOffset() + 2, rowCentre(2)), selection);
    EXPECT_EQ(pixel(textOrigin() + 40, rowCentre(2)).rgb() == selection.rgb(), false);
    EXPECT_NE(pixel(FieldWidth - 3, rowCentre(0)), selection);

    field->mHasFocus = false;
    field->Redraw(false);
    EXPECT_EQ(pixel(FieldWidth - 3, rowCentre(1)),
              EditFieldGlobals::DarkerColor(QColor(0xFF, 0xFF, 0xFF), 30));
}

TEST_F(ViewTest, HighlightedRangesAndTheBracketRangeShowOnce)
{
    loadProgram();
    field->mHasFocus = true;
    auto range =
        std::make_shared<CharSelection>(offsetOfLine(1), 3, 1, 1, QColor(0x00, 0xFF, 0x00));
    range->LosesFocus = false;
    field->HighlightedRanges().AddSelection(range);
    field->MatchingBlockHighlight =
        std::make_shared<CharSelection>(offsetOfLine(5) + 2, 1, 5, 5, QColor(0xFF, 0xFF, 0x00));
    field->InvalidateAllLines();
    field->Redraw(false);
    EXPECT_TRUE(rowHasColour(field->frame(), rowCentre(1), textOrigin(), textOrigin() + 60,
                             QColor(0x00, 0xFF, 0x00)));
    EXPECT_TRUE(rowHasColour(field->frame(), rowCentre(5), textOrigin(), textOrigin() + 80,
                             QColor(0xFF, 0xFF, 0x00)));
    // The bracket range lives for one paint: the next paint draws its line again without it.
    drawn.clear();
    field->Redraw(false);
    EXPECT_EQ(drawn, std::vector<int>{5});
    EXPECT_FALSE(rowHasColour(field->frame(), rowCentre(5), textOrigin(), textOrigin() + 80,
                              QColor(0xFF, 0xFF, 0x00)));
}

TEST_F(ViewTest, GutterShowsNumbersBandModifiedBarsFoldMarksAndBookmarks)
{
    field->setDisplayLineNumbers(true);
    field->setDisplayDirtyLines(true);
    field->setEnableLineFoldings(true);
    loadProgram();
    field->lines()->clearDirtyLines();
    field->Insert(offsetOfLine(3), QStringLiteral("x"));
    field->changeSelection(offsetOfLine(8), 0, false);
    field->AddBookmark(9);
    repaintAll();
    const int W = field->LineNumOffset();
    const int F = field->FoldingOffset();
    ASSERT_GT(F, 2);
    const QFontMetricsF numbers(CodeEditField::fontFor(QStringLiteral("DejaVu Sans"), 11, true));
    EXPECT_EQ(W, int(std::trunc(numbers.horizontalAdvance(QStringLiteral("20")) + 10.0)) + F);
    const QColor gutter(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(pixel(1, rowCentre(0)), gutter);
    EXPECT_EQ(pixel(1, rowCentre(8)), EditFieldGlobals::DarkerColor(gutter, 20));
    EXPECT_EQ(pixel(W - 1, rowCentre(4)), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(pixel(W - 3, rowCentre(3)), QColor(0xFF, 0x00, 0x00));
    EXPECT_NE(pixel(W - 3, rowCentre(4)), QColor(0xFF, 0x00, 0x00));
    // Line 6 opens the for block: its mark sits in the lighter fold column.
    const QColor fold = EditFieldGlobals::LighterColor(gutter, 10);
    int marked = 0;
    for (int y = 5 * field->TextHeight(); y < 6 * field->TextHeight(); ++y)
        for (int x = W - F; x < W - 1; ++x)
            marked += pixel(x, y) != fold;
    EXPECT_GT(marked, 10);
    EXPECT_EQ(pixel(W - 2, rowCentre(0)), fold);
    // Numbers are 1-based and end two pixels left of the fold column: row 0 shows "1".
    bool digit = false;
    for (int y = 0; y < field->TextHeight(); ++y)
        for (int x = 0; x < W - F; ++x)
            digit = digit || pixel(x, y).lightness() < 60;
    EXPECT_TRUE(digit);
    // The bookmark mark at the gutter's left edge of row 9 only.
    EXPECT_NE(pixel(4, rowCentre(9)), gutter);
    EXPECT_EQ(pixel(4, rowCentre(10)), gutter);
    // Modified bars go with ClearDirtyLines.
    field->ClearDirtyLines();
    EXPECT_NE(pixel(W - 3, rowCentre(3)), QColor(0xFF, 0x00, 0x00));
}

TEST_F(ViewTest, WithoutLineNumbersNoGutterIsDrawn)
{
    field->setEnableLineFoldings(true);
    loadProgram();
    field->AddBookmark(0);
    EXPECT_EQ(field->LineNumOffset(), 0);
    // (The caret may stand at the text origin: the margin's first pixels only.)
    for (int x = 0; x < field->LeftMarginOffset() - 3; ++x)
        EXPECT_EQ(pixel(x, rowCentre(0)), QColor(0xFF, 0xFF, 0xFF)) << x;
}

TEST_F(ViewTest, CaretBlinksByRepaintingAtItsColumn)
{
    loadProgram();
    field->mHasFocus = true;
    const int pos = offsetOfLine(2) + 4;
    field->changeSelection(pos, 0, false);
    field->enableBlinker(true);
    int x = 0;
    int y = 0;
    field->XYAtCharPos(pos, x, y);
    const QColor red(0xFF, 0x00, 0x00);
    const auto caretColumns = [&] {
        std::set<int> columns;
        for (int cx = 0; cx < FieldWidth; ++cx)
            if (pixel(cx, rowCentre(2)) == red)
                columns.insert(cx);
        return columns;
    };
    field->Redraw(false);
    const auto shown = caretColumns();
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.count(x - 1) || shown.count(x - 2));
    EXPECT_LE(*shown.rbegin() - *shown.begin(), 1);
    // The next paint hides it, the one after shows it again; an expose keeps the phase.
    field->Redraw(false);
    EXPECT_TRUE(caretColumns().empty());
    field->Redraw(true);
    EXPECT_EQ(caretColumns(), shown);
    field->InvalidateLine(0);
    field->repaint();
    EXPECT_EQ(caretColumns(), shown);
    // A selection hides the caret.
    field->changeSelection(pos, 2, false);
    field->Redraw(false);
    field->Redraw(false);
    EXPECT_TRUE(caretColumns().empty());
}

TEST_F(ViewTest, CaretBlinkRedrawsNoLineAndAnInvalidatedLineOnce)
{
    loadProgram();
    field->mHasFocus = true;
    field->changeSelection(offsetOfLine(4), 0, false);
    field->Redraw(false);
    drawn.clear();
    field->Redraw(true);
    field->Redraw(true);
    EXPECT_TRUE(drawn.empty());
    field->InvalidateLine(6);
    field->Redraw(false);
    field->Redraw(false);
    EXPECT_EQ(drawn, std::vector<int>{6});
    // A selection is drawn at every paint while it lasts, and once more after it went.
    drawn.clear();
    field->changeSelection(offsetOfLine(1), offsetOfLine(3) - offsetOfLine(1) - 1, false);
    field->Redraw(false);
    // With the line the caret left.
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 4}));
    field->changeSelection(offsetOfLine(1), 0, false);
    drawn.clear();
    field->Redraw(false);
    EXPECT_EQ(drawn, (std::vector<int>{1, 2}));
    drawn.clear();
    field->Redraw(false);
    EXPECT_TRUE(drawn.empty());
    // While IgnoreRepaint is set nothing paints; the marks wait.
    field->setIgnoreRepaint(true);
    field->InvalidateLine(9);
    field->Redraw(false);
    EXPECT_TRUE(drawn.empty());
    field->setIgnoreRepaint(false);
    field->Redraw(false);
    EXPECT_EQ(drawn, std::vector<int>{9});
}

// Each of these pauses the control's repaints itself; run inside an outer pause, it leaves the
// outer one in force, so nothing paints until the outer pause ends.
TEST_F(ViewTest, AnOperationThatPausesRepaintsKeepsAnOuterPause)
{
    const std::vector<std::pair<const char *, std::function<void()>>> operations = {
        {"key", [this] { field->Event_KeyDown(QStringLiteral("x")); }},
        {"undo", [this] { field->Undo(); }},
        {"set text", [this] { field->setText(fixtureProgram()); }},
        {"reindent", [this] { field->ReindentText(); }},
        {"mouse down", [this] { field->Event_MouseDown(textOrigin() + 4, rowCentre(2)); }},
        {"mouse drag", [this] { field->Event_MouseDrag(textOrigin() + 40, rowCentre(5)); }},
        {"drop", [this] { field->Event_DropObject(QStringLiteral("y")); }},
    };
    loadProgram();
    for (const auto &[name, operation] : operations) {
        SCOPED_TRACE(name);
        repaintAll();
        {
            const CodeEditField::RepaintPause outer(*field);
            operation();
            EXPECT_TRUE(field->IgnoreRepaint());
            field->InvalidateAllLines();
            field->Redraw(false);
            EXPECT_TRUE(drawn.empty());
        }
        EXPECT_FALSE(field->IgnoreRepaint());
        field->Redraw(false);
        EXPECT_FALSE(drawn.empty());
    }
}

// The caret line typed in is highlighted by the background highlighter after the key's own
// paint; its new colours show with the next paint, not with the caret's next blink.
TEST_F(ViewTest, ALineHighlightedInTheBackgroundIsPaintedWithoutABlink)
{
    loadProgram();
    field->enableBlinker(false);
    field->changeSelection(offsetOfLine(4), 0, false);
    field->Redraw(false);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(field, &key);
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    drawn.clear();
    highlighted = false;
    ostrel::test::runEventsUntil([this] { return highlighted; });
    ASSERT_TRUE(highlighted);
    QCoreApplication::sendPostedEvents(&window, QEvent::UpdateRequest);
    EXPECT_EQ(drawn, std::vector<int>{4});
}

TEST_F(ViewTest, CaretBlinkPaintsOnlyWhileTheCaretLineIsOnScreen)
{
    field->resize(FieldWidth, 5 * field->TextHeight());
    loadProgram();
    field->changeSelection(offsetOfLine(1), 0, false);
    field->changeScrollValues(0, 4);
    ASSERT_EQ(field->ScrollPosition(), 4);
    repaintAll();
    field->InvalidateLine(5);
    field->Redraw(true);
    EXPECT_TRUE(drawn.empty());
    // The line just after the last walked line still counts as on screen.
    field->changeSelection(offsetOfLine(4 + field->linesOnScreen), 0, false);
    field->changeScrollValues(0, 4);
    field->Redraw(true);
    EXPECT_FALSE(drawn.empty());
}

TEST_F(ViewTest, BracketOvalShowsForOnePaintAndPaintOverDrawsOnTop)
{
    loadProgram();
    int x = 0;
    int y = 0;
    field->XYAtCharPos(offsetOfLine(17) + 8, x, y);
    const auto blue = [&] {
        int count = 0;
        for (int yy = y - field->TextHeight() - 2; yy < y + 4; ++yy)
            for (int xx = x - 12; xx < x + 20; ++xx)
                count += pixel(xx, yy).blue() > 200 && pixel(xx, yy).red() < 140;
        return count;
    };
    const int without = blue();
    field->blockBeginPosX = x;
    field->blockBeginPosY = y;
    field->Redraw(false);
    EXPECT_GT(blue(), without + 10);
    EXPECT_EQ(field->blockBeginPosX, -1);
    field->Redraw(false);
    EXPECT_EQ(blue(), without);

    QObject::connect(field->events(), &CodeEditFieldEvents::PaintOver,
                     [](QPainter *g) { g->fillRect(0, 0, 5, 5, QColor(0x12, 0x34, 0x56)); });
    field->Redraw(false);
    EXPECT_EQ(pixel(2, 2), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(field->grab().toImage().pixelColor(2, 2), QColor(0x12, 0x34, 0x56));
}

TEST_F(ViewTest, ResizingMakesANewBufferAndDrawsEveryLine)
{
    loadProgram();
    field->resize(FieldWidth - 1, FieldHeight);
    field->Redraw(false);
    EXPECT_EQ(int(drawn.size()), field->lines()->Count());
    EXPECT_EQ(field->frame().width(), FieldWidth - 1);
}

TEST_F(ViewTest, MarksMadeWhilePaintingWaitForTheNextPaint)
{
    loadProgram();
    // The owner's hook runs inside the paint, as a highlighter step would.
    bool once = true;
    QObject::connect(field->events(), &CodeEditFieldEvents::PaintBelowLine,
                     [&](int line, QPainter *, int, int, int, int) {
                         if (line == 2 && once) {
                             once = false;
                             field->InvalidateLine(7);
                         }
                     });
    field->InvalidateLine(2);
    field->Redraw(false);
    EXPECT_EQ(drawn, std::vector<int>{2});
    drawn.clear();
    field->Redraw(false);
    EXPECT_EQ(drawn, std::vector<int>{7});
}

TEST_F(ViewTest, InvisibleMarksAndPlaceholderBoxes)
{
    field->setDisplayInvisibleCharacters(true);
    field->setText(QStringLiteral("a b\tc\n"));
    repaintAll();
    const QColor mark = LinePainter::MarkColor();
    const auto line = field->lines()->getLine(0);
    // Each mark stands at its segment's left edge: the dot at the blank, the arrow at the tab,
    // the pilcrow at the line end.
    double left = textOrigin();
    for (const auto &word : line->words) {
        if (word.Type != TextSegment::Text) {
            bool found = false;
            for (int y = 0; y < field->TextHeight(); ++y)
                for (int x = int(left); x < int(left + std::max(word.Width, 4.0)); ++x)
                    found = found || pixel(x, y).rgb() == mark.rgb() ||
                            (std::abs(pixel(x, y).red() - mark.red()) < 40 &&
                             std::abs(pixel(x, y).blue() - mark.blue()) < 40 &&
                             pixel(x, y) != QColor(0xFF, 0xFF, 0xFF));
            EXPECT_TRUE(found) << word.Type;
        }
        left += word.Width;
    }
    // Turning the marks off moves no text: b and c keep their x.
    int bx = 0, cx = 0, y = 0;
    field->XYAtCharPos(2, bx, y);
    field->XYAtCharPos(4, cx, y);
    field->setDisplayInvisibleCharacters(false);
    repaintAll();
    int bx2 = 0, cx2 = 0;
    field->XYAtCharPos(2, bx2, y);
    field->XYAtCharPos(4, cx2, y);
    EXPECT_EQ(bx, bx2);
    EXPECT_EQ(cx, cx2);
}

TEST_F(ViewTest, AutocompleteTailAndOverlays)
{
    loadProgram();
    field->mHasFocus = true;
    const auto line = field->lines()->getLine(1);
    const int end = line->offset() + line->length() - line->delimiterLength;
    field->changeSelection(end, 0, false);
    // The rest goes at the caret, wherever it was measured before.
    field->trailingSuggestion = QStringLiteral("WWWW");
    field->AutocompleteSuggestionInsertionX = 300;
    field->InvalidateLine(1);
    field->Redraw(false);
    int caretX = 0;
    int y = 0;
    field->XYAtCharPos(field->CaretPos(), caretX, y);
    EXPECT_EQ(field->AutocompleteSuggestionInsertionX, caretX);
    bool grey = false;
    for (int x = caretX + 2; x < caretX + 60; ++x)
        for (int yy = field->TextHeight(); yy < 2 * field->TextHeight(); ++yy)
            grey = grey || (pixel(x, yy).red() < 0xF0 && pixel(x, yy).red() >= 0xAA);
    EXPECT_TRUE(grey);
    // Only on the caret's line while nothing is selected.
    field->changeSelection(end - 2, 2, false);
    field->Redraw(false);
    grey = false;
    for (int x = caretX + 2; x < caretX + 60; ++x)
        for (int yy = field->TextHeight(); yy < 2 * field->TextHeight(); ++yy)
            grey = grey || pixel(x, yy).red() < 0xF0;
    EXPECT_FALSE(grey);
    // The right-margin line, red at a third over white, at its text column.
    field->setRightMarginAtPixel(200);
    field->setDisplayRightMarginMarker(true);
    const QColor margin = pixel(textOrigin() + 200, FieldHeight - 3);
    EXPECT_EQ(margin.red(), 0xFF);
    EXPECT_LT(margin.green(), 0xD0);
    EXPECT_GT(margin.green(), 0x90);
    // The hover shading darkens the text area outside the box, never the gutter.
    field->MouseOverBlock = QRect(0, 3 * field->TextHeight(), 200, field->TextHeight());
    field->Redraw(false);
    EXPECT_EQ(pixel(100, rowCentre(3)), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_LT(pixel(FieldWidth - 3, FieldHeight - 3).red(), 0xD0);
}

} // namespace
} // namespace editfieldview
