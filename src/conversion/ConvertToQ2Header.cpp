// The header's symbol lines, one per pin code the program uses, and its direction and
// analogue set-up lines.

#include "conversion/ConvertToQ2.h"

#include "app/Foreign.h"

namespace conversion
{

namespace
{

// The two-character codes in the order the header lists them.
constexpr const char *kPinVariableCodes[] = {"GX", "PX", "GA", "PA", "GB", "PB", "GC", "PC",
                                             "GD", "PD", "DX", "DA", "DB", "DC", "DD"};
// The first letter is the role that PinDescription tests. The second is the port, except in IR and
// OR, which stand for infra-red input and output.
constexpr const char *kPinNumberCodes[] = {"IX", "OX", "IA", "OA", "IB", "OB", "IC", "OC",
                                           "ID", "OD", "AX", "WX", "SX", "IR", "OR"};

// Counted from the start of the line including the indent, unlike the name column in DumpPin,
// which moves with the indent.
constexpr int kDescriptionColumn = 32;

QString T(int id, const char *english)
{
    return Foreign::Foreign(id, QLatin1String(english));
}

} // namespace

// A group is left out when its inline switch is on. Convert allows those switches for a single
// target only, so the #ifdef blocks get both groups.
void ConvertToQ2::DumpPinsForKovrin(const QString &indent, const QString &target)
{
    if (!updatePinVarInline) {
        for (const char *code : kPinVariableCodes)
            DumpPin(indent, target, QLatin1String(code));
    }
    if (!updatePinNumInline) {
        for (const char *code : kPinNumberCodes)
            DumpPin(indent, target, QLatin1String(code));
    }
}

// Writes a symbol line for each use of the code found in pinUse: first the whole port, marked S,
// then bits 0 to 7. For code "PB", an entry "PBS " gives the port line and "PB3 " the line for pin
// 3; the closing blank is part of the search. Codes the program doesn't use write nothing.
void ConvertToQ2::DumpPin(const QString &indent, const QString &target, const QString &code)
{
    // The equals signs line up at this column. With a two-blank indent and readable names it is
    // 21, which leaves 12 places after "symbol " for the name and its blank.
    const int nameColumn = int(indent.size()) + (humanReadable ? 19 : 14);
    QStringList fullCodes;
    if (pinUse.contains(code + QStringLiteral("S "), Qt::CaseInsensitive))
        fullCodes.append(code + QLatin1Char('S'));
    for (int bit = 0; bit <= 7; ++bit) {
        const QString full = code + QString::number(bit, 16);
        if (pinUse.contains(full + QLatin1Char(' '), Qt::CaseInsensitive))
            fullCodes.append(full);
    }
    for (const QString &full : fullCodes) {
        QString line = Pad(indent + QStringLiteral("symbol ") + Readable(QStringLiteral("IO_"), full),
                           nameColumn);
        line += QStringLiteral("= ") + DumpMapTo(target, full);
        line = Pad(line, kDescriptionColumn) + QStringLiteral("; ") + PinDescription(full);
        WriteLine(line);
        // Tells DumpPins that a blank line is needed between the symbols and the set-up lines.
        dumpedAnyPins = true;
    }
}

// Expects a three-character code: role, port, and then S for a whole port or the pin digit. Only
// roles P, G and D have a whole-port text; an S with another role ends in the "Unhandled" text.
QString ConvertToQ2::PinDescription(const QString &fullCode) const
{
    const QString code = fullCode.left(2);
    const QString port = WhichPort(code);
    const QChar role = code.at(0).toUpper();
    const QChar n = fullCode.at(2);
    const bool wholePort = n.toUpper() == QLatin1Char('S');
    const QString pin = QStringLiteral(", Pin ") + n;

    if (role == QLatin1Char('P'))
        return wholePort ? T(11762, "Set Output Pins") + QStringLiteral(", ") + port
                         : T(11766, "Set Output Pin") + QStringLiteral(", ") + port + pin;
    // The double blank after "Input" makes up for the shorter word, so the English text lines up
    // with the output lines.
    if (role == QLatin1Char('G'))
        return wholePort ? T(11763, "Get Input  Pins") + QStringLiteral(", ") + port
                         : T(11767, "Get Input  Pin") + QStringLiteral(", ") + port + pin;
    if (role == QLatin1Char('D'))
        return wholePort ? T(11764, "Direction Bits") + QStringLiteral(", ") + port
                         : T(11768, "Direction Bit") + QStringLiteral(", ") + port + pin;
    if (!wholePort) {
        const QString upper = code.toUpper();
        const QString whole = fullCode.toUpper();
        if (upper == QLatin1String("IR"))
            return T(11769, "Infra-Red Input");
        if (role == QLatin1Char('I'))
            return T(10887, "Input Pin") + QStringLiteral(",  ") + port + pin;
        if (upper == QLatin1String("OR"))
            return T(11770, "Infra-Red Output");
        if (role == QLatin1Char('O'))
            return T(10930, "Output Pin") + QStringLiteral(", ") + port + pin;
        if (role == QLatin1Char('A'))
            return T(11412, "Analogue Input") + QLatin1Char(' ') + n;
        if (role == QLatin1Char('W')) {
            // Only these two are numbered as channels, so WX1 gives "PWM Channel 1" while WX3
            // gives plain "PWM Output".
            if (whole == QLatin1String("WX1") || whole == QLatin1String("WX2"))
                return T(11771, "PWM Channel") + QLatin1Char(' ') + n;
            return T(11772, "PWM Output");
        }
        if (role == QLatin1Char('S'))
            return T(11773, "Servo Channel") + QLatin1Char(' ') + n;
    }
    return T(11765, "Unhandled") + QLatin1Char(' ') + code + QStringLiteral(", ") + port;
}

// Sets all eight port B direction bits, then writes the analogue set-up. A value of "0" needs one
// plain line for any chip, and the 20Q2 needs one line with the mask. The other two chips get a
// live line and two commented alternatives for their other variants.
void ConvertToQ2::DumpDirsForKovrin(const QString &indent, const QString &target)
{
    WriteLine(indent + QStringLiteral("let dirs") + PinCase(QStringLiteral("B")) +
              QStringLiteral(" = %11111111"));
    const QString value = GetAdcSetupValue(target);
    if (value == QLatin1String("0")) {
        WriteLine(indent + QStringLiteral("let adcsetup = 0"));
        return;
    }
    const QString mask = GetAdcSetupMask(target);
    if (target.compare(QLatin1String("20Q2"), Qt::CaseInsensitive) == 0) {
        WriteLine(indent + QStringLiteral("let adcsetup = ") + mask);
        return;
    }
    // Any target that is neither 20Q2 nor 28Q2 is treated as the 40Q2, so a new entry in kTargets
    // needs its own case here.
    const bool is28 = target.compare(QLatin1String("28Q2"), Qt::CaseInsensitive) == 0;
    const QString forText = QStringLiteral(" ' ") + T(11812, "For");
    const QString live = is28 ? QStringLiteral(" KOVRIN-28Q2    (18F25K22)")
                              : QStringLiteral(" KOVRIN-40Q2    (18F45K22)");
    const QString lowVolt = is28 ? QStringLiteral(" KOVRIN-28Q2-3V (18F25K20)")
                                 : QStringLiteral(" KOVRIN-40Q2-3V (18F45K20)");
    const QString fiveVolt = is28 ? QStringLiteral(" KOVRIN-28Q2-5V (18F2520)")
                                  : QStringLiteral(" KOVRIN-40Q2-5V (18F4520)");
    WriteLine(indent + QStringLiteral("let adcsetup = ") + mask + forText + live);
    // The apostrophe and three blanks are as wide as "let ", so the alternatives line up with the
    // live line and can be swapped in by hand.
    WriteLine(indent + QStringLiteral("'   adcsetup = ") + mask + forText + lowVolt);
    // This variant takes the value and not the mask. The text is made exactly nine characters
    // long: shorter ones are padded and longer ones cut.
    WriteLine(indent + QStringLiteral("'   adcsetup = ") + value.leftJustified(9, QLatin1Char(' '), true) +
              forText + fiveVolt);
}

} // namespace conversion
