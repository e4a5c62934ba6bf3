// The program file writer: the whole text, no byte-order mark, every line end CR LF (or LF
// with the application's Unix setting), nothing added at the end. The file is replaced only
// once all of it is written, so a failure or a kill during the save leaves the old file.

#include "editfield/CodeEditField.h"

#include "app/App.h"
#include "app/CrossPlatform.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace
{

QString withUnixLineEnds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

bool CodeEditField::Save(const QFileInfo &file, const QString &fileType,
                         std::optional<QStringConverter::Encoding> encoding)
{
    // This platform keeps no file type metadata: the type name changes no byte.
    Q_UNUSED(fileType);
    if (file.filePath().isEmpty())
        return false;
    QString text = Text();
    // Read at each save: turning the setting on changes the next save's line ends.
    const bool unixLineEnds = hasApp() && theApp().flgSaveAsUnix;
    text = unixLineEnds ? withUnixLineEnds(text) : CrossPlatform::ConvertUnixToWindowsCrLf(text);
    QStringEncoder encoder(encoding.value_or(QStringConverter::Utf8));
    const QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return false;
    QSaveFile out(file.filePath());
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The commit alone does not notice buffered bytes that never reached the disk (a full
    // disk, a size limit): flush first and give up on any refused write.
    if (out.write(bytes) != bytes.size() || !out.flush() || out.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    ResetUndoDirtyFlag();
    ClearDirtyLines();
    return true;
}

bool CodeEditField::Save(const QFileInfo &file, std::optional<QStringConverter::Encoding> encoding)
{
    return Save(file, QStringLiteral("Text"), encoding);
}
