/*
 * Carries out the download step of a run and tells the user how it ended. DownloadAndReport shows
 * the downloader's window, deletes the temporary files and then judges the run by the two report
 * texts in the shared globals. A failure may lead to a change of chip type; a success goes through
 * the firmware reading and ends in a debug window, a terminal or a message. The compiler
 * description, port and chip type must be in the globals beforehand.
 */
#include "programming/DownloadStage.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "platformgui/ModalWindows.h"
#include "platformgui/MouseCursor.h"
#include "programming/ChipTypeChange.h"
#include "programming/DownloadReport.h"
#include "programming/ErrorReport.h"
#include "programming/Firmware.h"
#include "programming/KOVRINShell.h"
#include "programming/KovrinDriver.h"
#include "programming/KovrinGlobals.h"
#include "programming/TemporaryFiles.h"
#include "serial/DebugWindowOpener.h"
#include "serial/TerminalOpener.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcKovrin)

namespace Kovrin
{

namespace
{

QString failedStatus()
{
    return Foreign::Foreign(11610, QStringLiteral("Failed"));
}

void runDownloadWindow(const DownloadRun &run)
{
    Globals &g = globals();
    if (run.mode != ModeClearMemory) {
        g.compilerReportACtion = Foreign::Foreign(11606, QStringLiteral("Download"));
        g.compilerReportDesc =
            Foreign::Foreign(11607, QStringLiteral("Download for")) + u' ' + g.compilerDesc;
    }
    // Appends to the description, which for ModeClearMemory is the text already in the globals,
    // since the block above is skipped for that mode.
    g.compilerReportDesc +=
        u' ' + Foreign::Foreign(11608, QStringLiteral("on")) + u' ' + g.compilerPortName;

    const QString compiler = CrossPlatform::MacStrip(run.compiler.absoluteFilePath());
    const QString bas = CrossPlatform::MacStrip(run.files.bas.absoluteFilePath());
    const QString device =
        QStringLiteral("-c") + theApp().useMacPortNamePrefix + g.compilerPortName;
    KOVRINShell shell;
    shell.setWindowTitle(Foreign::Foreign(11609, QStringLiteral("Downloading to")) + u' ' +
                         g.compilerDesc + QStringLiteral(" ..."));
    // The quoted command line is what the log shows. setShellCommand gets the program and its two
    // arguments separately, so paths with blanks need no quotes there.
    shell.shellCmd =
        u'"' + compiler + QStringLiteral("\" ") + device + QStringLiteral(" \"") + bas + u'"';
    shell.setShellCommand(compiler, {device, bas});
    qCInfo(lcKovrin).noquote() << shell.shellCmd;
    platform::ModalWindows::current().runModal(shell);
}

// Puts the programmed chip and its firmware in front of the result text; false when the
// firmware is too old for the program (said).
bool readFirmware(DownloadRun &run)
{
    Globals &g = globals();
    // For type 14G2, "PASS - 14G2 v3.B ok" gives version "3.B" with the mark set. The shortened
    // text replaces the global report even when no version is found.
    const FirmwareReading reading =
        ReadDownloadFirmware(g.downloadOkayReport, g.compilerKovrinType);
    g.downloadOkayReport = reading.report;
    if (!reading.version)
        return true;
    const QString &version = *reading.version;
    // Only the full pair name is checked, and only for a version written with "v"; other readings
    // go straight to the result text.
    if (reading.hadVersionMark &&
        g.compilerKovrinType.compare(QLatin1String("28Q2 / 40Q2"), Qt::CaseInsensitive) == 0) {
        const int code = CheckFirmwareRequired(version);
        if (code != 0) {
            Say(ShowFirmwareRequired(code, version), failedStatus());
            return false;
        }
    }
    run.resultText = Foreign::Foreign(11611, QStringLiteral("Programmed KOVRIN-")) +
                     g.compilerKovrinType + u' ' +
                     Foreign::Foreign(11598, QStringLiteral("Firmware Version")) + u' ' + version +
                     CrossPlatform::lineBreak() + CrossPlatform::lineBreak() + run.resultText;
    return true;
}

void endByMode(DownloadRun &run)
{
    const Globals &g = globals();
    const QString successful = Foreign::Foreign(11599, QStringLiteral("Successful"));
    // Stays null without an editor, or when its host object is not a widget; the windows below
    // then get no parent.
    QWidget *parent = run.editor ? qobject_cast<QWidget *>(run.editor->hostObject()) : nullptr;
    if (run.mode == ModeDownload && g.compilerKovrinRun == u"Debug") {
        platform::MouseCursor::current().set(Qt::ArrowCursor);
        OpenDebugWindow(g.compilerPortName, run.editor ? run.editor->varNameList() : nullptr,
                        std::nullopt, parent);
    } else if (run.mode == ModeDownload && g.compilerKovrinRun == u"Terminal") {
        platform::MouseCursor::current().set(Qt::ArrowCursor);
        OpenTerminal(g.compilerPortName, parent);
    } else if (run.mode == ModeAdcCalibration || run.mode == ModeAdc10Calibration) {
        platform::MouseCursor::current().set(Qt::ArrowCursor);
        const bool words = run.mode == ModeAdc10Calibration;
        // The single watched name must agree with the words flag passed along: "w0" for
        // ModeAdc10Calibration, "b0" for ModeAdcCalibration.
        auto names = std::make_shared<VarNameList>();
        names->insert(words ? QStringLiteral("w0") : QStringLiteral("b0"),
                      Foreign::Foreign(11618, QStringLiteral("Sensor")));
        OpenDebugWindow(g.compilerPortName, names, words, parent);
    } else {
        Say(run.resultText, successful);
    }
}

} // namespace

bool DownloadAndReport(DownloadRun &run)
{
    runDownloadWindow(run);
    // Must come after the window has closed, because the downloader's command line names the
    // temporary source. Doing it before the reports are judged covers every return below.
    for (const QFileInfo &file : run.files.endOrder())
        DeleteFile(file);

    Globals &g = globals();
    // The fail report is looked at first, so it outweighs an okay report. The result is false even
    // after an accepted change of type; the repeat is asked for through the global flags.
    if (!g.downloadFailReport.isEmpty()) {
        if (!WasError_SilentlyChangeMode_DownloadKovrin(g.downloadFailReport, run.mode))
            Say(g.downloadFailReport, failedStatus());
        return false;
    }
    // An empty okay report has no version to read, so it skips the firmware check and still ends
    // as a success.
    if (!g.downloadOkayReport.isEmpty() && !readFirmware(run))
        return false;
    endByMode(run);
    return true;
}

// Registers both functions as hooks, so it has to run before the first command that relies on
// them.
void InstallDownloadRoad()
{
    setDownloadStage(&DownloadAndReport);
    setHashKovrinChange(&ChangeModeForHashKovrin);
}

} // namespace Kovrin
