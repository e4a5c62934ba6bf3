#include "text/SplitVector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

std::vector<int> contents(const SplitVector<std::shared_ptr<int>> &v)
{
    std::vector<int> out;
    v.forEach([&out](const std::shared_ptr<int> &p) { out.push_back(p ? *p : -1); });
    return out;
}

// Removals before, across and after the gap, each checked against a plain vector, with the
// removed elements released at once and the kept ones untouched.
TEST(SplitVector, EraseOnEitherSideOfTheGapKeepsOrderAndReleasesTheRemoved)
{
    struct Case {
        int gapAt; // where an insertion leaves the gap
        int at;
        int count;
    };
    const Case cases[] = {
        {20, 1, 19},  // all but the first, the gap at the end
        {20, 0, 20},  // everything
        {20, 15, 3},  // just before the gap
        {0, 0, 5},    // just after the gap
        {10, 2, 16},  // across the gap
        {5, 12, 4},   // after the gap, away from it
        {15, 1, 2},   // before the gap, away from it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "gap at " << c.gapAt << ", erase " << c.at << " +"
                                        << c.count);
        std::vector<std::shared_ptr<int>> made;
        for (int i = 0; i < 20; ++i)
            made.push_back(std::make_shared<int>(i));
        SplitVector<std::shared_ptr<int>> v;
        v.insert(0, made.begin(), made.begin() + c.gapAt);
        v.insert(c.gapAt, made.begin() + c.gapAt, made.end());
        ASSERT_EQ(v.size(), 20);

        std::vector<int> expected;
        for (int i = 0; i < 20; ++i)
            if (i < c.at || i >= c.at + c.count)
                expected.push_back(i);
        v.erase(c.at, c.count);
        EXPECT_EQ(contents(v), expected);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(made[size_t(i)].use_count(), i >= c.at && i < c.at + c.count ? 1 : 2)
                << "element " << i;

        // The gap is usable where the removal left it.
        const auto extra = std::make_shared<int>(99);
        v.insert(c.at, &extra, &extra + 1);
        expected.insert(expected.begin() + c.at, 99);
        EXPECT_EQ(contents(v), expected);
    }
}

} // namespace
