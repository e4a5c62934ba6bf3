/*
 * Takes a chip operation from its source text to the compiler's result. The entry commands reset
 * the flags of the command and call ExecuteThis until no repeat is asked for. One run takes the
 * lock, writes the temporary source, preprocesses and compiles it; a failure goes to WasError, a
 * good compile ends with its summary line or goes on to RunDownloadStage. The runs share their
 * state through globals(), and RunGuard frees the lock at the end of each run that took it.
 */
#include "programming/KovrinDriver.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "platformgui/MouseCursor.h"
#include "programming/ChipTypes.h"
#include "programming/ErrorReport.h"
#include "programming/KovrinEditorHost.h"
#include "programming/KovrinGlobals.h"
#include "programming/KovrinHooks.h"
#include "programming/PreProcessor.h"
#include "programming/ProcessRunner.h"
#include "programming/ReportText.h"
#include "programming/SymbolReport.h"
#include "programming/TemporaryFiles.h"

#include <QFile>
#include <QLoggingCategory>

#include <stdexcept>

// Only warnings and above pass by default, so the command line logged in ExecuteThis appears only
// when this category is switched on.
Q_LOGGING_CATEGORY(lcKovrin, "ostrel.kovrin", QtWarningMsg)

namespace Kovrin
{

namespace
{

// Frees the lock and deletes the run's files on every way out of a run, a thrown fault too.
class RunGuard
{
public:
    explicit RunGuard(RunFiles files) : files_(std::move(files)) {}
    ~RunGuard()
    {
        // The files go before the lock is freed, so no new run is let in while they are being
        // deleted.
        for (const QFileInfo &file : files_.all())
            DeleteFile(file);
        if (resetCursor)
            platform::MouseCursor::current().set(Qt::ArrowCursor);
        globals().locked.clear();
    }
    RunGuard(const RunGuard &) = delete;
    RunGuard &operator=(const RunGuard &) = delete;

