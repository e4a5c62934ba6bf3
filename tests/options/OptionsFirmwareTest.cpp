#include "OptionsChipFixture.h"

#include <QTest>

namespace
{

using namespace ostrel::test;

class OptionsFirmwareTest : public OptionsChipTest
{
protected:
    // The stand-in compiler's arguments, without its own path.
    QStringList compilerArguments()
    {
        const QStringList runs = logged("argv");
        // Anything but exactly one run returns a single entry with the count, so the callers' size
        // check fails and prints the reason.
        if (runs.size() != 1)
            return {QStringLiteral("runs: %1").arg(runs.size())};
        // The first tab-separated field is the compiler's own path.
        return runs[0].split(u'\t').mid(1);
    }
};

TEST_F(OptionsFirmwareTest, YesSwitchesToTheChipOnTheCable)
{
    DownloadChip chip({"chip", "28Q1", "4.A"});
    ASSERT_TRUE(chip.ok());
    PageOptions *window = open(chip.portName());
    ASSERT_EQ(window->Mode_popKovrinType()->currentText(), "KOVRIN-08G2");
    // The scripted answer 6 accepts the change of type; the next test gives 7, which declines it.
    scriptAnswers({6});
    window->Mode_btnFirmware()->click();

    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              "Found KOVRIN-28Q1 Firmware Version 4.A\n\nChange KOVRIN type?");
    EXPECT_EQ(shownMessages()[0].code, 36);
    EXPECT_EQ(shownMessages()[0].title, "Firmware Check");
    // The chip reports 28Q1, but the list has one entry for two chips, so the longer name is
    // selected.
    EXPECT_EQ(window->Mode_popKovrinType()->currentText(), "KOVRIN-28Q1 / 40Q1");
    EXPECT_EQ(window->workingKovrinType(), "28Q1 / 40Q1");
    EXPECT_EQ(window->Mode_lblPicDescription()->text(),
              CrossPlatform::GetPicMicroName("28Q1 / 40Q1"));

    const QStringList arguments = compilerArguments();
    ASSERT_EQ(arguments.size(), 3) << arguments.join(' ').toStdString();
    EXPECT_EQ(arguments[0], "-f");
    EXPECT_EQ(arguments[1], "-c" + chip.devicePath());
    EXPECT_TRUE(arguments[2].endsWith(".bas"));
    EXPECT_EQ(logged("bas"), QStringList{"REM Firmware Check"});
    // The port must not stay locked once the check is over.
    EXPECT_TRUE(Kovrin::globals().locked.isEmpty());

    close(window);
    EXPECT_EQ(app->useKovrinType, "28Q1 / 40Q1");
    EXPECT_EQ(app->usePortName, chip.portName());
}

TEST_F(OptionsFirmwareTest, NoChangesNothingAndShowsNothingMore)
{
    DownloadChip chip({"chip", "28Q1", "4.A"});
    ASSERT_TRUE(chip.ok());
    PageOptions *window = open(chip.portName());
    scriptAnswers({7});
    window->Mode_btnFirmware()->click();
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].code, 36);
    EXPECT_EQ(window->Mode_popKovrinType()->currentText(), "KOVRIN-08G2");
    close(window);
    // Closing stores the window's type, so the declined change must not reach the app either.
    EXPECT_EQ(app->useKovrinType, "08G2");
}

TEST_F(OptionsFirmwareTest, TheSelectedChipOrAnAnswerWithoutChangeIsOnlyShown)
{
    DownloadChip chip({"chip", "08G2", "4.A"});
    ASSERT_TRUE(chip.ok());
    PageOptions *window = open(chip.portName());
    // No answer is scripted, because the chip found is the one already selected and the message
    // only informs.
    window->Mode_btnFirmware()->click();
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Found KOVRIN-08G2 Firmware Version 4.A");
    EXPECT_EQ(shownMessages()[0].code, 64);
    EXPECT_EQ(shownMessages()[0].title, "Firmware Check");
    close(window);
}

// Run under strace by the no-shell check as well: the port name reaches the compiler as
// part of one argument, and no shell is started to run it.
TEST_F(OptionsFirmwareTest, AShellCharacterInThePortNameStaysInsideItsArgument)
{
    PageOptions *window = open(QString());
    // Typed as keystrokes, so the name takes the same way into the window as a user's entry.
    QTest::keyClicks(window->Port_txtPortMac(), "a;reboot");
    ASSERT_EQ(window->workingPortName(), "a;reboot");
    window->Mode_btnFirmware()->click();
    const QStringList arguments = compilerArguments();
    ASSERT_EQ(arguments.size(), 3) << arguments.join(' ').toStdString();
    // The device prefix and the typed name form one argument, and the count of 3 shows that the
    // semicolon did not split it.
    EXPECT_EQ(arguments[1], "-c/dev/pts/a;reboot");
    // The compiler's own failure is all that is shown; the chip type stays.
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages()[0].text.contains("/dev/pts/a;reboot"));
    EXPECT_EQ(window->Mode_popKovrinType()->currentText(), "KOVRIN-08G2");
    close(window);
}

} // namespace
