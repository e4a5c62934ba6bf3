// The selection setter over folded lines, selecting a line, keeping the caret in view (also
// with folded blocks above it), bracket partners and highlighted ranges. The fixture program
// has two blocks: lines 5 to 10 (for .. next) and 11 to 13 (if .. endif).

#include "ViewFixture.h"

#include "text/CharSelection.h"
#include "text/CharSelectionManager.h"

#include <array>

namespace editfieldview
{
namespace
{

class CountingBeep final : public platform::Beep
{
public:
    explicit CountingBeep(int &count) : mCount(count) {}
    void beep() override { ++mCount; }

private:
    int &mCount;
};

class SelectionTest : public ViewTest
{
protected:
    void SetUp() override
    {
        platform::Beep::set(std::make_unique<CountingBeep>(beeps));
        field->setDisplayLineNumbers(true);
        loadProgram();
        QObject::connect(field->events(), &CodeEditFieldEvents::SelChanged,
                         [this](int line, int column, int length) {
                             changes.push_back({line, column, length});
                         });
    }
    std::pair<int, int> selection() { return {field->SelStart(), field->SelLength()}; }

    int beeps = 0;
    std::vector<std::array<int, 3>> changes;
};

TEST_F(SelectionTest, RequestsAreNormalisedAndARepeatDoesNothing)
{
    const int size = field->TextLength();
    struct Case {
        int start, length, wantStart, wantLength;
    };
    const Case cases[] = {
        {5, -3, 2, 3}, {size + 10, 0, size, 0}, {size - 2, 10, size - 2, 2}, {-4, 3, 0, 3}};
    for (const Case &c : cases) {
        field->changeSelection(c.start, c.length, false);
        EXPECT_EQ(selection(), std::make_pair(c.wantStart, c.wantLength)) << c.start;
    }
    changes.clear();
    field->changeSelection(0, 3, false);
    EXPECT_TRUE(changes.empty());
    // The event names the start's line (1-based) and column.
    field->changeSelection(offsetOfLine(2) + 4, 2, false);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], (std::array<int, 3>{3, 4, 2}));
}

TEST_F(SelectionTest, EndsNeverRestOnFoldedLines)
{
    field->setEnableLineFoldings(true);
    field->ToggleLineFold(5);
    // Moving down onto a hidden line lands on the next visible one, up on the one above.
    field->changeSelection(offsetOfLine(4) + 2, 0, false);
    field->changeSelection(offsetOfLine(7) + 2, 0, false);
    EXPECT_EQ(field->CaretLine(), 11);
    field->changeSelection(offsetOfLine(8) + 2, 0, false);
    EXPECT_EQ(field->CaretLine(), 5);
    // A selection end likewise.
    field->changeSelection(offsetOfLine(2), 4, false);
    field->changeSelection(offsetOfLine(2), offsetOfLine(8) - offsetOfLine(2), false);
    EXPECT_EQ(field->LineNumAtCharPos(field->SelStart() + field->SelLength()), 11);
}

TEST_F(SelectionTest, SelectLineUnfoldsAndBeepsOutsideTheDocument)
{
    field->setEnableLineFoldings(true);
    field->ToggleLineFold(5);
    field->SelectLine(7, true);
    EXPECT_TRUE(field->lines()->getLine(7)->visible);
    EXPECT_EQ(selection(), std::make_pair(offsetOfLine(7), offsetOfLine(8) - 1 - offsetOfLine(7)));

    const auto before = selection();
    field->SelectLine(-1, true);
    field->SelectLine(field->LineCount(), true);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(selection(), before);

    // A last line without a line break: to the end of the text.
    field->setText(QStringLiteral("ab\ncd"));
    field->SelectLine(1, false);
    EXPECT_EQ(selection(), std::make_pair(3, 2));
}

