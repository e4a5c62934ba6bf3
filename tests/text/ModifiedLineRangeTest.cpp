#include "text/ModifiedLineRangeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

std::shared_ptr<ModifiedLineRange> range(int offset, int length)
{
    return std::make_shared<ModifiedLineRange>(offset, length);
}

std::string queue(const ModifiedLineRangeManager &m)
{
    std::string out;
    for (const auto &r : m.ranges())
        out += "(" + std::to_string(r->offset()) + "," + std::to_string(r->length()) + ")";
    return out;
}

TEST(ModifiedLineRangeTest, IteratesOnceAndRestartsOnResetOrNewLength)
{
    ModifiedLineRange r(3, 2);
    std::vector<int> got;
    std::vector<bool> next;
    for (int i = 0; i < 4; ++i) {
        next.push_back(r.NextIndex());
        got.push_back(r.CurrentIndex());
    }
    EXPECT_EQ(got, (std::vector<int>{3, 4, -1, -1}));
    EXPECT_EQ(next, (std::vector<bool>{true, true, false, false}));
    r.ResetIndex();
    EXPECT_EQ(r.CurrentIndex(), 3);
    r.setLength(2); // the same length: no restart
    EXPECT_EQ(r.CurrentIndex(), 4);
    EXPECT_FALSE(r.NextIndex());
    r.setOffset(10); // moving alone does not restart
    EXPECT_FALSE(r.NextIndex());
    r.setLength(1);
    EXPECT_EQ(r.CurrentIndex(), 10);
    EXPECT_EQ(r.CurrentIndex(), -1);

    ModifiedLineRange empty(6, 0);
    EXPECT_EQ(empty.CurrentIndex(), 6);
    EXPECT_EQ(empty.CurrentIndex(), -1);
    ModifiedLineRange fresh;
    EXPECT_EQ(fresh.CurrentIndex(), 0);
    EXPECT_FALSE(fresh.NextIndex());
}

TEST(ModifiedLineRangeTest, OneLineGapCodes)
{
    ModifiedLineRange a(0, 5);
    EXPECT_EQ(a.OverlapsRange(ModifiedLineRange(6, 2)), 8);
    EXPECT_EQ(ModifiedLineRange(6, 2).OverlapsRange(a), 9);
    EXPECT_EQ(a.OverlapsRange(ModifiedLineRange(5, 3)), 0);
    EXPECT_EQ(a.OverlapsRange(ModifiedLineRange(0, 5)), 7);
}

TEST(ModifiedLineRangeTest, AddRangeMergesInOneForwardPass)
{
    struct Case {
        const char *name;
        std::vector<std::pair<int, int>> adds;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"touching", {{0, 5}, {5, 3}}, "(0,5)(5,3)"},
        {"one line apart", {{0, 5}, {6, 2}}, "(0,8)"},
        {"leftover after one pass", {{4, 1}, {0, 4}, {5, 3}}, "(4,1)(0,8)"},
        {"inside", {{2, 10}, {4, 2}}, "(2,10)"},
        {"empty refused", {{2, 3}, {9, 0}}, "(2,3)"},
    };
    for (const Case &c : cases) {
        ModifiedLineRangeManager m;
        for (auto [o, l] : c.adds)
            m.AddRange(range(o, l));
        EXPECT_EQ(queue(m), c.expected) << c.name;
    }
}

TEST(ModifiedLineRangeTest, MergedRangeIsTheAddedObjectAndRestartsItsIteration)
{
    ModifiedLineRangeManager m;
    m.AddRange(range(3, 2));
    auto added = range(6, 2);
    added->CurrentIndex();
    EXPECT_EQ(m.AddRange(added), added);
    EXPECT_EQ(added->offset(), 3);
    EXPECT_EQ(added->CurrentIndex(), 3);
    auto same = range(3, 5);
    m.AddRange(same);
    ASSERT_EQ(m.RangeCount(), 1);
    EXPECT_EQ(m.ranges()[0], same);
    EXPECT_EQ(m.AddRange(range(1, 0)), nullptr);
}

TEST(ModifiedLineRangeTest, NextRangeIsLastInFirstOut)
{
    ModifiedLineRangeManager m;
    EXPECT_EQ(m.NextRange(), nullptr);
    m.AddRange(range(0, 1));
    m.AddRange(range(10, 1));
    m.AddRange(range(20, 1));
    EXPECT_TRUE(m.containsLine(10));
    EXPECT_FALSE(m.containsLine(11));
    EXPECT_EQ(m.NextRange()->offset(), 20);
    EXPECT_EQ(m.NextRange()->offset(), 10);
    m.Clear();
    EXPECT_EQ(m.RangeCount(), 0);
    EXPECT_EQ(m.NextRange(), nullptr);
}

TEST(ModifiedLineRangeTest, FollowsLinesMadeAndRemoved)
{
    struct Case {
        int at, count;
        int offset, length, next; // the range 10 .. 14 after taking line 10
    };
    for (const Case c : {
             Case{20, 3, 10, 5, 11},  // after it: unchanged
             Case{15, 3, 10, 5, 11},  // right after its end: unchanged
             Case{2, 3, 13, 5, 14},   // before it: moved
             Case{10, 2, 12, 5, 13},  // before its first line: moved
             Case{12, 2, 10, 7, 11},  // inside it: grown
             Case{0, -3, 7, 5, 8},    // before it removed
             Case{11, -2, 10, 3, 11}, // inside it removed
             Case{8, -4, 8, 3, 8},    // its start removed
             Case{9, -10, 9, 0, 9},   // all of it removed: the line after it comes once
         }) {
        ModifiedLineRange r(10, 5);
        ASSERT_EQ(r.CurrentIndex(), 10);
        r.shiftLines(c.at, c.count);
        EXPECT_EQ(r.offset(), c.offset) << c.at << " " << c.count;
        EXPECT_EQ(r.length(), c.length) << c.at << " " << c.count;
        EXPECT_EQ(r.CurrentIndex(), c.next) << c.at << " " << c.count;
    }
    ModifiedLineRange done(10, 1);
    done.CurrentIndex();
    done.shiftLines(0, 4);
    EXPECT_FALSE(done.NextIndex());
}

} // namespace
