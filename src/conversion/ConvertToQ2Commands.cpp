// The commands that need more than the generic statement copy: pin arguments of other roles
// (analogue, PWM, servo), sub-words before the pin, time values, and the commands the Q2
// chips know under other words. Each starts with its command word current and leaves the
// rest of the statement to the dispatch.

#include "conversion/ConvertToQ2.h"

#include "conversion/Q2Timing.h"

namespace conversion
{

namespace
{

// A comment has the same class value in the lexer, so a trailing comment ends the arguments just
// as the end of the line does.
constexpr int kEnd = 4;
constexpr int kName = 128;

} // namespace

// Compares only six letters, so PWMDIV4 and PWMDIV16 both match. In "pwmout pwmdiv4, C.2" it
// copies the constant and the comma, leaving the pin as the current word for PinNumber.
void ConvertToQ2::SkipPwmDivConstant()
{
    if (u.left(6) != QLatin1String("PWMDIV"))
        return;
    AddThenGetWord();
    if (t != kEnd)
        AddThenGetWord();
}

void ConvertToQ2::StatReadAdc()
{
    AddThenGetWord();
    PinNumber(QStringLiteral("A"), QStringLiteral("X"));
}

void ConvertToQ2::StatServo()
{
    AddThenGetWord();
    PinNumber(QStringLiteral("S"), QStringLiteral("X"));
}

void ConvertToQ2::StatPwmDuty()
{
    AddThenGetWord();
    PinNumber(QStringLiteral("W"), QStringLiteral("X"));
    if (w == QLatin1String(",")) {
        AddThenGetWord();
        TimePeriod(QStringLiteral("PWM Duty"));
    }
}

void ConvertToQ2::StatPwmOut()
{
    AddThenGetWord();
    SkipPwmDivConstant();
    PinNumber(QStringLiteral("W"), QStringLiteral("X"));
    if (w != QLatin1String(","))
        return;
    AddThenGetWord();
    // The OFF form has neither period nor duty; the word stays current for the dispatch to copy.
    if (u == QLatin1String("OFF"))
        return;
    TimePeriod(QStringLiteral("PWM Period"));
    if (w == QLatin1String(",")) {
        AddThenGetWord();
        TimePeriod(QStringLiteral("PWM Duty"));
    }
}

void ConvertToQ2::StatHPwm()
{
    AddThenGetWord();
    SkipPwmDivConstant();
    for (int word = 0; word < 4 && t != kEnd; ++word)
        AddThenGetWord();
    TimePeriod(QStringLiteral("PWM Period"));
    if (w == QLatin1String(",")) {
        AddThenGetWord();
        TimePeriod(QStringLiteral("PWM Duty"));
    }
}

void ConvertToQ2::StatHPwmDuty()
{
    AddThenGetWord();
    TimePeriod(QStringLiteral("PWM Duty"));
}

void ConvertToQ2::StatHSerIn()
{
    AddThenGetWord();
    ParseTime();
}

void ConvertToQ2::StatKbIn()
{
    AddThenGetWord();
    ParseTime();
}

void ConvertToQ2::StatSerRxd()
{
    AddThenGetWord();
    ParseTime();
}

void ConvertToQ2::StatSwitch()
{
    AddThenGetWord();
    // Only the form with ON or OFF is followed by pins here. Any other word is left to the
    // dispatch.
    if (t != kEnd && (u == QLatin1String("ON") || u == QLatin1String("OFF")))
        PinList(0, QStringLiteral("Output"));
}

// Writes the new words straight into o and calls GetWord instead of AddThenGetWord, which would
// copy the old command word as well.
void ConvertToQ2::StatKeyIn()
{
    o += QStringLiteral("kbin keyvalue");
    GetWord();
}

void ConvertToQ2::StatKeyLed()
{
    o += QStringLiteral("kbled");
    GetWord();
}

void ConvertToQ2::StatInfraIn()
{
    o += QStringLiteral("irin ") + ConvertPin(0, QStringLiteral("I"), QStringLiteral("R")) +
         QStringLiteral(",infra");
    GetWord();
}

void ConvertToQ2::StatInfraOut()
{
    o += QStringLiteral("irout");
    // Copies the blanks that followed the old command word, so they now separate "irout" from the
    // inserted pin. The first original argument then follows the added comma.
    SkipSpaces();
    o += ConvertPin(0, QStringLiteral("O"), QStringLiteral("R")) + QLatin1Char(',');
    GetWord();
}

// After the pin, up to three words are copied to reach the result variable: a comma, the state and
// another comma.
void ConvertToQ2::StatPulsIn()
{
    PinList(1, QStringLiteral("Input"));
    for (int word = 0; word < 3 && t != kEnd; ++word)
        AddThenGetWord();
    if (t == kEnd)
        return;
    // Only a name can be assigned to, so anything else is copied without a correction.
    if (t != kName) {
        AddThenGetWord();
        return;
    }
    const int f = Q2Timing::pulsinFactor(inMHz, outMHz);
    if (f == 1) {
        AddThenGetWord();
        return;
    }
    // Adds a second statement that rescales the result: with a factor of 2, "w1" becomes "w1 : w1
    // = w1 * 2". GetWord then moves past the variable without copying it again.
    o += w + QStringLiteral(" : ") + w + QStringLiteral(" = ") + w + QStringLiteral(" * ") +
         QString::number(f);
    GetWord();
}

} // namespace conversion
