#pragma once
// The PWM wizard's calculation: a clock, a frequency text, a duty text, the pin and the chip
// type give one pwmout line, or the message that tells why not. Pure: the window only shows.

#include <QString>

namespace PwmCalculation
{

// Ids of the failures; Ok for a line.
enum Message {
    Ok = 0,
    NoFrequency = 11537,
    FrequencyTooLow = 11538,
    FrequencyTooHigh = 11541,
    NoDuty = 11543,
    DutyTooLow = 11544,
    DutyTooHigh = 11545,
};

struct Outcome {
    QString line;         // the pwmout line when message is Ok
    int message = Ok;
    int limitHz = 0;      // minF for too low, maxF for too high
    int mhz = 0;          // the clock of the calculation
    bool operator==(const Outcome &) const = default;
};

// true for the chip types that may use the prescaler 64.
bool AllowsDiv64(const QString &chipType);

// Rounds to the nearest whole number, halves to the even neighbour.
int CInt(double x);

Outcome Calculate(int mhz, const QString &frequencyText, const QString &dutyText,
                  const QString &pin, const QString &chipType);

// The text of a failure, through the translation table.
QString MessageText(const Outcome &outcome);

} // namespace PwmCalculation
