#include "platformgui/FileChooser.h"

#include "platformgui/MouseCursor.h"

#include <QApplication>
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

std::unique_ptr<FileChooser> FileChooser::makeDefault()
{
    return std::make_unique<QtFileChooser>();
}

} // namespace platform
