// The mouse in the edit control, driven through Qt's mouse events: clicks, Shift clicks, the
// gutter, the drag threshold, autoscroll, double clicks, the fold column and the hover box,
// and the wheel. Time is the manual tick clock, so the double-click interval and the
// autoscroll throttle are exact.

#include "ViewFixture.h"

#include "platform/Ticks.h"
#include "text/TextPlaceholder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

namespace editfieldview
{
namespace
{

class MouseTest : public ViewTest
{
protected:
    MouseTest()
    {
        auto clock = std::make_unique<platform::ManualTickClock>();
        ticks = clock.get();
        ticks->setTicks(1000);
        platform::TickClock::set(std::move(clock));
        QObject::connect(field->events(), &CodeEditFieldEvents::GutterClicked,
                         [this](int line, int, int) { gutterClicks.push_back(line); });
        QObject::connect(field->events(), &CodeEditFieldEvents::MouseUp,
                         [this](int, int) { ++mouseUps; });
    }
    ~MouseTest() override { platform::TickClock::set(nullptr); }

    void SetUp() override
    {
        field->setDisplayLineNumbers(true);
        loadProgram();
    }

    // The middle of the row at the left edge of the character at offset.
    QPoint at(int offset)
    {
        int x = 0;
        int y = 0;
        field->XYAtCharPos(offset, x, y);
        return QPoint(x, y - field->TextHeight() / 2);
    }
    QPoint inGutter(int line) { return QPoint(2, rowCentre(line - field->ScrollPosition())); }
    void press(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mousePress(field, Qt::LeftButton, m, p);
    }
    void drag(QPoint p) { QTest::mouseMove(field, p); }
    void release(QPoint p) { QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, p); }
    void click(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        press(p, m);
        release(p);
        // The next click is no double click.
        ticks->advance(120);
    }
    std::pair<int, int> selection() { return {field->SelStart(), field->SelLength()}; }

