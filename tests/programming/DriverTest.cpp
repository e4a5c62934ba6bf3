/*
 * Runs whole commands such as Kovrin::SyntaxCheck and Kovrin::Download against a fake compiler and
 * checks what is left on screen, on disk and in memory. A test puts text into editor and may write
 * a scenario that tells the fake how to behave; the command then saves the source, starts the
 * compiler and reads its report. Afterwards the test compares the fake's log, the shown messages
 * and the editor. The lock and the run results live in Kovrin::globals(), so a run that ends must
 * give the lock back.
 */
#include "programming/KovrinDriver.h"

#include "FileSizeLimit.h"
#include "ProgrammingFixture.h"
#include "platformgui/MessageBoxes.h"

#include <csignal>

using namespace ostrel::test;

namespace
{

class DriverTest : public ProgrammingTest
{
protected:
    void SetUp() override { installCompiler(); }

    // The file name is the chip type in lower case behind "kovrin", so type 08G2 runs kovrin08g2.
    QString compilerPath() const { return doubles.inProgram("compiler_mac/kovrin08g2"); }

    // The run left nothing behind: no files, no lock, the document as it was.
    void expectCleanEnd(const QString &document)
    {
        EXPECT_TRUE(runFolderEntries().isEmpty()) << runFolderEntries().join(' ').toStdString();
        EXPECT_TRUE(Kovrin::globals().locked.isEmpty());
        EXPECT_EQ(editor.text, document);
    }
    // The one message shown, which must be an internal problem ending with problem.
    void expectInternalProblem(const QString &problem)
    {
        // A failed ASSERT leaves only this helper, which keeps the index below in range; the
        // calling test goes on.
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(shownMessages()[0].title, "Internal Problem");
        const QString text = shownMessages()[0].text;
        // The mode is fixed in this text, so the helper fits only tests that call SyntaxCheck.
        EXPECT_TRUE(text.contains("Within : ExecuteThis(*,MODE_SYNTAXCHECK,\"Syntax Check\")"));
        EXPECT_TRUE(text.contains("Problem : " + problem)) << text.toStdString();
    }
};

TEST_F(DriverTest, CheckSyntaxCompilesTheDocumentAndReportsTheSummary)
{
    editor.text = "A\nB";
    Kovrin::SyntaxCheck(&editor);

    const QString bas = basPath();
    // The log gets one entry for each compiler start, with the arguments joined by tabs, so a list
    // of one also proves that the compiler ran once.
    EXPECT_EQ(logged("argv"),
              QStringList{(QStringList{compilerPath(), "-a", "-p", "-l", "-s", bas}).join('\t')});
    EXPECT_EQ(logged("bas"), QStringList{"A\\nB\\n\\n"});
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              "Syntax Check for KOVRIN-08G2 Successful\n\nMemory used = 12 bytes out of 2048");
    EXPECT_EQ(shownMessages()[0].title, "Syntax Check Successful");
    EXPECT_EQ(shownMessages()[0].code, 64);
    EXPECT_EQ(editor.explorer.displays, 1);
    expectCleanEnd("A\nB");
}

TEST_F(DriverTest, TheSourceGetsLfLineEndsAndAFinalLf)
{
    // The log writes a line feed as \n and other bytes in hex, which shows the source is UTF-8. A
    // document with a CR in it gains one LF at its end, one without gains two: "A\rB" becomes
    // A\nB\n, but "A" becomes A\n\n.
    const struct {
        const char *document, *bytes;
    } cases[] = {
        {"A\rB", "A\\nB\\n"},
        {"A\r\nB\r\n", "A\\nB\\n\\n"},
        {"A", "A\\n\\n"},
        {"", "\\n\\n"},
        {"caf\u00e9\n", "caf\\xc3\\xa9\\n\\n\\n"},
    };
    for (const auto &c : cases) {
        // The log grows with each run; without this the second case would find two entries.
        QFile::remove(scratch.filePath("fake.log"));
        editor.text = QString::fromUtf8(c.document);
        Kovrin::SyntaxCheck(&editor);
        EXPECT_EQ(logged("bas"), QStringList{c.bytes}) << c.document;
    }
}

