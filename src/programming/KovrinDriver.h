#pragma once
// The chip operations' one road: write the program to the temporary source, compile it with the
// chip type's compiler, read the error or symbol report, and hand modes that program a chip to
// the download stage. One operation runs at a time (globals().locked).
//
// The editor window's commands call these (each runs on the window it was bound for):
//   mnuKOVRIN_CheckSyntax (F4)          Kovrin::SyntaxCheck(window)
//   mnuKOVRIN_Program (F5)              Kovrin::Download(window)
//   mnuKOVRIN_ClearHardwareMemory       Kovrin::ClearMemory(window)
//   click on the explorer's heading     Kovrin::CodeExplorerFill(window)
//   mnuWizards_AnalogueSensorCalibration Kovrin::AnalogueSensorCalibration(window, showWizard)
//   mnuWizards_ConvertToQ2              Kovrin::ConvertToQ2(window)
// A fault that escapes (the temporary source cannot be created) is an exception for the
// application's unhandled-fault dialog; the lock is free and the files are gone by then.

#include <QFileInfo>
#include <QString>

#include <functional>

class KovrinEditorHost;

namespace Kovrin
{

enum Mode {
    ModeClearMemory = 0,
    ModeDownload = 1,
    ModeSyntaxCheck = 2,
    ModeCodeExplorerFill = 3,
    ModeAdcCalibration = 4,
    ModeAdc10Calibration = 5,
};

// "MODE_CLEARMEMORY" ... ; a mode without a name gives its number followed by "<Unknown>".
QString ModeAsText(int mode);

void Download(KovrinEditorHost *editor);
void SyntaxCheck(KovrinEditorHost *editor);
void ClearMemory(KovrinEditorHost *editor);
void CodeExplorerFill(KovrinEditorHost *editor);
void DownloadAdcCalibration(KovrinEditorHost *editor, const QString &program);
void DownloadAdc10Calibration(KovrinEditorHost *editor, const QString &program);

// Runs the four-argument form with no program, again while a run asks to be repeated.
void ExecuteThis(KovrinEditorHost *editor, int mode, const QString &title);
// One run.
void ExecuteThis(KovrinEditorHost *editor, int mode, const QString &title,
                 const QString &program);

// true when the temporary source exists and opens; otherwise says why as an internal problem.
bool FileWasSavedOkay(const QFileInfo &file, const QString &title);

// The compile command as text, for logs; the compiler itself is run with an argument vector.
QString CompileCommandLine(const QString &compiler, const QString &bas);

// The calibration command: shows the wizard (showWizard, which leaves the test program in the
// window's callbackProgram or nothing on Cancel), downloads the program, and again while a
// download has switched the chip type.
void AnalogueSensorCalibration(KovrinEditorHost *editor,
                               const std::function<void(KovrinEditorHost *)> &showWizard);

} // namespace Kovrin
