// Folding blocks from the control and the hover box around a block. The fixture program has
// two blocks: lines 5 to 10 (for .. next) and 11 to 13 (if .. endif).

#include "ViewFixture.h"

namespace editfieldview
{
namespace
{

class FoldingTest : public ViewTest
{
protected:
    void SetUp() override
    {
        field->setDisplayLineNumbers(true);
        loadProgram();
        field->setEnableLineFoldings(true);
        ASSERT_TRUE(line(5)->isBlockStart);
        ASSERT_TRUE(line(10)->isBlockEnd);
        repaintAll();
    }
    std::shared_ptr<TextLine> line(int i) { return field->lines()->getLine(i); }
    std::vector<int> hidden()
    {
        std::vector<int> h;
        for (int i = 0; i < field->LineCount(); ++i)
            if (!line(i)->visible)
                h.push_back(i);
        return h;
    }
};

TEST_F(FoldingTest, NothingWhileFoldingIsOff)
{
    field->setEnableLineFoldings(false);
    field->changeSelection(offsetOfLine(7), 0, false);
    field->ToggleLineFold(5);
    field->FoldBlockAtCaretPos();
    field->FoldAllLines();
    EXPECT_TRUE(hidden().empty());
    EXPECT_EQ(field->CaretPos(), offsetOfLine(7));
}

TEST_F(FoldingTest, ToggleFromEitherEndAndTheCaretFollowsOnlyWhenHidden)
{
    // Caret outside the block: it stays.
    field->changeSelection(offsetOfLine(15) + 2, 3, false);
    field->ToggleLineFold(10);
    EXPECT_TRUE(line(5)->folded);
    EXPECT_EQ(hidden(), (std::vector<int>{6, 7, 8, 9, 10}));
    EXPECT_EQ(field->SelStart(), offsetOfLine(15) + 2);
    EXPECT_EQ(field->SelLength(), 3);
    field->ToggleLineFold(5);
    EXPECT_TRUE(hidden().empty());

    // Caret inside: it goes to the start of the block's first line.
    field->changeSelection(offsetOfLine(8) + 2, 4, false);
    field->ToggleLineFold(5);
    EXPECT_EQ(field->SelStart(), offsetOfLine(5));
    EXPECT_EQ(field->SelLength(), 0);
    EXPECT_EQ(field->CaretLine(), 5);
}

TEST_F(FoldingTest, ALineWithoutABlockRepaintsOnlyItself)
{
    field->ToggleLineFold(2);
    field->Redraw(false);
    EXPECT_EQ(drawn, std::vector<int>{2});
    EXPECT_TRUE(hidden().empty());
}

TEST_F(FoldingTest, CollapseAndExpandAllAndTheCaretBlock)
{
    field->FoldAllLines();
    EXPECT_TRUE(line(5)->folded);
    EXPECT_TRUE(line(11)->folded);
    EXPECT_EQ(hidden(), (std::vector<int>{6, 7, 8, 9, 10, 12, 13}));
    field->UnfoldAllLines();
    EXPECT_TRUE(hidden().empty());
    EXPECT_FALSE(line(5)->folded);

    field->changeSelection(offsetOfLine(12) + 1, 0, false);
    field->FoldBlockAtCaretPos();
    EXPECT_TRUE(line(11)->folded);
    EXPECT_EQ(field->CaretLine(), 11);
    // On the first line of a folded top-level block the command unfolds it.
    field->FoldBlockAtCaretPos();
    EXPECT_FALSE(line(11)->folded);
}

TEST_F(FoldingTest, OpeningLines)
{
    EXPECT_EQ(field->OpeningBlockLineForLine(15), -1);
    EXPECT_EQ(field->OpeningBlockLineForLine(5), 5);
    EXPECT_EQ(field->OpeningBlockLineForLine(7), 5);
    EXPECT_EQ(field->OpeningBlockLineForLine(12), 11);
    EXPECT_EQ(field->OpeningBlockLineForLine(-1), -1);
    EXPECT_EQ(field->OpeningBlockLineForLine(500), -1);
}

TEST_F(FoldingTest, HoverBoxShadesAllButTheBlock)
{
    const int th = field->TextHeight();
    field->CreateMouseOverBlockHighlight(7);
    ASSERT_TRUE(field->MouseOverBlock);
    const QRect box = *field->MouseOverBlock;
    EXPECT_EQ(box.x(), field->LeftMarginOffset() - 3);
    EXPECT_EQ(box.y(), 5 * th - 2);
    EXPECT_EQ(box.height(), 5 * th + th + 4);
    EXPECT_EQ(box.width(), FieldWidth - field->LineNumOffset() - field->LeftMarginOffset());
    EXPECT_EQ(field->MouseOverBlockStartLine(), 5);
    // Inside the block the white background shows; outside it is shaded.
    const int x = FieldWidth - 20;
    EXPECT_EQ(pixel(x, rowCentre(7)), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_LT(pixel(x, rowCentre(2)).lightness(), 0xF0);
    EXPECT_LT(pixel(x, rowCentre(15)).lightness(), 0xF0);

    // A line in no block leaves the box; the same block repaints nothing.
    drawn.clear();
    field->CreateMouseOverBlockHighlight(15);
    EXPECT_EQ(*field->MouseOverBlock, box);

    // Folded, the box covers the first row only.
    field->ToggleLineFold(5);
    field->CreateMouseOverBlockHighlight(5);
    EXPECT_EQ(field->MouseOverBlock->height(), th + 4);

    // A handled key moves the box to the block around the caret.
    field->ToggleLineFold(5);
    field->changeSelection(offsetOfLine(12), 0, false);
    field->CreateMouseOverBlockHighlight(12);
    field->Event_KeyDown(QString(QChar(0x1E))); // up: line 11
    EXPECT_EQ(field->MouseOverBlockStartLine(), 11);

    field->DropMouseOverBlockHighlight(true);
    EXPECT_FALSE(field->MouseOverBlock);
    EXPECT_EQ(pixel(x, rowCentre(2)), QColor(0xFF, 0xFF, 0xFF));
}

} // namespace
} // namespace editfieldview
