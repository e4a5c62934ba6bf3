// Pin lists of the output and input commands: each pin number becomes the header's name for
// its code, and a list that ends too early calls the failure hook and copies the rest.

#include "ConversionTestSupport.h"
#include "ConvertToQ2Probe.h"
#include "ConvertedBody.h"

#include "conversion/ConvertToQ2.h"

using namespace ostrel::test;

namespace
{

// One line converted for a Q2 chip unless the switches say otherwise.
Converted convertLine(const QByteArray &line, const QString &switches = "-28Q2")
{
    return convertBody(line, switches);
}

struct LineCase {
    const char *source;
    const char *converted;
    const char *codes;
    int failures; // calls of the hook in both passes together
};

TEST(ConvertToQ2PinList, Lines)
{
    const LineCase cases[] = {
        {"high 1, 2", "high IO_out1, IO_out2", " OX1 OX2 ", 0},
        {"low portc 3", "low IO_outc3", " OC3 ", 0},
        {"high 9", "high IO_out1", " OX1 ", 0},
        {"high 12", "high IO_out4", " OX4 ", 0},
        {"high 1,2,3", "high IO_out1,IO_out2,IO_out3", " OX1 OX2 OX3 ", 0},
        {"high portc 1, 2", "high IO_outc1, IO_outc2", " OC1 OC2 ", 0},
        {"high portB  1, portD 2", "high IO_outb1, IO_outd2", " OB1 OD2 ", 0},
        {"spiout 1, 2, 3", "spiout IO_out1, IO_out2, 3", " OX1 OX2 ", 0},
        {"serin 1, N2400, b0", "serin IO_in1, N2400, b0", " IX1 ", 0},
        {"serout 7, T2400, (b0)", "serout IO_out7, T2400, (b0)", " OX7 ", 0},
        {"high b2", "high b2", "", 0},
        {"high pins", "high pins", "", 0},
        {"high (1)", "high (1)", "", 0},
        {"high", "high", "", 2},
        {"high 1,", "high IO_out1,", " OX1 ", 2},
        {"HIGH 4 : Low 5", "HIGH IO_out4 : Low IO_out5", " OX4 OX5 ", 0},
        {"if pin3 = 1 then high 2", "if IO_inpin3 = 1 then high IO_out2", " GX3 OX2 ", 0},
        // Past the 32-bit range the word wraps below 0: no pin, copied as written.
        {"high 4294967295", "high 4294967295", "", 2},
        {"high 4294967301", "high IO_out5", " OX5 ", 0},
        // A number glued to the next word would give a name the header does not declare.
        {"high 1, 2lo", "high IO_out1, 2lo", " OX1 ", 2},
        {"high %12", "high %12", "", 2},
        {"high $1G", "high $1G", "", 2},
    };
    for (const LineCase &c : cases) {
        const Converted result = convertLine(c.source);
        EXPECT_EQ(result.body, QByteArray(c.converted)) << c.source;
        EXPECT_EQ(result.pinUse, QLatin1String(c.codes)) << c.source;
        EXPECT_EQ(result.failures.size(), c.failures) << c.source;
    }
}

TEST(ConvertToQ2PinList, TheFailureHookNamesWhatIsMissing)
{
    EXPECT_EQ(convertLine("high").failures, QStringList({"Pin number*", "Pin number*"}));
    EXPECT_EQ(convertLine("high 1, ").failures, QStringList({"Pin number*", "Pin number*"}));
    EXPECT_EQ(convertLine("low 4294967295").failures,
              QStringList({"Pin number out of range", "Pin number out of range"}));
}

// Each command of the four pin-list rows, by its count and its role.
TEST(ConvertToQ2PinList, EveryPinListCommand)
{
    const std::pair<const char *, const char *> anyOutput[] = {
        {"high", ""}, {"input", ""}, {"low", ""}, {"output", ""}, {"reverse", ""},
        {"switchoff", ""}, {"switchon", ""}, {"toggle", ""}};
    for (const auto &[word, unused] : anyOutput) {
        const QByteArray source = QByteArray(word) + " 1, 10, 3";
        EXPECT_EQ(convertLine(source).body, QByteArray(word) + " IO_out1, IO_out2, IO_out3") << word;
    }
    for (const char *word : {"irin", "owin", "owout", "readowsn", "readtemp", "readtemp12", "serin"}) {
        const QByteArray source = QByteArray(word) + " 14, 2";
        EXPECT_EQ(convertLine(source).body, QByteArray(word) + " IO_in6, 2") << word;
    }
    for (const char *word : {"irout", "serout", "sound", "tune"}) {
        const QByteArray source = QByteArray(word) + " 15, 2";
        EXPECT_EQ(convertLine(source).body, QByteArray(word) + " IO_out7, 2") << word;
    }
    for (const char *word : {"spiin", "spiout"}) {
        const QByteArray source = QByteArray(word) + " 0, 8, 3";
        EXPECT_EQ(convertLine(source).body, QByteArray(word) + " IO_out0, IO_out0, 3") << word;
    }
}

TEST(ConvertToQ2PinList, InlineAndAnalysisForms)
{
    EXPECT_EQ(convertLine("high 1, portc 2", "-40Q2-INLINENUM").body, "high B.1, C.2");
    EXPECT_EQ(convertLine("serin 3, N2400", "-40Q2-INLINENUM").body, "serin D.3, N2400");
    EXPECT_EQ(convertLine("serin 3, N2400", "-20Q2-INLINENUM-NUMERIC").body, "serin 11, N2400");
    EXPECT_EQ(convertLine("high 1", "-28Q2-NOHUMAN").body, "high IO_OX1");

    ConversionFolder folder;
    const QString path = folder.write("p.bas", "high 9, portd 3\n");
    conversion::ConvertToQ2 q;
    ASSERT_TRUE(q.Convert("-28Q2-DEBUG", path));
    EXPECT_TRUE(readFile(folder.path("p.bas.$$1")).startsWith("high 9{OX1}, 3{OD3}\n"));
}

} // namespace
