/*
 * Turns pin codes into Q2 pin text, symbol names and port descriptions. DumpMapTo takes the
 * target's row from kPinOuts, splits the code into role, port and bit, and builds the text from
 * them; port letter X stands for a default port of that row. Readable and WhichPort work from the
 * code alone, without a target. Roles and port letters are compared in capitals, so codes may come
 * in either letter case.
 */
#include "conversion/Q2PinMaps.h"

#include "app/Foreign.h"

namespace conversion::Q2PinMaps
{

namespace
{

// pinOutOf falls back on the second row by its index, so 28Q2 has to stay there if rows are added
// or moved.
constexpr PinOut kPinOuts[] = {
    // target  in   out  pwm  pin  servo irIn      irOut
    {"20Q2", 'C', 'B', 'C', '5', 'B', 'C', '0', 'B', '0'},
    {"28Q2", 'C', 'B', 'C', '1', 'B', 'C', '0', 'B', '0'},
    {"40Q2", 'D', 'B', 'C', '1', 'B', 'D', '0', 'B', '0'},
};

QString letter(char ch)
{
    return QString(QLatin1Char(ch));
}

QString caseOf(bool lower, const QString &text)
{
    return lower ? text.toLower() : text;
}

bool is20Q2(const QString &target)
{
    return target.compare(QLatin1String("20Q2"), Qt::CaseInsensitive) == 0;
}

// A pin variable of the port: "pins" + port, or "pin" + port + "." + bit (likewise "dir").
QString variableText(const char *name, const QString &port, QChar bit, const MapCase &switches)
{
    // The port arrives in capitals, so the text has a capital port letter unless lowercaseVar is
    // set. Bit "S" selects the whole port: GXS on 28Q2 gives "pinsC", GX3 gives "pinC.3".
    const QString portText = caseOf(switches.lowercaseVar, port);
    if (bit.toUpper() == QLatin1Char('S'))
        return QLatin1String(name) + QLatin1Char('s') + portText;
    return QLatin1String(name) + portText + QLatin1Char('.') + bit;
}

} // namespace

// The reference points into the constant table, so it stays valid for the whole run of the
// program.
const PinOut &pinOutOf(const QString &target)
{
    for (const PinOut &pinOut : kPinOuts) {
        if (target.compare(QLatin1String(pinOut.target), Qt::CaseInsensitive) == 0)
            return pinOut;
    }
    return kPinOuts[1];
}

int bitValue(const QString &code)
{
    // An empty code has no last character to read, so it counts as 0 here.
    if (code.isEmpty())
        return 0;
    const QChar last = code.back();
    return last.isDigit() ? last.digitValue() : 0;
}

// Has to agree with ReMappedAdcSetup, which moves the same channels inside the mask; otherwise the
// channel number written for a pin and the bit set for it would differ.
int adcChannelOn(const QString &target, int channel)
{
    if (!is20Q2(target))
        return channel;
    switch (channel) {
    case 1:
        return 9;
    case 2:
        return 8;
    case 3:
        return 7;
    case 7:
        return 3;
    default:
        return channel;
    }
}

// Tries the variable roles G, P and D first, with any port letter, then the pairs with a meaning
// of their own, and last treats the code as an explicit port and bit. The variable roles follow
// lowercaseVar, and so do the W, S and infrared pins; the other port letters follow lowercaseNum.
QString DumpMapTo(const QString &target, const QString &code, const MapCase &switches)
{
    // The fixed positions read below need exactly three characters; anything else goes back
    // unchanged.
    if (code.size() != 3)
        return code;
    const PinOut &pins = pinOutOf(target);
    const QChar role = code.at(0).toUpper();
    const QString port = code.mid(1, 1).toUpper();
    const QChar bit = code.at(2);
    const bool defaultPort = port == QLatin1String("X");

    if (role == QLatin1Char('G'))
        return variableText("pin", defaultPort ? letter(pins.defaultInputPort) : port, bit,
                            switches);
    if (role == QLatin1Char('P'))
        return variableText("pin", defaultPort ? letter(pins.defaultOutputPort) : port, bit,
                            switches);
    // A direction code on the default port means the input port: DX2 on 40Q2 gives "dirD.2".
    if (role == QLatin1Char('D'))
        return variableText("dir", defaultPort ? letter(pins.defaultInputPort) : port, bit,
                            switches);

    const QString pair = code.left(2).toUpper();
    const auto numberPin = [&](char portLetter) {
        return caseOf(switches.lowercaseNum, letter(portLetter)) + QLatin1Char('.') + bit;
    };
    const auto variablePin = [&](char portLetter, QChar pin) {
        return caseOf(switches.lowercaseVar, letter(portLetter)) + QLatin1Char('.') + pin;
    };
    if (pair == QLatin1String("OX"))
        return switches.numericPinNumbers ? QString::number(bitValue(code))
                                          : numberPin(pins.defaultOutputPort);
    // Numeric inputs are numbered 8 above outputs of the same bit: OX3 gives "3" and IX3 gives
    // "11".
    if (pair == QLatin1String("IX"))
        return switches.numericPinNumbers ? QString::number(bitValue(code) + 8)
                                          : numberPin(pins.defaultInputPort);
    if (pair == QLatin1String("AX"))
        return QString::number(adcChannelOn(target, bitValue(code)));
    if (pair == QLatin1String("WX")) {
        const QString whole = code.toUpper();
        // On 28Q2, WX1 and WX2 keep their own bit and give C.1 and C.2, while WX3 takes the row's
        // fixed pin and gives C.1. On 20Q2 each W code gives C.5.
        if (!is20Q2(target) && (whole == QLatin1String("WX1") || whole == QLatin1String("WX2")))
            return variablePin(pins.pwmPort, bit);
        return variablePin(pins.pwmPort, QLatin1Char(pins.pwmPin));
    }
    if (pair == QLatin1String("SX"))
        return variablePin(pins.servoPort, bit);
    // For the infrared codes the R is part of the pair, not a port, and the third character is
    // ignored: the row alone decides the pin.
    if (pair == QLatin1String("IR"))
        return variablePin(pins.irInPort, QLatin1Char(pins.irInPin));
    if (pair == QLatin1String("OR"))
        return variablePin(pins.irOutPort, QLatin1Char(pins.irOutPin));
    // An explicit port is the same on each target: OB3 gives "B.3". The port letter keeps the case
    // it has in the code unless lowercaseNum is set.
    return caseOf(switches.lowercaseNum, code.mid(1, 1)) + QLatin1Char('.') + bit;
}

QString Readable(const QString &prefix, const QString &code, bool humanReadable)
{
    const QString whole = code.toUpper();
    if (!humanReadable)
        return prefix + (whole == QLatin1String("WX3") ? QStringLiteral("PWM") : code);
    // Has to come before the role switch, where role W would append the bit and give "pwm3".
    if (whole == QLatin1String("WX3"))
        return prefix + QStringLiteral("pwm");
    if (code.size() != 3)
        return prefix + code;

    const QChar role = whole.at(0);
    const QChar portLetter = whole.at(1);
    const bool defaultPort = portLetter == QLatin1Char('X');
    // The default port adds no letter, so with prefix "IO_" the code PX3 gives "IO_outpin3" and
    // PB3 gives "IO_outpinb3"; PBS gives "IO_outpinsb".
    const QString p = defaultPort ? QString() : QString(portLetter.toLower());
    const QChar n = code.at(2);
    const bool wholePort = n.toUpper() == QLatin1Char('S');

    // A pin variable: the whole port as name + "s" + port, one pin as name + port + bit.
    const auto variableName = [&](const char *name) {
        return prefix + QLatin1String(name) + (wholePort ? QStringLiteral("s") + p : p + n);
    };
    switch (role.unicode()) {
    case 'P':
        return variableName("outpin");
    case 'G':
        return variableName("inpin");
    case 'D':
        return variableName("dir");
    case 'I':
        return portLetter == QLatin1Char('R') ? prefix + QStringLiteral("irin")
                                              : prefix + QStringLiteral("in") + p + n;
    case 'O':
        return portLetter == QLatin1Char('R') ? prefix + QStringLiteral("irout")
                                              : prefix + QStringLiteral("out") + p + n;
    case 'W':
        return prefix + QStringLiteral("pwm") + n;
    case 'A':
        return prefix + QStringLiteral("adc") + n;
    case 'S':
        return prefix + QStringLiteral("servo") + n;
    default:
        return prefix + code;
    }
}

QString WhichPort(const QString &code)
{
    // Without a second character there is no port letter to read.
    if (code.size() < 2)
        return Foreign::Foreign(11776, QStringLiteral("Default Port"));
    const QChar portLetter = code.at(1);
    if (portLetter.toUpper() != QLatin1Char('X'))
        return QStringLiteral("Port ") + portLetter;
    const QChar role = code.at(0).toUpper();
    if (role == QLatin1Char('G') || role == QLatin1Char('I'))
        return Foreign::Foreign(11774, QStringLiteral("Default Input Port"));
    if (role == QLatin1Char('P') || role == QLatin1Char('O'))
        return Foreign::Foreign(11775, QStringLiteral("Default Output Port"));
    // The remaining roles, D among them, get the neutral text, although DumpMapTo places a default
    // D code on the input port.
    return Foreign::Foreign(11776, QStringLiteral("Default Port"));
}

} // namespace conversion::Q2PinMaps
