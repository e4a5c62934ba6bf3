/*
 * Holds the debug packet layouts as static tables and finds the one for a chip type. Each layout
 * entry joins a list of type names with spans over the register, system and trailing rows, plus
 * the block size and the start positions of the groups. The spans point into the arrays here,
 * which live as long as the program, so layouts can be handed out by reference. Several layouts
 * share row arrays, so an edit to one array can change more than one chip type.
 */
#include "serial/DebugLayouts.h"

#include <array>

namespace
{

// Chip types of each layout.
constexpr std::array<const char *, 2> k08Types = {"08", "08G"};
constexpr std::array<const char *, 3> k14GTypes = {"14G", "18G", "20G"};
// "28Q" and "28Q / 40Q" are separate names, because a type is compared as a whole string and the
// slash is part of it.
constexpr std::array<const char *, 7> k18Types = {"18", "18E", "18Q", "28", "28E", "28Q",
                                                  "28Q / 40Q"};
constexpr std::array<const char *, 1> k08G2Types = {"08G2"};
constexpr std::array<const char *, 1> k08G2LPTypes = {"08G2LP"};
constexpr std::array<const char *, 3> k14G2Types = {"14G2", "18G2", "20G2"};
// One name, not two: "28Q1" alone matches nothing and gets the default layout.
constexpr std::array<const char *, 1> kQ1Types = {"28Q1 / 40Q1"};
constexpr std::array<const char *, 1> k20Q2Types = {"20Q2"};
constexpr std::array<const char *, 1> k28Q2Types = {"28Q2 / 40Q2"};

// Register rows.
constexpr std::array<DebugRegister, 2> k08Registers = {{{"pins", 1, 17, 17}, {"dirs", 1, 18, 18}}};
constexpr std::array<DebugRegister, 1> k14GRegisters = {{{"outpins", 1, 17, 17}}};
constexpr std::array<DebugRegister, 2> k18Registers = {
    {{"outpins", 1, 17, 17}, {"infra/key", 1, 18, 18}}};
// Rows stand in display order, not in packet order: dirsc is listed first but read from position
// 3, outpinsc from position 1.
constexpr std::array<DebugRegister, 3> k08G2Registers = {
    {{"dirsc", 1, 3, 3}, {"outpinsc", 1, 1, 1}, {"bptr", 1, 6, 6}}};
constexpr std::array<DebugRegister, 2> k08G2LPRegisters = {
    {{"dirsc", 1, 3, 3}, {"outpinsc", 1, 1, 1}}};
// The two bytes of bptr lie apart, the high one at position 40 and the low one at 6, which is why
// a row carries both positions. With bytes 1 and 44 there, its value is 256 + 44 = 300.
constexpr std::array<DebugRegister, 5> k14G2Registers = {{{"dirsb", 1, 3, 3},
                                                          {"dirsc", 1, 4, 4},
                                                          {"outpinsb", 1, 1, 1},
                                                          {"outpinsc", 1, 2, 2},
                                                          {"bptr", 2, 40, 6}}};
constexpr std::array<DebugRegister, 4> kQ1Registers = {
    {{"pinsa", 1, 1, 1}, {"pinsb", 1, 2, 2}, {"pinsc", 1, 3, 3}, {"pinsd", 1, 4, 4}}};
// Shared by the two Q2 layouts. Size code 0 gives bptr a decimal and a hex value but no bits,
// while ptr and adcsetup are words with the low byte first, at 19 and 21.
constexpr std::array<DebugRegister, 11> kQ2Registers = {{{"dirsa", 1, 7, 7},
                                                         {"dirsb", 1, 5, 5},
                                                         {"dirsc", 1, 6, 6},
                                                         {"dirsd", 1, 8, 8},
                                                         {"pinsa", 1, 3, 3},
                                                         {"pinsb", 1, 1, 1},
                                                         {"pinsc", 1, 2, 2},
                                                         {"flags", 1, 17, 17},
                                                         {"bptr", 0, 18, 18},
                                                         {"ptr", 2, 20, 19},
                                                         {"adcsetup", 2, 22, 21}}};

// System rows, slots 0 to 7.
constexpr std::array<DebugSystemRow, 8> kG2System = {{{"task", true},
                                                      {"s_w1", true},
                                                      {"s_w2", true},
                                                      {"s_w3", true},
                                                      {"s_w4", true},
                                                      {"s_w5", true},
                                                      {"s_w6", true},
                                                      {"time", true}}};
// Differs from kG2System in slot 0 alone, which is s_w0 here and task there.
constexpr std::array<DebugSystemRow, 8> k08G2LPSystem = {{{"s_w0", true},
                                                          {"s_w1", true},
                                                          {"s_w2", true},
                                                          {"s_w3", true},
                                                          {"s_w4", true},
                                                          {"s_w5", true},
                                                          {"s_w6", true},
                                                          {"time", true}}};
// An entry's index is its slot and so fixes its position; inserting or reordering rows moves what
// they read. With a system base of 65, hserptr in slot 5 has its low byte at 70 and its high byte
// at 78.
constexpr std::array<DebugSystemRow, 8> kQ1System = {{{"s_w0", true},
                                                      {"s_w1", true},
                                                      {"s_w2", true},
                                                      {"s_w3", true},
                                                      {"s_w4", true},
                                                      {"hserptr", false},
                                                      {"hi2clast", false},
                                                      {"timer", false}}};
constexpr std::array<DebugSystemRow, 8> k20Q2System = {{{"s_w0", true},
                                                        {"s_w1", true},
                                                        {"s_w2", true},
                                                        {"timer3", false},
                                                        {"compvalue", false},
                                                        {"hserptr", false},
                                                        {"hi2clast", false},
                                                        {"timer", false}}};
// Slot 2 holds adcsetup2 here but s_w2 in k20Q2System; with base 33 both read positions 35 and 43.
constexpr std::array<DebugSystemRow, 8> k28Q2System = {{{"s_w0", true},
                                                        {"s_w1", true},
                                                        {"adcsetup2", false},
                                                        {"timer3", false},
                                                        {"compvalue", false},
                                                        {"hserptr", false},
                                                        {"hi2clast", false},
                                                        {"timer", false}}};

// Read one byte each from position 15 on: revision at 15, firmware at 16, just before the flags
// register at 17.
constexpr std::array<const char *, 2> kQ2Trailing = {"revision", "firmware"};

// The count must equal the number of entries: a larger one would add zeroed layouts at the end,
// and the last element is what unknown types receive. The groups of a layout must fit its block.
// For "08G2", b0 to b27 fill positions 9 to 36, and the system words take low bytes at 41 to 48
// and high bytes at 49 to 56, the last byte of the block.
const std::array<DebugLayout, 10> kLayouts = {{
    {k08Types, 96, k08Registers, 19, 13, 0, {}, 0, {}},
    {k14GTypes, 96, k14GRegisters, 19, 13, 0, {}, 0, {}},
    {k18Types, 96, k18Registers, 19, 13, 0, {}, 0, {}},
    {k08G2Types, 56, k08G2Registers, 9, 27, 41, kG2System, 0, {}},
    {k08G2LPTypes, 56, k08G2LPRegisters, 9, 27, 41, k08G2LPSystem, 0, {}},
    {k14G2Types, 56, k14G2Registers, 9, 27, 41, kG2System, 0, {}},
    {kQ1Types, 80, kQ1Registers, 5, 27, 65, kQ1System, 0, {}},
    {k20Q2Types, 112, kQ2Registers, 49, 55, 33, k20Q2System, 15, kQ2Trailing},
    {k28Q2Types, 112, kQ2Registers, 49, 55, 33, k28Q2System, 15, kQ2Trailing},
    // Any other chip type.
    {{}, 96, {}, 19, 13, 0, {}, 0, {}},
}};

} // namespace

std::span<const DebugLayout> DebugLayouts()
{
    return kLayouts;
}

const DebugLayout &DebugLayoutFor(const QString &chipType)
{
    // No name stands in two layouts, so the order of the listed ones does not affect the result.
    // The default layout has no names and can never match here; it is reached only through back().
    for (const DebugLayout &layout : kLayouts) {
        for (const char *name : layout.chipTypes) {
            if (chipType.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return layout;
        }
    }
    return kLayouts.back();
}
