// Time values, clocks and speed constants. The source program runs at inMHz (4 MHz unless
// its first known setfreq says otherwise), the converted one at outMHz (8 MHz when 0): every
// time value, baud-rate constant and bus-speed constant is rewritten for the new clock.

#include "conversion/ConvertToQ2.h"

#include "conversion/Q2Timing.h"

namespace conversion
{

namespace
{

constexpr int kEnd = 4;
constexpr int kNumber = 16;
constexpr int kName = 128;

} // namespace

void ConvertToQ2::TimePeriod(const QString &kind)
{
    if (t == kEnd)
        return;
    if (t != kNumber) {
        AddThenGetWord();
        return;
    }
    if (v == 0)
        return;
    const Q2Timing::TimeValue time = Q2Timing::timePeriod(kind, v, inMHz, outMHz);
    o += time.keepAsWritten ? w : QString::number(time.value);
    GetWord();
}

void ConvertToQ2::StatPause()
{
    const qsizetype commandAt = o.size();
    AddThenGetWord();
    if (commandW.compare(QLatin1String("WAIT"), Qt::CaseInsensitive) == 0 && t == kNumber &&
        v != 0) {
        // A wait of no whole number of seconds becomes the pause of its milliseconds.
        const Q2Timing::TimeValue time = Q2Timing::timePeriod(commandW, v, inMHz, outMHz);
        if (time.asPause) {
            const bool capitals = commandW == commandW.toUpper();
            o.replace(commandAt, commandW.size(),
                      capitals ? QStringLiteral("PAUSE") : QStringLiteral("pause"));
            o += QString::number(time.value);
            GetWord();
            return;
        }
    }
    TimePeriod(commandW);
}

void ConvertToQ2::PinAndTime(const QString &kind)
{
    PinList(1, kind);
    if (w == QLatin1String(",")) {
        AddThenGetWord();
        TimePeriod(commandW);
    }
}

void ConvertToQ2::StatSetTimer()
{
    AddThenGetWord();
    if (u == QLatin1String("OFF")) {
        AddThenGetWord();
    } else if (u == QLatin1String("COUNT")) {
        AddThenGetWord();
        TimePeriod(QStringLiteral("SetTimer Count"));
    } else {
        TimePeriod(QStringLiteral("SetTimer"));
    }
}

void ConvertToQ2::StatSetFreq()
{
    AddThenGetWord();
    if (outMHz == 0 && t == kName) {
        if (const std::optional<int> clock = Q2Timing::setFreqClock(w)) {
            outMHz = *clock;
            inMHz = *clock;
        }
    }
    if (t != kEnd)
        AddThenGetWord();
}

void ConvertToQ2::ParseTime()
{
    if (w != QLatin1String("["))
        return;
    AddThenGetWord();
    TimePeriod(QStringLiteral("TimeOut"));
    while (t != kEnd && w != QLatin1String("]"))
        AddThenGetWord();
    if (w == QLatin1String("]")) {
        AddThenGetWord();
        if (w == QLatin1String(","))
            AddThenGetWord();
    }
}

QString ConvertToQ2::FixBaudRate(const QString &word)
{
    return Q2Timing::fixBaudRate(word, inMHz, outMHz);
}

QString ConvertToQ2::FixSpeedConstant(const QString &word)
{
    return Q2Timing::fixSpeedConstant(word, inMHz, outMHz);
}

} // namespace conversion
