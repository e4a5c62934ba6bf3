/*
 * Checks the list of recently used files and what a click on a menu entry does. Entries are
 * numbered from 1 with the newest first, and FindInMruList answers 0 for a path it does not hold.
 * The first fixture works on the list alone. The second starts the App and sets a hook that notes
 * each path to be opened, so a click can be followed to the opened file or the message.
 */
#include "app/Mru.h"

#include "TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace
{

QStringList entries()
{
    QStringList list;
    for (int i = 1; i <= Mru::GetMruCount(); ++i)
        list.append(Mru::GetMruList(i));
    return list;
}

class MruList : public ::testing::Test
{
protected:
    void SetUp() override { ostrel::test::resetAllState(); }
    void TearDown() override { ostrel::test::resetAllState(); }
};

TEST_F(MruList, KeepsTenNewestFirst)
{
    // Eleven paths go into ten places: 1.bas, the oldest, drops out and 2.bas becomes entry 10.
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
    // Added from last to first, so that "/a" ends up on top.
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
    // Four from the loop, three for "/d", "/D" and "/B", and one for "/e". The call with "/D"
    // counts although it left the list unchanged.
    EXPECT_EQ(refreshes, 4 + 3 + 1); // blank paths do not refresh the menu

    EXPECT_EQ(Mru::FindInMruList("/A"), 4);
    // The list holds five entries, so 6 is just past its end.
    for (int i : {0, -1, 6})
        EXPECT_EQ(Mru::GetMruList(i), "") << i;
}

} // namespace

#include "AppTestSupport.h"

namespace
{

using namespace ostrel::test;

class MruChoice : public AppStart
{
protected:
    void SetUp() override
    {
        AppStart::SetUp();
        Mru::setOpenFileHook([this](const QString &path) { opened.append(path); });
    }
    void TearDown() override
    {
        // The hook holds this fixture's pointer, so it is taken out before the fixture goes.
        Mru::setOpenFileHook({});
        AppStart::TearDown();
    }
    QStringList opened;
};

TEST_F(MruChoice, RecentFiles)
{
    QTemporaryDir files;
    const QString kept = QDir(files.path()).filePath("kept.bas");
    const QString gone = QDir(files.path()).filePath("gone.bas");
    writeFile(kept, "x");
    Mru::AddToMruList(gone);
    Mru::AddToMruList(kept);

    Mru::ClickedMruList("Mru2", gone);
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).text, "Cannot find file '" + gone + "'");
    EXPECT_EQ(shownMessages().at(0).code, 64);
    EXPECT_EQ(shownMessages().at(0).title, "Open Recent");
    EXPECT_EQ(Mru::FindInMruList(gone), 2); // the entry stays

    // The caption name is still "Mru2", but entry 2 is the missing file. The path given decides
    // what is opened, not the number in the name.
    Mru::ClickedMruList("Mru2", kept);
    EXPECT_EQ(opened, QStringList({kept}));
    EXPECT_EQ(Mru::GetMruList(1), kept);

    // An empty path is ignored: nothing is opened.
    Mru::ClickedMruList("Mru1", "");
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(MruChoice, CompilerTests)
{
    const QString test = programFile("compiler_tests/08G2.bas");
    writeFile(test, "x");
    const std::pair<const char *, const char *> names[] = {
        {"KOVRIN-08G2", "08G2"}, {"kovrin 08G2", "08G2"}, {"08G2", "08G2"}};
    for (const auto &[caption, type] : names)
        EXPECT_EQ(Mru::CompilerTestChipType(QLatin1String(caption)), type) << caption;

    // While this flag is set, a click opens the test file but leaves the chip type at "28Q2". Once
    // it is cleared below, the same file also switches the type to "08G2".
    app->flgAllowHashKovrinAutoChange = true;
    app->useKovrinType = "28Q2";
    Mru::ClickedMruList("CompilerTestKOVRIN-08G2", "KOVRIN-08G2");
    EXPECT_EQ(opened, QStringList({QFileInfo(test).absoluteFilePath()}));
    EXPECT_EQ(app->useKovrinType, "28Q2");

    app->flgAllowHashKovrinAutoChange = false;
    Mru::ClickedMruList("CompilerTest08G2", "08G2");
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(app->useKovrinType, "08G2");

    // No file was written for this type, so the click ends in a message with the full path and the
    // opened list stays at two.
    Mru::ClickedMruList("CompilerTest20Q2", "20Q2");
    EXPECT_EQ(opened.size(), 2);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).title, "Open Compiler Test");
    EXPECT_EQ(shownMessages().at(0).text,
              "Cannot find file '" +
                  QFileInfo(programFile("compiler_tests/20Q2.bas")).absoluteFilePath() + "'");
}

} // namespace
