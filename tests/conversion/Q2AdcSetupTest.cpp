// The analogue set-up values against an independent model, and the lines the header writes
// for them.

#include "ConversionTestSupport.h"
#include "ConvertToQ2Probe.h"

#include "conversion/ConvertToQ2.h"
#include "conversion/Q2AdcSetup.h"

#include <QProcess>
#include <QStandardPaths>

using namespace ostrel::test;
namespace adc = conversion::Q2AdcSetup;

namespace
{

// Builds a mask of 16 characters, blank for an unused channel and 1 for a used one. Channel 0 is
// the rightmost character, as in a binary number, so channel n sits at index 15 - n and {1} marks
// index 14.
QString maskOf(const QList<int> &channels)
{
    QString mask(16, QLatin1Char(' '));
    for (int channel : channels)
        adc::UseAdcPin(mask, QStringLiteral("AX") + QString::number(channel));
    return mask;
}

// Each row of the model holds a target, the channels joined by commas, the expected mask and the
// expected value. Eight channels give 256 subsets for each of three targets. The model is a
// separate Python program, so the test is skipped where python3 is not found.
TEST(Q2AdcSetup, EverySubsetOfChannelsOnEveryTargetMatchesTheModel)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess model;
    model.start(python, {QStringLiteral(OSTREL_SOURCE_DIR "/tests/conversion/q2_adc_model.py")});
    ASSERT_TRUE(model.waitForFinished(30000));
    ASSERT_EQ(model.exitCode(), 0) << model.readAllStandardError().toStdString();
    const QStringList rows =
        QString::fromUtf8(model.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Without this count, a model that printed nothing would let the loop below pass without a
    // single comparison.
    ASSERT_EQ(rows.size(), 3 * 256);
    for (const QString &row : rows) {
        const QStringList fields = row.split(QLatin1Char(' '));
        ASSERT_EQ(fields.size(), 4) << row.toStdString();
        QList<int> channels;
        // A dash stands for no channels. It must not reach toInt, which would turn it into 0 and
        // mark channel 0.
        if (fields.at(1) != QLatin1String("-"))
            for (const QString &channel : fields.at(1).split(QLatin1Char(',')))
                channels.append(channel.toInt());
        const QString mask = maskOf(channels);
        EXPECT_EQ(adc::GetAdcSetupMask(mask, fields.at(0)), fields.at(2)) << row.toStdString();
        EXPECT_EQ(adc::GetAdcSetupValue(mask, fields.at(0)), fields.at(3)) << row.toStdString();
    }
}

// Marking a channel twice changes nothing, and remapping returns a new mask, so the caller can go
// on using the original for another target. On the 20Q2 channel 1 moves to 9, from index 14 to
// index 6; on the 28Q2 the mask stays as it is. A mask without marks gives a plain 0, not a row of
// binary zeros.
TEST(Q2AdcSetup, MarksKeepTheMaskAndTheRemappedCopyLeavesItAlone)
{
    QString mask = maskOf({1});
    EXPECT_EQ(mask, QStringLiteral("              1 "));
    adc::UseAdcPin(mask, QStringLiteral("AX1"));
    EXPECT_EQ(mask, maskOf({1}));
    EXPECT_EQ(adc::ReMappedAdcSetup(mask, "20Q2"), QStringLiteral("      1         "));
    EXPECT_EQ(mask, maskOf({1}));
    EXPECT_EQ(adc::ReMappedAdcSetup(mask, "28Q2"), mask);
    // 3 and 7 swap on the 20Q2: both stay set.
    EXPECT_EQ(adc::GetAdcSetupMask(maskOf({3, 7}), "20Q2"), "%10001000");
    EXPECT_EQ(adc::GetAdcSetupMask(QString(16, QLatin1Char(' ')), "40Q2"), "0");
    EXPECT_EQ(adc::GetAdcSetupValue(QString(16, QLatin1Char(' ')), "20Q2"), "0");
}

// The set-up lines of a one-target header for a program whose header maps the given codes.
QByteArray setUpLines(const QString &switches, const QString &pins)
{
    // The program is empty, so the output ends with the header and the text from "let dirs" on is
    // just the set-up lines. That prefix fits both dirsB and the dirsb of -LOWERVAR.
    ConversionFolder folder;
    const QString path = folder.write("p.bas", "");
    conversion::ConvertToQ2 q;
    EXPECT_TRUE(conversion::ConvertToQ2Probe::convertWithPins(q, switches, path, pins));
    const QByteArray text = readFile(folder.path("p.bq2"));
    return text.mid(text.indexOf("let dirs"));
}

// With channels in use, the 28Q2 and 40Q2 get one active line and two alternatives that start with
// a quote, so the chip reads them as comments. The 20Q2 gets a single line of 16 digits, in which
// AX1 sets bit 9 after remapping. Without channels one line with 0 is enough for every target
// tested here.
TEST(Q2AdcSetup, TheHeaderLines)
{
    EXPECT_EQ(setUpLines("-28Q2", ""), "let dirsB = %11111111\nlet adcsetup = 0\n\n");
    EXPECT_EQ(setUpLines("-20Q2-LOWERVAR", ""), "let dirsb = %11111111\nlet adcsetup = 0\n\n");
    EXPECT_EQ(setUpLines("-28Q2", " AX1 "),
              "let dirsB = %11111111\n"
              "let adcsetup = %00000010 ' For KOVRIN-28Q2    (18F25K22)\n"
              "'   adcsetup = %00000010 ' For KOVRIN-28Q2-3V (18F25K20)\n"
              "'   adcsetup = 2         ' For KOVRIN-28Q2-5V (18F2520)\n\n");
    EXPECT_EQ(setUpLines("-28Q2", " AX0 "),
              "let dirsB = %11111111\n"
              "let adcsetup = %00000001 ' For KOVRIN-28Q2    (18F25K22)\n"
              "'   adcsetup = %00000001 ' For KOVRIN-28Q2-3V (18F25K20)\n"
              "'   adcsetup = 1         ' For KOVRIN-28Q2-5V (18F2520)\n\n");
    EXPECT_EQ(setUpLines("-40Q2", " AX0 AX3 "),
              "let dirsB = %11111111\n"
              "let adcsetup = %00001001 ' For KOVRIN-40Q2    (18F45K22)\n"
              "'   adcsetup = %00001001 ' For KOVRIN-40Q2-3V (18F45K20)\n"
              "'   adcsetup = 3         ' For KOVRIN-40Q2-5V (18F4520)\n\n");
    EXPECT_EQ(setUpLines("-20Q2", " AX1 "),
              "let dirsB = %11111111\nlet adcsetup = %0000001000000000\n\n");
}

} // namespace
