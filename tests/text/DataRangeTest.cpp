/*
 * Checks offset and length ranges and the text segments and placeholders built on them. The range
 * tests cover the half-open bounds and the hook for length changes. The segment tests split and
 * clone pieces, where the original shrinks in place and a new object takes the rest, and check
 * which properties carry over.
 */
#include "text/DataRange.h"
#include "text/TextPlaceholder.h"
#include "text/TextSegment.h"

#include <gtest/gtest.h>

namespace
{

class CountingRange : public DataRange
{
public:
    using DataRange::DataRange;
    int changes = 0;
    int lengthSeen = -1;

protected:
    void Event_LengthChanged() override
    {
        ++changes;
        // Reading length() inside the hook shows that the new value is stored before the hook
        // runs.
        lengthSeen = length();
    }
};

TEST(DataRange, HoldsItsStartUpToItsEnd)
{
    DataRange r(10, 5);
    EXPECT_TRUE(r.inRange(10));
    EXPECT_TRUE(r.inRange(14));
    EXPECT_FALSE(r.inRange(9));
    EXPECT_FALSE(r.inRange(15));
    EXPECT_EQ(r.EndOffset(), 15);
    DataRange empty(10, 0);
    EXPECT_FALSE(empty.inRange(10));
}

TEST(DataRange, LengthChangeIsReportedOnceWithTheNewValue)
{
    CountingRange r(3, 4);
    EXPECT_EQ(r.changes, 0);
    // Setting the length it already has, or moving the offset, must not count as a length change.
    r.setLength(4);
    r.setOffset(9);
    EXPECT_EQ(r.changes, 0);
    r.setLength(7);
    EXPECT_EQ(r.changes, 1);
    EXPECT_EQ(r.lengthSeen, 7);
}

TEST(TextSegment, BackgroundZeroMeansNone)
{
    TextSegment s(3, 4, 0, 0x0000FF, 0xFFFF00, true, false, false);
    EXPECT_TRUE(s.HasBackgroundColor);
    EXPECT_EQ(s.Width, -1.0);
    TextSegment plain(3, 4, 0, 0x0000FF, 0, true, false, false);
    EXPECT_FALSE(plain.HasBackgroundColor);
}

TEST(TextSegment, SplitKeepsStyleAndForgetsWidth)
{
    TextSegment s(10, 5, 2, 0x112233, 0x445566, true, true, false);
    // Gives the segment a measured width, so the reset to -1 after the split can be seen.
    s.Width = 40;
    auto rest = s.SplitAtLength(2);
    EXPECT_EQ(s.offset(), 10);
    EXPECT_EQ(s.length(), 2);
    EXPECT_EQ(rest->offset(), 12);
    EXPECT_EQ(rest->length(), 3);
    EXPECT_EQ(rest->Type, 2);
    EXPECT_EQ(rest->TextColor, 0x112233);
    EXPECT_EQ(rest->BackgroundColor, 0x445566);
    EXPECT_TRUE(rest->Bold && rest->Italic && !rest->Underline);
    EXPECT_EQ(s.Width, -1.0);
    EXPECT_EQ(rest->Width, -1.0);

    auto past = s.SplitAtLength(9); // clamped: nothing is left for the second piece
    EXPECT_EQ(s.length(), 2);
    EXPECT_EQ(past->length(), 0);
}

TEST(TextSegment, CloneDropsTheId)
{
    TextSegment s(1, 2, 1, 5, 6, false, false, true);
    s.ID = QStringLiteral("x");
    s.lastFont = QStringLiteral("Mono");
    auto copy = s.Clone();
    EXPECT_TRUE(copy->ID.isEmpty());
    EXPECT_EQ(copy->lastFont, QStringLiteral("Mono"));
    EXPECT_EQ(copy->offset(), 1);
    EXPECT_TRUE(copy->Underline);
}

TEST(TextPlaceholder, InsideMeansStrictlyAfterItsStart)
{
    // The segment covers 4..10 and its label is the inner range of 3 characters at 5.
    TextPlaceholder p(4, 6, 5, 3, 0x123456, 0, false, false, false);
    EXPECT_FALSE(p.inRange(4));
    EXPECT_FALSE(p.inRange(10));
    for (int i = 5; i <= 9; ++i)
        EXPECT_TRUE(p.inRange(i)) << i;
    // A background of 0 selects this default colour, yet HasBackgroundColor stays false.
    EXPECT_EQ(p.placeholderBackgroundColor, 0xE9EFFA);
    EXPECT_EQ(p.Type, 4);
    EXPECT_FALSE(p.HasBackgroundColor);
}

TEST(TextPlaceholder, SplitAndCloneStayPlaceholdersWithTheirLabel)
{
    TextPlaceholder p(4, 6, 5, 3, 0x123456, 0xABCDEF, false, true, false);
    auto rest = p.SplitAtLength(2);
    auto asPlaceholder = std::dynamic_pointer_cast<TextPlaceholder>(rest);
    ASSERT_TRUE(asPlaceholder);
    // The label range is copied whole, although the second piece itself starts at 4+2=6.
    EXPECT_EQ(asPlaceholder->textRange.offset(), 5);
    EXPECT_EQ(asPlaceholder->textRange.length(), 3);
    EXPECT_EQ(asPlaceholder->placeholderBackgroundColor, 0xABCDEF);
    EXPECT_EQ(asPlaceholder->offset(), 6);
    EXPECT_TRUE(asPlaceholder->Italic);
}

} // namespace
