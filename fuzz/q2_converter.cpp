// Fuzz target of the Q2 converter. The input's first line (up to 64 bytes) is the switch
// string, the rest the program's bytes. Any input must convert without a crash or a hang,
// and for a source without the text IO_ every IO_ name of the result is declared by its
// header, in every target's block.

#include "conversion/ConvertToQ2.h"

#include "../tools/fakecompiler/Q2Source.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

// Every IO_ name the conversion wrote is declared, whichever target the first define line
// selects (or the one target of a flat header).
void checkDeclared(const QString &converted)
{
    QStringList targets;
    static const QRegularExpression define(QStringLiteral("^(?:  |' )#define for(\\w+)$"),
                                           QRegularExpression::MultilineOption);
    for (auto match = define.globalMatch(converted); match.hasNext();)
        targets.append(match.next().captured(1));
    if (targets.isEmpty())
        targets.append(QString());
    for (const QString &target : targets) {
        const QString program =
            target.isEmpty() ? converted : fakecompiler::withFirstDefine(converted, target);
        for (const QString &error : fakecompiler::checkQ2Source(program).errors) {
            if (error.contains(QLatin1String("undeclared symbol"))) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(target), qPrintable(error));
                std::abort();
            }
        }
    }
}

} // namespace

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
    if (converter.Convert(switches, path) && !source.toUpper().contains("IO_")) {
        QFile result(path.left(path.size() - 4) + QStringLiteral(".bq2"));
        if (result.open(QIODevice::ReadOnly))
            checkDeclared(QString::fromUtf8(result.readAll()));
    }

    for (const char *suffix : {".bq2", ".bas.$$1", ".bas.$$$"})
        QFile::remove(path.left(path.size() - 4) + QLatin1String(suffix));
    return 0;
}
