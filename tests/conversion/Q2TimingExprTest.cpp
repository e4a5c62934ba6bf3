// The clock arithmetic and the constant evaluator's operators, case by case.

#include "conversion/Q2Expr.h"
#include "conversion/Q2Timing.h"

#include <QString>
#include <gtest/gtest.h>

#include <limits>

using namespace conversion;

namespace
{

// The ends of the int range, used below to show where the clock arithmetic stops at the limit and
// where the operators wrap round.
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

TEST(Q2Timing, TimePeriodByKindAndClock)
{
    struct Case {
        const char *kind;
        // An outHz of 0 is not the same as an output clock equal to inHz. At 4 MHz a pause of 500
        // stays 500 with 0 but becomes 1000 with 4000000.
        int value, inHz, outHz;
        int expected;
        // Set when a wait has to be written as a pause. The value then counts in the unit of
        // pause, so wait 5 at 16 MHz gives 500 and means nothing without this flag.
        bool asPause;
    };
    // Kinds are matched in any case, as "pause" and "PAUSE" show. The lower limit depends on the
    // kind: a pause never goes below 1, while a sleep may be 0. SetTimer and the PWM kinds keep
    // their value at every clock tried here.
    const Case cases[] = {
        {"pause", 500, 4000000, 0, 500, false},
        {"PAUSE", 500, 4000000, 4000000, 1000, false},
        {"PauseUs", 7, 4000000, 8000000, 7, false},
        {"pause", 1000, 8000000, 8000000, 500, false},
        {"pause", 10, 64000000, 64000000, 1, false},      // 0 becomes 1
        {"pause", -5, 4000000, 0, 1, false},
        {"sleep", -5, 4000000, 0, 0, false},               // below 0 becomes 0
        {"nap", 4, 4000000, 4000000, 8, false},
        {"doze", 3, 16000000, 16000000, 0, false},
        {"wait", 5, 4000000, 0, 5, false},
        {"Wait", 5, 4000000, 4000000, 10, false},
        {"wait", 5, 16000000, 16000000, 500, true},        // no whole seconds: a pause
        {"wait", 8, 16000000, 16000000, 1, false},
        {"count", 1000, 4000000, 0, 2000, false},
        {"pulsout", 150, 4000000, 4000000, 150, false},
        {"TimeOut", 100, 8000000, 8000000, 100, false},
        {"TimeOut", kMax, 4000000, 0, kMax, false},        // saturates
        {"TimeOut", kMin, 4000000, 0, kMin, false},
        {"pause", kMax, 31250, 31250, kMax, false},
        {"SetTimer", 3036, 4000000, 0, 3036, false},
        {"settimer count", 5, 4000000, 4000000, 5, false},
        {"PWM Period", 99, 64000000, 64000000, 99, false},
        {"pwm duty", 200, 4000000, 0, 200, false},
    };
    for (const Case &c : cases) {
        const Q2Timing::TimeValue time =
            Q2Timing::timePeriod(QLatin1String(c.kind), c.value, c.inHz, c.outHz);
        EXPECT_EQ(time.value, c.expected) << c.kind << " " << c.value << " " << c.inHz;
        EXPECT_EQ(time.asPause, c.asPause) << c.kind << " " << c.value;
    }
    // The PWM duty is to be left as the source wrote it, so its value is not meant to replace the
    // text. The table has no column for this flag, hence the two separate checks.
    EXPECT_TRUE(Q2Timing::timePeriod("PWM Duty", 1, 4000000, 0).keepAsWritten);
    EXPECT_FALSE(Q2Timing::timePeriod("pause", 1, 4000000, 0).keepAsWritten);
}

TEST(Q2Timing, BaudRatesAndSpeedConstantsUnderEachClockSwitch)
{
    struct Case {
        const char *word;
        // The results for an output clock of 0, 8 MHz and 4 MHz, in the order of outs below. The
        // input clock is 4 MHz throughout.
        const char *none, *eight, *four;
    };
    // A baud rate is scaled from the clock in its suffix to the input clock: N9600_8 at 4 MHz is
    // 9600 * 4 / 8 = 4800. A speed constant has its suffix scaled by output over input instead:
    // t1s_16 going to 8 MHz is 16 * 8 / 4 = 32. No suffix counts as 4 in the source, and an output
    // clock of 0 works like 8 MHz but leaves _8 off. The letters keep their case.
    const Case cases[] = {
        {"T2400", "T2400", "T2400_8", "T2400_4"},
        {"N9600_8", "N4800", "N4800_8", "N4800_4"},
        {"B19200_16", "B4800", "B4800_8", "B4800_4"},
        {"n115200_64", "n7200", "n7200_8", "n7200_4"},
        {"i2cfast", "i2cfast", "i2cfast", "i2cfast_4"},
        {"I2CFAST_4", "I2CFAST", "I2CFAST_8", "I2CFAST_4"},
        {"i2cslow_8", "i2cslow_16", "i2cslow_16", "i2cslow_8"},
        {"t1s_4", "t1s", "t1s_8", "t1s_4"},
        {"t1s_16", "t1s_32", "t1s_32", "t1s_16"},
        // No listed rate, no known stem, no listed clock: unchanged.
        {"b0", "b0", "b0", "b0"},
        {"bit5", "bit5", "bit5", "bit5"},
        {"toggle", "toggle", "toggle", "toggle"},
        {"T2401", "T2401", "T2401", "T2401"},
        {"T2400_5", "T2400_5", "T2400_5", "T2400_5"},
        {"t1s_", "t1s_", "t1s_", "t1s_"},
        {"N_8", "N_8", "N_8", "N_8"},
        {"i2cfast_8_8", "i2cfast_8_8", "i2cfast_8_8", "i2cfast_8_8"},
        {"", "", "", ""},
    };
    for (const Case &c : cases) {
        const QString word = QLatin1String(c.word);
        const int outs[] = {0, 8000000, 4000000};
        const char *expected[] = {c.none, c.eight, c.four};
        // Each word passes through both functions, so each has to leave the words of the other
        // alone. T2400 must survive the speed step, and i2cfast the baud step.
        for (int k = 0; k < 3; ++k) {
            // The lexer applies the speed constant first, then the baud rate.
            const QString result = Q2Timing::fixBaudRate(
                Q2Timing::fixSpeedConstant(word, 4000000, outs[k]), 4000000, outs[k]);
            EXPECT_EQ(result, QLatin1String(expected[k])) << c.word << " out " << outs[k];
        }
    }
    // After setfreq m8 both clocks are 8 MHz.
    EXPECT_EQ(Q2Timing::fixBaudRate("T2400", 8000000, 8000000), "T4800_8");
    // The suffix already names the running clock, so nothing changes. T2400 without a suffix is
    // meant for 4 MHz and doubles at 8 MHz.
    EXPECT_EQ(Q2Timing::fixBaudRate("N9600_8", 8000000, 8000000), "N9600_8");
    EXPECT_EQ(Q2Timing::fixSpeedConstant("i2cfast", 8000000, 8000000), "i2cfast_4");
    EXPECT_EQ(Q2Timing::fixSpeedConstant("i2cfast_8", 8000000, 8000000), "i2cfast_8");
    // 2400 * 31250 / 4000000 is 18.75, and the fraction is cut off rather than rounded. The suffix
    // is the clock in MHz, as mhzText writes it.
    EXPECT_EQ(Q2Timing::fixBaudRate("T2400", 31250, 31250), "T18_0.03125");
    EXPECT_EQ(Q2Timing::fixBaudRate("T2400_4", 125000, 125000), "T75_0.125");
    // Far clocks saturate rather than overflow.
    EXPECT_EQ(Q2Timing::fixSpeedConstant("t1s_64", 31250, 64000000), "t1s_2147.483647");
}

TEST(Q2Timing, ClockTextsKeywordsAndThePulseFactor)
{
    // Clocks below 1 MHz are written as decimals without trailing zeros, since this text becomes
    // the suffix of a constant.
    EXPECT_EQ(Q2Timing::mhzText(31250), "0.03125");
    EXPECT_EQ(Q2Timing::mhzText(125000), "0.125");
    EXPECT_EQ(Q2Timing::mhzText(250000), "0.25");
    EXPECT_EQ(Q2Timing::mhzText(500000), "0.5");
    EXPECT_EQ(Q2Timing::mhzText(8000000), "8");
    EXPECT_EQ(Q2Timing::mhzText(64000000), "64");

    // Words are matched in any case, and the em forms give the same clock as the m forms. k32
    // stands for 31250 Hz, not 32000.
    const std::pair<const char *, int> clocks[] = {
        {"k32", 31250},     {"K125", 125000},     {"k250", 250000},     {"k500", 500000},
        {"m1", 1000000},    {"EM1", 1000000},     {"m2", 2000000},      {"em2", 2000000},
        {"m4", 4000000},    {"em4", 4000000},     {"m8", 8000000},      {"em8", 8000000},
        {"m16", 16000000},  {"em16", 16000000},   {"m32", 32000000},    {"em32", 32000000},
        {"m64", 64000000},  {"em64", 64000000},   {"m20", 20000000},    {"em20", 20000000},
        {"m40", 40000000},  {"em40", 40000000},
    };
    for (const auto &[word, hz] : clocks)
        EXPECT_EQ(Q2Timing::setFreqClock(QLatin1String(word)), hz) << word;
    // The whole word has to match, so m8x is refused although it begins with m8. A refusal is an
    // empty optional, not a clock of 0.
    for (const char *word : {"k31", "m3", "m8x", "", "em"})
        EXPECT_FALSE(Q2Timing::setFreqClock(QLatin1String(word)).has_value()) << word;

    // The factor is output over input, with an output of 0 counted as 8 MHz: 8 / 4 = 2. Equal
    // clocks give 1 whatever their speed.
    EXPECT_EQ(Q2Timing::pulsinFactor(4000000, 0), 2);
    EXPECT_EQ(Q2Timing::pulsinFactor(4000000, 4000000), 1);
    EXPECT_EQ(Q2Timing::pulsinFactor(4000000, 8000000), 2);
    for (int hz : {31250, 125000, 1000000, 2000000, 8000000, 16000000, 64000000})
        EXPECT_EQ(Q2Timing::pulsinFactor(hz, hz), 1) << hz;
}

TEST(Q2Expr, OperatorsWrapAndNeverTrap)
{
    struct Case {
        const char *op;
        int d, n, expected;
    };
    // Results wrap to 32 bits, so 65536 * 65536 = 2^32 leaves 0. Division by 0 gives 0, but a
    // remainder by 0 gives back the left value. kMin with -1 is listed for both because plain C++
    // division has undefined behaviour there. The NOT forms invert the right value first: 6 ANDNOT
    // 3 is 6 & ~3 = 4. An unknown operator, such as "and" in small letters, returns the left
    // value.
    const Case cases[] = {
        {"+", 2, 3, 5},           {"-", 0, 7, -7},          {"*", 5, 4, 20},
        {"+", kMax, 1, kMin},     {"-", kMin, 1, kMax},     {"*", 65536, 65536, 0},
        {"*", kMin, -1, kMin},    {"/", 7, 2, 3},           {"/", -7, 2, -3},
        {"/", 7, 0, 0},           {"/", kMin, -1, kMin},    {"/", kMin, 1, kMin},
        {"%", 7, 0, 7},           {"MOD", 7, 0, 7},         {"MOD", -7, 2, -1},
        {"%", 6, 4, 2},           {"%", kMin, -1, 0},       {"MOD", kMin, -1, 0},
        {"&", 6, 3, 2},           {"AND", 6, 3, 2},         {"|", 6, 3, 7},
        {"OR", 6, 3, 7},          {"^", 6, 3, 5},           {"XOR", 6, 3, 5},
        {"ANDNOT", 6, 3, 4},      {"ORNOT", 6, 3, -2},      {"XORNOT", 6, 3, -6},
        {"NAND", 6, 3, -3},       {"NOR", 6, 3, -8},        {"XNOR", 6, 3, -6},
        {"<", 1, 3, 1},           {"", 9, 3, 9},            {"and", 6, 3, 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Q2Expr::combine(QLatin1String(c.op), c.d, c.n), c.expected)
            << c.d << " " << c.op << " " << c.n;
    EXPECT_TRUE(Q2Expr::isOperator("MOD"));
    EXPECT_FALSE(Q2Expr::isOperator("mod")); // the caller passes capitals
    EXPECT_FALSE(Q2Expr::isOperator("<<"));
}

} // namespace
