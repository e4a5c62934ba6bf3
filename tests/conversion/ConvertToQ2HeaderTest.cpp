// The header: directive or define lines, one aligned symbol line per pin code in pinUse, the
// set-up lines, per target and switch. Pin codes that no statement conversion makes yet are
// put into pinUse before the conversion.

#include "ConversionTestSupport.h"
#include "ConvertToQ2Probe.h"

#include "conversion/ConvertToQ2.h"

using namespace ostrel::test;

namespace
{

// Every role on every port it takes, in no particular order.
const char kEveryRole[] = " OD4 GXS PX7 DXS IX7 AX7 WX3 SX2 OR0 IR0 GX0 GAS GA1 GB2 GC3 GDS GD7 "
                          "PXS PA0 PBS PB1 PC2 PD3 DX1 DAS DB2 DC3 DD4 IX0 IA1 IB2 IC3 ID4 OX0 "
                          "OX5 OA1 OB2 OC3 AX0 AX1 AX3 WX1 WX2 ";

// One row of the golden table. golden is both the stem of the expected .bq2 file and the name of
// the generated test, so it must be unique and hold nothing but letters, digits and underscores.
// pins goes into pinUse as it stands, so its codes are set off by blanks, also at both ends.
struct HeaderCase {
    const char *golden;
    const char *switches;
    const char *pins;
};

// gtest prints a failing parameter through this operator; without it the struct would show up as
// raw bytes.
std::ostream &operator<<(std::ostream &out, const HeaderCase &c)
{
    return out << c.golden;
}

// Converts a copy of the header.bas fixture in a scratch folder with a fresh converter, so no pin
// codes carry over from one case to the next. A conversion that reports failure does not stop the
// function: the caller still gets whatever text can be read.
QByteArray convertHeader(const HeaderCase &c)
{
    ConversionFolder folder;
    const QString path = folder.write("header.bas", readFile(conversionFixture("header.bas")));
    conversion::ConvertToQ2 q;
    EXPECT_TRUE(conversion::ConvertToQ2Probe::convertWithPins(q, QLatin1String(c.switches), path,
                                                              QLatin1String(c.pins)));
    return readFile(folder.path("header.bq2"));
}

class HeaderGoldens : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderGoldens, WritesTheGoldenHeader)
{
    const HeaderCase &c = GetParam();
    const QString golden = QLatin1String(c.golden) + QStringLiteral(".bq2");
    const QByteArray result = convertHeader(c);
    // Update mode overwrites the golden before the comparison. The version is stored as {VERSION},
    // so a new version does not change the file, and the QFile closes at the end of this block,
    // which flushes the text before the golden is needed below.
    if (qEnvironmentVariableIsSet("OSTREL_UPDATE_GOLDENS")) {
        QByteArray text = result;
        text.replace(Q2Wizard::Version().toUtf8(), "{VERSION}");
        QFile file(conversionFixture(golden));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    EXPECT_EQ(result, goldenText(golden));
}

// The same role list runs under different targets and switches, so a difference between goldens
// comes from the switches alone. The last row covers what a plain list does not: a repeated OX3, a
// lower-case ox3 and IXS, a code that gets an "Unhandled" description.
INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderGoldens,
    ::testing::Values(HeaderCase{"header_none_28q2", "-28Q2", ""},
                      HeaderCase{"header_none_20q2_40q2", "-20Q2-40Q2", ""},
                      HeaderCase{"header_none_all", "", ""},
                      HeaderCase{"header_every_role_28q2", "-28Q2", kEveryRole},
                      HeaderCase{"header_every_role_28q2_40q2", "-28Q2-40Q2", kEveryRole},
                      HeaderCase{"header_every_role_20q2_switches",
                                 "-20Q2-NUMERIC-LOWERNUM-LOWERVAR", kEveryRole},
                      HeaderCase{"header_every_role_nohuman_all", "-NOHUMAN", kEveryRole},
                      HeaderCase{"header_inline_40q2", "-40Q2-INLINENUM-INLINEVAR", kEveryRole},
                      HeaderCase{"header_edges_28q2", "-28Q2",
                                 " IXS OX3 ox3 IR0 OR0 WX3 WX1 GX7 GXS OX3 "}),
    [](const ::testing::TestParamInfo<HeaderCase> &info) { return std::string(info.param.golden); });

