#include "wizards/TuneEncoder.h"

#include <gtest/gtest.h>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace
{

struct Case {
    const char *text;
    TuneEncoder::Outcome outcome;
    const char *name;
    int tempo;
    const char *bytes;
};

using O = TuneEncoder::Outcome;

class TuneTexts : public ::testing::TestWithParam<Case>
{
};

TEST_P(TuneTexts, GiveNameTempoAndBytes)
{
    const Case &c = GetParam();
    TuneEncoder encoder;
    EXPECT_EQ(encoder.ParseTune(QString::fromUtf8(c.text)), c.outcome);
    EXPECT_EQ(encoder.tune, QLatin1String(c.bytes));
    if (c.outcome == O::Tune) {
        EXPECT_EQ(encoder.tuneName, QString::fromUtf8(c.name));
        EXPECT_EQ(encoder.default_bpm, c.tempo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TuneTexts,
    ::testing::Values(
        // The worked example.
        Case{"Demo:d=4,o=5,b=100:8c,8d#6,e.,p,2g", O::Tune, "Demo", 8, "$60,$43,$24,$2C,$E7"},
        // No defaults and no name: tempo 14, default octave value 0.
        Case{"c,d,e", O::Tune, "", 14, "$00,$02,$04"},
        // Letter case of notes and keys does not matter.
        Case{"x:D=8,O=6:8D#6,8d#6", O::Tune, "x", 14, "$43,$43"},
        // 16th and 32nd notes count as eighths; 64c and 3c add nothing.
        Case{"16c,32c,8c,64c,3c", O::Tune, "", 14, "$40,$40,$40"},
        // A dot changes nothing; 4 is no octave digit inside a note, o=4 is.
        Case{"o=4:c.,c,c4,c5", O::Tune, "", 14, "$20,$20,$20,$20"},
        Case{"o=6:c4,c5,c6,c7,c8,c9", O::Tune, "", 14, "$00,$20,$00,$10,$10,$00"},
        // E# and B# give C in their own octave.
        Case{"e#,b#,e#7", O::Tune, "", 14, "$00,$00,$10"},
        // d=64 and d=3 act as d=4; d=1 and d=2 are whole and half notes.
        Case{"d=64:c", O::Tune, "", 14, "$00"}, Case{"d=1:c", O::Tune, "", 14, "$80"},
        Case{"d=2:c,4c,1c,2c", O::Tune, "", 14, "$C0,$00,$80,$C0"},
        // Octave directive 3, 4, 5 give 32; 7, 8, 9 give 16; anything else 0.
        Case{"o=3:c", O::Tune, "", 14, "$20"}, Case{"o=9:c", O::Tune, "", 14, "$10"},
        Case{"o=2:c", O::Tune, "", 14, "$00"},
        // A second name is ignored; the first keeps its inner blanks.
        Case{"My  Song:Other:c", O::Tune, "My  Song", 14, "$00"},
        // A line break before the comma reads as a blank.
        Case{"t:8c\n,8d", O::Tune, "t", 14, "$40,$42"},
        // Empty elements add nothing.
        Case{"t:c,,,d", O::Tune, "t", 14, "$00,$02"},
        // A key with blanks is ignored; a value starting with a blank reads 0.
        Case{"t:d =8,b= 100:c", O::Tune, "t", 15, "$00"},
        // Pause and sharps across the scale.
        Case{"p,c#,f#,g#,a,a#,b", O::Tune, "", 14, "$0C,$01,$06,$08,$09,$0A,$0B"},
        // Failures.
        Case{"", O::Empty, "", 0, ""}, Case{"  \n\r\n\t ", O::NoTune, "", 0, ""},
        Case{"x:y,z", O::NoTune, "", 0, ""}, Case{"Name:d=4,o=5,b=90:", O::NoTune, "", 0, ""}));

struct BpmCase {
    const char *value;
    int tempo;
};

class TempoValues : public ::testing::TestWithParam<BpmCase>
{
};

TEST_P(TempoValues, FollowTheThresholds)
{
    TuneEncoder encoder;
    ASSERT_EQ(encoder.ParseTune(QStringLiteral("b=") + QLatin1String(GetParam().value) +
                                QStringLiteral(":c")),
              O::Tune);
    EXPECT_EQ(encoder.default_bpm, GetParam().tempo) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Thresholds, TempoValues,
                         ::testing::Values(BpmCase{"451", 1}, BpmCase{"450", 2}, BpmCase{"301", 2},
                                           BpmCase{"300", 3}, BpmCase{"241", 3}, BpmCase{"240", 4},
                                           BpmCase{"180", 5}, BpmCase{"150", 6}, BpmCase{"120", 7},
                                           BpmCase{"110", 8}, BpmCase{"95", 9}, BpmCase{"80", 10},
                                           BpmCase{"75", 11}, BpmCase{"70", 12}, BpmCase{"65", 13},
                                           BpmCase{"60", 14}, BpmCase{"57", 14},
                                           BpmCase{"56.5", 14}, BpmCase{"56", 15}, BpmCase{"0", 15},
                                           BpmCase{"", 15}, BpmCase{"-200", 15}, BpmCase{"125x", 6},
                                           BpmCase{"99999999999999999999", 1}, BpmCase{"1e3", 15}));

TEST(TuneNumbers, ValReadsSignDigitsAndFractionOnly)
{
    const struct {
        const char *text;
        double value;
    } cases[] = {{"125:", 125},
                 {"-7", -7},
                 {"+3", 3},
                 {"2.5", 2.5},
                 {".5", 0.5},
                 {" 4", 0},
                 {"1e5", 1},
                 {"1,5", 1},
                 {"abc", 0},
                 {"", 0},
                 {"4294967296", 2147483647.0},
                 {"-4294967296", -2147483648.0},
                 {"08", 8}};
    for (const auto &c : cases)
        EXPECT_EQ(TuneEncoder::Val(QLatin1String(c.text)), c.value) << c.text;
}

TEST(TuneNumbers, BytesAreDollarAndTwoUpperCaseDigits)
{
    EXPECT_EQ(TuneEncoder::HexByte(0), QStringLiteral("$00"));
    EXPECT_EQ(TuneEncoder::HexByte(44), QStringLiteral("$2C"));
    EXPECT_EQ(TuneEncoder::HexByte(231), QStringLiteral("$E7"));
}

TEST(TuneNumbers, EachParseStartsFromScratch)
{
    TuneEncoder encoder;
    ASSERT_EQ(encoder.ParseTune(QStringLiteral("First:d=8,o=7,b=400:c")), O::Tune);
    ASSERT_EQ(encoder.ParseTune(QStringLiteral("c")), O::Tune);
    EXPECT_EQ(encoder.tuneName, QString());
    EXPECT_EQ(encoder.default_bpm, 14);
    EXPECT_EQ(encoder.tune, QStringLiteral("$00"));
}

} // namespace
