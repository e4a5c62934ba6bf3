/*
 * Keeps the two hooks in function-local statics, so installing one does not depend on the order of
 * static initialisation, and passes each call to its hook or to a fallback.
 */
#include "programming/KovrinHooks.h"

#include "app/CrossPlatform.h"

namespace Kovrin
{

namespace
{

DownloadStage &downloadStage()
{
    static DownloadStage stage;
    return stage;
}

HashKovrinChange &hashKovrinChange()
{
    static HashKovrinChange change;
    return change;
}

} // namespace

void setDownloadStage(DownloadStage stage)
{
    downloadStage() = std::move(stage);
}

bool RunDownloadStage(DownloadRun &run)
{
    // Calling an empty std::function would throw, so a missing stage is reported and the common
    // end still follows.
    if (!downloadStage()) {
        CrossPlatform::Crashed(QStringLiteral("RunDownloadStage(*,%1)").arg(run.mode),
                               QStringLiteral("No download stage is installed"));
        return true;
    }
    return downloadStage()(run);
}

void setHashKovrinChange(HashKovrinChange change)
{
    hashKovrinChange() = std::move(change);
}

bool WasError_SilentlyChangeMode_HashKovrin(const QString &message)
{
    return hashKovrinChange() ? hashKovrinChange()(message) : true;
}

} // namespace Kovrin
