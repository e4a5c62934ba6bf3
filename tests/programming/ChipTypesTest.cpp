/*
 * Pins the accepted chip type names, the joining of 28 and 40 pin names into pairs, and the text
 * for mode numbers. The SetCompiler tests check what it writes to the shared globals: with an
 * editor it fills in type, run and port itself, without one it works from what the caller left
 * there.
 */
#include "programming/ChipTypes.h"

#include "ProgrammingFixture.h"
#include "programming/KovrinDriver.h"

using namespace ostrel::test;

namespace
{

TEST(ChipTypes, AcceptsTheNamesIgnoringCaseOnly)
{
    // The different counts mean that at least six names are accepted without being offered.
    EXPECT_EQ(Kovrin::AcceptedKovrinTypes().size(), 25);
    EXPECT_EQ(Kovrin::OfferedKovrinTypes().size(), 19);
    // WasError_ValidKovrinType returns true for a valid name, despite its prefix. Blanks count: a
    // trailing one, or missing ones around the slash, make a name invalid.
    for (const char *name : {"08g2", "08G2LP", "28q2 / 40q2", "40Q1", "18"})
        EXPECT_TRUE(Kovrin::WasError_ValidKovrinType(name)) << name;
    for (const char *name : {"08G2 ", "28Q2/40Q2", "08G3", "", "KOVRIN-08G2"})
        EXPECT_FALSE(Kovrin::WasError_ValidKovrinType(name)) << name;
    EXPECT_EQ(Kovrin::WasError_Type("28q2"), " KOVRIN-28Q2 ");
}

TEST(ChipTypes, PairNormalisation)
{
    EXPECT_EQ(Kovrin::NormalisePairName("28q"), "28Q / 40Q");
    EXPECT_EQ(Kovrin::NormalisePairName("40Q1"), "28Q1 / 40Q1");
    EXPECT_EQ(Kovrin::NormalisePairName("40q2"), "28Q2 / 40Q2");
    EXPECT_EQ(Kovrin::NormalisePairName("20Q2"), "20Q2");
}

class SetCompilerTest : public ProgrammingTest
{
};

TEST_F(SetCompilerTest, ChoosesTheCompilerAndDescription)
{
    const struct {
        const char *type, *exe, *desc;
    } cases[] = {
        {"28Q2 / 40Q2", "kovrin28q2", "KOVRIN-28Q2 / 40Q2"},
        {"08G2LP", "kovrin08g2lp", "KOVRIN-08G2LP"},
        {"08g2", "kovrin08g2", "KOVRIN-08G2"},
        {"", "kovrin", "KOVRIN-"},
    };
    // The executable takes the first name of a pair in lower case, so "28Q2 / 40Q2" gives
    // "kovrin28q2", while the description keeps the whole pair. An empty type leaves just the bare
    // prefixes.
    for (const auto &c : cases) {
        app.useKovrinType = c.type;
        Kovrin::SetCompiler(&editor);
        EXPECT_EQ(Kovrin::globals().compilerExeName, c.exe) << c.type;
        EXPECT_EQ(Kovrin::globals().compilerDesc, c.desc) << c.type;
        EXPECT_EQ(Kovrin::globals().compilerKovrinRun, "Default");
        EXPECT_EQ(Kovrin::globals().compilerPortName, "A1");
    }
}

TEST_F(SetCompilerTest, WithoutAnEditorTheCallersTypeAndPortStay)
{
    Kovrin::globals().compilerKovrinRun = "Debug";
    Kovrin::globals().compilerKovrinType = "20Q2";
    Kovrin::globals().compilerPortName = "B7";
    Kovrin::SetCompiler(nullptr);
    EXPECT_EQ(Kovrin::globals().compilerExeName, "kovrin20q2");
    EXPECT_EQ(Kovrin::globals().compilerPortName, "B7");
    EXPECT_EQ(Kovrin::globals().compilerKovrinRun, "Debug");
}

TEST(ModeAsText, NamesAndUnknownModes)
{
    EXPECT_EQ(Kovrin::ModeAsText(0), "MODE_CLEARMEMORY");
    EXPECT_EQ(Kovrin::ModeAsText(3), "MODE_CODEEXPLORERFILL");
    EXPECT_EQ(Kovrin::ModeAsText(7), "MODE_RUN_ICE");
    // 4 lies between the named modes 3 and 7 but has no name itself, so a range check would not be
    // enough.
    EXPECT_EQ(Kovrin::ModeAsText(4), "4<Unknown>");
    EXPECT_EQ(Kovrin::ModeAsText(-2), "-2<Unknown>");
}

} // namespace
