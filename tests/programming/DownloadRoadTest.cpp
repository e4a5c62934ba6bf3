// The whole road of Program and Clear Hardware Memory: the driver with an editor double, the
// compiler's stand-in as a real process in the download window, and a simulated chip on a
// pseudo-terminal.
#include "programming/DownloadStage.h"

#include "DownloadChip.h"
#include "ProgrammingFixture.h"
#include "WithoutSysAdmin.h"
#include "programming/KOVRINShell.h"
#include "programming/KovrinDriver.h"
#include "serial/KOVRINDebug.h"
#include "serial/KOVRINTerminal.h"

#include <QApplication>

#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>
#include <linux/capability.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>

#include <fcntl.h>
#include <unistd.h>

using namespace ostrel::test;

namespace
{

using ostrel::test::WithoutSysAdmin;

const QString kSummary = QStringLiteral("Memory used = 12 bytes out of 2048");

class DownloadRoad : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        // Both compilers are needed because some runs begin as 08G2 and go on as 14G2.
        installCompiler("kovrin08g2");
        installCompiler("kovrin14g2");
        Kovrin::InstallDownloadRoad();
        // The device path is this prefix followed by usePortName, so a chip on /dev/pts/7 gets the
        // port name "7" in startChip.
        app.useMacPortNamePrefix = DownloadChip::prefix();
        app.flgAllowDownloadKovrinAutoChange = true;
        app.flgAllowHashKovrinAutoChange = true;
        editor.text = "main:\n  high 1\n  pause 500\n  goto main\n";
    }

    // May be called again within a test. The new chip is started before the assignment kills the
    // old one, so references and port names from an earlier call must not be used any more.
    DownloadChip &startChip(const QStringList &args)
    {
        chip = std::make_unique<DownloadChip>(args);
        EXPECT_TRUE(chip->ok());
        app.usePortName = chip->portName();
        return *chip;
    }

    // Each download window runs for real; what its output field showed at each tick is kept.
    // With closeOnceShown the user closes the window at the first tick that shows that text.
    void runShells(int count, const QString &closeOnceShown = QString())
    {
        QList<std::function<void(QDialog &)>> steps;
        for (int i = 0; i < count; ++i)
            steps << [this, closeOnceShown](QDialog &window) {
                // The cast is unchecked, so these scripts may only meet download windows; another
                // kind of window needs a script of its own.
                auto &shell = static_cast<KOVRINShell &>(window);
                titles << shell.windowTitle();
                // Connected before exec(), which does not return until the window has closed. With
                // the window as context object, the connection ends with it.
                QObject::connect(shell.timerTick(), &QTimer::timeout, &shell,
                                 [this, &shell, closeOnceShown] {
                                     const QString shown = shell.outputField()->toPlainText();
                                     ticks << shown;
                                     // An id of 0 means that no child is running. The others are
                                     // kept so that expectRunOver can look for survivors.
                                     if (const qint64 pid = shell.childProcessId())
                                         children << pid;
                                     // Closing waits until the text is in the output field, so the
                                     // downloader is certain to have got that far.
                                     if (!closeOnceShown.isEmpty() && shown.contains(closeOnceShown))
                                         shell.close();
                                 });
                shell.exec();
                // Taken after exec(), so it holds the complete output, while ticks holds the
                // stages on the way.
                captured << shell.capturedText();
            };
        scriptModalWindows(steps);
    }

    // What must hold after every run, good or bad: no lock left, no files in the run folder and no
    // downloader alive. A process that has exited but was not waited for still has its /proc
    // entry, so this also checks that the window collected its child.
    void expectRunOver()
    {
        EXPECT_TRUE(Kovrin::globals().locked.isEmpty());
        EXPECT_TRUE(runFolderEntries().isEmpty()) << runFolderEntries().join(' ').toStdString();
        for (const qint64 pid : children)
            EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)))
                << "downloader " << pid << " outlived its window";
    }

    // Fits runs that stay on 08G2; tests that change the type spell the heading out.
    QString heading(const QString &status) const
    {
        return "Download for KOVRIN-08G2 on " + chip->portName() + ' ' + status;
    }

    std::unique_ptr<DownloadChip> chip;
    QStringList titles, ticks, captured;
    QList<qint64> children;
};

