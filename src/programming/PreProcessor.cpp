/*
 * Stands as a gate before a compile. With no program set the gate is open; otherwise the program
 * must be found, run and exit with 0, and each refusal shows its message before false is returned.
 */
#include "programming/PreProcessor.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "programming/ErrorReport.h"
#include "programming/KovrinDriver.h"
#include "programming/ProcessRunner.h"

#include <QDir>
#include <QFileInfo>

namespace Kovrin
{

bool PreProcess(const QString &caller, int mode, const QString &type, const QString &port,
                const QString &basPath)
{
    const QString setting = theApp().secretPreProcessorExeFileName;
    if (setting.isEmpty())
        return true;
    const QString error = Foreign::Foreign(11594, QStringLiteral("Error"));
    const QString cannotFind = Foreign::Foreign(0, QStringLiteral("Cannot find pre-processor"));
    // Only an absolute path to an executable regular file is run: a relative one would depend
    // on the folder the program happens to start in.
    if (!QDir::isAbsolutePath(setting)) {
        Say(cannotFind + u' ' + setting, error);
        return false;
    }
    // A folder can carry the execute bit too, so being a regular file is asked as well.
    const QFileInfo file(setting);
    if (!file.isFile() || !file.isExecutable()) {
        Say(cannotFind + u' ' + file.absoluteFilePath(), error);
        return false;
    }
    const ProcessResult result =
        RunProcess(CrossPlatform::MacStrip(file.absoluteFilePath()),
                   {caller, ModeAsText(mode), type, port, basPath}, processTimeoutMs());
    // A failed start, a crash and a time-out leave the exit code at -1, so this one test catches
    // them too, and the output shown then ends with the reason.
    if (result.exitCode != 0) {
        const QString lf = CrossPlatform::lineBreak();
        Say(Foreign::Foreign(0, QStringLiteral("Pre-Processor Failed")) + lf + lf + result.output,
            error);
        return false;
    }
    return true;
}

} // namespace Kovrin
