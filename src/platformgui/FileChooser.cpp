#include "platformgui/FileChooser.h"

#include "platformgui/MouseCursor.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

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

    QString saveFile(const QString &title, const QString &startFolder,
                     const QString &suggestedName, const QList<FileType> &types) override
    {
        ArrowWhileShown arrow;
        QString start = startFolder;
        if (!suggestedName.isEmpty())
            start = QDir(startFolder).filePath(suggestedName);
        const QString chosen = QFileDialog::getSaveFileName(QApplication::activeWindow(), title,
                                                            start, filterText(types));
        return chosen.isEmpty() ? QString() : QFileInfo(chosen).absoluteFilePath();
    }
};

} // namespace

QString FileChooser::filterText(const QList<FileType> &types)
{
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

QString FileChooser::saveFile(const QString &, const QString &, const QString &,
                              const QList<FileType> &)
{
    return QString();
}

std::unique_ptr<FileChooser> FileChooser::makeDefault()
{
    return std::make_unique<QtFileChooser>();
}

} // namespace platform
