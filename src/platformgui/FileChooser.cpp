/*
 * Provides the default open and save dialogs over QFileDialog, with helpers for filters and
 * extensions. filterText turns the file types into one filter string in the same order, and
 * saveFile splits it again, so a position in the filter list is also an index into types. That
 * index picks the default extension and is returned with the chosen path.
 */
#include "platformgui/FileChooser.h"

#include "platformgui/MouseCursor.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>

namespace platform
{

namespace
{

class QtFileChooser final : public FileChooser
{
public:
    QString openFile(const QString &title, const QString &startFolder,
                     const QList<FileType> &types) override
    {
        ArrowWhileShown arrow;
        const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), title,
                                                            startFolder, filterText(types));
        return chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteFilePath();
    }

    SaveChoice saveFile(const QString &title, const QString &startFolder,
                        const QString &suggestedName, const QList<FileType> &types) override
    {
        ArrowWhileShown arrow;
        QString start = startFolder;
        // Joining the name to the folder makes the dialog open there with the name filled in.
        if (!suggestedName.isEmpty())
            start = QDir(startFolder).filePath(suggestedName);
        const QString filter = filterText(types);
        // Type names must not contain ";;", or the positions would no longer match those in types.
        const QStringList filters = filter.split(QStringLiteral(";;"));
        QFileDialog dialog(QApplication::activeWindow(), title, start, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The chosen type's extension goes onto a bare name before the dialog looks for the
        // file, so its replace question is about the file that will be written.
        const auto extensionOf = [&](const QString &nameFilter) {
            // An unknown filter gives -1 and so no suffix; a type without extensions also gives an
            // empty one, through value(0).
            const qsizetype type = filters.indexOf(nameFilter);
            return type >= 0 && type < types.size() ? types.at(type).extensions.value(0)
                                                    : QString();
        };
        // filterSelected reports only later choices, so the suffix for the first filter is set
        // here.
        dialog.setDefaultSuffix(extensionOf(filters.value(0)));
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&](const QString &nameFilter) {
                             dialog.setDefaultSuffix(extensionOf(nameFilter));
                         });
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        const QString chosen = dialog.selectedFiles().constFirst();
        if (chosen.isEmpty())
            return {};
        const qsizetype type = filters.indexOf(dialog.selectedNameFilter());
        // A filter that is not found is reported as type 0, so the index is never negative.
        return {QFileInfo(chosen).absoluteFilePath(), int(std::max<qsizetype>(type, 0))};
    }
};

} // namespace

QString FileChooser::filterText(const QList<FileType> &types)
{
    // A type "Text" with the extensions txt and log becomes "Text (*.txt *.log)"; one without
    // extensions matches every file with "*".
    QStringList filters;
    for (const FileType &type : types) {
        QStringList patterns;
        for (const QString &extension : type.extensions)
            patterns.append(QStringLiteral("*.") + extension);
        if (patterns.isEmpty())
            patterns.append(QStringLiteral("*"));
        filters.append(type.name + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters.join(QStringLiteral(";;"));
}

QString FileChooser::withTypeExtension(const QString &path, const FileType &type)
{
    // A dot anywhere in the file name counts as an extension: with txt, "notes" becomes
    // "notes.txt", while "notes.v2" and ".notes" stay as they are.
    if (path.isEmpty() || type.extensions.isEmpty() ||
        QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + type.extensions.constFirst();
}

// The base answer is the same empty choice as a cancelled dialog, so a chooser without saving need
// not override it.
SaveChoice FileChooser::saveFile(const QString &, const QString &, const QString &,
                                 const QList<FileType> &)
{
    return {};
}

std::unique_ptr<FileChooser> FileChooser::makeDefault()
{
    return std::make_unique<QtFileChooser>();
}

} // namespace platform
