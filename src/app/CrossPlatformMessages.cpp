// Messages, questions, manuals and the internal-problem report of CrossPlatform.
#include "app/CrossPlatform.h"

#include "app/App.h"
#include "platform/BuildInformation.h"
#include "platformgui/MessageBoxes.h"
#include "platformgui/MouseCursor.h"
#include "platformgui/SystemOpener.h"
#include "app/Foreign.h"

namespace CrossPlatform
{

void Say(const QString &text, int icon, const QString &title)
{
    // A busy cursor left by a long operation must not stay over the message.
    platform::MouseCursor::current().set(Qt::ArrowCursor);
    int iconOnly = icon & 0x70;
    if (iconOnly == 0)
        iconOnly = 64;
    platform::MessageBoxes::current().show(text, iconOnly, title);
}

int MsgBox(const QString &text, int code, const QString &title)
{
    return platform::MessageBoxes::current().show(text, code, title);
}

void ShowPdf(const QString &name, const QString &kind)
{
    QString fileName = name;
    if (!fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    const QString folderKind = kind.isEmpty() ? QStringLiteral("datasheets") : kind;
    const QFileInfo file = File(folderKind, fileName);
    const QString title = Foreign::Foreign(11586, QStringLiteral("Show PDF Document"));
    const QString cannotFind = Foreign::Foreign(11585, QStringLiteral("Cannot find"));
    if (file.filePath().isEmpty()) {
        Say(cannotFind + u' ' + fileName, 64, title);
        return;
    }
    if (!file.exists()) {
        Say(cannotFind + u' ' + file.absoluteFilePath(), 64, title);
        return;
    }
    // The program does not learn whether the viewer managed to open it.
    platform::SystemOpener::openFile(file.absoluteFilePath());
}

void Crashed(const QString &within, const QString &problem)
{
    const platform::BuildInformation &build = platform::BuildInformation::current();
    const QString lf = vbCrLf();
    const QString first =
        Foreign::Foreign(11567, QStringLiteral("An unexpected internal problem within")) + u' ' +
        ApplicationName() + u' ' + Foreign::Foreign(11568, QStringLiteral("was encountered."));
    const QString second = Foreign::Foreign(
        11569, QStringLiteral("Please send this information to ") + build.supportAddress());
    const QString mode = hasApp() ? theApp().useKovrinType : QString();
    const QString port = hasApp() ? theApp().usePortName : QString();

    const QString text =
        first + lf + lf + second + lf + lf +
        Foreign::Foreign(11485, QStringLiteral("Application :")) + u' ' + ApplicationName() + lf +
        Foreign::Foreign(11486, QStringLiteral("Version :")) + u' ' + build.versionText() + lf +
        Foreign::Foreign(11570, QStringLiteral("Mode :")) + u' ' + mode + lf +
        Foreign::Foreign(11571, QStringLiteral("Port :")) + u' ' + port + lf +
        Foreign::Foreign(11572, QStringLiteral("Within :")) + u' ' + within + lf +
        Foreign::Foreign(11573, QStringLiteral("Problem :")) + u' ' + problem;
    Say(text, 48, Foreign::Foreign(11574, QStringLiteral("Internal Problem")));
}

} // namespace CrossPlatform
