#pragma once
// The platform's open-file and save-file dialogs. Callers name the title, the folder it starts in and the
// file types it offers; the answer is the chosen file's absolute path, or empty on Cancel.

#include "platform/Service.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace platform
{

// One entry of the dialog's type list: its name and extensions without dots ("bas").
// No extension means every file.
struct FileType {
    QString name;
    QStringList extensions;
};

class FileChooser : public Service<FileChooser>
{
public:
    virtual QString openFile(const QString &title, const QString &startFolder,
                             const QList<FileType> &types) = 0;
    // The save dialog: starts in startFolder with suggestedName filled in (may be empty); the
    // answer is the chosen file's absolute path, or empty on Cancel (also from a service that
    // offers no save dialog).
    virtual QString saveFile(const QString &title, const QString &startFolder,
                             const QString &suggestedName, const QList<FileType> &types);

    // The filter text of a type list, as QFileDialog reads it: "Name (*.a *.b);;All (*)".
    static QString filterText(const QList<FileType> &types);

    static std::unique_ptr<FileChooser> makeDefault();
};

} // namespace platform
