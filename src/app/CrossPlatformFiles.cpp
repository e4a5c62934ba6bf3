// Logical folders, temporary files and path helpers of CrossPlatform.
#include "app/CrossPlatform.h"

#include "app/App.h"
#include "platform/Folders.h"
#include "platform/RunTemporaryFolder.h"

#include <QDir>
#include <QTemporaryFile>

namespace CrossPlatform
{

namespace
{

// The run's base name: set by the first temporary file asked for by extension, then kept.
QString g_tmpFilename;

QFileInfo under(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return {};
    return QFileInfo(name.isEmpty() ? folder : QDir(folder).filePath(name));
}

// A folder beside the program, made when missing. A folder that cannot be made is not
// reported: the caller's later open fails in its own way.
QString madeFolder(const QString &path)
{
    QDir().mkpath(path);
    return path;
}

bool isOemEdition()
{
    return hasApp() && theApp().flgOemVersion;
}

// This run's private folder inside the MacTempPath folder or the system's temporary folder.
QString temporaryFolder(bool settingUsable, const QString &setting)
{
    const QString systemFolder = platform::Folders::current().systemTemporary();
    if (settingUsable) {
        const QString folder = platform::RunTemporaryFolder::inside(setting);
        if (!folder.isEmpty())
            return folder;
    }
    return platform::RunTemporaryFolder::inside(systemFolder);
}

// A fresh unique name made in the private folder; the file itself is removed at once.
QString newBaseName(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("ostrelXXXXXX")));
    if (!probe.open())
        return {};
    return QFileInfo(probe.fileName()).fileName();
}

QFileInfo temporaryFile(const QString &kind, const QString &name)
{
    const QString setting = hasApp() ? theApp().useMacTempPath : QString();
    const bool settingUsable = !setting.isEmpty() && QFileInfo(setting).isDir();
    const QString folder = temporaryFolder(settingUsable, setting);

    QString fileName = name;
    if (name.startsWith(u'.')) {
        if (g_tmpFilename.isEmpty() && !folder.isEmpty())
            g_tmpFilename = newBaseName(folder);
        fileName = g_tmpFilename + name;
    }
    if (!setting.isEmpty() && !settingUsable)
        Crashed(QStringLiteral("File(\"%1\",\"%2\")").arg(kind, fileName),
                QStringLiteral("Invalid MacTempPath") + lineBreak() + lineBreak() + setting);
    if (name.startsWith(u'.') && g_tmpFilename.isEmpty())
        return {};
    return under(folder, fileName);
}

} // namespace

QString ApplicationName()
{
    return QStringLiteral("Ostrel");
}

QString AddExeExtension(const QString &name)
{
    return name.toLower();
}

QFileInfo File(const QString &kind, const QString &name)
{
    const QString lowerKind = kind.toLower();
    const platform::Folders &folders = platform::Folders::current();
    if (lowerKind == u"documents")
        return under(folders.documents(), name);
    if (lowerKind == u"settings")
        return under(folders.preferences(), name);
    if (lowerKind == u"temporary")
        return temporaryFile(kind, name);

    const QDir program(folders.program());
    if (lowerKind.isEmpty())
        return under(program.absolutePath(), name);
    // Spelt as written: "oem" holds an OEM edition's images, "Oem" the OEM file's second place.
    if (lowerKind == u"oem")
        return under(program.filePath(kind), name);
    if (lowerKind == u"samples" || lowerKind == u"oemdatasheets") {
        if (isOemEdition()) {
            const QString inOem = lowerKind == u"samples" ? QStringLiteral("oem/samples")
                                                          : QStringLiteral("oem/datasheets");
            return under(program.filePath(inOem), name);
        }
        return under(madeFolder(program.filePath(lowerKind)), name);
    }
    if (lowerKind == u"compiler") {
        // A compiler's name comes from the chip type, which settings and programs supply: it
        // must name a file inside the folder, never a path out of it.
        if (name.contains(u'/') || name.contains(QLatin1String("..")))
            return {};
        return under(madeFolder(program.filePath(QStringLiteral("compiler_mac"))), name);
    }
    return under(madeFolder(program.filePath(kind)), name);
}

QFileInfo Path(const QString &kind)
{
    return File(kind, QString());
}

QFileInfo FindOemImageFile(const QString &base, const QString &kind, const QString &extension)
{
    const QString folderKind = kind.isEmpty() ? QStringLiteral("oem") : kind;
    const QStringList extensions = extension.isEmpty()
                                       ? QStringList{QStringLiteral(".bmp"), QStringLiteral(".jpg"),
                                                     QStringLiteral(".gif"), QStringLiteral(".png")}
                                       : QStringList{extension};
    for (const QString &candidate : extensions) {
        const QFileInfo image = File(folderKind, base + candidate);
        if (!image.filePath().isEmpty() && image.exists())
            return image;
    }
    return {};
}

QString TrimDirectory(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString MacStrip(const QString &path)
{
    return path;
}

QString tmpFilename()
{
    return g_tmpFilename;
}

void RemoveTemporaryFiles()
{
    platform::RunTemporaryFolder::removeAll();
    g_tmpFilename.clear();
}

} // namespace CrossPlatform