TEST_F(DriverTest, ACompileErrorSelectsItsLine)
{
    editor.text = "A\nerror Undefined label ' why\nB";
    for (auto command : {Kovrin::SyntaxCheck, Kovrin::CodeExplorerFill}) {
        clearMessages();
        editor.selectedLines.clear();
        command(&editor);
        EXPECT_EQ(editor.selectedLines, QList<int>{1});
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(shownMessages()[0].text, "Syntax Check for KOVRIN-08G2 Failed\n\n"
                                           "error Undefined label\n\nError: Undefined label");
        EXPECT_EQ(shownMessages()[0].code, 48);
        expectCleanEnd("A\nerror Undefined label ' why\nB");
    }
}

// Same compile as a syntax check, but a success only fills the explorer; the test above shows that
// an error is still reported.
TEST_F(DriverTest, ExplorerRefreshIsSilentOnSuccess)
{
    editor.text = "main:\nsymbol LED = 5";
    Kovrin::CodeExplorerFill(&editor);
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(editor.explorer.dump(),
              (QStringList{"Labels\t", "Labels/main\t1", "Constants\t", "Constants/LED = 5\t0"}));
    expectCleanEnd("main:\nsymbol LED = 5");
}

TEST_F(DriverTest, AMissingCompilerIsNamed)
{
    // No compiler is installed for this type. The heading keeps the type as written, while the
    // file name is in lower case.
    app.useKovrinType = "20Q2";
    editor.text = "A";
    Kovrin::SyntaxCheck(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Syntax Check for KOVRIN-20Q2 Error\n\nCannot find compiler " +
                                           doubles.inProgram("compiler_mac/kovrin20q2"));
    EXPECT_EQ(shownMessages()[0].title, "Syntax Check Error");
    EXPECT_EQ(shownMessages()[0].code, 16);
    expectCleanEnd("A");
}

TEST_F(DriverTest, AChipTypeThatNamesAPathFindsNoCompiler)
{
    // Only the part before the first slash gets into the compiler name, which leaves "kovrin..",
    // and no process is started.
    app.useKovrinType = "../../bin/sh";
    Kovrin::SyntaxCheck(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages()[0].text.endsWith("Cannot find compiler kovrin.."));
    EXPECT_TRUE(logged("argv").isEmpty());
}

TEST_F(DriverTest, ACompilerThatFailsWithoutAReportIsAnInternalProblem)
{
    // A failing exit or a death by signal is reported with the compiler's own output, or as an
    // unknown reason if there is none. The last two cases set no failing exit, so the problem
    // named is the .err file itself.
    const struct {
        const char *scenario, *problem;
    } cases[] = {
        {"exit 3\nerr missing\noutput out of paper\n", "Shell failed - out of paper"},
        {"exit 3\nerr empty\noutput nothing\n", "Shell failed - nothing"},
        {"selfkill\noutput dying\n", "Shell failed - dying"},
        {"exit 1\nerr garbage\n", "Shell failed for unknown reasonr"},
        {"err missing\n", "Failed to create .err File"},
        {"err empty\n", "Found empty .err File"},
    };
    for (const auto &c : cases) {
        // Messages pile up over the cases, and expectInternalProblem wants exactly one.
        clearMessages();
        scenario(c.scenario);
        editor.text = "A";
        Kovrin::SyntaxCheck(&editor);
        expectInternalProblem(c.problem);
        expectCleanEnd("A");
    }
}

TEST_F(DriverTest, ACompilerWithoutExecutePermissionCannotStart)
{
    const QString path = compilerPath();
    // QFile::copy does not overwrite, so the installed compiler has to go first. The new file
    // exists but may not be executed: the lookup finds it and only the start fails.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(QStringLiteral(OSTREL_FAKECOMPILER), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Kovrin::SyntaxCheck(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    const QString text = shownMessages()[0].text;
    EXPECT_TRUE(text.contains("Problem : Shell failed - ")) << text.toStdString();
    // The wording of the reason depends on the system, so the test asks only that there is one.
    EXPECT_FALSE(text.endsWith("Shell failed - ")) << "the reason follows";
    expectCleanEnd("");
}

TEST_F(DriverTest, AHungCompilerIsStopped)
{
    // The sleep of 30 s far outlasts this limit, which the message gives in seconds: 2000 ms reads
    // as 2 s.
    Kovrin::setProcessTimeoutMs(2000);
    scenario("sleep 30\n");
    Kovrin::SyntaxCheck(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages()[0].text.contains(
        "Problem : Shell failed - kovrin08g2 did not end within 2 s and was stopped"));
    ASSERT_EQ(logged("pid").size(), 1);
    const pid_t pid = logged("pid")[0].toInt();
    // Signal 0 sends nothing and only asks whether the process exists. A killed child that nobody
    // has waited for still exists, so this also checks that the driver collected it.
    EXPECT_NE(::kill(pid, 0), 0) << "the compiler is gone";
    expectCleanEnd("");
}

