#pragma once
// The clock arithmetic of the converter: time values, baud-rate and bus-speed constants
// scaled from the source program's clock to the converted program's. Every function
// depends only on its arguments; clocks are in hertz, and an output clock of 0 means none
// was given (8 MHz is then assumed wherever a value is needed).

#include <QString>

#include <optional>

namespace conversion::Q2Timing
{

// The output clock a value is computed for: outHz, or 8 MHz when it is 0.
int effectiveOutHz(int outHz);

// A double made whole by dropping its fraction, kept within the 32-bit range.
int wholeSaturated(double value);

// One time value converted for a command of the given kind (letter case ignored): "Pause",
// "PauseUs", "Doze", "Nap", "Sleep", "Wait", the kinds that keep their number ("SetTimer",
// "SetTimer Count", "PWM Period", "PWM Duty"), or any other (count, pulsout, "TimeOut"),
// scaled by the output clock.
struct TimeValue {
    int value = 0;
    bool keepAsWritten = false; // the number is written as in the source
    bool asPause = false;       // a wait of no whole number of seconds, in milliseconds
};
TimeValue timePeriod(const QString &kind, int value, int inHz, int outHz);

// A clock in MHz as the "_" suffix of a constant writes it: the shortest decimal form
// ("8", "0.125", "0.03125").
QString mhzText(double hz);

// A baud-rate constant (B, N or T, a listed rate, an optional "_" clock) for the clocks, or
// the word itself.
QString fixBaudRate(const QString &word, int inHz, int outHz);

// A bus or timer speed constant (i2cfast, i2cslow, t1s with an optional "_" clock) for the
// clocks, or the word itself.
QString fixSpeedConstant(const QString &word, int inHz, int outHz);

// The clock that a setfreq keyword names (letter case ignored), if it names one.
std::optional<int> setFreqClock(const QString &keyword);

// What a pulsin's measured value is multiplied by: the ratio of the output clock to the
// source clock, at least 1.
int pulsinFactor(int inHz, int outHz);

} // namespace conversion::Q2Timing
