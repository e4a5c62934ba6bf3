// The file dialogs of the program's own kinds of files.
#include "app/CrossPlatform.h"

#include "app/App.h"
#include "app/Foreign.h"
#include "platformgui/FileChooser.h"

#include <QFileInfo>
#include <QList>

namespace CrossPlatform
{

namespace
{

// The type names stay in English whatever the language.
platform::FileType kovrinPrograms()
{
    return {QStringLiteral("KOVRIN Programs"), {QStringLiteral("bas")}};
}
platform::FileType textFiles()
{
    return {QStringLiteral("Text Files"), {QStringLiteral("txt")}};
}
platform::FileType allFiles()
{
    return {QStringLiteral("All Files"), {}};
}
platform::FileType tuneFiles()
{
    return {QStringLiteral("Tune Files"), {QStringLiteral("rtl"), QStringLiteral("rtttl")}};
}
platform::FileType xmlFiles()
{
    return {QStringLiteral("XML Files"), {QStringLiteral("xml")}};
}

QList<platform::FileType> programTypes()
{
    return {kovrinPrograms(), textFiles(), allFiles()};
}

// The remembered setting holds the last chosen file: its folder is where the dialog opens.
QString folderOf(const QString &rememberedFile)
{
    return TrimDirectory(rememberedFile);
}

// The save dialog's file, with the chosen type's extension on a name typed without one. When
// that made another name of an existing file, the dialog asked about the name as typed (if at
// all): the replace question is asked here about the file that will be written.
QString saveDialogue(const QString &title, const QString &startFolder, const QString &suggestedName,
                     const QList<platform::FileType> &types)
{
    const platform::SaveChoice choice =
        platform::FileChooser::current().saveFile(title, startFolder, suggestedName, types);
    if (choice.path.isEmpty())
        return QString();
    const QString target = platform::FileChooser::withTypeExtension(
        choice.path, types.value(choice.type, types.value(0)));
    if (target != choice.path && QFileInfo::exists(target)) {
        const QString question =
            QFileInfo(target).fileName() + QLatin1Char(' ') +
            Foreign::Foreign(12006, QStringLiteral("already exists.")) + lineBreak() +
            Foreign::Foreign(12007, QStringLiteral("Do you want to replace it?"));
        // Caution, Yes/No, No the default.
        if (MsgBox(question, 48 + 4 + 256, title) != 6)
            return QString();
    }
    return target;
}

QString remember(QString &setting, const QString &chosen)
{
    if (!chosen.isEmpty())
        setting = chosen;
    return chosen;
}

} // namespace

QString FileOpenDialogue()
{
    App &app = theApp();
    const QString chosen = platform::FileChooser::current().openFile(
        Foreign::Foreign(11576, QStringLiteral("Open KOVRIN Program")),
        folderOf(app.useLastSourceDirectory), programTypes());
    return remember(app.useLastSourceDirectory, chosen);
}

QString FileSaveAsDialogue(const QString &suggestedName)
{
    App &app = theApp();
    const QString chosen =
        saveDialogue(Foreign::Foreign(11577, QStringLiteral("Save KOVRIN Program")),
                     folderOf(app.useLastSourceDirectory), suggestedName, programTypes());
    return remember(app.useLastSourceDirectory, chosen);
}

QString FileTuneOpenDialogue()
{
    App &app = theApp();
    const QString chosen = platform::FileChooser::current().openFile(
        Foreign::Foreign(11578, QStringLiteral("Open Ring Tone Tune File")),
        folderOf(app.useLastTuneDirectory), {tuneFiles(), allFiles()});
    return remember(app.useLastTuneDirectory, chosen);
}

QString FileXmlSaveAsDialogue(const QString &suggestedName)
{
    return saveDialogue(Foreign::Foreign(11579, QStringLiteral("Save Syntax Colors")),
                        Path(QStringLiteral("syntax")).absoluteFilePath(), suggestedName,
                        {xmlFiles()});
}

} // namespace CrossPlatform