// The header's symbol lines of a one-target conversion.
QByteArray symbolLines(const char *switches, const char *pins)
{
    QByteArray text = convertHeader({"", switches, pins});
    // indexOf gives -1 for a miss, so adding 1 turns a miss into 0 and a hit into the position
    // just after the line break: a match at 120 gives 121, where the symbol line starts.
    const qsizetype start = text.indexOf("\nsymbol") + 1;
    const qsizetype startIndented = text.indexOf("\n  symbol") + 1;
    const qsizetype from = start > 0 ? start : startIndented;
    if (from <= 0)
        return {};
    // The + 1 keeps the line break of the last symbol line but not the blank line that ends the
    // block.
    return text.mid(from, text.indexOf("\n\n", from) - from + 1);
}

// Pins the comment column: in all three layouts 32 characters stand before the semicolon. Inside
// an #ifdef block the two blanks of indentation are taken from the padding after the value, so "=
// pinsC" is followed by four blanks there instead of six.
TEST(ConvertToQ2Header, TheWorkedExampleByteForByte)
{
    EXPECT_EQ(symbolLines("-28Q2", " GXS PX3 AX1 "),
              "symbol IO_inpins   = pinsC      ; Get Input  Pins, Default Input Port\n"
              "symbol IO_outpin3  = pinB.3     ; Set Output Pin, Default Output Port, Pin 3\n"
              "symbol IO_adc1     = 1          ; Analogue Input 1\n");
    EXPECT_EQ(symbolLines("-28Q2-NOHUMAN", " GXS PX3 AX1 "),
              "symbol IO_GXS = pinsC           ; Get Input  Pins, Default Input Port\n"
              "symbol IO_PX3 = pinB.3          ; Set Output Pin, Default Output Port, Pin 3\n"
              "symbol IO_AX1 = 1               ; Analogue Input 1\n");
    const QByteArray blocks = convertHeader({"", "-28Q2-40Q2", " GXS PX3 AX1 "});
    EXPECT_TRUE(blocks.contains(
        "#ifdef for28q2\n"
        "  symbol IO_inpins   = pinsC    ; Get Input  Pins, Default Input Port\n"
        "  symbol IO_outpin3  = pinB.3   ; Set Output Pin, Default Output Port, Pin 3\n"
        "  symbol IO_adc1     = 1        ; Analogue Input 1\n"
        "#endif\n"));
    // GXS means port C on the 28Q2 but port D on the 40Q2, which is why each target needs its own
    // block.
    EXPECT_TRUE(blocks.contains("#ifdef for40q2\n  symbol IO_inpins   = pinsD    ;"));
}

TEST(ConvertToQ2Header, DescriptionsByRole)
{
    const std::pair<const char *, const char *> rows[] = {
        {"PXS", "Set Output Pins, Default Output Port"},
        {"PB2", "Set Output Pin, Port B, Pin 2"},
        {"GCS", "Get Input  Pins, Port C"},
        {"GX4", "Get Input  Pin, Default Input Port, Pin 4"},
        {"DXS", "Direction Bits, Default Port"},
        {"DA1", "Direction Bit, Port A, Pin 1"},
        {"IX3", "Input Pin,  Default Input Port, Pin 3"},
        {"IR0", "Infra-Red Input"},
        {"OD6", "Output Pin, Port D, Pin 6"},
        {"OR0", "Infra-Red Output"},
        {"AX5", "Analogue Input 5"},
        {"WX1", "PWM Channel 1"},
        {"WX2", "PWM Channel 2"},
        {"WX3", "PWM Output"},
        {"SX2", "Servo Channel 2"},
        {"IXS", "Unhandled IX, Default Input Port"},
        {"OBS", "Unhandled OB, Port B"},
        {"AXS", "Unhandled AX, Default Port"},
    };
    for (const auto &[code, description] : rows) {
        const QByteArray line = symbolLines("-28Q2", (" " + QByteArray(code) + " ").constData());
        // The code is converted alone, so its line is the last one. Matching from "; " to the line
        // break compares the whole description; a longer text with the same ending would fail.
        EXPECT_TRUE(line.endsWith("; " + QByteArray(description) + "\n"))
            << code << ": " << line.toStdString();
    }
}

} // namespace