    platform::ManualTickClock *ticks = nullptr;
    std::vector<int> gutterClicks;
    int mouseUps = 0;
};

TEST_F(MouseTest, ClickPlacesTheCaretAndShiftClickExtendsFromIt)
{
    const int caret = offsetOfLine(2) + 7;
    click(at(caret));
    EXPECT_EQ(selection(), std::make_pair(caret, 0));
    EXPECT_EQ(mouseUps, 1);

    // Before the caret: the caret stays the fixed end.
    const int before = offsetOfLine(1) + 3;
    click(at(before), Qt::ShiftModifier);
    EXPECT_EQ(selection(), std::make_pair(before, caret - before));
    EXPECT_EQ(field->CaretPos(), caret);

    // A Shift drag moves only the other end.
    const int later = offsetOfLine(2) + 12;
    press(at(before), Qt::ShiftModifier);
    drag(at(later));
    release(at(later));
    EXPECT_EQ(selection(), std::make_pair(caret, later - caret));
    EXPECT_EQ(field->CaretPos(), caret);
}

TEST_F(MouseTest, APressInsideTheSelectionAndARelease)
{
    const int start = offsetOfLine(1);
    field->changeSelection(start, 6, false);
    // Either end counts as inside; a release without a drag puts the caret there.
    for (const int edge : {start, start + 6}) {
        field->changeSelection(start, 6, false);
        press(at(edge));
        EXPECT_TRUE(field->DragTextOnDrag);
        EXPECT_EQ(selection(), std::make_pair(start, 6));
        release(at(edge + 2));
        ticks->advance(120);
        EXPECT_FALSE(field->DragTextOnDrag);
        EXPECT_EQ(selection(), std::make_pair(edge + 2, 0));
    }
}

TEST_F(MouseTest, GutterPressesSelectLinesAndDragsSelectWholeLines)
{
    click(inGutter(4));
    EXPECT_EQ(selection(), std::make_pair(offsetOfLine(4), 5));
    EXPECT_EQ(gutterClicks, std::vector<int>{4});
    // A release in the gutter is no click.
    EXPECT_EQ(mouseUps, 0);

    // Down, then back up past the anchor: whole lines, never the last one's line break.
    press(inGutter(2));
    drag(inGutter(4));
    EXPECT_EQ(selection(), std::make_pair(offsetOfLine(2), offsetOfLine(5) - 1 - offsetOfLine(2)));
    drag(inGutter(0));
    EXPECT_EQ(selection(), std::make_pair(0, offsetOfLine(3) - 1));
    release(inGutter(0));
}

TEST_F(MouseTest, ADragStartsFourPixelsFromThePress)
{
    const QPoint p = at(offsetOfLine(1) + 2);
    press(p);
    drag(p + QPoint(3, 3));
    EXPECT_FALSE(field->Dragging);
    EXPECT_EQ(field->SelLength(), 0);
    drag(p + QPoint(0, field->TextHeight()));
    EXPECT_TRUE(field->Dragging);
    EXPECT_GT(field->SelLength(), 0);
    release(p);
    EXPECT_FALSE(field->Dragging);
}

TEST_F(MouseTest, VerticalAutoscrollIsThrottledAndHorizontalIsNot)
{
    QScrollBar horizontal(Qt::Horizontal);
    QScrollBar vertical(Qt::Vertical);
    field->SetScrollbars(&horizontal, &vertical);
    QStringList rows(120, QStringLiteral("a line of text that is long enough to scroll sideways "
                                         "when the pointer leaves the control on the right"));
    field->setText(rows.join(QLatin1Char('\n')));
    field->setScrollPosition(60);
    const QPoint p = at(offsetOfLine(65) + 3);
    press(p);

    // Less than a row above the control: no scroll.
    drag(QPoint(p.x(), -field->TextHeight() + 2));
    EXPECT_EQ(field->ScrollPosition(), 60);
    ticks->advance(6);
    // Three rows above: three rows per step, at most one step per 6 ticks.
    const QPoint above(p.x(), -3 * field->TextHeight() - 1);
    drag(above);
    EXPECT_EQ(field->ScrollPosition(), 57);
    ticks->advance(5);
    drag(above + QPoint(1, 0));
    EXPECT_EQ(field->ScrollPosition(), 57);
    ticks->advance(1);
    drag(above);
    EXPECT_EQ(field->ScrollPosition(), 54);

    // Right of the control: every drag event scrolls by the distance.
    const QPoint right(field->width() + 20, rowCentre(5));
    drag(right);
    EXPECT_EQ(field->ScrollPositionX(), 20);
    drag(right);
    EXPECT_EQ(field->ScrollPositionX(), 40);
    release(right);

    // The bars follow, within the ranges the text gives them.
    EXPECT_EQ(vertical.value(), 54);
    EXPECT_EQ(vertical.maximum(), 120 - field->MaxVisibleLines());
    EXPECT_EQ(horizontal.value(), 40);
    EXPECT_TRUE(horizontal.isEnabled());
    EXPECT_EQ(horizontal.singleStep(), 8);
    EXPECT_EQ(horizontal.pageStep(), field->width());
}

TEST_F(MouseTest, DoubleClicksSelectRunsOfTheClickedClassAndBracketContents)
{
    const QString text = QStringLiteral("alpha beta  gamma;;, (abc)");
    field->setText(text);
    struct Case {
        int caret;
        int start;
        int length;
    };
    // The run that holds the clicked character: at a word's edge only that word.
    const Case cases[] = {
        {2, 0, 5},   // inside a word
        {5, 0, 5},   // after a word's last letter, before one space
        {6, 6, 4},   // before a word's first letter, after one space
        {11, 10, 2}, // between two spaces: the whitespace run
        {12, 12, 5}, // before a word after two spaces
        {18, 17, 3}, // inside punctuation: the punctuation run
        {21, 22, 3}, // before "(": the contents
        {25, 22, 3}, // before ")": the contents
        {26, 22, 3}, // at the end, after ")"
    };
    for (const Case &c : cases) {
        field->changeSelection(c.caret, 0, false);
        field->handleDoubleClick();
        EXPECT_EQ(selection(), std::make_pair(c.start, c.length)) << "caret " << c.caret;
    }

    // Through Qt's events, and a third quick click selects again.
    ticks->advance(120);
    // Qt delivers press, release, double click (in place of the second press), release.
    press(at(8));
    release(at(8));
    QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, at(8));
    release(at(8));
    EXPECT_EQ(selection(), std::make_pair(6, 4));
    click(at(14));
    EXPECT_EQ(selection(), std::make_pair(14, 0));
    press(at(14));
    release(at(14));
    press(at(14));
    release(at(14));
    EXPECT_EQ(selection(), std::make_pair(12, 5));
}