TEST_F(DriverTest, TheSummaryIsShownAsItStands)
{
    // The markup must reach the box unchanged, and a report that holds only blanks at its end
    // counts as no error.
    scenario("summary <b>x</b>\nerr blanktail\n");
    Kovrin::SyntaxCheck(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Syntax Check for KOVRIN-08G2 Successful\n\n<b>x</b>");
}

// A message box that, while a run shows it, asks for another chip operation.
class ReenteringBoxes : public platform::MessageBoxes
{
public:
    // Called from inside the first show(), while the command that asked for the message is still
    // running.
    std::function<void()> onFirst;
    QList<ShownMessage> shown;
    int show(const QString &text, int code, const QString &title) override
    {
        // Stored before the callback runs, so the outer message is at index 0 and the one it
        // provokes at index 1.
        shown.append({text, code, title, 1, {}, {}});
        // The callback leads to another show(). Emptying onFirst before the call keeps that one
        // from calling it again without end.
        if (auto once = std::exchange(onFirst, {}))
            once();
        return 1;
    }
};

TEST_F(DriverTest, ARequestDuringARunIsRefused)
{
    auto boxes = std::make_unique<ReenteringBoxes>();
    // Ownership moves to MessageBoxes below; this pointer is how the test still reaches the
    // callback and the list.
    ReenteringBoxes *raw = boxes.get();
    platform::MessageBoxes::set(std::move(boxes));
    bool basDuringRefusal = false;
    QString lockDuringRefusal;
    // Runs while the syntax check shows its error, when the lock is held and the source is still
    // on disk. Both are recorded here because they are gone once SyntaxCheck returns.
    raw->onFirst = [&] {
        Kovrin::Download(&editor);
        basDuringRefusal = QFileInfo::exists(basPath());
        lockDuringRefusal = Kovrin::globals().locked;
    };
    editor.text = "error Boom";
    Kovrin::SyntaxCheck(&editor);
    // Copied first, since raw may dangle once the fixture puts its own doubles back.
    const QList<ShownMessage> shown = raw->shown;
    installTestDoubles();

    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1].text,
              "Compilation Error\n\nCannot perform Compilation as Syntax Check is in progress");
    EXPECT_EQ(shown[1].title, "Compilation Error");
    EXPECT_EQ(shown[1].code, 16);
    EXPECT_TRUE(basDuringRefusal) << "the holder's files are untouched";
    EXPECT_EQ(lockDuringRefusal, "Syntax Check");
    // One start only: the refused download never got as far as the compiler.
    EXPECT_EQ(logged("argv").size(), 1);
    expectCleanEnd("error Boom");
}

TEST_F(DriverTest, ASourceThatCannotBeCreatedThrowsAndFreesTheLock)
{
    // A folder in the place of the source file makes creating the file fail.
    ASSERT_TRUE(QDir().mkpath(basPath()));
    EXPECT_THROW(Kovrin::SyntaxCheck(&editor), std::runtime_error);
    // The exception leaves the command midway, so the lock has to be freed on that path too, or
    // each later command would be refused.
    EXPECT_TRUE(Kovrin::globals().locked.isEmpty());
    EXPECT_TRUE(logged("argv").isEmpty());
    QDir(basPath()).removeRecursively();
    EXPECT_TRUE(runFolderEntries().isEmpty());
}

TEST_F(DriverTest, AHalfWrittenSourceIsNeverCompiled)
{
    // 4096 characters against a limit of 100 bytes: the file can be created but not written in
    // full. The inner block keeps the limit object alive for the command only.
    editor.text = QString(4096, u'x');
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        Kovrin::SyntaxCheck(&editor);
    }
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages()[0].text.contains("Within : FileWasSavedOkay(*,\"Syntax Check\")"))
        << shownMessages()[0].text.toStdString();
    EXPECT_TRUE(shownMessages()[0].text.endsWith("Temporary source file has failed to exist"));
    EXPECT_TRUE(logged("argv").isEmpty());
    expectCleanEnd(QString(4096, u'x'));
}

