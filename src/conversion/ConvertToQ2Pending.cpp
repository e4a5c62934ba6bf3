// The command, variable and timing conversions not yet written. Until each of them is, it
// changes nothing: a command passes its word on unconverted, a word comes back as it is, and
// the symbol fix-up does nothing.

#include "conversion/ConvertToQ2.h"

namespace conversion
{

QString ConvertToQ2::ConvertXXX(const QString &word, const QString &, const QString &)
{
    return word;
}

QString ConvertToQ2::FixSpeedConstant(const QString &word)
{
    return word;
}

QString ConvertToQ2::FixBaudRate(const QString &word)
{
    return word;
}

void ConvertToQ2::FixVars() {}

// A name in a pin argument stays as written until pin symbols are converted.
QString ConvertToQ2::ConvertVar(const QString &name, const QString &, const QString &)
{
    return name;
}

// Time-out blocks in pin lists are copied by the statement's rest until timings are converted.
void ConvertToQ2::ParseTime() {}

void ConvertToQ2::PinAndTime(const QString &)
{
    AddThenGetWord();
}
void ConvertToQ2::StatPause()
{
    AddThenGetWord();
}
void ConvertToQ2::StatSetFreq()
{
    AddThenGetWord();
}
void ConvertToQ2::StatSetTimer()
{
    AddThenGetWord();
}
void ConvertToQ2::StatHPwm()
{
    AddThenGetWord();
}
void ConvertToQ2::StatHPwmDuty()
{
    AddThenGetWord();
}
void ConvertToQ2::StatHSerIn()
{
    AddThenGetWord();
}
void ConvertToQ2::StatInfraIn()
{
    AddThenGetWord();
}
void ConvertToQ2::StatInfraOut()
{
    AddThenGetWord();
}
void ConvertToQ2::StatKbIn()
{
    AddThenGetWord();
}
void ConvertToQ2::StatKeyIn()
{
    AddThenGetWord();
}
void ConvertToQ2::StatKeyLed()
{
    AddThenGetWord();
}
void ConvertToQ2::StatPulsIn()
{
    AddThenGetWord();
}
void ConvertToQ2::StatPwmDuty()
{
    AddThenGetWord();
}
void ConvertToQ2::StatPwmOut()
{
    AddThenGetWord();
}
void ConvertToQ2::StatReadAdc()
{
    AddThenGetWord();
}
void ConvertToQ2::StatSerRxd()
{
    AddThenGetWord();
}
void ConvertToQ2::StatServo()
{
    AddThenGetWord();
}
void ConvertToQ2::StatSwitch()
{
    AddThenGetWord();
}
void ConvertToQ2::Symbol()
{
    AddThenGetWord();
}

} // namespace conversion
