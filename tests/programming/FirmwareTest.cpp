#include "programming/Firmware.h"
#include "programming/ProcessRunner.h"

#include "DownloadChip.h"
#include "ProgrammingFixture.h"
#include "programming/SymbolReport.h"

#include <QRegularExpression>

using namespace ostrel::test;

namespace
{

class FirmwareRequirements : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        // The worked example: #FIRM B4 t1, #FIRM B1 t2, #BUG BC t3.
        Kovrin::AddToFirmList("B4 t1 line #12");
        // This line feeds the negative codes too: the cases below get t2 back under B.B with code
        // -1, so the BC entry added next comes second there, as -2.
        Kovrin::AddToFirmList("B1 t2");
        Kovrin::AddToBugList("BC t3");
    }
};

TEST_F(FirmwareRequirements, TheFirstEntryAboveTheVersionOfItsSeriesWins)
{
    // The sign of the code picks the list, and its size is the place in that list, counted from
    // one. B.A gives -1, which is B.B; a bare B passes over B.B and gives -2, which is B.C. B.C
    // itself gives 0, because an entry equal to the version requires nothing.
    const QList<std::tuple<QString, int, QString>> cases = {
        {"B.3", 1, "Connected KOVRIN has Firmware Version B.3, Version B.4 is required\n\nt1"},
        {"B.0", 1, "Connected KOVRIN has Firmware Version B.0, Version B.4 is required\n\nt1"},
        {"B.A", -1, "Connected KOVRIN has Firmware Version B.A, Version B.B is required\n\nt2"},
        {"b.a", -1, "Connected KOVRIN has Firmware Version b.a, Version B.B is required\n\nt2"},
        {"B", -2, "Connected KOVRIN has Firmware Version B, Version B.C is required\n\nt3"},
        {"B.C", 0, ""},
        {"C.0", 0, ""},
        {"4.A", 1, "Connected KOVRIN has Firmware Version 4.A, Version B.4 is required\n\nt1"},
    };
    for (const auto &[version, code, text] : cases) {
        EXPECT_EQ(Kovrin::CheckFirmwareRequired(version), code) << version.toStdString();
        if (code != 0) {
            EXPECT_EQ(Kovrin::ShowFirmwareRequired(code, version), text);
        }
    }
    EXPECT_EQ(Kovrin::GetKovrinVersionFromVersionNumber(0x05), "0.5");
    EXPECT_EQ(Kovrin::GetKovrinVersionFromVersionNumber(0xBB), "B.B");
}

TEST_F(FirmwareRequirements, EmptyListsRequireNothing)
{
    Kovrin::resetGlobals();
    Kovrin::AddToBugList("BF x");
    // A.9 lies below B.F and still gets 0: with the firm list empty, this bug entry alone does not
    // apply to it.
    EXPECT_EQ(Kovrin::CheckFirmwareRequired("A.9"), 0);
    EXPECT_EQ(Kovrin::CheckFirmwareRequired("B.F"), 0);
}

class FirmwareCheck : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        installCompiler("kovrin28q2");
        // The check is given only the short port name; this prefix lets it arrive at the device
        // path that the tests expect after -c.
        app.useMacPortNamePrefix = DownloadChip::prefix();
    }
    QString check(DownloadChip &chip)
    {
        return Kovrin::CheckFirmware("28Q2 / 40Q2", chip.portName());
    }
};

TEST_F(FirmwareCheck, ReadsTheChipOnTheCable)
{
    DownloadChip chip({"chip", "28Q2", "4.A"});
    ASSERT_TRUE(chip.ok());
    EXPECT_EQ(check(chip), "Found KOVRIN-28Q2 Firmware Version 4.A");
    EXPECT_TRUE(shownMessages().isEmpty());
    const QStringList argv = logged("argv");
    ASSERT_EQ(argv.size(), 1);
    EXPECT_TRUE(argv[0].endsWith("kovrin28q2\t-f\t-c" + chip.devicePath() + "\t" + basPath()));
    EXPECT_EQ(logged("bas"), QStringList{"REM Firmware Check"});
    // A finished check must give up the lock and empty its folder, or the next operation would be
    // refused or find old files.
    EXPECT_TRUE(Kovrin::globals().locked.isEmpty());
    EXPECT_TRUE(runFolderEntries().isEmpty());
}

