/*
 * Checks how coloured character ranges are classified against each other and how the manager
 * combines them. A range added in the same colour merges with those it overlaps, while one in
 * another colour clips, splits or replaces them. The table tests build ranges with sel(), add them
 * in order and compare the text from dump(), so the order of the manager's list is part of what is
 * expected.
 */
#include "text/CharSelectionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

const QColor red(0xff, 0, 0);
const QColor blue(0, 0, 0xff);

// start..end with the end excluded, and the lines: lines are start/10 .. end/10 so a clip
// that takes the wrong line field shows.
std::shared_ptr<CharSelection> sel(int start, int end, const QColor &c, int sl = -1, int el = -1)
{
    return std::make_shared<CharSelection>(start, end - start, sl < 0 ? start / 10 : sl,
                                           el < 0 ? end / 10 : el, c);
}

std::string dump(const CharSelectionManager &m)
{
    std::string out;
    for (const auto &s : m.selections()) {
        out += (s->SelectionColor == red ? "red " : "blue ") + std::to_string(s->offset()) + ".." +
               std::to_string(s->EndOffset()) + " L" + std::to_string(s->StartLine) + "-" +
               std::to_string(s->EndLine) + "; ";
    }
    return out;
}

TEST(CharSelectionTest, OverlapCodes)
{
    struct Case {
        int a0, a1, b0, b1, code;
    };
    // Code 0 means no shared character, even when the ranges touch, and 7 means equal ranges. An
    // empty range at 4 inside 0..10 gives 2, like any range strictly inside the other.
    for (Case c :
         {Case{0, 5, 5, 10, 0}, Case{0, 5, 0, 10, 6}, Case{0, 10, 0, 5, 4}, Case{2, 5, 0, 10, 2},
          Case{0, 10, 2, 5, 5}, Case{5, 10, 0, 10, 3}, Case{0, 10, 5, 15, 1}, Case{0, 10, 5, 10, 1},
          Case{3, 7, 3, 7, 7}, Case{4, 4, 0, 10, 2}}) {
        CharSelection a(c.a0, c.a1 - c.a0), b(c.b0, c.b1 - c.b0);
        EXPECT_EQ(a.OverlapsSelection(b), c.code)
            << c.a0 << ".." << c.a1 << " vs " << c.b0 << ".." << c.b1;
    }
}

TEST(CharSelectionTest, AddSelectionMergesAndClips)
{
    struct Case {
        const char *name;
        std::vector<std::shared_ptr<CharSelection>> adds;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"same colour overlapping",
         {sel(0, 10, red, 1, 2), sel(5, 15, red, 0, 1)},
         "red 0..15 L0-2; "},
        {"touching stays apart",
         {sel(0, 5, red), sel(5, 10, red)},
         "red 0..5 L0-0; red 5..10 L0-1; "},
        {"bridge two", {sel(0, 5, red), sel(8, 12, red), sel(4, 9, red)}, "red 0..12 L0-1; "},
        {"other colour inside",
         {sel(0, 10, red, 1, 4), sel(3, 6, blue, 2, 3)},
         "red 0..3 L1-2; red 6..10 L3-4; blue 3..6 L2-3; "},
        {"other colour over the start",
         {sel(2, 8, red, 1, 4), sel(0, 5, blue, 0, 2)},
         "red 5..8 L2-4; blue 0..5 L0-2; "},
        {"other colour over the end",
         {sel(0, 5, red, 0, 3), sel(3, 13, blue, 2, 5)},
         "red 0..3 L0-2; blue 3..13 L2-5; "},
        {"other colour covers", {sel(3, 6, red), sel(0, 10, blue)}, "blue 0..10 L0-1; "},
        {"same range twice", {sel(3, 6, red), sel(3, 6, blue)}, "blue 3..6 L0-0; "},
    };
    for (const Case &c : cases) {
        CharSelectionManager m;
        for (const auto &s : c.adds)
            EXPECT_EQ(m.AddSelection(s), s) << c.name;
        EXPECT_EQ(dump(m), c.expected) << c.name;
        EXPECT_EQ(m.SelectionCount(), m.selections().size()) << c.name;
    }
}

TEST(CharSelectionTest, SplitPieceKeepsTheFlagsOfTheClippedRange)
{
    CharSelectionManager m;
    auto r = sel(0, 10, red);
    r->LosesFocus = false;
    r->Rounded = true;
    m.AddSelection(r);
    m.AddSelection(sel(3, 6, blue));
    // The order is left piece, right piece, then the new range, so index 1 is the piece created by
    // the split.
    ASSERT_EQ(m.SelectionCount(), 3);
    EXPECT_FALSE(m.selections()[1]->LosesFocus);
    EXPECT_TRUE(m.selections()[1]->Rounded);
}

TEST(CharSelectionTest, EmptyRangeIsRefusedAndLinesSelectRanges)
{
    CharSelectionManager m;
    m.AddSelection(sel(0, 4, red, 2, 4));
    EXPECT_EQ(m.AddSelection(sel(7, 7, red)), nullptr);
    EXPECT_EQ(m.SelectionCount(), 1);
    for (int line : {2, 3, 4})
        EXPECT_EQ(m.SelectionsForLine(line).size(), 1) << line;
    for (int line : {1, 5})
        EXPECT_TRUE(m.SelectionsForLine(line).isEmpty()) << line;
    m.Clear();
    EXPECT_EQ(m.SelectionCount(), 0);
    // The constructor with a colour sets the flag and the short one leaves it off.
    EXPECT_TRUE(CharSelection(0, 1, 0, 0, red).LosesFocus);
    EXPECT_FALSE(CharSelection(0, 1).LosesFocus);
}

} // namespace
