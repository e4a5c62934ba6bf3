/*
 * Builds the paths of a compile's scratch files, writes source bytes to disk, evens out line ends
 * and deletes files. The functions share no state; each works on just what it is handed.
 */
#include "programming/TemporaryFiles.h"

#include "app/CrossPlatform.h"
#include "app/Foreign.h"

#include <QFile>
#include <QSaveFile>

namespace Kovrin
{

RunFiles TemporaryRunFiles()
{
    auto temp = [](const char *extension) {
        return CrossPlatform::File(QStringLiteral("temporary"), QString::fromLatin1(extension));
    };
    RunFiles files;
    files.bas = temp(".bas");
    files.err = temp(".err");
    files.lst = temp(".lst");
    files.asmFile = temp(".asm");
    files.obj = temp(".obj");
    files.eep = temp(".eep");
    files.eee = temp(".eee");
    return files;
}

bool WriteTemporarySource(const QFileInfo &file, const QByteArray &bytes, QString *error)
{
    QFile::remove(file.filePath());
    QSaveFile out(file.filePath());
    // Unbuffered, so that a short write (a full disk, a file-size limit) shows in write()'s
    // count: a buffered flush can report success for a file cut short.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (error)
            *error = out.errorString();
        return false;
    }
    // A count short of bytes.size(), which includes the -1 of a failed write, cancels the save;
    // commit() then discards the partial file instead of renaming it into place.
    if (out.write(bytes) != bytes.size())
        out.cancelWriting();
    out.commit();
    return true;
}

QString ToLfLineEnds(const QString &text)
{
    QString lf = text;
    // Pairs go first: replacing single CRs before them would turn "a\r\nb" into two line ends.
    lf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lf.replace(u'\r', u'\n');
    return lf;
}

void DeleteFile(const QFileInfo &file)
{
    const QString path = file.filePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // Success is judged by looking for the file again, not by remove()'s result, so a file that
    // vanished by other means raises no message.
    QFile::remove(path);
    if (QFileInfo::exists(path))
        CrossPlatform::Say(Foreign::Foreign(11622, QStringLiteral("Failed to delete file '")) +
                               file.absoluteFilePath() + u'\'',
                           16, Foreign::Foreign(11623, QStringLiteral("Internal Error")));
}

} // namespace Kovrin
