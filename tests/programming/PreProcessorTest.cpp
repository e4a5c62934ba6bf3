#include "programming/PreProcessor.h"

#include "ProgrammingFixture.h"
#include "programming/KovrinDriver.h"

using namespace ostrel::test;

namespace
{

class PreProcessorTest : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        installCompiler();
        app.secretPreProcessorExeFileName = installPreProcessor();
        // With this stage in place a download ends after the compile, so no chip has to answer.
        Kovrin::setDownloadStage([](Kovrin::DownloadRun &) { return true; });
    }
};

TEST_F(PreProcessorTest, GetsFiveWholeArgumentsBeforeTheCompile)
{
    installCompiler("kovrin28q2");
    app.useKovrinType = "28Q2 / 40Q2";
    Kovrin::Download(&editor);
    const QStringList runs = logged("argv");
    ASSERT_EQ(runs.size(), 2);
    // The log joins arguments with tabs, so the chip type, which has spaces in it, is seen to
    // arrive as one argument. Entry 0 is the program itself and the five arguments follow.
    EXPECT_EQ(runs[0], (QStringList{app.secretPreProcessorExeFileName, "ExecuteThis",
                                    "MODE_DOWNLOAD", "28Q2 / 40Q2", "A1", basPath()})
                           .join('\t'));
    EXPECT_TRUE(runs[1].startsWith(doubles.inProgram("compiler_mac/kovrin28q2")));
}

TEST_F(PreProcessorTest, CalibrationModesHaveNoName)
{
    Kovrin::DownloadAdcCalibration(&editor, "readadc C.1,b0");
    ASSERT_FALSE(logged("argv").isEmpty());
    EXPECT_EQ(logged("argv")[0].split('\t').value(2), "4<Unknown>");
}

TEST_F(PreProcessorTest, TheCompileReadsTheFileAsThePreProcessorLeftIt)
{
    scenario("pre rewrite error from the pre-processor\n");
    // The editor's text has no error in it, so the reported one can only come from the rewritten
    // file. The rewrite must not flow back into the editor.
    editor.text = "fine";
    Kovrin::SyntaxCheck(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages()[0].text.endsWith("Error: from the pre-processor"));
    EXPECT_EQ(editor.text, "fine");
}

TEST_F(PreProcessorTest, AFailureStopsTheOperation)
{
    scenario("pre exit 3\npre output bad directive\n");
    Kovrin::SyntaxCheck(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              "Syntax Check for KOVRIN-08G2 Error\n\nPre-Processor Failed\n\nbad directive\n");
    EXPECT_EQ(shownMessages()[0].code, 16);
    EXPECT_EQ(shownMessages()[0].title, "Syntax Check Error");
    // The single entry is the pre-processor's own run.
    EXPECT_EQ(logged("argv").size(), 1) << "no compile follows";
    EXPECT_TRUE(runFolderEntries().isEmpty());
    EXPECT_TRUE(Kovrin::globals().locked.isEmpty());
}

TEST_F(PreProcessorTest, AHungPreProcessorIsStopped)
{
    // This replaces the fixture's 20 s, and the 30 s sleep is well beyond it.
    Kovrin::setProcessTimeoutMs(2000);
    scenario("pre sleep 30\n");
    Kovrin::SyntaxCheck(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages()[0].text.contains(
        "Pre-Processor Failed\n\npreprocess did not end within 2 s and was stopped"));
    EXPECT_EQ(logged("argv").size(), 1);
}

TEST_F(PreProcessorTest, OnlyAnAbsolutePathToAProgramIsRun)
{
    // An absolute path to nothing, a relative path and a folder are refused alike, and the message
    // repeats the setting as it was written.
    const struct {
        QString setting, shown;
    } cases[] = {
        {scratch.filePath("none"), scratch.filePath("none")},
        {"relative/preprocess", "relative/preprocess"},
        {scratch.path(), scratch.path()},
    };
    for (const auto &c : cases) {
        clearMessages();
        app.secretPreProcessorExeFileName = c.setting;
        Kovrin::SyntaxCheck(&editor);
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(shownMessages()[0].text,
                  "Syntax Check for KOVRIN-08G2 Error\n\nCannot find pre-processor " + c.shown);
    }
    EXPECT_TRUE(logged("argv").isEmpty());
}

TEST_F(PreProcessorTest, NoSettingRunsNothing)
{
    app.secretPreProcessorExeFileName.clear();
    // An empty setting counts as success, so the caller goes on to compile. The file named here
    // does not have to exist.
    EXPECT_TRUE(Kovrin::PreProcess("ExecuteThis", 2, "08G2", "A1", "/nowhere.bas"));
    EXPECT_TRUE(logged("argv").isEmpty());
}

} // namespace
