/*
 * Runs AnalogueSensorCalibration with a download stage that only records the mode and a callback
 * that plays the wizard, so neither chip nor window is needed. In each round the wizard leaves a
 * program in the host window, and the reading command in that program decides the download mode.
 * The stage can raise flgRepeatAdcWizard, which brings the wizard back for another round.
 */
#include "programming/KovrinDriver.h"

#include "ProgrammingFixture.h"

using namespace ostrel::test;

namespace
{

class CalibrationTest : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        installCompiler();
        Kovrin::setDownloadStage([this](Kovrin::DownloadRun &run) {
            modes << run.mode;
            if (repeatOnce) {
                // Cleared before the flag is raised, so only the first download asks for another
                // round.
                repeatOnce = false;
                Kovrin::globals().flgRepeatAdcWizard = true;
            }
            return true;
        });
    }
    // The wizard hands out the next program, or Cancel when none is left.
    void wizard(KovrinEditorHost *window)
    {
        ++shown;
        // A program left over from the previous round would make a cancelled wizard look answered
        // and start another download.
        EXPECT_TRUE(window->callbackProgram().isEmpty());
        if (!programs.isEmpty())
            window->setCallbackProgram(programs.takeFirst());
    }
    void calibrate()
    {
        Kovrin::AnalogueSensorCalibration(&editor, [this](KovrinEditorHost *w) { wizard(w); });
    }

    QStringList programs;
    QList<int> modes;
    int shown = 0;
    bool repeatOnce = false;
};

TEST_F(CalibrationTest, TheWordProgramGoesToTheWordDownload)
{
    programs = {"main:\n TOUCH16 1,w0\n debug"};
    calibrate();
    EXPECT_EQ(modes, QList<int>{Kovrin::ModeAdc10Calibration});
    EXPECT_EQ(shown, 1);
    // The program gains a final line break on its way to the compiler.
    EXPECT_EQ(logged("bas"), QStringList{"main:\\n TOUCH16 1,w0\\n debug\\n"});
    EXPECT_EQ(editor.explorer.clears, 0) << "the document's explorer stays";
}

TEST_F(CalibrationTest, TheByteProgramGoesToTheByteDownload)
{
    programs = {"readadc 1,b0"};
    calibrate();
    EXPECT_EQ(modes, QList<int>{Kovrin::ModeAdcCalibration});
    EXPECT_EQ(shown, 1);
}

TEST_F(CalibrationTest, AChipTypeChangeShowsTheWizardAgain)
{
    repeatOnce = true;
    programs = {"ReadAdc10 1,w0", "readadc 1,b0"};
    calibrate();
    // The command is matched in any case, and "readadc" must not be taken for "readadc10", which
    // begins with it.
    EXPECT_EQ(modes, (QList<int>{Kovrin::ModeAdc10Calibration, Kovrin::ModeAdcCalibration}));
    EXPECT_EQ(shown, 2);
}

TEST_F(CalibrationTest, CancelOnTheRepeatEndsWithoutADownload)
{
    repeatOnce = true;
    programs = {"touch16 1,w0"};
    calibrate();
    EXPECT_EQ(modes, QList<int>{Kovrin::ModeAdc10Calibration});
    EXPECT_EQ(shown, 2);
    // Cancelling must also lower the flag.
    EXPECT_FALSE(Kovrin::globals().flgRepeatAdcWizard);
}

} // namespace