TEST_F(SelectionTest, TheCaretIsKeptInViewInDisplayRowsAndWithTheRightMargin)
{
    QString program;
    for (int i = 0; i < 4; ++i)
        program += fixtureProgram();
    highlighted = false;
    field->setText(program);
    ostrel::test::runEventsUntil([this] { return highlighted; });
    field->setEnableLineFoldings(true);
    repaintAll();
    field->ToggleLineFold(5);
    repaintAll();
    const int rows = field->linesOnScreen;
    ASSERT_GT(rows, 5);
    const int line = field->LineCount() - 3;
    field->changeSelection(offsetOfLine(line), 0, false);
    // The caret's row (hidden lines not counted) comes to the row above the last painted one.
    const int row = field->lines()->getNumberOfVisibleLinesUpToLine(line);
    EXPECT_EQ(field->ScrollPosition(), row - rows + 2);
    int x = 0;
    int y = 0;
    field->XYAtCharPos(field->CaretPos(), x, y);
    EXPECT_EQ(y, (rows - 1) * field->TextHeight());

    // A caret right of the field comes to lie 150 pixels left of its right edge.
    field->setText(QString(300, QLatin1Char('m')));
    field->changeSelection(250, 0, false);
    field->XYAtCharPos(250, x, y);
    EXPECT_NEAR(x, field->width() - field->RightScrollMargin, 1);
    field->changeSelection(2, 0, false);
    EXPECT_EQ(field->ScrollPositionX(), 0);
}

TEST_F(SelectionTest, BracketPartnersCountOnlyTheirOwnKind)
{
    struct Case {
        const char *text;
        int pos;
        int partner;
    };
    const Case cases[] = {{"(a(b)c)", 0, 6}, {"(a(b)c)", 6, 0}, {"(a(b)c)", 2, 4},
                          {"([)]", 0, 2},    {"([)]", 3, 1},    {"x = (", 4, -1},
                          {")x", 0, -1},     {"\"(\" )", 1, 4}};
    for (const Case &c : cases) {
        field->setText(QString::fromUtf8(c.text));
        const QString ch = field->Text().mid(c.pos, 1);
        QString other;
        const int found = QStringLiteral("([{").contains(ch)
                              ? field->NextBlockChar(ch, c.pos, other)
                              : field->PreviousBlockChar(ch, c.pos, other);
        EXPECT_EQ(found, c.partner) << c.text << " at " << c.pos;
        if (found >= 0) {
            EXPECT_EQ(other, field->Text().mid(found, 1));
        }
    }
    EXPECT_EQ(CodeEditField::Reverse(QStringLiteral("abc")), QStringLiteral("cba"));
}

// Partners far from their bracket, with nested pairs on both sides of a long run.
TEST_F(SelectionTest, BracketPartnersAreFoundAcrossLongRuns)
{
    const QString run(5000, QLatin1Char('x'));
    field->setText(u'(' + run + u'(' + run + u')' + run + u')');
    const int last = field->TextLength() - 1;
    QString other;
    EXPECT_EQ(field->NextBlockChar(QStringLiteral("("), 0, other), last);
    EXPECT_EQ(field->PreviousBlockChar(QStringLiteral(")"), last, other), 0);
    EXPECT_EQ(field->NextBlockChar(QStringLiteral("("), 5001, other), 10002);
    EXPECT_EQ(field->PreviousBlockChar(QStringLiteral(")"), 10002, other), 5001);
}

TEST_F(SelectionTest, HighlightedRangesAreCutAtTheEndAndStayPutThroughEdits)
{
    field->setText(QStringLiteral("0123456789"));
    const QColor colour(0x11, 0x22, 0x33);
    field->HighlightCharacterRange(10, 2, colour, false);
    field->HighlightCharacterRange(3, 0, colour, false);
    EXPECT_EQ(field->HighlightedRanges().SelectionCount(), 0);
    field->HighlightCharacterRange(8, 5, colour, true);
    ASSERT_EQ(field->HighlightedRanges().SelectionCount(), 1);
    EXPECT_EQ(field->HighlightedRanges().selections().at(0)->length(), 2);

    field->ClearHighlightedRangesOnTextChange = false;
    field->Insert(0, QStringLiteral("ab"));
    EXPECT_EQ(field->HighlightedRanges().selections().at(0)->offset(), 8);
    field->ClearHighlightedRangesOnTextChange = true;
    field->Insert(0, QStringLiteral("c"));
    EXPECT_EQ(field->HighlightedRanges().SelectionCount(), 0);
}

} // namespace
} // namespace editfieldview