TEST_F(DownloadRoad, ProgramsTheSimulatedChipAndSaysWhatWasProgrammed)
{
    startChip({"chip", "08G2", "4.A"});
    // Delayed blocks spread the output over several window ticks, which the check on the distinct
    // stages below depends on.
    scenario("dl blockdelay 200\n");
    runShells(1);
    Kovrin::Download(&editor);

    const QStringList argv = logged("argv");
    // Each run of the compiler logs one line with its arguments separated by tabs. A download
    // makes two: first the compilation, then the transfer with -c, the device and the source file.
    ASSERT_EQ(argv.size(), 2);
    EXPECT_TRUE(
        argv[1].endsWith("/compiler_mac/kovrin08g2\t-c" + chip->devicePath() + '\t' + basPath()))
        << argv[1].toStdString();
    EXPECT_EQ(titles, QStringList{"Downloading to KOVRIN-08G2 ..."});
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, heading("Successful") +
                                           "\n\nProgrammed KOVRIN-08G2 Firmware Version 4.A\n\n" +
                                           kSummary);
    EXPECT_EQ(shownMessages()[0].title, "Download Successful");
    const QStringList bas = logged("bas");
    ASSERT_EQ(bas.size(), 2);
    EXPECT_EQ(bas[0], bas[1]) << "the download sends the compiled source";
    const QList<QByteArray> programs = chip->programs();
    ASSERT_EQ(programs.size(), 1);
    EXPECT_TRUE(programs[0].startsWith("main:\n  high 1\n"));
    // The output arrived over several ticks, each showing more.
    QStringList shown = ticks;
    // Many ticks see the same text. Without repeats and empty ones, at least two different stages
    // must remain.
    shown.removeDuplicates();
    shown.removeAll(QString());
    EXPECT_GE(shown.size(), 2) << ticks.join('|').toStdString();
    EXPECT_TRUE(captured[0].startsWith("Connecting to"));
    // By now the report has been cut to the bare version; the message puts its own words around
    // it.
    EXPECT_EQ(Kovrin::globals().downloadOkayReport, "4.A");
    expectRunOver();
}

TEST_F(DownloadRoad, ClearHardwareMemorySendsTheClearingProgram)
{
    startChip({"chip", "08G2", "4.A"});
    runShells(1);
    Kovrin::ClearMemory(&editor);
    // The chip gets this fixed program and not the document in the editor.
    ASSERT_EQ(chip->programs(), QList<QByteArray>{"REM ClearMemory\n"});
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              "Clear Hardware Memory for KOVRIN-08G2 on " + chip->portName() +
                  " Successful\n\nProgrammed KOVRIN-08G2 Firmware Version 4.A\n\n" + kSummary);
    EXPECT_EQ(shownMessages()[0].title, "Clear Hardware Memory Successful");
    expectRunOver();
}

const QString kQuestion = QStringLiteral(
    "The software is in KOVRIN-08G2 mode.\n\nThe hardware connected is a KOVRIN-14G2.\n\n"
    "Change mode to KOVRIN-14G2 and try again?");

TEST_F(DownloadRoad, AnotherChipConnectedOffersTheSwitchAndYesDownloadsAgain)
{
    startChip({"chip", "14G2", "4.A"});
    // Answer 6 accepts the switch. The first window ends in the mismatch, the second in the
    // repeated download.
    scriptAnswers({6});
    runShells(2);
    Kovrin::Download(&editor);
    ASSERT_EQ(shownMessages().size(), 2);
    EXPECT_EQ(shownMessages()[0].text, kQuestion);
    EXPECT_EQ(shownMessages()[0].title, "Download Failed");
    EXPECT_EQ(shownMessages()[0].code, 36);
    EXPECT_EQ(app.useKovrinType, "14G2");
    EXPECT_EQ(shownMessages()[1].text, "Download for KOVRIN-14G2 on " + chip->portName() +
                                           " Successful\n\nProgrammed KOVRIN-14G2 Firmware "
                                           "Version 4.A\n\n" +
                                           kSummary);
    const QStringList argv = logged("argv");
    // Two runs for 08G2 and two for 14G2: after the switch the program is compiled again with the
    // new chip's compiler before it is sent.
    ASSERT_EQ(argv.size(), 4);
    EXPECT_TRUE(argv[2].contains("/kovrin14g2\t-a"));
    EXPECT_TRUE(argv[3].contains("/kovrin14g2\t-c"));
    // The first attempt delivered nothing, because the mismatch was noticed before the program
    // went out.
    EXPECT_EQ(chip->programs().size(), 1);
    expectRunOver();
}

