/*
 * Checks how the line table folds blocks, which lines that hides, and how view rows, which count
 * only visible lines, are matched to line numbers. Each test loads numbered lines, sets the block
 * flags on them by hand, folds or edits, and compares hidden() with the expected line numbers. The
 * notes list records what the table reports, and tests clear it where only the next step counts.
 */
#include "LineTableFixture.h"

namespace
{

class LineFoldingTest : public LineTableTest
{
protected:
    // A text of count lines; opens and closes mark the block lines.
    void lines(int count, std::initializer_list<int> opens, std::initializer_list<int> closes)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("line %1\n").arg(i);
        // A final line end would start one more, empty line, so it is cut off to leave exactly
        // count lines.
        text.chop(1);
        load(text);
        // The flags belong to the loaded lines, so they can be set only after load().
        for (int i : opens)
            table.getLine(i)->isBlockStart = true;
        for (int i : closes)
            table.getLine(i)->isBlockEnd = true;
    }
    // Reads the visible flag of each line, which makes it an independent check on the total kept
    // by invisibleLines().
    std::vector<int> hidden()
    {
        std::vector<int> result;
        for (int i = 0; i < table.Count(); ++i)
            if (!table.getLine(i)->visible)
                result.push_back(i);
        return result;
    }
};

TEST_F(LineFoldingTest, FoldAndUnfoldOneBlockFromEitherEnd)
{
    lines(10, {2}, {5});
    EXPECT_EQ(table.toggleLineFolding(2), 2);
    EXPECT_EQ(hidden(), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(table.invisibleLines(), 3);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{1, 10, 0}}));
    EXPECT_EQ(table.toggleLineFolding(5), 2);
    EXPECT_TRUE(hidden().empty());
    EXPECT_EQ(table.invisibleLines(), 0);
}

TEST_F(LineFoldingTest, RowsAndLinesAroundHiddenLines)
{
    lines(10, {2}, {5});
    table.toggleLineFolding(2);
    const int lineOfRow[] = {0, 1, 2, 6, 7, 8, 9, 9};
    for (int row = 0; row < 8; ++row)
        EXPECT_EQ(table.getNumberOfLinesNeededToView(row), lineOfRow[row]) << row;
    // A hidden line answers with the row of the folded line above it.
    for (int line : {3, 4, 5})
        EXPECT_EQ(table.getNumberOfVisibleLinesUpToLine(line), 2);
    EXPECT_EQ(table.getNumberOfVisibleLinesUpToLine(6), 3);
    EXPECT_EQ(table.nextVisibleLine(4), 6);
    EXPECT_EQ(table.previousVisibleLine(4), 2);
}

TEST_F(LineFoldingTest, WithNothingHiddenRowsAreLines)
{
    lines(4, {}, {});
    // With nothing hidden a row comes back unchanged, even past the end of the text; there is no
    // limit as there is with a fold.
    EXPECT_EQ(table.getNumberOfLinesNeededToView(40), 40);
    EXPECT_EQ(table.getNumberOfVisibleLinesUpToLine(3), 3);
    EXPECT_EQ(table.nextVisibleLine(2), 2);
    table.unfoldAll();
    EXPECT_TRUE(notes.notes.empty());
}

TEST_F(LineFoldingTest, NestedFoldedBlockStaysHidden)
{
    // The inner block is 2 to 4, the outer one 1 to 6. Opening the outer block shows 2, 5 and 6
    // but leaves the inner fold closed.
    lines(10, {1, 2}, {4, 6});
    table.toggleLineFolding(2);
    table.toggleLineFolding(1);
    EXPECT_EQ(hidden(), (std::vector<int>{2, 3, 4, 5, 6}));
    table.toggleLineFolding(1);
    EXPECT_EQ(hidden(), (std::vector<int>{3, 4}));
}

TEST_F(LineFoldingTest, BlockEndsAndStartsCountNesting)
{
    lines(8, {1, 3}, {3, 5});
    EXPECT_EQ(table.nextBlockEndLine(1, false), 3);
    EXPECT_EQ(table.nextBlockEndLine(3, false), 5);
    EXPECT_EQ(table.previousBlockStartLine(5, false), 3);
    EXPECT_EQ(table.nextBlockEndLine(0, false), -1);
    EXPECT_EQ(table.nextBlockEndLine(2, true), 3);
    EXPECT_EQ(table.nextBlockEndLine(99, true), -1);
    EXPECT_EQ(table.previousBlockStartLine(-1, true), -1);
}

