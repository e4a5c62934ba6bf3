#include "wizards/TuneFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace TuneFile
{

Loaded LoadTune(const QString &path)
{
    Loaded loaded;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        return loaded;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return loaded;
    // One byte more than allowed tells a file at the limit from a longer one, whatever size
    // the file system reports.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes) {
        loaded.tooLarge = true;
        return loaded;
    }
    QStringDecoder decoder(QStringConverter::Utf8);
    loaded.text = decoder.decode(bytes);
    return loaded;
}

} // namespace TuneFile