TEST_F(FirmwareCheck, AnotherLanguageKeepsTheEnglishKeyAndTranslatesTheAnswer)
{
    DownloadChip chip({"chip", "28Q2", "4.A"});
    ASSERT_TRUE(chip.ok());
    app.numTestLanguage = 1;
    EXPECT_EQ(check(chip), "<11597>Found KOVRIN-28Q2 <11598>Firmware Version 4.A");
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(FirmwareCheck, ErrorsAndTimeOut)
{
    {
        DownloadChip chip({"chip", "28Q2", "4.A", "mute"});
        ASSERT_TRUE(chip.ok());
        EXPECT_EQ(check(chip), "");
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(shownMessages()[0].text,
                  "Firmware Check Error\n\nNo response from hardware on " + chip.devicePath());
    }
    clearMessages();
    DownloadChip chip({"chip", "28Q2", "4.A"});
    // A compiler that would answer only after ten minutes: the check stops it at its time-out.
    scenario("dl sleep 600\n");
    // The message speaks of 10 s although the fixture allows processes 20 s, so the check has a
    // shorter limit of its own.
    EXPECT_EQ(check(chip), "");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages()[0].text.contains("Shell Failed"));
    EXPECT_TRUE(shownMessages()[0].text.contains("did not end within 10 s"));
    const QStringList pids = logged("pid");
    // The log grows through the whole test: entry 0 is the mute run and entry 1 the sleeping one,
    // whose /proc entry goes away only once it has ended and been reaped.
    ASSERT_EQ(pids.size(), 2);
    EXPECT_FALSE(QFileInfo::exists("/proc/" + pids[1])) << "the stopped compiler is gone";
    EXPECT_TRUE(Kovrin::globals().locked.isEmpty());
}

// A programmer that prints megabytes before its answer: only the start and the end of its
// output are kept, and the answer at the end is still read.
TEST_F(FirmwareCheck, AFloodOfOutputKeepsItsStartAndItsAnswer)
{
    DownloadChip chip({"chip", "28Q2", "4.A"});
    ASSERT_TRUE(chip.ok());
    scenario("dl output first line\ndl flood 20000000\n");
    EXPECT_EQ(check(chip), "Found KOVRIN-28Q2 Firmware Version 4.A");
    EXPECT_TRUE(shownMessages().isEmpty());

    scenario("dl output first line\ndl flood 20000000\ndl exit 3\n");
    EXPECT_EQ(check(chip), "");
    ASSERT_EQ(shownMessages().size(), 1);
    const QString text = shownMessages()[0].text;
    EXPECT_LT(text.size(), 2 * Kovrin::kKeptOutputBytes);
    EXPECT_TRUE(text.contains("first line")) << "the start is kept";
    EXPECT_TRUE(text.contains(QRegularExpression("\\(\\d+ bytes of output left out\\)")));
}

TEST_F(FirmwareCheck, RefusedWhileAnotherOperationRuns)
{
    // No chip is needed, as the refusal comes before a compiler starts. The lock must keep its
    // text because it belongs to the other operation.
    Kovrin::globals().locked = "Compilation";
    EXPECT_EQ(Kovrin::CheckFirmware("28Q2 / 40Q2", "0"), "");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(
        shownMessages()[0].text,
        "Firmware Check Error\n\nCannot perform Firmware Check as Compilation is in progress");
    EXPECT_EQ(Kovrin::globals().locked, "Compilation");
    EXPECT_TRUE(logged("argv").isEmpty());
}

} // namespace