TEST_F(LineFoldingTest, UnmatchedBlockFlagIsCleared)
{
    lines(5, {1}, {});
    // A start without an end cannot be folded. The attempt answers -1, clears the flag and reports
    // nothing.
    EXPECT_EQ(table.toggleLineFolding(1), -1);
    EXPECT_FALSE(table.getLine(1)->isBlockStart);
    lines(5, {}, {3});
    EXPECT_EQ(table.toggleLineFolding(3), -1);
    EXPECT_FALSE(table.getLine(3)->isBlockEnd);
    EXPECT_EQ(table.toggleLineFolding(0), -1);
    EXPECT_EQ(table.toggleLineFolding(42), -1);
    EXPECT_TRUE(notes.notes.empty());
}

TEST_F(LineFoldingTest, RevealUnfoldsEveryEnclosingBlock)
{
    lines(10, {1, 2}, {4, 6});
    table.toggleLineFolding(2);
    table.toggleLineFolding(1);
    table.revealLine(3);
    EXPECT_TRUE(hidden().empty());
    notes.notes.clear();
    table.revealLine(8);
    EXPECT_TRUE(notes.notes.empty());
}

TEST_F(LineFoldingTest, FoldAllAndUnfoldAll)
{
    lines(10, {1, 2, 8}, {4, 6});
    table.foldAll();
    EXPECT_EQ(hidden(), (std::vector<int>{2, 3, 4, 5, 6}));
    EXPECT_TRUE(table.getLine(2)->folded);
    EXPECT_FALSE(table.getLine(8)->isBlockStart);
    notes.notes.clear();
    table.unfoldAll();
    EXPECT_TRUE(hidden().empty());
    EXPECT_FALSE(table.getLine(1)->folded);
    EXPECT_EQ(notes.notes, (std::vector<Note>{{1, 10, 0}}));
}

TEST_F(LineFoldingTest, RowAnswersFollowEditsThatMakeOrRemoveLines)
{
    lines(10, {2}, {5});
    table.toggleLineFolding(2);
    EXPECT_EQ(table.getNumberOfLinesNeededToView(3), 6);
    // Two new lines before the block: the hidden lines move down by two.
    replace(0, 0, QStringLiteral("x\ny\n"));
    EXPECT_EQ(hidden(), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(table.invisibleLines(), 3);
    EXPECT_EQ(table.getNumberOfLinesNeededToView(5), 8);
    EXPECT_EQ(table.getNumberOfVisibleLinesUpToLine(8), 5);
    remove(0, 4);
    EXPECT_EQ(table.getNumberOfLinesNeededToView(3), 6);
    EXPECT_EQ(table.getNumberOfVisibleLinesUpToLine(6), 3);
}

// Lines are "line N\n" (7 characters each), block 2 to 5 folded. An edit that removes the
// folded line, or makes it anew, opens the block: no line stays hidden without a fold.
TEST_F(LineFoldingTest, EditsThatRemakeOrRemoveAFoldedLineOpenItsBlock)
{
    struct Case {
        const char *name;
        int offset, length;
        const char *text;
        std::vector<int> hidden;
    };
    const int l2 = 14;
    const Case cases[] = {
        {"the whole folded line", l2, 7, "", {}},
        {"its line end deleted", l2 + 6, 1, "", {3, 4}},
        {"the line end before it", l2 - 1, 1, "", {}},
        {"a word replaced in it", l2, 4, "xx", {}},
        {"text pasted into it", l2 + 2, 0, "ab", {}},
        {"a line end typed into it", l2 + 2, 0, "\n", {}},
        {"from the line above into its block", l2 - 3, 12, "", {}},
        {"one character typed into it", l2 + 2, 0, "a", {3, 4, 5}},
        {"one character deleted in it", l2 + 2, 1, "", {3, 4, 5}},
        {"a line above it", 0, 7, "", {2, 3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Loads the text again for each case, so offsets and folds do not depend on the edit
        // before.
        lines(10, {2}, {5});
        table.toggleLineFolding(2);
        replace(c.offset, c.length, QString::fromUtf8(c.text));
        EXPECT_EQ(hidden(), c.hidden);
        EXPECT_EQ(table.invisibleLines(), int(c.hidden.size()));
    }
}

} // namespace
