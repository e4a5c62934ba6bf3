/*
 * Converts fixture programs in a private folder and compares each result byte for byte with a
 * stored golden file, whose version placeholder is filled in first. Three parameterised suites
 * share this pattern and differ in how the source, the switches and the golden are paired. The
 * remaining tests cover debug output, the choice of target and failures, where the files left in
 * the folder matter as much as the return value.
 */
#include "ConversionTestSupport.h"

#include "conversion/ConvertToQ2.h"

using namespace ostrel::test;

namespace
{

// The name is used three times: for the .bas source, for the .bq2 golden and as the test's name.
// It therefore has to be unique and made of letters, digits and underscores, as gtest requires.
struct GoldenCase {
    const char *name;
    const char *switches;
};

// gtest prints a parameter through this operator when a test fails; without it the message would
// show the raw bytes of the struct.
std::ostream &operator<<(std::ostream &out, const GoldenCase &c)
{
    return out << c.name;
}

class GoldenPairs : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(GoldenPairs, ConvertsToTheGoldenFileAndLeavesTheSource)
{
    const GoldenCase &c = GetParam();
    ConversionFolder folder;
    // The file is read as bytes and written unchanged, so line ends and odd characters reach the
    // converter as they are stored.
    const QByteArray source = readFile(conversionFixture(QString::fromUtf8(c.name) + ".bas"));
    const QString path = folder.write(QString::fromUtf8(c.name) + ".bas", source);

    conversion::ConvertToQ2 converter;
    ASSERT_TRUE(converter.Convert(QString::fromUtf8(c.switches), path))
        << converter.errorText().toStdString();

