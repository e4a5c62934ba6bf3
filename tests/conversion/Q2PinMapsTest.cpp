// The pin maps as case tables: every code on every target under every switch that changes
// its text, the readable names, and the port part of the descriptions.

#include "ConversionTestSupport.h"

#include "conversion/Q2PinMaps.h"

namespace
{

using conversion::Q2PinMaps::MapCase;
namespace maps = conversion::Q2PinMaps;

// The order here is the column order of MapRow::text and MapRow::numeric, since the tests use one
// index for the three arrays. A new target needs its column in every row.
const char *const kTargets[] = {"20Q2", "28Q2", "40Q2"};

// A row of the map. Texts are per target; in them n stands for the bit, p for the named port
// letter, {X} for a port letter that "-LOWERVAR" lower-cases, [X] for one that "-LOWERNUM"
// lower-cases, and # for the numeric form that "-NUMERIC" gives instead (empty: none).
struct MapRow {
    // A second letter p makes the row run for ports A to D, and a last letter n makes it run for
    // bits 0 to 7. Other characters are taken as they stand, so Gpn covers 32 codes and WX1 covers
    // one.
    const char *code;
    const char *text[3];
    // An empty initialiser leaves null pointers here, and the test then falls back to text even
    // with numeric pins switched on.
    const char *numeric[3];
};

// The last digit is not always carried over. IRn and ORn end in a literal .0, so IR5 still gives
// bit 0. On the 28Q2 and 40Q2 only WX2 gives C.2 and the other WX rows give C.1, while the 20Q2
// has C.5 for them all.
const MapRow kMapRows[] = {
    {"GXn", {"pin{C}.n", "pin{C}.n", "pin{D}.n"}, {}},
    {"GXS", {"pins{C}", "pins{C}", "pins{D}"}, {}},
    {"Gpn", {"pin{p}.n", "pin{p}.n", "pin{p}.n"}, {}},
    {"GpS", {"pins{p}", "pins{p}", "pins{p}"}, {}},
    {"PXn", {"pin{B}.n", "pin{B}.n", "pin{B}.n"}, {}},
    {"PXS", {"pins{B}", "pins{B}", "pins{B}"}, {}},
    {"Ppn", {"pin{p}.n", "pin{p}.n", "pin{p}.n"}, {}},
    {"PpS", {"pins{p}", "pins{p}", "pins{p}"}, {}},
    {"DXn", {"dir{C}.n", "dir{C}.n", "dir{D}.n"}, {}},
    {"DXS", {"dirs{C}", "dirs{C}", "dirs{D}"}, {}},
    {"Dpn", {"dir{p}.n", "dir{p}.n", "dir{p}.n"}, {}},
    {"DpS", {"dirs{p}", "dirs{p}", "dirs{p}"}, {}},
    {"OXn", {"[B].n", "[B].n", "[B].n"}, {"n", "n", "n"}},
    {"IXn", {"[C].n", "[C].n", "[D].n"}, {"n+8", "n+8", "n+8"}},
    {"Opn", {"[p].n", "[p].n", "[p].n"}, {}},
    {"Ipn", {"[p].n", "[p].n", "[p].n"}, {}},
    {"WX1", {"{C}.5", "{C}.1", "{C}.1"}, {}},
    {"WX2", {"{C}.5", "{C}.2", "{C}.2"}, {}},
    {"WX0", {"{C}.5", "{C}.1", "{C}.1"}, {}},
    {"WX3", {"{C}.5", "{C}.1", "{C}.1"}, {}},
    {"WX7", {"{C}.5", "{C}.1", "{C}.1"}, {}},
    {"SXn", {"{B}.n", "{B}.n", "{B}.n"}, {}},
    {"IRn", {"{C}.0", "{C}.0", "{D}.0"}, {}},
    {"ORn", {"{B}.0", "{B}.0", "{B}.0"}, {}},
};

// Turns a pattern of the table into the text expected for one code. Port and bit go in first, with
// the brackets kept, and the loop then drops the brackets while choosing the case. With port C,
// bit 3 and lowercaseNum on, "[p].n" becomes "[C].3" and then "c.3".
QString expand(QString text, QChar bit, QChar port, const MapCase &switches)
{
    // The numeric forms are compared as whole texts and returned at once, so no case switch
    // touches them. Bit 3 gives 3 + 8 = 11.
    if (text == QLatin1String("n+8"))
        return QString::number(bit.digitValue() + 8);
    if (text == QLatin1String("n"))
        return QString(bit);
    text.replace(QLatin1String("{p}"), QLatin1Char('{') + port + QLatin1Char('}'));
    text.replace(QLatin1String("[p]"), QLatin1Char('[') + port + QLatin1Char(']'));
    // The dot is part of what is replaced. A bare n would also hit the n in "pin" and "pins".
    text.replace(QLatin1String(".n"), QLatin1Char('.') + bit);
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // The bound keeps the letter and the closing bracket inside the text. In "pins{C}" the
        // bracket is at 4 and the size is 7, so 6 < 7 lets a group at the very end through.
        if ((ch == QLatin1Char('{') || ch == QLatin1Char('[')) && i + 2 < text.size()) {
            const bool lower = ch == QLatin1Char('{') ? switches.lowercaseVar : switches.lowercaseNum;
            result += lower ? text.at(i + 1).toLower() : text.at(i + 1);
            // Steps over the letter and the closing bracket, together with the loop's own
            // increment.
            i += 2;
        } else {
            result += ch;
        }
    }
    return result;
}