TEST_F(MouseTest, ReleasesCompleteADoubleClickWithinTheIntervalAndFourPixels)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval() * 60 / 1000;
    const QPoint p = at(offsetOfLine(1) + 9);
    const auto twoReleases = [&](QPoint second, int after) {
        field->changeSelection(offsetOfLine(1) + 9, 0, false);
        ticks->advance(interval + 100);
        field->Event_MouseUp(p.x(), p.y());
        ticks->advance(after);
        field->Event_MouseUp(second.x(), second.y());
        return field->SelLength() > 0;
    };
    EXPECT_TRUE(twoReleases(p + QPoint(4, -4), interval));
    EXPECT_FALSE(twoReleases(p + QPoint(5, 0), 1));
    EXPECT_FALSE(twoReleases(p, interval + 1));
    // Gutter releases neither count nor renew the record.
    field->changeSelection(offsetOfLine(1) + 9, 0, false);
    ticks->advance(interval + 100);
    field->Event_MouseUp(p.x(), p.y());
    field->Event_MouseUp(1, p.y());
    field->Event_MouseUp(p.x(), p.y());
    EXPECT_GT(field->SelLength(), 0);
}

TEST_F(MouseTest, FoldColumnPressesToggleAndTheHoverBoxFollowsThePointer)
{
    field->setEnableLineFoldings(true);
    field->HighlightBlocksOnMouseOverGutter = true;
    repaintAll();
    const int foldX = field->LineNumOffset() - 2;
    const auto rowPoint = [&](int row) { return QPoint(foldX, rowCentre(row)); };

    // Moving over a block's rows shows its box; onto another block the box follows.
    QTest::mouseMove(field, rowPoint(7));
    ASSERT_TRUE(field->HasMouseOverBlock());
    EXPECT_EQ(field->MouseOverBlockStartLine(), 5);
    QTest::mouseMove(field, rowPoint(12));
    EXPECT_EQ(field->MouseOverBlockStartLine(), 11);
    // Outside every block the last box stays; into the text it goes.
    QTest::mouseMove(field, rowPoint(2));
    EXPECT_TRUE(field->HasMouseOverBlock());
    QTest::mouseMove(field, QPoint(textOrigin() + 20, rowCentre(2)));
    EXPECT_FALSE(field->HasMouseOverBlock());
    EXPECT_EQ(field->cursor().shape(), Qt::IBeamCursor);
    QTest::mouseMove(field, QPoint(2, rowCentre(2)));
    EXPECT_EQ(field->cursor().shape(), Qt::ArrowCursor);

    // A press on the fold mark folds, selects nothing, raises no GutterClicked, and boxes the
    // folded block's one row.
    field->changeSelection(offsetOfLine(1), 0, false);
    click(rowPoint(5));
    EXPECT_TRUE(field->lines()->getLine(5)->folded);
    EXPECT_FALSE(field->lines()->getLine(7)->visible);
    EXPECT_TRUE(gutterClicks.empty());
    EXPECT_EQ(selection(), std::make_pair(offsetOfLine(1), 0));
    ASSERT_TRUE(field->HasMouseOverBlock());
    EXPECT_EQ(field->MouseOverBlock->height(), field->TextHeight() + 4);
    // Row 6 now shows line 11; a second press there folds that block too.
    click(rowPoint(6));
    EXPECT_TRUE(field->lines()->getLine(11)->folded);
    click(rowPoint(5));
    EXPECT_FALSE(field->lines()->getLine(5)->folded);

    // With the hover switch off a press still boxes the block, the next move drops it.
    field->HighlightBlocksOnMouseOverGutter = false;
    click(rowPoint(5));
    EXPECT_TRUE(field->HasMouseOverBlock());
    QTest::mouseMove(field, rowPoint(5) + QPoint(0, 1));
    EXPECT_FALSE(field->HasMouseOverBlock());
}

