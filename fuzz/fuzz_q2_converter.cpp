// Fuzz target of the Q2 converter. The input's first line (up to 64 bytes) is the switch
// string, the rest the program's bytes. Any input must convert without a crash or a hang.

#include "conversion/ConvertToQ2.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        return 0;

    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    qsizetype split = input.indexOf('\n');
    if (split < 0 || split > 64)
        split = 0;
    const QString switches = QString::fromUtf8(input.left(split));
    const QByteArray source = input.mid(split == 0 ? 0 : split + 1);

    const QString path = QDir(folder.path()).filePath(QStringLiteral("fuzz.bas"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(source);
    }
    conversion::ConvertToQ2 converter;
    converter.Convert(switches, path);

    for (const char *suffix : {".bq2", ".bas.$$1", ".bas.$$$"})
        QFile::remove(path.left(path.size() - 4) + QLatin1String(suffix));
    return 0;
}
