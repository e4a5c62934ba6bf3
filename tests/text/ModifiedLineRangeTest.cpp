#include "text/ModifiedLineRangeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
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

TEST(ModifiedLineRangeTest, AddRangeMergesTheRangesItRelatesTo)
{
    struct Case {
        const char *name;
        std::vector<std::pair<int, int>> adds;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"touching", {{0, 5}, {5, 3}}, "(0,5)(5,3)"},
        {"one line apart", {{0, 5}, {6, 2}}, "(0,8)"},
        {"grown into a touching one", {{4, 1}, {0, 4}, {5, 3}}, "(0,8)"},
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

// Random adds, line numbering changes and takes, checked against the plain set of queued
// lines: every queued line that still exists stays queued at its new number, and the queue's
// ranges never share a line. Bulk edits of scattered lines, up and down the text, are the
// pattern the manager's ordered store and pending shift serve.
TEST(ModifiedLineRangeTest, KeepsEveryQueuedLineThroughEditsAndTakes)
{
    for (unsigned seed = 1; seed <= 100; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](int n) { return int(random() % unsigned(n)); };
        ModifiedLineRangeManager m;
        std::set<int> queued;
        for (int step = 0; step < 400; ++step) {
            const int kind = pick(10);
            if (kind < 5) {
                const int offset = pick(300);
                const int length = pick(4) == 0 ? 1 + pick(40) : 1;
                m.AddRange(range(offset, length));
                for (int line = offset; line < offset + length; ++line)
                    queued.insert(line);
            } else if (kind < 9) {
                const int at = pick(300);
                const int count = pick(2) ? 1 + pick(5) : -(1 + pick(5));
                m.shiftLines(at, count);
                std::set<int> moved;
                for (const int line : queued) {
                    if (count > 0)
                        moved.insert(line >= at ? line + count : line);
                    else if (line < at)
                        moved.insert(line);
                    else if (line >= at - count)
                        moved.insert(line + count);
                }
                queued = std::move(moved);
            } else if (const auto taken = m.NextRange()) {
                for (int line = taken->offset(); line < taken->EndOffset(); ++line)
                    queued.erase(line);
            }
            for (const int line : queued)
                ASSERT_TRUE(m.containsLine(line)) << "seed " << seed << " step " << step
                                                  << " line " << line << " " << queue(m);
        }
        // Reading the ranges applies any pending shift, so the queue is read only once done.
        auto inLineOrder = m.ranges();
        std::sort(inLineOrder.begin(), inLineOrder.end(), [](const auto &a, const auto &b) {
            return std::pair(a->offset(), a->EndOffset()) < std::pair(b->offset(), b->EndOffset());
        });
        for (std::size_t i = 1; i < inLineOrder.size(); ++i)
            ASSERT_GE(inLineOrder[i]->offset(), inLineOrder[i - 1]->EndOffset())
                << "seed " << seed << " " << queue(m);
    }
}

// A Replace All from the top queues one range per replaced line; lines made above them later
// move them all, and the highlighter takes them newest first at their new lines.
TEST(ModifiedLineRangeTest, ScatteredRangesMoveTogetherAndComeNewestFirst)
{
    ModifiedLineRangeManager m;
    for (int line = 0; line < 100; line += 7) {
        m.shiftLines(line, -1); // the replaced line goes
        m.shiftLines(line, 1);  // and its replacement comes
        m.AddRange(range(line, 1));
    }
    m.shiftLines(0, 3);
    m.shiftLines(50, -2);
    ASSERT_EQ(m.RangeCount(), 15);
    std::vector<int> taken;
    while (const auto r = m.NextRange()) {
        EXPECT_EQ(r->CurrentIndex(), r->offset());
        taken.push_back(r->offset());
    }
    EXPECT_EQ(taken, (std::vector<int>{99, 92, 85, 78, 71, 64, 57, 50, 45, 38, 31, 24, 17, 10, 3}));
}

} // namespace