TEST_F(DownloadRoad, AnotherChipConnectedAndNoEndsSilently)
{
    startChip({"chip", "14G2", "4.A"});
    scriptAnswers({7});
    // A script for a second window is queued although none should open. A wrong second attempt
    // would show as more than two command lines below.
    runShells(2);
    Kovrin::Download(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, kQuestion);
    EXPECT_EQ(app.useKovrinType, "08G2");
    EXPECT_EQ(logged("argv").size(), 2);
    expectRunOver();
}

TEST_F(DownloadRoad, AnUnknownConnectedChipIsAFailureShown)
{
    // The chip reports a name that is not a known type, so there is nothing to switch to. The
    // plain failure is shown instead of the question.
    startChip({"chip", "99Z9", "4.A"});
    runShells(1);
    Kovrin::Download(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              heading("Failed") + "\n\nIncorrect Hardware Connected - kovrin-99z9");
    EXPECT_EQ(app.useKovrinType, "08G2");
    expectRunOver();
}

TEST_F(DownloadRoad, ADirectiveSwitchesSilentlyAndConflictsRestoreTheType)
{
    startChip({"chip", "14G2", "4.A"});
    editor.text = "#kovrin 14g2\nmain:\n  goto main\n";
    // One window is enough, because the type changes before the first download and no mismatch
    // with the 14G2 arises.
    runShells(1);
    Kovrin::Download(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(shownMessages()[0].text.startsWith("Download for KOVRIN-14G2 on"));
    EXPECT_EQ(app.useKovrinType, "14G2");
    EXPECT_EQ(chip->programs().size(), 1);

    // Two directives for different chips.
    clearMessages();
    // The first part left the type at 14G2, so it is set back to show that the conflict leaves it
    // alone.
    app.useKovrinType = "08G2";
    editor.text = "#kovrin 14g2\n#kovrin 08g2\n";
    // No window is scripted here: the conflict between the directives ends the run before a
    // download.
    Kovrin::Download(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              "The program contains conflicting #kovrin directives.\n\nPlease edit the #kovrin "
              "14G2 or #kovrin 08G2 directive and try again.");
    EXPECT_EQ(shownMessages()[0].title, "Program conflict");
    EXPECT_EQ(app.useKovrinType, "08G2");

    // A directive for the chip in use while another is connected.
    clearMessages();
    runShells(1);
    // This directive agrees with the selected type but not with the chip. Offering a switch would
    // contradict the program, so the message asks for an edit or another chip.
    editor.text = "#kovrin 08g2\nmain:\n";
    Kovrin::Download(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              "There is a conflict between the program you are attempting to download and the "
              "hardware connected.\n\nThe program specifies a KOVRIN-08G2 but a KOVRIN-14G2 is "
              "connected.\n\nPlease edit the #kovrin directive or connect a KOVRIN-08G2.");
    EXPECT_EQ(shownMessages()[0].title, "Download conflict");
    EXPECT_EQ(app.useKovrinType, "08G2");
    expectRunOver();
}

TEST_F(DownloadRoad, OldFirmwareOfThe28Q2IsRefused)
{
    installCompiler("kovrin28q2");
    app.useKovrinType = "28Q2 / 40Q2";
    startChip({"chip", "28Q2", "B.3"});
    // The scenario's "B4" appears in the message as "B.4", and its closing "line #3" does not
    // reach the user.
    scenario("firm B4 needs the new timer line #3\n");
    runShells(1);
    Kovrin::Download(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              "Download for KOVRIN-28Q2 / 40Q2 on " + chip->portName() +
                  " Failed\n\nConnected KOVRIN has Firmware Version B.3, Version B.4 is "
                  "required\n\nneeds the new timer");
    // The chip has received the program all the same: the version becomes known only from the
    // download's report, so the refusal comes after the transfer.
    EXPECT_EQ(chip->programs().size(), 1);
    expectRunOver();
}

TEST_F(DownloadRoad, ClosedMidDownloadStopsTheDownloaderAndFails)
{
    startChip({"chip", "08G2", "4.A"});
    // 6 bytes and 40 times 9 make 366, which fits the 23 blocks noted below at 16 bytes a block.
    editor.text = QString("main:\n") + QString("  high 1\n").repeated(40);
    scenario("dl blockdelay 200\n");
    runShells(1, "Block 1 of"); // 23 blocks: the download is far from its end
    Kovrin::Download(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    const QString text = shownMessages()[0].text;
    // The output gathered before the window closed stays in the message, ahead of the reason.
    EXPECT_TRUE(text.startsWith(heading("Failed") + "\n\nConnecting to")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\nDownload interrupted: the window was closed before kovrin08g2 "
                              "had finished"))
        << text.toStdString();
    // A transfer that was cut off does not count as a program on the chip's side.
    EXPECT_TRUE(chip->programs().isEmpty());
    // With no process id recorded, the search for survivors in expectRunOver would pass without
    // checking anything.
    EXPECT_FALSE(children.isEmpty());
    expectRunOver();
}

struct BadRun {
    const char *name;
    QString scenario;
    QStringList chipArgs;
    QString failTail; // the end of the "Failed" message
};

TEST_F(DownloadRoad, ADownloaderThatFailsIsAFailureShown)
{
    const QList<BadRun> cases = {
        {"self-kill",
         "dl output Connecting\ndl selfkill\n",
         {"chip", "08G2", "4.A"},
         "Connecting\nThe downloader kovrin08g2 stopped unexpectedly"},
        {"silent exit 3",
         "dl silent\ndl exit 3\n",
         {"chip", "08G2", "4.A"},
         "\n\nThe downloader kovrin08g2 ended with exit code 3"},
        {"no answer", "", {"chip", "08G2", "4.A", "mute"}, "\n\nNo response from hardware on "},
        {"hang-up", "", {"chip", "08G2", "4.A", "hangup=30"}, "\n\nHardware connection lost on "},
    };
    for (const BadRun &c : cases) {
        SCOPED_TRACE(c.name);
        clearMessages();
        // Process ids can be used again, so each case looks only for its own children.
        children.clear();
        scenario(c.scenario);
        startChip(c.chipArgs);
        runShells(1);
        const QString document = editor.text;
        Kovrin::Download(&editor);
        ASSERT_EQ(shownMessages().size(), 1);
        const QString text = shownMessages()[0].text;
        EXPECT_TRUE(text.startsWith(heading("Failed"))) << text.toStdString();
        // Searched for anywhere in the text, because the last two messages go on after "on " with
        // words the table does not hold.
        EXPECT_TRUE(text.contains(c.failTail)) << text.toStdString();
        EXPECT_EQ(shownMessages()[0].title, "Download Failed");
        EXPECT_EQ(editor.text, document);
        expectRunOver();
    }
}

TEST_F(DownloadRoad, FloodsOfGarbageAreShownAndTheMarkersStillDecide)
{
    startChip({"chip", "08G2", "4.A"});
    // The captured text must be longer than the flood alone, so none of it may be dropped and the
    // usual output has to arrive as well.
    scenario("dl flood 5000000\n");
    runShells(1);
    Kovrin::Download(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].title, "Download Successful");
    ASSERT_EQ(captured.size(), 1);
    EXPECT_GT(captured[0].size(), 5000000);
    EXPECT_GE(ticks.size(), 2) << "the window kept ticking while the flood arrived";
    EXPECT_EQ(chip->programs().size(), 1);
    expectRunOver();
}