    // Stays true for a return before the download stage; after it, the stage's own result decides
    // whether the cursor is set back.
    bool resetCursor = true;

private:
    RunFiles files_;
};

QString place(int mode, const QString &title)
{
    // Names the spot for internal problem reports: mode 1 with the title Compilation gives
    // ExecuteThis(*,MODE_DOWNLOAD,"Compilation").
    return QStringLiteral("ExecuteThis(*,") + ModeAsText(mode) + QStringLiteral(",\"") + title +
           QStringLiteral("\")");
}

QString errorStatus()
{
    return Foreign::Foreign(11594, QStringLiteral("Error"));
}

// The text the run compiles, its line ends LF; the document gains one LF when it holds no CR.
QString sourceText(KovrinEditorHost *editor, int mode, const QString &program)
{
    if (mode == ModeClearMemory)
        return QStringLiteral("REM ClearMemory");
    // program counts only for the calibrations; the modes below compile the editor's text.
    if (mode == ModeAdcCalibration || mode == ModeAdc10Calibration)
        return ToLfLineEnds(program);
    QString text = editor->Text();
    if (!text.contains(u'\r'))
        text += u'\r';
    return ToLfLineEnds(text);
}

// The compiler for the run; null after saying why there is none.
std::optional<QFileInfo> findCompiler()
{
    const Globals &g = globals();
    const QFileInfo compiler = CrossPlatform::File(QStringLiteral("compiler"), g.compilerExeName);
    const QString cannotFind = Foreign::Foreign(11595, QStringLiteral("Cannot find compiler"));
    if (compiler.filePath().isEmpty()) {
        Say(cannotFind + u' ' + g.compilerExeName, errorStatus());
        return std::nullopt;
    }
    if (!QFileInfo::exists(compiler.filePath())) {
        Say(cannotFind + u' ' + compiler.absoluteFilePath(), errorStatus());
        return std::nullopt;
    }
    return compiler;
}

void failedCompile(KovrinEditorHost *editor, int mode, const QString &title,
                   const RunFiles &files, const ProcessResult &result)
{
    const QString where = place(mode, title);
    // A new QFileInfo, because one made before the compiler ran may hold cached facts about the
    // file.
    const QFileInfo err(files.err.filePath());
    // A compiler that crashed or was stopped for its time-out may have left half a report:
    // its output says what happened.
    if (result.crashed || !err.exists() || err.size() == 0) {
        CrossPlatform::Crashed(where, QStringLiteral("Shell failed - ") + result.output);
        return;
    }
    // False means that nothing was shown yet, so the run must still say something. After true
    // there is no message here, even when a repeat was asked for.
    if (!WasError(editor, err))
        CrossPlatform::Crashed(where, QStringLiteral("Shell failed for unknown reasonr"));
}

// The compiler's summary line: the last line of the good compile's report that holds text.
std::optional<QString> summaryLine(int mode, const QString &title, const RunFiles &files)
{
    const QString where = place(mode, title);
    const QFileInfo err(files.err.filePath());
    if (!err.exists()) {
        CrossPlatform::Crashed(where, QStringLiteral("Failed to create .err File"));
        return std::nullopt;
    }
    if (err.size() == 0) {
        CrossPlatform::Crashed(where, QStringLiteral("Found empty .err File"));
        return std::nullopt;
    }
    const std::optional<QStringList> lines = ReadReportLines(err);
    if (!lines) {
        CrossPlatform::Crashed(where, QStringLiteral("Problem opening .err as TextInputSteam"));
        return std::nullopt;
    }
    // A report of blank lines alone gives an empty summary, not a missing one, so the run goes on.
    QString summary;
    for (const QString &line : *lines)
        if (!line.trimmed().isEmpty())
            summary = line.trimmed();
    return summary;
}

// Runs one entry command: again while its run asks to be repeated, the title looked up anew.
void entryCommand(KovrinEditorHost *editor, int mode, int titleId, const char *title,
                  const QString &program)
{
    Globals &g = globals();
    // Reset once per command and not per pass, so the flags carry over from one repeat to the
    // next; the chip type kept here is the one before the first pass.
    g.flgHadHashKovrin = false;
    g.flgChangedDownloadKovrin = false;
    g.useWasOriginalKovrinType = theApp().useKovrinType;
    // ExecuteThis clears flgRepeatCompilation at its start, so another pass comes only when the
    // last run set it.
    do {
        ExecuteThis(editor, mode, Foreign::Foreign(titleId, QString::fromLatin1(title)), program);
    } while (g.flgRepeatCompilation);
}

} // namespace

QString ModeAsText(int mode)
{
    switch (mode) {
    case 0:
        return QStringLiteral("MODE_CLEARMEMORY");
    case 1:
        return QStringLiteral("MODE_DOWNLOAD");
    case 2:
        return QStringLiteral("MODE_SYNTAXCHECK");
    case 3:
        return QStringLiteral("MODE_CODEEXPLORERFILL");
    case 6:
        return QStringLiteral("MODE_DOWNLOAD_ICE");
    case 7:
        return QStringLiteral("MODE_RUN_ICE");
    // A number without a name still shows: 4 gives "4<Unknown>".
    default:
        return QString::number(mode) + QStringLiteral("<Unknown>");
    }
}

void Download(KovrinEditorHost *editor)
{
    entryCommand(editor, ModeDownload, 11781, "Compilation", {});
}

void SyntaxCheck(KovrinEditorHost *editor)
{
    entryCommand(editor, ModeSyntaxCheck, 11601, "Syntax Check", {});
}

void ClearMemory(KovrinEditorHost *editor)
{
    entryCommand(editor, ModeClearMemory, 11600, "Clear Hardware Memory", {});
}

void CodeExplorerFill(KovrinEditorHost *editor)
{
    // Shares the title of the syntax check, but its mode ends a good run without a box.
    entryCommand(editor, ModeCodeExplorerFill, 11601, "Syntax Check", {});
}

void DownloadAdcCalibration(KovrinEditorHost *editor, const QString &program)
{
    entryCommand(editor, ModeAdcCalibration, 11548, "Analogue Sensor Calibration", program);
}

void DownloadAdc10Calibration(KovrinEditorHost *editor, const QString &program)
{
    entryCommand(editor, ModeAdc10Calibration, 11548, "Analogue Sensor Calibration", program);
}

void ExecuteThis(KovrinEditorHost *editor, int mode, const QString &title)
{
    // Unlike the entry commands, this leaves flgHadHashKovrin, flgChangedDownloadKovrin and the
    // remembered chip type alone and keeps one title for all passes.
    do {
        ExecuteThis(editor, mode, title, QString());
    } while (globals().flgRepeatCompilation);
}

void ExecuteThis(KovrinEditorHost *editorHost, int mode, const QString &title,
                 const QString &program)
{
    Globals &g = globals();
    g.compilerReportACtion = title;
    g.compilerReportDesc = title;
    // Cleared before the lock is looked at, so a refused run also ends the callers' loops.
    g.flgRepeatCompilation = false;
    g.useHashKovrinInSource.clear();
    if (!g.locked.isEmpty()) {
        RefuseWhileLocked(title);
        return;
    }
    const EditorRef editor(editorHost);
    // Must come before the lock is taken: with no guard yet, nothing would free it.
    if (!editor)
        return;
    g.locked = title;
    const RunFiles files = TemporaryRunFiles();
    RunGuard guard(files);

    SetCompiler(editor.get());
    g.compilerReportDesc = title + QStringLiteral(" for ") + g.compilerDesc;

    // Without a path nothing is written, and FileWasSavedOkay below reports it. A failed write
    // throws instead, and the guard cleans up as the fault leaves.
    if (!files.bas.filePath().isEmpty()) {
        const QByteArray bytes = sourceText(editor.get(), mode, program).toUtf8() + '\n';
        QString why;
        if (!WriteTemporarySource(files.bas, bytes, &why))
            throw std::runtime_error(
                QStringLiteral("Cannot create the temporary source file %1: %2")
                    .arg(files.bas.filePath(), why)
                    .toStdString());
    }
    if (!FileWasSavedOkay(files.bas, title))
        return;
    const std::optional<QFileInfo> compiler = findCompiler();
    if (!compiler)
        return;
    const QString basPath = CrossPlatform::MacStrip(files.bas.absoluteFilePath());
    if (!PreProcess(QStringLiteral("ExecuteThis"), mode, theApp().useKovrinType,
                    g.compilerPortName, basPath))
        return;

    const QString compilerPath = CrossPlatform::MacStrip(compiler->absoluteFilePath());
    // For the log only; the process gets the paths as separate arguments, so blanks in them need
    // no quotes.
    qCInfo(lcKovrin).noquote() << CompileCommandLine(compilerPath, basPath);
    const ProcessResult result = RunProcess(
        compilerPath, {QStringLiteral("-a"), QStringLiteral("-p"), QStringLiteral("-l"),
                       QStringLiteral("-s"), basPath},
        processTimeoutMs());
    if (result.exitCode != 0) {
        failedCompile(editor.get(), mode, title, files, result);
        return;
    }

    // Skipped for the modes whose source does not come from the editor, as their symbols say
    // nothing about the text there.
    if (mode != ModeClearMemory && mode != ModeAdcCalibration && mode != ModeAdc10Calibration)
        LoadCodeExplorer(editor.get(), files.asmFile, mode, g.compilerKovrinRun);
    const std::optional<QString> summary = summaryLine(mode, title, files);
    if (!summary)
        return;
    // Emptied so that what the download stage leaves in them comes from this run.
    g.downloadFailReport.clear();
    g.downloadOkayReport.clear();

    if (mode == ModeSyntaxCheck || mode == ModeCodeExplorerFill) {
        // Deleted here rather than left to the guard, so they are gone while the summary box waits
        // for the user.
        for (const QFileInfo &file : files.endOrder())
            DeleteFile(file);
        if (mode == ModeSyntaxCheck)
            Say(*summary, Foreign::Foreign(11599, QStringLiteral("Successful")));
        return;
    }
    // The guard lives until the stage returns, so the lock and the files are not given up by this
    // run before then.
    DownloadRun run{editor.get(), mode, title, *summary, files, *compiler};
    guard.resetCursor = RunDownloadStage(run);
}

bool FileWasSavedOkay(const QFileInfo &file, const QString &title)
{
    const QString where = QStringLiteral("FileWasSavedOkay(*,\"") + title + QStringLiteral("\")");
    if (file.filePath().isEmpty()) {
        CrossPlatform::Crashed(where, QStringLiteral("Failed to create temporary source file"));
        return false;
    }
    if (!QFileInfo::exists(file.filePath())) {
        CrossPlatform::Crashed(where, QStringLiteral("Temporary source file has failed to exist"));
        return false;
    }
    // Opened only to prove that it can be read; f closes it on return.
    QFile f(file.filePath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        CrossPlatform::Crashed(where, QStringLiteral("Unable to open temporary source file"));
        return false;
    }
    return true;
}

QString CompileCommandLine(const QString &compiler, const QString &bas)
{
    return u'"' + compiler + QStringLiteral("\" -a -p -l -s \"") + bas + u'"';
}

void AnalogueSensorCalibration(KovrinEditorHost *editorHost,
                               const std::function<void(KovrinEditorHost *)> &showWizard)
{
    const EditorRef editor(editorHost);
    Globals &g = globals();
    do {
        if (!editor)
            return;
        // Emptied first, so that a wizard left without a program does not download the one from
        // the pass before.
        editor->setCallbackProgram(QString());
        showWizard(editor.get());
        // Cleared after the wizard, so only what runs below can ask for another round.
        g.flgRepeatAdcWizard = false;
        if (!editor)
            return;
        const QString program = editor->callbackProgram();
        // continue goes to the loop's condition, and with the flag just cleared that ends the
        // loop.
        if (program.isEmpty())
            continue;
        // Either word anywhere in the program, in upper or lower case, picks the Adc10 mode.
        if (program.contains(QLatin1String("readadc10"), Qt::CaseInsensitive) ||
            program.contains(QLatin1String("touch16"), Qt::CaseInsensitive))
            DownloadAdc10Calibration(editor.get(), program);
        else
            DownloadAdcCalibration(editor.get(), program);
    } while (g.flgRepeatAdcWizard);
}

} // namespace Kovrin
