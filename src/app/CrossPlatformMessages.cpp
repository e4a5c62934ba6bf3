// Messages, questions, manuals and the internal-problem report of CrossPlatform.
#include "app/CrossPlatform.h"

#include "app/App.h"
#include "app/Foreign.h"
#include "app/InfoWindows.h"
#include "platform/BuildInformation.h"
#include "platform/SystemVersion.h"
#include "platformgui/MessageBoxes.h"
#include "platformgui/MouseCursor.h"
#include "platformgui/SystemOpener.h"

#include <iterator>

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
    const QString title = Foreign::Foreign(11586, QStringLiteral("Show PDF Document"));
    const QString cannotFind = Foreign::Foreign(11585, QStringLiteral("Cannot find"));
    // An OEM file supplies some names: only a plain file name inside the folder opens.
    if (fileName.contains(u'/') || fileName.contains(u'\\') ||
        fileName.contains(QLatin1String(".."))) {
        Say(cannotFind + u' ' + fileName, 64, title);
        return;
    }
    const QFileInfo file = File(folderKind, fileName);
    if (file.filePath().isEmpty()) {
        Say(cannotFind + u' ' + fileName, 64, title);
        return;
    }
    if (!file.exists()) {
        Say(cannotFind + u' ' + file.absoluteFilePath(), 64, title);
        return;
    }
    // A link that leads out of the folder counts as no manual.
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || !file.canonicalFilePath().startsWith(folder + u'/')) {
        Say(cannotFind + u' ' + fileName, 64, title);
        return;
    }
    // The program does not learn whether the viewer managed to open it.
    platform::SystemOpener::openFile(file.absoluteFilePath());
}

namespace
{

// The Mac's names by minor version of system 10.
const char *const kMacOsxNames[] = {
    "Mac OSX Chetaah", "Mac OSX Puma",    "Mac OSX Jaguar",       "Mac OSX Panther",
    "Mac OSX Tiger",   "Mac OSX Leopard", "Mac OSX Snow Leopard",
};

QString macSystemName(const platform::SystemVersion::Numbers &n)
{
    if (n.major != 10)
        return QStringLiteral("Mac OS");
    if (n.minor >= 0 && n.minor < int(std::size(kMacOsxNames)))
        return QLatin1String(kMacOsxNames[n.minor]);
    return QStringLiteral("Mac OSX");
}

// The message-box form: the summary a support request needs.
QString summaryText(const QString &opening, const QString &within, const QString &problem)
{
    const QString lf = lineBreak();
    const QString mode = hasApp() ? theApp().useKovrinType : QString();
    const QString port = hasApp() ? theApp().usePortName : QString();
    return opening + Foreign::Foreign(11485, QStringLiteral("Application :")) + u' ' +
           ApplicationName() + lf + Foreign::Foreign(11486, QStringLiteral("Version :")) + u' ' +
           platform::BuildInformation::current().versionText() + lf +
           Foreign::Foreign(11570, QStringLiteral("Mode :")) + u' ' + mode + lf +
           Foreign::Foreign(11571, QStringLiteral("Port :")) + u' ' + port + lf +
           Foreign::Foreign(11572, QStringLiteral("Within :")) + u' ' + within + lf +
           Foreign::Foreign(11573, QStringLiteral("Problem :")) + u' ' + problem;
}

} // namespace

void Crashed(const QString &within, const QString &problem)
{
    // A busy cursor left by the failing operation must not stay over the report.
    platform::MouseCursor::current().set(Qt::ArrowCursor);
    const QString lf = lineBreak();
    const QString first =
        Foreign::Foreign(11567, QStringLiteral("An unexpected internal problem within")) + u' ' +
        ApplicationName() + u' ' + Foreign::Foreign(11568, QStringLiteral("was encountered."));
    const QString second =
        Foreign::Foreign(11569, QStringLiteral("Please send this information to ") +
                                    platform::BuildInformation::current().supportAddress());
    const QString opening = first + lf + lf + second + lf + lf;

    const bool windowOpen = hasApp() && theApp().flgKOVRINInfoFormLoaded;
    if (!windowOpen && hasApp()) {
        const QString head =
            opening + Foreign::Foreign(11572, QStringLiteral("Within :")) + u' ' + within + lf +
            lf + Foreign::Foreign(11573, QStringLiteral("Problem :")) + u' ' + problem + lf + lf;
        const QString title =
            Foreign::Foreign(11575, QStringLiteral("Internal Problem -")) + u' ' + problem;
        // Set before the window exists: reports raised while it fills come as boxes.
        theApp().flgKOVRINInfoFormLoaded = true;
        if (InfoWindows::ShowConfigurationDetails(title, head))
            return;
        theApp().flgKOVRINInfoFormLoaded = false;
    }
    Say(summaryText(opening, within, problem), 48,
        Foreign::Foreign(11574, QStringLiteral("Internal Problem")));
}

QString GetOsVersionString()
{
    const platform::SystemVersion &system = platform::SystemVersion::current();
    const platform::SystemVersion::Numbers n = system.numbers();
    const QString numbers = QStringLiteral("%1.%2.%3").arg(n.major).arg(n.minor).arg(n.fix);
    if (system.isMac())
        return macSystemName(n) + u' ' + numbers;
    // One line, whatever the system calls itself.
    const QString name = system.productName().simplified();
    return name.isEmpty() ? numbers : name + u' ' + numbers;
}

} // namespace CrossPlatform