TEST_F(MouseTest, TheWheelScrollsARowPerStepAndDropsTheHoverBox)
{
    QStringList rows(80, QStringLiteral("row"));
    field->setText(rows.join(QLatin1Char('\n')));
    const auto turn = [&](QPoint angle) {
        QWheelEvent wheel(QPointF(50, 50), field->mapToGlobal(QPointF(50, 50)), QPoint(), angle,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
    };
    turn(QPoint(0, -3 * 120));
    EXPECT_EQ(field->ScrollPosition(), 3);
    // Half steps add up.
    turn(QPoint(0, 60));
    EXPECT_EQ(field->ScrollPosition(), 3);
    turn(QPoint(0, 60));
    EXPECT_EQ(field->ScrollPosition(), 2);
    // Past the end the position stays at the limit.
    int vertical = 0;
    QObject::connect(field->events(), &CodeEditFieldEvents::VerticalScrollValueChanged,
                     [&] { ++vertical; });
    field->ScrollEnd();
    const int end = field->ScrollPosition();
    vertical = 0;
    drawn.clear();
    turn(QPoint(0, -120));
    EXPECT_EQ(field->ScrollPosition(), end);
    EXPECT_EQ(vertical, 1);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(MouseTest, PlaceholdersAreSelectedWholeByClicksAndDoubleClicks)
{
    field->setText(QStringLiteral("go XXXXXX now"));
    auto line = field->lines()->getLine(0);
    auto placeholder = std::make_shared<TextPlaceholder>(3, 6, 4, 2, 0, 0, false, false, false);
    line->placeholders.append(placeholder);
    std::vector<std::pair<QString, bool>> selected;
    QObject::connect(field->events(), &CodeEditFieldEvents::PlaceholderSelected,
                     [&](const QString &label, int, std::shared_ptr<TextLine>,
                         std::shared_ptr<TextPlaceholder>,
                         bool byDoubleClick) { selected.emplace_back(label, byDoubleClick); });

    // A move of one character into it from either side takes all of it.
    field->changeSelection(3, 0, false);
    field->changeSelection(4, 0, false);
    EXPECT_EQ(selection(), std::make_pair(3, 6));
    field->changeSelection(9, 0, false);
    field->changeSelection(8, 0, false);
    EXPECT_EQ(selection(), std::make_pair(3, 6));
    // Its first position is outside it.
    field->changeSelection(3, 0, false);
    EXPECT_EQ(selection(), std::make_pair(3, 0));
    // A selection grown into it grows over it, shrunk into it shrinks past it.
    field->changeSelection(0, 3, false);
    field->changeSelection(0, 4, false);
    EXPECT_EQ(selection(), std::make_pair(0, 9));
    field->changeSelection(0, 8, false);
    EXPECT_EQ(selection(), std::make_pair(0, 3));

    selected.clear();
    field->changeSelection(3, 0, false);
    field->handleDoubleClick();
    EXPECT_EQ(selection(), std::make_pair(3, 6));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], std::make_pair(QStringLiteral("XX"), true));
}

TEST_F(MouseTest, ContextClicksAndOwnerPressesLeaveTheSelection)
{
    field->changeSelection(offsetOfLine(1), 4, false);
    QTest::mousePress(field, Qt::RightButton, Qt::NoModifier, at(offsetOfLine(2)));
    QTest::mouseRelease(field, Qt::RightButton, Qt::NoModifier, at(offsetOfLine(2)));
    EXPECT_EQ(selection(), std::make_pair(offsetOfLine(1), 4));

    field->events()->MouseDown = [](CodeEditField &, int, int) { return true; };
    click(at(offsetOfLine(2)));
    EXPECT_EQ(selection(), std::make_pair(offsetOfLine(1), 4));
}

} // namespace
} // namespace editfieldview
