/*
 * Rescales times, baud rates and speed constants when a program moves from one clock to another.
 * Time values go through a 4 MHz reference: first from the source clock to the reference, then to
 * the output clock. Constants with a "_" suffix are read relative to the clock the suffix names,
 * and those without one relative to 4 MHz. Results pass through wholeSaturated, which drops
 * fractions and keeps extreme values within an int.
 */
#include "conversion/Q2Timing.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace conversion::Q2Timing
{

namespace
{

// Stands for the clock of a constant without a suffix and for the reference clock of timePeriod,
// whatever inHz is.
constexpr double kSourceHz = 4000000.0;
constexpr int kDefaultOutHz = 8000000;

// The clock a "_" suffix names, in hertz, or 0 when the suffix is none of the listed ones.
int suffixClock(const QString &suffix)
{
    // The match is on the exact text, so "08" or "4.0" is no clock and gives 0, which the callers
    // take as a sign to leave the word alone.
    static const char *const listed[] = {"4", "8", "16", "32", "64", "10", "20", "40"};
    for (const char *mhz : listed) {
        if (suffix == QLatin1String(mhz))
            return suffix.toInt() * 1000000;
    }
    return 0;
}

bool isRate(const QString &text)
{
    static const char *const rates[] = {"300",   "600",   "1200",  "2400",  "4800",  "9600",
                                        "19200", "38400", "14400", "28800", "57600", "115200"};
    for (const char *rate : rates) {
        if (text == QLatin1String(rate))
            return true;
    }
    return false;
}

} // namespace

int effectiveOutHz(int outHz)
{
    return outHz == 0 ? kDefaultOutHz : outHz;
}

int wholeSaturated(double value)
{
    const double whole = std::trunc(value);
    // Converting a NaN or an out-of-range double to int is undefined, so these cases are settled
    // before the cast. An inHz of 0 leads here: it makes a ratio infinite, and 0 times infinity is
    // NaN.
    if (std::isnan(whole))
        return 0;
    if (whole >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (whole <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(whole);
}

TimeValue timePeriod(const QString &kind, int value, int inHz, int outHz)
{
    const auto is = [&kind](const char *name) {
        return kind.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    TimeValue result;
    if (is("SetTimer") || is("SetTimer Count") || is("PWM Period") || is("PWM Duty")) {
        result.keepAsWritten = true;
        result.value = value;
        return result;
    }
    const double out = effectiveOutHz(outHz);
    // The value at the 4 MHz reference, made whole before the second scaling: 100 from an 8 MHz
    // source becomes 50, and 3 becomes 1.
    const int d = wholeSaturated(double(value) * (kSourceHz / double(inHz)));
    // Pauses, sleeps and waits are scaled against 8 MHz: at 16 MHz the factor is 0.5, so a d of 50
    // becomes 25.
    const double slower = double(kDefaultOutHz) / out;
    if (is("Pause") || is("PauseUs")) {
        const int f = wholeSaturated(double(d) * slower);
        // A pause is kept at 1 or more, while the sleeping commands below may become 0.
        result.value = f <= 0 ? 1 : f;
    } else if (is("Doze") || is("Nap") || is("Sleep")) {
        const int f = wholeSaturated(double(d) * slower);
        result.value = f < 0 ? 0 : f;
    } else if (is("Wait")) {
        // Worked out in milliseconds so that a part of a second survives. A wait of 3 from 4 MHz
        // gives 3000 at 8 MHz and stays a wait of 3; at 16 MHz it gives 1500 and has to be written
        // as a pause.
        const int f = wholeSaturated(double(d) * 1000.0 * slower);
        if (f % 1000 == 0) {
            result.value = f / 1000;
        } else {
            result.value = f;
            result.asPause = true;
        }
    } else {
        // Counts grow with the output clock: a d of 10 becomes 20 at 8 MHz.
        result.value = wholeSaturated(double(d) * (out / kSourceHz));
    }
    return result;
}

QString mhzText(double hz)
{
    return QString::number(hz / 1000000.0, 'f', QLocale::FloatingPointShortest);
}

QString fixBaudRate(const QString &word, int inHz, int outHz)
{
    if (word.isEmpty())
        return word;
    const QChar first = word.at(0).toUpper();
    if (first != QLatin1Char('B') && first != QLatin1Char('N') && first != QLatin1Char('T'))
        return word;
    const qsizetype underscore = word.indexOf(QLatin1Char('_'));
    double base = kSourceHz;
    QString rate;
    if (underscore >= 0) {
        base = suffixClock(word.mid(underscore + 1));
        // An unlisted suffix leaves the word alone, which also keeps the division by base below
        // away from 0.
        if (base == 0)
            return word;
        rate = word.mid(1, underscore - 1);
    } else {
        rate = word.mid(1);
    }
    if (!isRate(rate))
        return word;
    // T2400 from an 8 MHz source means 4800 baud, as its base is 4 MHz; N2400_8 from a 4 MHz
    // source means 1200. With outHz at 8 MHz the results are "T4800_8" and "N1200_8".
    const int n = wholeSaturated(rate.toDouble() * (double(inHz) / base));
    QString result = word.left(1) + QString::number(n);
    if (outHz != 0)
        result += QLatin1Char('_') + mhzText(outHz);
    return result;
}

QString fixSpeedConstant(const QString &word, int inHz, int outHz)
{
    if (word.isEmpty())
        return word;
    const qsizetype underscore = word.indexOf(QLatin1Char('_'));
    double base = kSourceHz;
    QString stem = word;
    if (underscore >= 0) {
        base = suffixClock(word.mid(underscore + 1));
        if (base == 0)
            return word;
        stem = word.left(underscore);
    }
    const auto is = [&stem](const char *name) {
        return stem.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (!is("I2cFast") && !is("I2cSlow") && !is("t1s"))
        return word;
    // The constant's clock moves in the ratio of output to source: i2cslow_8 from 4 MHz to 16 MHz
    // gives "i2cslow_32".
    const int e = wholeSaturated(base / double(inHz) * double(effectiveOutHz(outHz)));
    // At 8 MHz the suffix is dropped if no output clock was given or the source wrote none; a
    // suffix in the source is otherwise kept as "_8".
    if (e == kDefaultOutHz && (outHz == 0 || underscore < 0))
        return stem;
    return stem + QLatin1Char('_') + mhzText(e);
}

std::optional<int> setFreqClock(const QString &keyword)
{
    struct Clock {
        const char *word;
        int hz;
    };
    // The values are exact clocks, not the rounded numbers in the words: k32 is 31250 Hz.
    static const Clock clocks[] = {
        {"k32", 31250},       {"k125", 125000},     {"k250", 250000},     {"k500", 500000},
        {"m1", 1000000},      {"em1", 1000000},     {"m2", 2000000},      {"em2", 2000000},
        {"m4", 4000000},      {"em4", 4000000},     {"m8", 8000000},      {"em8", 8000000},
        {"m16", 16000000},    {"em16", 16000000},   {"m32", 32000000},    {"em32", 32000000},
        {"m64", 64000000},    {"em64", 64000000},   {"m20", 20000000},    {"em20", 20000000},
        {"m40", 40000000},    {"em40", 40000000},
    };
    for (const Clock &clock : clocks) {
        if (keyword.compare(QLatin1String(clock.word), Qt::CaseInsensitive) == 0)
            return clock.hz;
    }
    return std::nullopt;
}

int pulsinFactor(int inHz, int outHz)
{
    // The ratio is cut to a whole number: 10 MHz over 4 MHz gives 2, and 4 MHz over 8 MHz gives 0,
    // raised to 1 so that a measured value is not wiped out.
    const int f = wholeSaturated(double(effectiveOutHz(outHz)) / double(inHz));
    return f < 1 ? 1 : f;
}

} // namespace conversion::Q2Timing