    const QString result = QString::fromUtf8(c.name) + ".bq2";
    EXPECT_EQ(readFile(folder.path(result)), goldenText(result));
    EXPECT_EQ(readFile(path), source);
    // The exact list of names also proves that no temporary file stays behind. It is sorted, so
    // .bas comes before .bq2.
    EXPECT_EQ(folder.names(), QStringList({QString::fromUtf8(c.name) + ".bas", result}));
}

// Most cases select 28Q2 to keep the goldens small in scope; no switch at all converts for all
// targets. The lower-case "-28q2" and the space in "-28Q2 -report" check that switches are
// accepted in these forms too.
INSTANTIATE_TEST_SUITE_P(
    Programs, GoldenPairs,
    ::testing::Values(GoldenCase{"top_blank_lines", "-28Q2"}, GoldenCase{"all_targets", ""},
                      GoldenCase{"two_targets", "-28Q2-40Q2-INLINENUM"},
                      GoldenCase{"kovrin_directive", "-28Q2"},
                      GoldenCase{"kovrin_then_directive", "-28Q2"},
                      GoldenCase{"rem_block", "-28Q2"}, GoldenCase{"directive_indent", "-28Q2"},
                      GoldenCase{"comment_column", "-28Q2"}, GoldenCase{"statements", "-28Q2"},
                      GoldenCase{"line_ends", "-28Q2"}, GoldenCase{"empty", "-28Q2"},
                      GoldenCase{"blank_only", "-28Q2"}, GoldenCase{"unicode", "-28q2"},
                      GoldenCase{"report", "-28Q2 -report"}),
    [](const ::testing::TestParamInfo<GoldenCase> &info) { return std::string(info.param.name); });

// One program using every pin-list command, converted per target and switch.
struct PinProgram {
    // Only the golden varies, because the source is pins.bas in each case. Its name doubles as the
    // test's name and must be unique.
    const char *golden;
    const char *switches;
};

std::ostream &operator<<(std::ostream &out, const PinProgram &c)
{
    return out << c.golden;
}

class PinPrograms : public ::testing::TestWithParam<PinProgram>
{
};

TEST_P(PinPrograms, ConvertsToTheGoldenFile)
{
    const PinProgram &c = GetParam();
    ConversionFolder folder;
    const QString path = folder.write("pins.bas", readFile(conversionFixture("pins.bas")));
    conversion::ConvertToQ2 converter;
    ASSERT_TRUE(converter.Convert(QString::fromUtf8(c.switches), path));
    const QString golden = QString::fromUtf8(c.golden) + ".bq2";
    const QByteArray result = readFile(folder.path("pins.bq2"));
    // With this variable set, the run rewrites the golden in the fixture folder from the current
    // result. The comparison below then reads the new file and passes, so such a run proves
    // nothing and the changed goldens have to be read by hand.
    if (qEnvironmentVariableIsSet("OSTREL_UPDATE_GOLDENS")) {
        QByteArray text = result;
        // The version goes back to its placeholder, so that the golden still fits after the
        // version changes; goldenText() reverses this step.
        text.replace(Q2Wizard::Version().toUtf8(), "{VERSION}");
        QFile file(conversionFixture(golden));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    EXPECT_EQ(result, goldenText(golden));
}

// Each of the three targets runs with and without INLINENUM, followed by one pair of targets and
// the set of all targets.
INSTANTIATE_TEST_SUITE_P(
    Pins, PinPrograms,
    ::testing::Values(PinProgram{"pins_20q2", "-20Q2"}, PinProgram{"pins_28q2", "-28Q2"},
                      PinProgram{"pins_40q2", "-40Q2"}, PinProgram{"pins_28q2_40q2", "-28Q2-40Q2"},
                      PinProgram{"pins_all", ""}, PinProgram{"pins_20q2_inline", "-20Q2-INLINENUM"},
                      PinProgram{"pins_28q2_inline", "-28Q2-INLINENUM"},
                      PinProgram{"pins_40q2_inline", "-40Q2-INLINENUM"}),
    [](const ::testing::TestParamInfo<PinProgram> &info) { return std::string(info.param.golden); });

// In debug mode Convert() still returns true, but writes its two pass files beside the source.
TEST(ConvertToQ2Debug, WritesBothPassesAndNoConvertedFile)
{
    ConversionFolder folder;
    const QString path = folder.write("debug.bas", readFile(conversionFixture("debug.bas")));

    conversion::ConvertToQ2 converter;
    ASSERT_TRUE(converter.Convert("-28Q2-debug", path));

    // No debug.bq2 may appear in the list. "$" sorts before "1", hence .$$$ before .$$1.
    EXPECT_EQ(folder.names(), QStringList({"debug.bas", "debug.bas.$$$", "debug.bas.$$1"}));
    EXPECT_EQ(readFile(folder.path("debug.bas.$$1")), goldenText("debug.bas.$$1"));
    EXPECT_EQ(readFile(folder.path("debug.bas.$$$")), goldenText("debug.bas.$$$"));
}

TEST(ConvertToQ2Header, TheSingleTargetIsTheOneSelectedWhateverTheOrderOfTheSwitches)
{
    ConversionFolder folder;
    const QString path = folder.write("p.bas", "b0 = 1\n");
    conversion::ConvertToQ2 converter;
    // The target comes second and in lower case, and must still be found behind the other switch.
    ASSERT_TRUE(converter.Convert("-inlinevar-20q2", path));
    EXPECT_TRUE(readFile(folder.path("p.bq2")).startsWith("#kovrin 20q2\n\n' Converted by"));
}

// Failures end the conversion in order: false with a reason, and no partial result.
TEST(ConvertToQ2Failure, AMissingSourceOrAnUnwritableResultIsReportedAndLeavesNothing)
{
    ConversionFolder folder;
    conversion::ConvertToQ2 missing;
    // The source was never written, so the empty folder afterwards shows that no result was begun.
    EXPECT_FALSE(missing.Convert("-28Q2", folder.path("gone.bas")));
    EXPECT_FALSE(missing.errorText().isEmpty());
    EXPECT_TRUE(folder.names().isEmpty());

    const QString path = folder.write("p.bas", "b0 = 1\n");
    // A folder that already has the result's name makes writing fail on any system, without
    // relying on file permissions.
    ASSERT_TRUE(QDir(folder.dir()).mkdir("p.bq2"));
    conversion::ConvertToQ2 blocked;
    EXPECT_FALSE(blocked.Convert("-28Q2", path));
    EXPECT_TRUE(blocked.errorText().contains("p.bq2"));
    // The folder in the way must survive, and the source with it; a cleanup after the failure may
    // not remove either.
    EXPECT_TRUE(QFileInfo(folder.path("p.bq2")).isDir());
    EXPECT_EQ(folder.names(), QStringList({"p.bas", "p.bq2"}));

    // A folder with a .bas name exists but can't be read as a program, which is a different
    // failure from a missing file.
    ASSERT_TRUE(QDir(folder.dir()).mkdir("q.bas"));
    conversion::ConvertToQ2 folderSource;
    EXPECT_FALSE(folderSource.Convert("-28Q2", folder.path("q.bas")));
}

} // namespace

namespace
{

// Programs of one area each (pin variables, symbols, commands, timings), converted with
// several switch sets; the *_twice sources are goldens converted once already.
struct RewriteProgram {
    // Source and golden are named apart because one source is converted with several switch sets,
    // each with its own golden.
    const char *source;
    const char *switches;
    const char *golden;
};

std::ostream &operator<<(std::ostream &out, const RewriteProgram &c)
{
    return out << c.golden;
}

class RewritePrograms : public ::testing::TestWithParam<RewriteProgram>
{
};

TEST_P(RewritePrograms, ConvertsToTheGoldenFile)
{
    const RewriteProgram &c = GetParam();
    ConversionFolder folder;
    const QByteArray source = readFile(conversionFixture(QString::fromUtf8(c.source) + ".bas"));
    // The source is copied under the fixed name p.bas, so the result is p.bq2 whichever program is
    // converted.
    const QString path = folder.write("p.bas", source);
    conversion::ConvertToQ2 converter;
    ASSERT_TRUE(converter.Convert(QString::fromUtf8(c.switches), path));
    const QString golden = QString::fromUtf8(c.golden) + ".bq2";
    const QByteArray result = readFile(folder.path("p.bq2"));
    // Stores the result as the new golden, as in the pin suite, before the comparison reads it.
    if (qEnvironmentVariableIsSet("OSTREL_UPDATE_GOLDENS")) {
        QByteArray text = result;
        text.replace(Q2Wizard::Version().toUtf8(), "{VERSION}");
        QFile file(conversionFixture(golden));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    EXPECT_EQ(result, goldenText(golden));
    // Checked in update runs as well: the conversion may not touch its source.
    EXPECT_EQ(readFile(path), source);
}

// A new case needs a golden name that no other case uses. The timing programs run with different
// clock switches, so their goldens should be compared with each other when a time conversion
// changes.
INSTANTIATE_TEST_SUITE_P(
    Rewrites, RewritePrograms,
    ::testing::Values(
        RewriteProgram{"pin_variables", "-28Q2", "pin_variables_28q2"},
        RewriteProgram{"pin_variables", "-20Q2-INLINEVAR", "pin_variables_20q2_inlinevar"},
        RewriteProgram{"pin_variables", "", "pin_variables_all"},
        RewriteProgram{"symbol_chains", "-28Q2", "symbol_chains_28q2"},
        RewriteProgram{"symbol_chains", "-40Q2-INLINENUM", "symbol_chains_40q2_inlinenum"},
        RewriteProgram{"symbol_chains", "-28Q2-40Q2-REPORT", "symbol_chains_28q2_40q2_report"},
        RewriteProgram{"symbol_chains", "-20Q2-NUMERIC-INLINENUM", "symbol_chains_20q2_numeric"},
        RewriteProgram{"commands", "-28Q2", "commands_28q2"},
        RewriteProgram{"commands", "-20Q2-INLINENUM", "commands_20q2_inlinenum"},
        RewriteProgram{"commands", "-28Q2-40Q2-4MHz", "commands_28q2_40q2_4mhz"},
        RewriteProgram{"timing", "-40Q2", "timing_40q2"},
        RewriteProgram{"timing", "-40Q2-8MHz", "timing_40q2_8mhz"},
        RewriteProgram{"timing", "-40Q2-4MHz", "timing_40q2_4mhz"},
        RewriteProgram{"timing_setfreq", "-28Q2", "timing_setfreq_28q2"},
        RewriteProgram{"timing_setfreq", "-28Q2-4MHz", "timing_setfreq_28q2_4mhz"},
        RewriteProgram{"rem_conversions", "-28Q2", "rem_conversions_28q2"},
        RewriteProgram{"timing_twice", "-40Q2", "timing_twice_40q2"},
        RewriteProgram{"symbol_twice", "-28Q2", "symbol_twice_28q2"}),
    [](const ::testing::TestParamInfo<RewriteProgram> &info) {
        // The source can't serve as the test's name: "timing" occurs three times, and gtest
        // refuses duplicate names.
        return std::string(info.param.golden);
    });

} // namespace
