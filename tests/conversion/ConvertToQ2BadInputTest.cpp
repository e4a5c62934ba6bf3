/*
 * Feeds the converter broken, unfinished and very large programs and checks that it still finishes
 * with the expected text. Small cases are compared without the header, while programs whose pins
 * add to the header are compared by the end of the result.
 */
#include "ConversionTestSupport.h"

#include "conversion/ConvertToQ2.h"

using namespace ostrel::test;

namespace
{

// Converts bytes as name.bas and gives the body of the result (the text after the header,
// which the conversion of an empty program shows).
QByteArray convertedBody(const QByteArray &source)
{
    // The header is learnt by converting an empty program with the same switches, then cut off the
    // front of the result. This only works for sources whose conversion leaves the header
    // unchanged, so a source that brings in IO_ symbols doesn't fit here.
    ConversionFolder folder;
    const QString empty = folder.write("empty.bas", "");
    const QString path = folder.write("bad.bas", source);
    conversion::ConvertToQ2 header, converter;
    EXPECT_TRUE(header.Convert("-28Q2", empty));
    EXPECT_TRUE(converter.Convert("-28Q2", path)) << converter.errorText().toStdString();
    EXPECT_EQ(readFile(path), source);
    const QByteArray headerText = readFile(folder.path("empty.bq2"));
    const QByteArray result = readFile(folder.path("bad.bq2"));
    EXPECT_TRUE(result.startsWith(headerText));
    return result.mid(headerText.size());
}

struct BadCase {
    const char *name;
    QByteArray source;
    QByteArray body;
};

TEST(ConvertToQ2BadInput, ConvertsToTheEndAndLeavesTheSourceAlone)
{
    // The length is given because the text holds NUL bytes: 8 bytes in the first line and 7 in the
    // second. Without it the array would end after "b0".
    const QByteArray nul("b0\0 = 1\nb1 = \0\n", 15);
    // A missing last line end is added, as after "high 4", but an empty file stays empty. Each
    // invalid byte becomes one replacement character of three bytes, so \xff\xfe turns into six
    // bytes. Pins after an unclosed #REM stay as they are, and the serin time is still doubled
    // from 1000 to 2000 without its closing bracket.
    const BadCase cases[] = {
        {"unclosed #REM", "#REM\nif portA pin3 = 1 then x\nhigh 4",
         "#REM\nif portA pin3 = 1 then x\nhigh 4\n"},
        {"unclosed quote", "sertxd (\"abc\nif portB b1 = 1 then x\n",
         "sertxd (\"abc\nif b1 = 1 then x\n"},
        {"[ without ]", "b0 = [1 + 2\nb1 = 3\n", "b0 = [1 + 2\nb1 = 3\n"},
        {"if without endif", "if b0 = 1 then\n  b1 = 2\n", "if b0 = 1 then\n  b1 = 2\n"},
        {"do without loop", "do\n  b1 = 2\n", "do\n  b1 = 2\n"},
        {"NUL bytes", nul, nul},
        {"invalid UTF-8", "b0 = 1 ' \xff\xfe\n", "b0 = 1 ' \xef\xbf\xbd\xef\xbf\xbd\n"},
        {"empty file", "", ""},
        {"symbol without name", "symbol\nsymbol =\nsymbol X\nsymbol X =\n",
         "symbol\nsymbol =\nsymbol X\nsymbol X =\n"},
        {"unfinished definition", "symbol X = 1 <<\n", "symbol X = 1 <<\n"},
        {"serin [ without ]", "serin [1000, b0\n", "serin [2000, b0\n"},
        {"pulsin ending early", "pulsin\npulsin b1,\n", "pulsin\npulsin b1,\n"},
    };
    for (const BadCase &c : cases)
        EXPECT_EQ(convertedBody(c.source), c.body) << c.name;
}

// A chain of 10,000 symbols, each defined from the one before: one pin use of the first
// marks them all in one walk, and each line names its number.
TEST(ConvertToQ2BadInput, ALongSymbolChainIsMarkedWhole)
{
    QByteArray source = "symbol S0 = 1\n";
    QByteArray expected = "symbol S0 = IO_out1\n";
    for (int i = 1; i < 10000; ++i) {
        // S1 = S0 + 1 becomes 2, S2 becomes 3, and the last, S9999, becomes 10000. S0 alone gets
        // the pin name, from the "high S0" at the end.
        source += "symbol S" + QByteArray::number(i) + " = S" + QByteArray::number(i - 1) +
                  " + 1\n";
        expected += "symbol S" + QByteArray::number(i) + " = " + QByteArray::number(i + 1) + "\n";
    }
    source += "high S0\n";
    expected += "high S0\n";
    ConversionFolder folder;
    const QString path = folder.write("chain.bas", source);
    conversion::ConvertToQ2 converter;
    ASSERT_TRUE(converter.Convert("-28Q2", path));
    EXPECT_TRUE(readFile(folder.path("chain.bq2")).endsWith("\n\n" + expected));
}

TEST(ConvertToQ2BadInput, AOneMegabyteLineOfPinsIsConverted)
{
    // Six bytes plus 524285 times ",1" make exactly 1 MiB, with 524286 pins to rename. The digit 1
    // occurs only as a pin, so a plain replace gives the expected line.
    QByteArray line = "high 1";
    while (line.size() < 1024 * 1024)
        line += ",1";
    QByteArray converted = line;
    converted.replace("1", "IO_out1");
    ConversionFolder folder;
    const QString path = folder.write("big.bas", line + "\n");
    conversion::ConvertToQ2 converter;
    ASSERT_TRUE(converter.Convert("-28Q2", path));
    EXPECT_TRUE(readFile(folder.path("big.bq2")).endsWith("\n" + converted + "\n"));
}

TEST(ConvertToQ2BadInput, AOneMegabyteLineIsCopiedWhole)
{
    QByteArray line = "b0 = 0";
    while (line.size() < 1024 * 1024)
        line += " + b1 ' no: \"x\"" + QByteArray(" : let b2 = %1011 + $ff");
    // An apostrophe would turn the rest of the line into a comment; with "-" the whole length
    // stays program code.
    line.replace('\'', '-');
    EXPECT_EQ(convertedBody(line + "\n"), line + "\n");
}

} // namespace
