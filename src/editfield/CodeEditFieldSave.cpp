// The program file writer: the whole text, no byte-order mark, every line end CR LF (or LF
// with the application's Unix setting), nothing added at the end. The file is replaced only
// once all of it is written, so a failure or a kill during the save leaves the old file.

#include "editfield/CodeEditField.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"

#include <QSaveFile>
#include <QStringEncoder>

#include <cerrno>

namespace
{

QString withUnixLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Why a save file could not be opened. Qt words the two refusals it makes before asking the
// system with the path in them; the system's own reason says it without.
QString openError(const QSaveFile &out, const QFileInfo &file)
{
    const QFileInfo target(file.filePath());
    if (target.isDir())
        return qt_error_string(EISDIR);
    if (target.exists() && !target.isWritable())
        return qt_error_string(EACCES);
    return out.errorString();
}

} // namespace

bool CodeEditField::Save(const QFileInfo &file, const QString &fileType,
                         std::optional<QStringConverter::Encoding> encoding)
{
    // This platform keeps no file type metadata: the type name changes no byte.
    Q_UNUSED(fileType);
    mSaveError.clear();
    if (file.filePath().isEmpty()) {
        mSaveError = qt_error_string(ENOENT);
        return false;
    }
    QString text = Text();
    // Read at each save: turning the setting on changes the next save's line ends.
    const bool unixLineEnds = hasApp() && theApp().flgSaveAsUnix;
    text = unixLineEnds ? withUnixLineEnds(text) : CrossPlatform::ConvertUnixToWindowsCrLf(text);
    QStringEncoder encoder(encoding.value_or(QStringConverter::Utf8));
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError()) {
        mSaveError = Foreign::Foreign(12024, QStringLiteral("The text cannot be written in this encoding"));
        return false;
    }
    QSaveFile out(file.filePath());
    // Unbuffered, so that each write reaches the system here and a refused one is seen with
    // its reason: a buffered flush of a short write (a full disk, a size limit) reports none.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        mSaveError = openError(out, file);
        return false;
    }
    // After a short write the next one fails with the system's reason.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written != bytes.size() || out.error() != QFileDevice::NoError) {
        mSaveError = out.errorString();
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        mSaveError = out.errorString();
        return false;
    }
    ResetUndoDirtyFlag();
    ClearDirtyLines();
    return true;
}

bool CodeEditField::Save(const QFileInfo &file, std::optional<QStringConverter::Encoding> encoding)
{
    return Save(file, QStringLiteral("Text"), encoding);
}
