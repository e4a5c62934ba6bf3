// A stand-in for the Q2 compilers: `fakeq2compiler [switches] file.bas` compiles nothing
// but checks the program as Q2Source.h says, writes file.err (the errors, or a summary line
// after a good check) and an empty file.asm beside it, and exits 0 when the check is good and
// 1 otherwise; 2 when the file cannot be read.

#include "Q2Source.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace
{

bool writeBeside(const QString &path, const QString &suffix, const QByteArray &bytes)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    QSaveFile file((dot > path.lastIndexOf(QLatin1Char('/')) ? path.left(dot) : path) + suffix);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.last().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: fakeq2compiler [switches] file.bas\n");
        return 2;
    }
    const QString path = args.last();
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(source.errorString()));
        return 2;
    }
    const fakecompiler::Q2Check check = fakecompiler::checkQ2Source(QString::fromUtf8(source.readAll()));
    QByteArray report;
    for (const QString &error : check.errors)
        report += error.toUtf8() + '\n';
    if (check.errors.isEmpty())
        report = "No errors. " + QByteArray::number(check.declared.size()) + " symbols.\n";
    if (!writeBeside(path, QStringLiteral(".err"), report) ||
        !writeBeside(path, QStringLiteral(".asm"), QByteArray()))
        return 2;
    std::fputs(report.constData(), check.errors.isEmpty() ? stdout : stderr);
    return check.errors.isEmpty() ? 0 : 1;
}
