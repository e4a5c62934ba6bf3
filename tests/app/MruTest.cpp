#include "app/Mru.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList entries()
{
    QStringList list;
    for (int i = 1; i <= Mru::GetMruCount(); ++i)
        list.append(Mru::GetMruList(i));
    return list;
}

class MruList : public ::testing::Test {
  protected:
    void SetUp() override { Mru::ClearMruList(); }
    void TearDown() override
    {
        Mru::ClearMruList();
        Mru::setMenuRefreshHook({});
    }
};

TEST_F(MruList, KeepsTenNewestFirst)
{
    for (int i = 1; i <= 11; ++i)
        Mru::AddToMruList(QStringLiteral("/p/%1.bas").arg(i));
    ASSERT_EQ(Mru::GetMruCount(), 10);
    EXPECT_EQ(Mru::GetMruList(1), "/p/11.bas");
    EXPECT_EQ(Mru::GetMruList(10), "/p/2.bas");
    EXPECT_EQ(Mru::FindInMruList("/p/1.bas"), 0);
}

TEST_F(MruList, MovesAndCaseRules)
{
    int refreshes = 0;
    Mru::setMenuRefreshHook([&] { ++refreshes; });
    for (const char *p : {"/d", "/c", "/b", "/a"})
        Mru::AddToMruList(p);
    EXPECT_EQ(entries(), QStringList({"/a", "/b", "/c", "/d"}));

    Mru::AddToMruList("/d"); // entry 4 moves to the top
    EXPECT_EQ(entries(), QStringList({"/d", "/a", "/b", "/c"}));

    Mru::AddToMruList("/D"); // entry 1 in other case: unchanged, its own case kept
    EXPECT_EQ(entries(), QStringList({"/d", "/a", "/b", "/c"}));

    Mru::AddToMruList("/B"); // entry 3 in other case moves up in the new case
    EXPECT_EQ(entries(), QStringList({"/B", "/d", "/a", "/c"}));

    Mru::AddToMruList("   ");
    Mru::AddToMruList("");
    Mru::AddToMruList("  /e  ");
    EXPECT_EQ(entries(), QStringList({"/e", "/B", "/d", "/a", "/c"}));
    EXPECT_EQ(refreshes, 4 + 3 + 1); // blank paths do not refresh the menu

    EXPECT_EQ(Mru::FindInMruList("/A"), 4);
    for (int i : {0, -1, 6})
        EXPECT_EQ(Mru::GetMruList(i), "") << i;
}

} // namespace