TEST_F(DownloadRoad, ADeviceHeldExclusivelyFailsAndTheDebugTrialSaysSo)
{
    startChip({"chip", "08G2", "4.A"});
    const QByteArray device = chip->devicePath().toLocal8Bit();
    // O_NOCTTY keeps the device from becoming the test's controlling terminal, and O_NONBLOCK
    // keeps the open from waiting for a carrier.
    int holder = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    // After TIOCEXCL further opens of the terminal fail with EBUSY, except for a process with
    // CAP_SYS_ADMIN.
    ASSERT_EQ(::ioctl(holder, TIOCEXCL), 0);
    runShells(1);
    Kovrin::Download(&editor);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              heading("Failed") + "\n\nSerial port " + chip->devicePath() + " is busy");
    ::ioctl(holder, TIOCNXCL);
    ::close(holder);

    // The device taken between the download and the debug window's trial opening.
    clearMessages();
    app.flgDebugAutoOpen = true;
    editor.text = "main:\n  debug\n  goto main\n";
    scriptModalWindows({[&](QDialog &window) {
        // The window has to finish first. Taking the device only after exec() lets the download
        // succeed, so that just the trial opening that follows finds it busy.
        window.exec();
        holder = ::open(device.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ::ioctl(holder, TIOCEXCL);
    }});
    {
        // With CAP_SYS_ADMIN, as when tests run as root, the trial would open the device in spite
        // of TIOCEXCL and the expected message would not come.
        WithoutSysAdmin ordinaryUser;
        Kovrin::Download(&editor);
    }
    ::ioctl(holder, TIOCNXCL);
    ::close(holder);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Cannot open serial port " + chip->devicePath());
    EXPECT_EQ(shownMessages()[0].title, "Debug");
    // Two downloads and no debug window: the failed trial keeps it from opening.
    EXPECT_EQ(shownModalWindows(), QStringList({"KOVRINShell", "KOVRINShell"}));
    expectRunOver();
}

