#pragma once
// The places where a chip operation reaches modules above it or stages built elsewhere.
// Each is a hook that the owner installs at start-up; tests install doubles.

#include "programming/KovrinEditorHost.h"

#include <QFileInfo>
#include <QList>
#include <QString>

#include <functional>

namespace Kovrin
{

// The seven temporary files of a run, all under the run's one base name.
struct RunFiles {
    QFileInfo bas, err, lst, asmFile, obj, eep, eee;
    // In the order of the common end: .bas .err .lst .asm .obj .eep .eee.
    QList<QFileInfo> all() const { return {bas, err, lst, asmFile, obj, eep, eee}; }
    // In the order the end of a run deletes them first: .bas .asm .err .lst .obj .eep .eee.
    QList<QFileInfo> endOrder() const { return {bas, asmFile, err, lst, obj, eep, eee}; }
};

// What the download stage receives after a good compile of modes 0, 1, 4 and 5.
struct DownloadRun {
    KovrinEditorHost *editor = nullptr; // null when the window has gone
    int mode = 0;
    QString title;
    QString resultText; // the compiler's summary line
    RunFiles files;
    QFileInfo compiler;
};

// The download stage: downloads, reads the outcome and ends the run by mode. It returns false
// when it ended the run itself (the lock emptied, the cursor left as it was), true when the
// common end is to follow.
using DownloadStage = std::function<bool(DownloadRun &run)>;
void setDownloadStage(DownloadStage stage);
bool RunDownloadStage(DownloadRun &run);

// The automatic chip-type change after a plain syntax error: given the error message, true
// when the error is to be shown (unless it set flgRepeatCompilation). Answers true until the
// change is installed.
using HashKovrinChange = std::function<bool(const QString &message)>;
void setHashKovrinChange(HashKovrinChange change);
bool WasError_SilentlyChangeMode_HashKovrin(const QString &message);

} // namespace Kovrin