TEST(Q2PinMaps, EveryRowOfTheMapOnEveryTargetUnderEverySwitch)
{
    int checked = 0;
    for (int bits = 0; bits < 8; ++bits) {
        // The members are filled in order: numeric pins, lower-case numbers, lower-case variables.
        // The eight values of bits give every combination; 5, for example, sets the first and the
        // third.
        const MapCase switches{(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
        for (const MapRow &row : kMapRows) {
            const QString pattern = QLatin1String(row.code);
            const QString bitsOfRow = pattern.endsWith(QLatin1Char('n')) ? "01234567" : "";
            // The X only makes the port loop run once. It never reaches the code, which keeps the
            // second letter of the pattern unless that is p.
            const QString portsOfRow = pattern.at(1) == QLatin1Char('p') ? "ABCD" : "X";
            for (QChar port : portsOfRow) {
                // A row that does not end in n runs once with its own last character, so GXS is
                // tested as GXS and WX7 as WX7.
                for (QChar bit : bitsOfRow.isEmpty() ? pattern.right(1) : bitsOfRow) {
                    QString code = pattern;
                    code[1] = pattern.at(1) == QLatin1Char('p') ? port : pattern.at(1);
                    code[2] = bit;
                    for (int target = 0; target < 3; ++target) {
                        // Numeric text is expected only when the switch is on and the row has such
                        // a form for this target. Opn and Ipn have none, so a code with a named
                        // port keeps its letter.
                        const char *text = switches.numericPinNumbers && row.numeric[target]
                                               ? row.numeric[target]
                                               : row.text[target];
                        EXPECT_EQ(maps::DumpMapTo(kTargets[target], code, switches),
                                  expand(QLatin1String(text), bit, port, switches))
                            << code.toStdString() << " on " << kTargets[target] << " switches "
                            << bits;
                        ++checked;
                    }
                }
            }
        }
    }
    // Loops that ran over nothing would pass without a single comparison, so this makes sure some
    // were made.
    EXPECT_GT(checked, 0);
}

TEST(Q2PinMaps, AnalogueChannelsMoveOnlyOnThe20Q2)
{
    // The index is the digit after AX. Channels 1, 2, 3 and 7 become 9, 8, 7 and 3, and the others
    // keep their number.
    const char *const moved20Q2[] = {"0", "9", "8", "7", "4", "5", "6", "3"};
    for (int n = 0; n < 8; ++n) {
        const QString code = QStringLiteral("AX") + QString::number(n);
        EXPECT_EQ(maps::DumpMapTo("20Q2", code, {}), QLatin1String(moved20Q2[n])) << n;
        // All three switches are on here to show that none of them changes an analogue channel.
        EXPECT_EQ(maps::DumpMapTo("28Q2", code, {true, true, true}), QString::number(n));
        EXPECT_EQ(maps::DumpMapTo("40Q2", code, {}), QString::number(n));
    }
}

TEST(Q2PinMaps, ReadableNamesWithAndWithoutNoHuman)
{
    struct Row {
        const char *code;
        const char *readable;
        const char *plain;
    };
    // With the last argument true the code becomes a word, and a port letter follows it in lower
    // case: PC3 gives outpinc3. With false the code is kept as it is. WX3 has no digit in its
    // readable name, unlike WX1 and WX2, and ZX1, which has no word, keeps its code in both forms.
    const Row rows[] = {
        {"WX3", "IO_pwm", "IO_PWM"},       {"PXS", "IO_outpins", "IO_PXS"},
        {"PX5", "IO_outpin5", "IO_PX5"},   {"PCS", "IO_outpinsc", "IO_PCS"},
        {"PC3", "IO_outpinc3", "IO_PC3"},  {"GXS", "IO_inpins", "IO_GXS"},
        {"GX0", "IO_inpin0", "IO_GX0"},    {"GDS", "IO_inpinsd", "IO_GDS"},
        {"GA7", "IO_inpina7", "IO_GA7"},   {"DXS", "IO_dirs", "IO_DXS"},
        {"DX2", "IO_dir2", "IO_DX2"},      {"DCS", "IO_dirsc", "IO_DCS"},
        {"DB5", "IO_dirb5", "IO_DB5"},     {"IR0", "IO_irin", "IO_IR0"},
        {"IX4", "IO_in4", "IO_IX4"},       {"IB6", "IO_inb6", "IO_IB6"},
        {"OR0", "IO_irout", "IO_OR0"},     {"OX1", "IO_out1", "IO_OX1"},
        {"OD7", "IO_outd7", "IO_OD7"},     {"WX1", "IO_pwm1", "IO_WX1"},
        {"WX2", "IO_pwm2", "IO_WX2"},      {"AX1", "IO_adc1", "IO_AX1"},
        {"SX2", "IO_servo2", "IO_SX2"},    {"ZX1", "IO_ZX1", "IO_ZX1"},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(maps::Readable("IO_", row.code, true), QLatin1String(row.readable)) << row.code;
        EXPECT_EQ(maps::Readable("IO_", row.code, false), QLatin1String(row.plain)) << row.code;
    }
    // The variable and SYMBOL conversions put their own name in front.
    EXPECT_EQ(maps::Readable("", "OX3", true), "out3");
    EXPECT_EQ(maps::Readable("", "AX3", true), "adc3");
}

TEST(Q2PinMaps, WhichPortNamesTheSourcePortOrTheDefaultRole)
{
    const std::pair<const char *, const char *> rows[] = {
        {"GC3", "Port C"},
        {"OA1", "Port A"},
        {"PBS", "Port B"},
        {"GX1", "Default Input Port"},
        {"IX3", "Default Input Port"},
        {"PX1", "Default Output Port"},
        {"OX0", "Default Output Port"},
        {"AX1", "Default Port"},
        {"DX0", "Default Port"},
        {"WX3", "Default Port"},
        {"SX2", "Default Port"},
    };
    for (const auto &[code, port] : rows)
        EXPECT_EQ(maps::WhichPort(code), QLatin1String(port)) << code;
}

// The named cases, each across the targets.
TEST(Q2PinMaps, EdgeCases)
{
    for (const char *target : kTargets) {
        EXPECT_EQ(maps::DumpMapTo(target, "PX3", {}), "pinB.3");
        EXPECT_EQ(maps::DumpMapTo(target, "OR0", {}), "B.0");
        EXPECT_EQ(maps::DumpMapTo(target, "OX3", {true, false, false}), "3");
        // Input numbers start at 8 in the numeric form, so bit 3 is 11, while output 3 above stays
        // 3.
        EXPECT_EQ(maps::DumpMapTo(target, "IX3", {true, false, false}), "11");
        EXPECT_EQ(maps::DumpMapTo(target, "AX5", {}), "5");
        EXPECT_EQ(maps::DumpMapTo(target, "PXS", {false, false, true}), "pinsb");
        EXPECT_EQ(maps::DumpMapTo(target, "OX3", {false, true, false}), "b.3");
    }
    EXPECT_EQ(maps::DumpMapTo("20Q2", "GXS", {}), "pinsC");
    EXPECT_EQ(maps::DumpMapTo("40Q2", "GXS", {}), "pinsD");
    EXPECT_EQ(maps::DumpMapTo("28Q2", "DX2", {}), "dirC.2");
    EXPECT_EQ(maps::DumpMapTo("40Q2", "DX2", {}), "dirD.2");
    EXPECT_EQ(maps::DumpMapTo("40Q2", "IX3", {}), "D.3");
    EXPECT_EQ(maps::DumpMapTo("20Q2", "AX1", {}), "9");
    EXPECT_EQ(maps::DumpMapTo("20Q2", "AX7", {}), "3");
    EXPECT_EQ(maps::DumpMapTo("20Q2", "WX2", {}), "C.5");
    EXPECT_EQ(maps::DumpMapTo("28Q2", "WX2", {}), "C.2");
    EXPECT_EQ(maps::DumpMapTo("28Q2", "WX3", {}), "C.1");
    EXPECT_EQ(maps::DumpMapTo("40Q2", "IR0", {}), "D.0");
    // Readable names keep lower-case port letters whatever the case switches say.
    EXPECT_EQ(maps::Readable("IO_", "GCS", true), "IO_inpinsc");
    EXPECT_EQ(maps::Readable("IO_", "OC5", true), "IO_outc5");
}

} // namespace