TEST_F(DriverTest, ModesThatProgramAChipGoOnToTheDownloadStage)
{
    QList<Kovrin::DownloadRun> runs;
    bool basThere = false;
    // Stands in for the programming step after a good compile. The source must be looked for in
    // here, because the run removes its files before it returns.
    Kovrin::setDownloadStage([&](Kovrin::DownloadRun &run) {
        runs.append(run);
        basThere = QFileInfo::exists(run.files.bas.filePath());
        return true;
    });
    editor.text = "main:";
    Kovrin::ClearMemory(&editor);
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].mode, Kovrin::ModeClearMemory);
    EXPECT_EQ(runs[0].resultText, "Memory used = 12 bytes out of 2048");
    EXPECT_EQ(runs[0].compiler.filePath(), compilerPath());
    EXPECT_TRUE(basThere);
    // ClearMemory compiles a one-line program of its own; the "main:" in the editor is neither
    // compiled nor changed.
    EXPECT_EQ(logged("bas"), QStringList{"REM ClearMemory\\n"});
    EXPECT_EQ(editor.explorer.clears, 0) << "the explorer keeps what it had";
    EXPECT_EQ(Kovrin::globals().compilerKovrinRun, "Default");

    app.flgDebugAutoOpen = true;
    editor.text = "debug";
    Kovrin::Download(&editor);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[1].mode, Kovrin::ModeDownload);
    EXPECT_EQ(runs[1].title, "Compilation");
    EXPECT_EQ(Kovrin::globals().compilerKovrinRun, "Debug");
    EXPECT_TRUE(shownMessages().isEmpty());
    expectCleanEnd("debug");
}

TEST_F(DriverTest, AChipTypeChangeRunsTheCommandAgain)
{
    installCompiler("kovrin28q2");
    int asked = 0;
    // Changes the type on the first call only. Raising the repeat flag on every call would ask for
    // one run after another.
    Kovrin::setHashKovrinChange([&](const QString &) {
        if (asked++ == 0) {
            app.useKovrinType = "28Q2 / 40Q2";
            Kovrin::globals().flgRepeatCompilation = true;
        }
        return true;
    });
    editor.text = "#kovrin 28q2";
    Kovrin::SyntaxCheck(&editor);
    const QStringList runs = logged("argv");
    ASSERT_EQ(runs.size(), 2);
    // The tab closes the path, so a longer file name with the same start would not match.
    EXPECT_TRUE(runs[0].startsWith(compilerPath() + '\t'));
    EXPECT_TRUE(runs[1].startsWith(doubles.inProgram("compiler_mac/kovrin28q2") + '\t'));
    ASSERT_EQ(shownMessages().size(), 1);
    // Only the second run reports. The heading has the full type, while the compiler name comes
    // from the part before the slash, and the type from before the change is kept as the original.
    EXPECT_EQ(shownMessages()[0].text,
              "Syntax Check for KOVRIN-28Q2 / 40Q2 Successful\n\nMemory used = 12 bytes out of 2048");
    EXPECT_EQ(Kovrin::globals().useWasOriginalKovrinType, "08G2");
}

TEST_F(DriverTest, FileWasSavedOkayNamesWhatIsWrong)
{
    // An empty QFileInfo means no file was ever made; a path without a file behind it means the
    // file has gone. Each has its own message.
    EXPECT_FALSE(Kovrin::FileWasSavedOkay(QFileInfo(), "T"));
    EXPECT_FALSE(Kovrin::FileWasSavedOkay(QFileInfo(scratch.filePath("gone.bas")), "T"));
    const QList<ShownMessage> shown = shownMessages();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].text.contains("Within : FileWasSavedOkay(*,\"T\")"));
    EXPECT_TRUE(shown[0].text.endsWith("Failed to create temporary source file"));
    EXPECT_TRUE(shown[1].text.endsWith("Temporary source file has failed to exist"));
}

TEST_F(DriverTest, AClosedWindowStartsNothing)
{
    auto gone = std::make_unique<FakeEditor>();
    FakeEditor *raw = gone.get();
    // Taken while the editor lives and asked after its end. The command must then return before it
    // takes the lock.
    const EditorRef ref(raw);
    gone.reset();
    Kovrin::SyntaxCheck(ref.get());
    EXPECT_TRUE(logged("argv").isEmpty());
    EXPECT_TRUE(Kovrin::globals().locked.isEmpty());
}

} // namespace