// Closes the debug window or terminal that a run ends in, noting its name, title and names.
struct EndWindowCloser {
    EndWindowCloser()
    {
        timer.setInterval(20);
        // The end window opens while the test is still inside the driver's call, so a timer has to
        // find it. The lambda holds this object, but the timer is a member, so the connection
        // cannot outlive it.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                // The download window is left to its own script; closing it here would interrupt
                // the download.
                if (!widget->isVisible() || widget->objectName() == u"KOVRINShell")
                    continue;
                const bool debug = dynamic_cast<KOVRINDebug *>(widget) != nullptr;
                if (debug || dynamic_cast<KOVRINTerminal *>(widget)) {
                    seen << QString(debug ? "KOVRINDebug: " : "KOVRINTerminal: ") +
                                widget->windowTitle();
                    // Read before close(), after which the window may no longer exist.
                    if (auto *debug = dynamic_cast<KOVRINDebug *>(widget))
                        names = debug->varNameList;
                    widget->close();
                }
            }
        });
        timer.start();
    }
    QTimer timer;
    QStringList seen;
    VarNameListPtr names;
};

TEST_F(DownloadRoad, RunsEndInTheDebugWindowOrTheTerminal)
{
    startChip({"chip", "08G2", "4.A"});
    EndWindowCloser closer;

    // A program with a debug command ends in the debug window while this flag is set. The sertxd
    // program further down needs the terminal flag instead.
    app.flgDebugAutoOpen = true;
    editor.text = "symbol level = b1\nmain:\n  debug\n  goto main\n";
    runShells(1);
    Kovrin::Download(&editor);
    ASSERT_EQ(closer.seen, QStringList{"KOVRINDebug: Debugging (Waiting)"});
    // Compares with the list the editor itself hands out, so the names set by "symbol" reach the
    // window.
    EXPECT_EQ(closer.names, editor.varNameList()) << "the editor's own names";

    app.flgDebugAutoOpen = false;
    app.flgTerminalAutoOpen = true;
    editor.text = "main:\n  sertxd (\"hi\")\n  goto main\n";
    runShells(1);
    Kovrin::Download(&editor);
    ASSERT_EQ(closer.seen.size(), 2);
    EXPECT_EQ(closer.seen[1], "KOVRINTerminal: Terminal on " + chip->devicePath());

    // Switched off so that the check below can show the calibration switching it on.
    app.flgDebugShowWords = false;
    runShells(1);
    // flgDebugAutoOpen is still off from the run before, so a calibration opens the debug window
    // whatever that setting says.
    Kovrin::DownloadAdc10Calibration(&editor, "main:\n  readadc10 C.1,w0\n  debug\n");
    ASSERT_EQ(closer.seen.size(), 3);
    EXPECT_EQ(closer.seen[2], "KOVRINDebug: Debugging (Waiting)");
    ASSERT_TRUE(closer.names);
    // A calibration brings its own names, with w0 shown as "Sensor", in place of the editor's
    // list.
    EXPECT_EQ(closer.names->value("w0"), "Sensor");
    EXPECT_TRUE(app.flgDebugShowWords) << "the word view stays chosen";
    // Holds for all three runs: one that ends in a window shows no success message.
    EXPECT_TRUE(shownMessages().isEmpty());
    expectRunOver();
}

