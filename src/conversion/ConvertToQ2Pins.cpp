// Pin numbers and pin lists: each pin argument of a command becomes a pin code, recorded in
// pinUse, and in the output pass the name the header declares for it (or, inline, its Q2
// text).

#include "conversion/ConvertToQ2.h"

#include "conversion/Q2AdcSetup.h"
#include "conversion/Q2PinMaps.h"

namespace conversion
{

namespace
{

constexpr int kBlank = 1;
constexpr int kEnd = 4;
constexpr int kZero = 8;
constexpr int kNumber = 16;
constexpr int kName = 128;

bool isPortWord(const QString &upper)
{
    return upper == QLatin1String("PORTA") || upper == QLatin1String("PORTB") ||
           upper == QLatin1String("PORTC") || upper == QLatin1String("PORTD");
}

} // namespace

QString ConvertToQ2::DumpMapTo(const QString &target, const QString &code)
{
    if (code.left(2).compare(QLatin1String("AX"), Qt::CaseInsensitive) == 0)
        UseAdcPin(code);
    return Q2PinMaps::DumpMapTo(target, code, {numericPinNumbers, lowercaseNum, lowercaseVar});
}

QString ConvertToQ2::MapTo(const QString &code)
{
    return DumpMapTo(convertToKovrinType, code);
}

QString ConvertToQ2::Readable(const QString &prefix, const QString &code) const
{
    return Q2PinMaps::Readable(prefix, code, humanReadable);
}

QString ConvertToQ2::WhichPort(const QString &code) const
{
    return Q2PinMaps::WhichPort(code);
}

void ConvertToQ2::UseAdcPin(const QString &code)
{
    Q2AdcSetup::UseAdcPin(adcSetup, code);
}

QString ConvertToQ2::ReMappedAdcSetup(const QString &target) const
{
    return Q2AdcSetup::ReMappedAdcSetup(adcSetup, target);
}

QString ConvertToQ2::GetAdcSetupMask(const QString &target) const
{
    return Q2AdcSetup::GetAdcSetupMask(adcSetup, target);
}

QString ConvertToQ2::GetAdcSetupValue(const QString &target) const
{
    return Q2AdcSetup::GetAdcSetupValue(adcSetup, target);
}

QString ConvertToQ2::ConvertPin(int n, const QString &kind, const QString &port)
{
    // A number word past the 32-bit range wraps below 0: that is no pin, and a code made
    // from it would be four characters that no header line declares.
    if (n < 0) {
        Failed(QStringLiteral("Pin number out of range"));
        return w;
    }
    const QString code = kind.left(1) + port + QString::number(n % 8);
    AddDesc(pinUse, code);
    if (kind.startsWith(QLatin1Char('A'), Qt::CaseInsensitive))
        UseAdcPin(code);
    if (pass == 1)
        return w + QLatin1Char('{') + code + QLatin1Char('}');
    return updatePinNumInline ? MapTo(code) : Readable(QStringLiteral("IO_"), code);
}

void ConvertToQ2::PinNumber(const QString &kind, const QString &port)
{
    if (t == kEnd) {
        Failed(QStringLiteral("Pin number*"));
        return;
    }
    if (t == kNumber && IsType(kName | kZero | kNumber)) {
        // A number glued to a name or digit ("2lo", "%12") is no pin: the symbol name put
        // in its place would run into that word and make a name nobody declares.
        Failed(QStringLiteral("Pin number*"));
        o += w;
    } else if (t == kNumber)
        o += ConvertPin(v, kind, port);
    else if (t == kName)
        o += ConvertVar(w, kind, port);
    else
        o += w;
    GetWord();
    if (pinListCount > 0 && --pinListCount == 0)
        pinListCount = -1;
}

void ConvertToQ2::PinList(int count, const QString &kind)
{
    pinListCount = count;
    PinList_Part(kind);
    while (w == QLatin1String(",") && pinListCount >= 0)
        PinList_Part(kind);
}

void ConvertToQ2::PinList_Part(const QString &kind)
{
    if (t == kEnd) {
        Failed(QStringLiteral("Unexpected end of line"));
        return;
    }
    AddThenGetWord();
    ParseTime();
    if (isPortWord(u)) {
        portName = u.right(1);
        // The port word goes, and the blanks after it: the blanks before it still separate.
        while (IsType(kBlank))
            GetChar();
        GetWord();
    }
    PinNumber(kind, portName);
}

} // namespace conversion
