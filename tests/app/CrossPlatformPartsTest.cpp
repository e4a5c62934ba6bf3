/*
 * Runs GetPicMicroName over a table of chip types and compares the complete text, including the
 * advice added for discontinued parts.
 */
#include "app/CrossPlatform.h"

#include <gtest/gtest.h>

using CrossPlatform::GetPicMicroName;

namespace
{

TEST(CrossPlatformParts, PartNamesAndDiscontinuedNotes)
{
    // Case does not matter ("08g2", "28e"), but otherwise the whole string has to match. "28Q2 /
    // 40Q2" is one entry, so "28Q2" alone is unknown, and a leading blank also makes a name
    // unknown. An empty type gives "Unknown" rather than an empty text.
    const struct {
        const char *chipType;
        const char *expected;
    } cases[] = {
        {"08g2", "KOVRIN-08G2+"},
        {"08G2LP", "KOVRIN-08G2"},
        {"08", "PIC12F629\n\nDiscontinued part - use 08G2 in new designs"},
        {"18E", "PIC16F819\n\nDiscontinued part - use 18G2 in new designs"},
        {"18G2", "KOVRIN-18G2"},
        {"20G", "PIC16F677\n\nDiscontinued part - use 20G2 in new designs"},
        {"28e", "PIC16F872\n\nDiscontinued part - use 28Q1 in new designs"},
        {"28Q / 40Q", "PIC16F873A ( 28Q )\nPIC16F874A ( 40Q )\n\n"
                      "Discontinued parts - use 28Q1/40Q1 in new designs"},
        {"28Q2 / 40Q2",
         "PIC18F25K22 ( 28Q2 )\nPIC18F45K22 ( 40Q2 )\nPIC18F2520   ( 28Q2-5V )\n"
         "PIC18F4520   ( 40Q2-5V )\nPIC18F25K20 ( 28Q2-3V )\nPIC18F45K20 ( 40Q2-3V )"},
        {"20Q2", "PIC18F14K22"},
        {"", "Unknown"},
        {"28Q2", "Unknown"},
        {" 08G2", "Unknown"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetPicMicroName(c.chipType), QString(c.expected)) << '"' << c.chipType << '"';
}

} // namespace