TEST(KOVRINShellWindow, AProgramThatCannotStartIsAFailure)
{
    FreshDoubles doubles;
    Kovrin::resetGlobals();
    QTemporaryDir folder;
    const QString path = folder.filePath("kovrin08g2");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho PASS\n");
    file.close();
    // Without an execute bit the file exists but cannot be started, even by root. Its content
    // would print PASS, so a wrong start would show up as success.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    KOVRINShell shell;
    shell.setShellCommand(path, {"-c/dev/null", "x.bas"});
    // Must return by itself although no process ever ran to end it.
    shell.exec();
    EXPECT_TRUE(Kovrin::globals().downloadOkayReport.isEmpty());
    EXPECT_TRUE(Kovrin::globals().downloadFailReport.startsWith(
        "The downloader kovrin08g2 could not be started: "))
        << Kovrin::globals().downloadFailReport.toStdString();
}

TEST(KOVRINShellWindow, OutputLineEndsAndLeadingBlanks)
{
    FreshDoubles doubles;
    Kovrin::resetGlobals();
    KOVRINShell shell;
    // The doubled backslashes leave the escapes for printf to expand, so the process really writes
    // two empty lines, leading blanks and three kinds of line end.
    shell.setShellCommand("/bin/printf", {"\\n\\n  one\\r\\ntwo\\rthree\\n"});
    shell.exec();
    // Leading breaks and blanks are dropped, but the line ends stay as they came. The output field
    // shows each of them as one break, and the okay report also loses the final one.
    EXPECT_EQ(shell.capturedText(), "one\r\ntwo\rthree\n");
    EXPECT_EQ(shell.outputField()->toPlainText(), "one\ntwo\nthree\n");
    EXPECT_EQ(Kovrin::globals().downloadOkayReport, "one\r\ntwo\rthree");
}

TEST(KOVRINShellWindow, TheOemLogoIsScaledToFitAndCentred)
{
    FreshDoubles doubles;
    App app;
    // Flag and picture must be in place before the window is built, as the checks follow straight
    // after its constructor.
    app.flgOemVersion = true;
    QDir().mkpath(doubles.inProgram("oem"));
    // Twice the logo's width of 501, so scaling to fit halves the picture to 501 x 94 and leaves
    // free height in the 188 rows.
    QImage wide(1002, 188, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(doubles.inProgram("oem/oem.png")));
    KOVRINShell shell;
    EXPECT_TRUE(shell.canvasSplashLogo()->isHidden());
    EXPECT_FALSE(shell.canvasOemSplashLogo()->isHidden());
    EXPECT_EQ(shell.canvasOemSplashLogo()->geometry(), QRect(17, 14, 501, 188));
    EXPECT_EQ(shell.picOemSplashImage().size(), QSize(501, 94));
    QImage shown(501, 188, QImage::Format_RGB32);
    // Drawn without render flags, the logo leaves uncovered rows alone, so they keep this white.
    shown.fill(Qt::white);
    shell.canvasOemSplashLogo()->render(&shown, QPoint(), QRegion(), QWidget::RenderFlags());
    // (188 - 94) / 2 leaves 47 rows above the picture, which therefore covers rows 47 to 140. The
    // four samples sit on both sides of its edges.
    EXPECT_EQ(shown.pixelColor(250, 46), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(250, 47), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(250, 140), QColor(Qt::red));
    EXPECT_EQ(shown.pixelColor(250, 141), QColor(Qt::white));
}

} // namespace
