/*
 * Looks up a chip type's header length, base bit rate and clock choice in a constant table, and
 * builds the packet header from the result. A type not in the table gets kOtherLine.
 */
#include "serial/DebugLine.h"

#include <array>

namespace
{

struct NamedLine {
    const char *chipType;
    DebugLine line;
};

constexpr std::array<NamedLine, 12> kLines = {{
    {"08G2", {63, 9600, 0}},
    {"08G2LP", {63, 9600, 0}},
    {"14G2", {63, 9600, 0}},
    {"18G2", {64, 9600, 0}},
    {"20G2", {64, 9600, 0}},
    {"28Q1 / 40Q1", {64, 9600, 0}},
    {"20Q2", {64, 9600, 0}},
    {"28Q2 / 40Q2", {64, 9600, 0}},
    {"08", {64, 4800, 0}},
    {"18", {64, 4800, 0}},
    {"28E", {64, 4800, 3}},
    {"28Q / 40Q", {64, 4800, 3}},
}};

// Every other chip type: the older chips with a 4 or 8 MHz clock.
constexpr DebugLine kOtherLine = {64, 4800, 2};

} // namespace

DebugLine DebugLineFor(const QString &chipType)
{
    for (const NamedLine &named : kLines) {
        if (chipType.compare(QLatin1String(named.chipType), Qt::CaseInsensitive) == 0)
            return named.line;
    }
    return kOtherLine;
}

QByteArray DebugHeader(const QString &chipType)
{
    // The run length counts only the 0xF0 bytes: "14G2" gives 63 of them and a header of 64 bytes,
    // "18G2" gives 65 bytes.
    QByteArray header(DebugLineFor(chipType).headerRun, char(0xF0));
    header.append('Z');
    return header;
}
