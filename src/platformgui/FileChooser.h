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

// What a save dialog answered: the chosen file's absolute path (empty on Cancel) and the
// position in the type list of the type chosen with it.
struct SaveChoice {
    QString path;
    int type = 0;
};

class FileChooser : public Service<FileChooser>
{
public:
    virtual QString openFile(const QString &title, const QString &startFolder,
                             const QList<FileType> &types) = 0;
    // The save dialog: starts in startFolder with suggestedName filled in (may be empty), the
    // first type chosen. A name typed without an extension may already carry the chosen
    // type's (withTypeExtension), as the platform's save panels add it. Cancel, and a service
    // that offers no save dialog, answer an empty path.
    virtual SaveChoice saveFile(const QString &title, const QString &startFolder,
                                const QString &suggestedName, const QList<FileType> &types);

    // The filter text of a type list, as QFileDialog reads it: "Name (*.a *.b);;All (*)".
    static QString filterText(const QList<FileType> &types);
    // The path with the type's first extension added when its file name has no "." at all
    // ("blink" gives "blink.bas"); as it is for a type of all files.
    static QString withTypeExtension(const QString &path, const FileType &type);

    static std::unique_ptr<FileChooser> makeDefault();
};

} // namespace platform
