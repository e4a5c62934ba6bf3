// Built with -ffp-contract=off: every real operation is rounded to a double in the grouping
// written here, so the lines match the reference arithmetic bit for bit.
#include "wizards/PwmCalculation.h"

#include "app/Foreign.h"
#include "wizards/TuneEncoder.h"

#include <cmath>
#include <climits>

namespace PwmCalculation
{

namespace
{

// A real made whole by dropping its fraction; beyond Int32 it saturates.
int trunc32(double x)
{
    // NaN and values beyond the int range are caught first, because converting them with a cast is
    // undefined in C++.
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return INT_MAX;
    if (x <= -2147483648.0)
        return INT_MIN;
    // The cast drops the fraction toward zero: 976.56 becomes 976.
    return static_cast<int>(x);
}

QString prefix(int div)
{
    // A prescaler of 1 has no keyword and takes the default branch.
    switch (div) {
    case 4:
        return QStringLiteral("pwmout pwmdiv4, ");
    case 16:
        return QStringLiteral("pwmout pwmdiv16, ");
    case 64:
        return QStringLiteral("pwmout pwmdiv64, ");
    default:
        return QStringLiteral("pwmout ");
    }
}

// The line stays empty. Callers pass 0 as limitHz when the message names no limit.
Outcome failure(int message, int limitHz, int mhz)
{
    Outcome o;
    o.message = message;
    o.limitHz = limitHz;
    o.mhz = mhz;
    return o;
}

} // namespace

bool AllowsDiv64(const QString &chipType)
{
    for (const char *g2 : {"08G2", "08G2LP", "14G2", "18G2", "20G2"})
        if (chipType.compare(QLatin1String(g2), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int CInt(double x)
{
    // The whole part is split off and the rest decides: 2.5 leaves 0.5 over an even 2 and stays 2,
    // 3.5 goes up to 4, and 2.7 becomes 3. Calculate passes values of zero or more.
    const int a = trunc32(x);
    const double d = x - a;
    if (d == 0.5)
        return (a % 2 == 0) ? a : a + 1;
    return d < 0.5 ? a : a + 1;
}

// Frequency is checked before duty, so with both wrong only the frequency is reported. Example: 4
// MHz, 10000 Hz, 50 % and pin 2 give rate 1000000, prescaler 1, period 99 and duty value 200,
// hence "pwmout 2, 99, 200".
Outcome Calculate(int mhz, const QString &frequencyText, const QString &dutyText,
                  const QString &pin, const QString &chipType)
{
    const int rate = mhz * 250000;
    const bool div64 = AllowsDiv64(chipType);
    int div = 1;
    const QString frequency = frequencyText.trimmed();
    if (frequency.isEmpty())
        return failure(NoFrequency, 0, mhz);
    const int f = trunc32(TuneEncoder::Val(frequency));
    int minF = 0;
    int maxF = 0;
    // Takes the smallest prescaler whose minimum is not above f. At 4 MHz the minimums are 3906,
    // 976, 244 and 61 Hz, so 1000 Hz ends at prescaler 4, and 100 Hz needs 64 or fails with 244 as
    // the limit. Zero and negative frequencies fail here too, which keeps the divisions by f below
    // away from zero.
    for (;;) {
        minF = trunc32((rate / 256.0) / div);
        maxF = trunc32((rate / 2.0) / div);
        if (f >= minF)
            break;
        if (div == 1)
            div = 4;
        else if (div == 4)
            div = 16;
        else if (div == 16 && div64)
            div = 64;
        else
            return failure(FrequencyTooLow, minF, mhz);
    }
    if (f > maxF)
        return failure(FrequencyTooHigh, maxF, mhz);
    // f >= minF > 0 here, and f * div stays below the 32-bit range: div climbs only for a
    // frequency below the previous prescaler's minimum.
    const int period = trunc32(rate / static_cast<double>(f * div) - 1.0);
    // Only periods from 1 to 255 reach the pwmout line.
    if (period <= 0)
        return failure(FrequencyTooHigh, maxF, mhz);
    if (period > 255)
        return failure(FrequencyTooLow, minF, mhz);
    const QString duty = dutyText.trimmed();
    if (duty.isEmpty())
        return failure(NoDuty, 0, mhz);
    const int pct = trunc32(TuneEncoder::Val(duty));
    if (pct < 0)
        return failure(DutyTooLow, 0, mhz);
    if (pct > 100)
        return failure(DutyTooHigh, 0, mhz);
    // The on time of one cycle in seconds, divided by one clock tick times the prescaler, gives
    // the duty value. For 1000 Hz and 50 % at 4 MHz that is 0.0005 / 0.000001 = 500.
    const double onTime = (1.0 / f) * (pct / 100.0);
    const double step = (1.0 / (mhz * 1000000)) * div;
    int dutyValue = CInt(onTime / step);
    // Full duty near the lowest frequency can pass the cap: 3906 Hz and 100 % at 4 MHz give 1024,
    // which is cut to 1023.
    if (dutyValue > 1023)
        dutyValue = 1023;
    Outcome o;
    o.mhz = mhz;
    o.line = prefix(div) + pin + QStringLiteral(", ") + QString::number(period) +
             QStringLiteral(", ") + QString::number(dutyValue);
    return o;
}

// The frequency messages are joined from three translated pieces with the numbers between them, as
// in "Frequency is too low ( 244Hz minimum at 4MHz )". Spacing depends on the blanks added here
// and on those inside the pieces.
QString MessageText(const Outcome &o)
{
    switch (o.message) {
    case NoFrequency:
        return Foreign::Foreign(11537, QStringLiteral("No frequency specified"));
    case FrequencyTooLow:
        return Foreign::Foreign(11538, QStringLiteral("Frequency is too low (")) + u' ' +
               QString::number(o.limitHz) +
               Foreign::Foreign(11539, QStringLiteral("Hz minimum at")) + u' ' +
               QString::number(o.mhz) + Foreign::Foreign(11540, QStringLiteral("MHz )"));
    case FrequencyTooHigh:
        return Foreign::Foreign(11541, QStringLiteral("Frequency is too high (")) + u' ' +
               QString::number(o.limitHz) +
               Foreign::Foreign(11542, QStringLiteral("Hz maximum at")) + u' ' +
               QString::number(o.mhz) + Foreign::Foreign(11540, QStringLiteral("MHz )"));
    case NoDuty:
        return Foreign::Foreign(11543, QStringLiteral("No duty percentage specified"));
    case DutyTooLow:
        return Foreign::Foreign(11544, QStringLiteral("Duty Percentage is too low ( 0% minimum )"));
    case DutyTooHigh:
        return Foreign::Foreign(11545,
                                QStringLiteral("Duty Percentage is too high ( 100% maximum )"));
    // Ok has no text.
    default:
        return QString();
    }
}

} // namespace PwmCalculation
