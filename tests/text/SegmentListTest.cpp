/*
 * Checks that SegmentList gives back a line's runs, each with offset, length, kind and width,
 * through growth, clipping, copying and measuring, and that SegmentStyles resolves small indexes
 * to styles. Runs are appended in order, each starting where the one before ends. A width of -1
 * means that the run has not been measured.
 */
#include "text/SegmentList.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{

using Cut = std::tuple<int, int, int, double>; // offset, length, kind, width

std::vector<Cut> runsOf(const SegmentList &list)
{
    std::vector<Cut> runs;
    for (const TextSegment &s : list)
        runs.emplace_back(s.offset(), s.length(), s.Type, s.Width);
    return runs;
}

TEST(SegmentList, OffsetsAndLengthsPastSixteenBitsReadBackExactly)
{
    // A line of 65,536 characters or more stores wider records; the runs before the first
    // large one keep their places and widths.
    SegmentList list;
    list.append(0, 3, TextSegment::Text, 0);
    list.append(3, 1, TextSegment::Space, 0);
    list.setWidth(1, 4.5);
    // 70000 does not fit in 16 bits, so the records widen here, and the 4.5 already set on run 1
    // must survive that. The next run has a length that just fits, 65535, but an offset that does
    // not.
    list.append(4, 70000, TextSegment::Text, 0);
    list.append(70004, 65535, TextSegment::Text, 0);
    list.append(135539, 2, TextSegment::LineEnd, 0);
    EXPECT_EQ(runsOf(list), (std::vector<Cut>{{0, 3, 0, -1},
                                              {3, 1, 1, 4.5},
                                              {4, 70000, 0, -1},
                                              {70004, 65535, 0, -1},
                                              {135539, 2, 3, -1}}));
    // The run from 70004 is cut to 70010 - 70004 = 6 units, and the line end at 135539 goes.
    list.clip(70010);
    EXPECT_EQ(
        runsOf(list),
        (std::vector<Cut>{{0, 3, 0, -1}, {3, 1, 1, 4.5}, {4, 70000, 0, -1}, {70004, 6, 0, -1}}));
    SegmentList copy;
    copy.assignCompact(list);
    EXPECT_EQ(runsOf(copy), runsOf(list));
}

TEST(SegmentList, ClipDropsRunsFromTheEndOnAndShortensTheOneAcrossIt)
{
    SegmentList list;
    list.append(0, 2, TextSegment::Text, 0);
    list.append(2, 3, TextSegment::Text, 0);
    list.append(5, 1, TextSegment::LineEnd, 0);
    list.setWidth(0, 7);
    // The run at 2 crosses offset 4 and shrinks from 3 units to 2, while the untouched first run
    // keeps its width of 7.
    list.clip(4);
    EXPECT_EQ(runsOf(list), (std::vector<Cut>{{0, 2, 0, 7}, {2, 2, 0, -1}}));
    list.clip(0);
    EXPECT_TRUE(list.isEmpty());
}

// Measuring again with the same key keeps the widths; a new key puts them back to -1. A copy has
// its own widths, so its 3.25 outlasts the key change in list.
TEST(SegmentList, WidthsHoldForOneMeasuringKey)
{
    SegmentList list;
    list.append(0, 1, TextSegment::Text, 0);
    list.append(1, 1, TextSegment::Space, 0);
    EXPECT_EQ(list.width(1), -1.0);
    list.measureWith(5);
    list.setWidth(1, 3.25);
    list.measureWith(5);
    EXPECT_EQ(list.width(1), 3.25);
    EXPECT_EQ(list.width(0), -1.0);
    const SegmentList copy = list;
    list.measureWith(6);
    EXPECT_EQ(list.width(1), -1.0);
    EXPECT_EQ(copy.width(1), 3.25);
}

// An index refers to the shared cell, so the later colour change shows through all three indexes.
// Whole passes the cell on as it is, Blank drops bold and underline but keeps the background, and
// Placeholder drops the background but keeps bold.
TEST(SegmentStyles, RunsReadTheirCellAsItIsNowAndFixedStylesAreShared)
{
    auto table = std::make_shared<SegmentStyles>();
    auto cell = std::make_shared<SegmentStyle>(SegmentStyle{0x112233, 0x445566, true, true, true});
    const quint16 whole = table->indexOf(cell, SegmentStyles::Whole);
    const quint16 blank = table->indexOf(cell, SegmentStyles::Blank);
    const quint16 label = table->indexOf(cell, SegmentStyles::Placeholder);
    EXPECT_EQ(table->indexOf(cell, SegmentStyles::Whole), whole);
    cell->textColor = 0xABCDEF;
    cell->italic = false;
    const SegmentStyle w = table->at(whole);
    EXPECT_EQ(std::make_tuple(w.textColor, w.backColor, w.bold, w.italic, w.underline),
              std::make_tuple(0xABCDEF, 0x445566, true, false, true));
    const SegmentStyle b = table->at(blank);
    EXPECT_EQ(std::make_tuple(b.textColor, b.backColor, b.bold, b.underline),
              std::make_tuple(0xABCDEF, 0x445566, false, false));
    const SegmentStyle l = table->at(label);
    EXPECT_EQ(std::make_tuple(l.textColor, l.hasBackground(), l.bold),
              std::make_tuple(0xABCDEF, false, true));
    // The table keeps the cell: runs outlive whoever styled them.
    cell.reset();
    EXPECT_EQ(table->at(whole).textColor, 0xABCDEF);

    const SegmentStyle red{0xFF0000, 0, false, true, false};
    // Styles given by value share an index when they are equal; the pair after this differs just
    // in bold and gets two.
    EXPECT_EQ(table->indexOf(red), table->indexOf(SegmentStyle{0xFF0000, 0, false, true, false}));
    EXPECT_NE(table->indexOf(red), table->indexOf(SegmentStyle{0xFF0000, 0, true, true, false}));
}

} // namespace
