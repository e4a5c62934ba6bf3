// The file dialogues of CrossPlatform.
#include "app/CrossPlatform.h"

#include "app/App.h"
#include "app/Foreign.h"
#include "platformgui/FileChooser.h"

namespace CrossPlatform
{

QString FileTuneOpenDialogue()
{
    App &app = theApp();
    // The setting holds the last chosen file, so only its folder is taken: "/tunes/a.rtl" gives
    // "/tunes/". A value without a slash gives an empty string, and the documents folder stands
    // in.
    QString start = TrimDirectory(app.useLastTuneDirectory);
    if (start.isEmpty())
        start = Path(QStringLiteral("documents")).absoluteFilePath();
    const QList<platform::FileType> types = {
        {QStringLiteral("Tune Files"), {QStringLiteral("rtl"), QStringLiteral("rtttl")}},
        {QStringLiteral("All Files"), {}},
    };
    const QString chosen = platform::FileChooser::current().openFile(
        Foreign::Foreign(11578, QStringLiteral("Open Ring Tone Tune File")), start, types);
    // An empty path means nothing was chosen, so the remembered file stays.
    if (!chosen.isEmpty())
        app.useLastTuneDirectory = chosen;
    return chosen;
}

} // namespace CrossPlatform
