#pragma once
// Reading a whole file in a test.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ostrel::test
{

// The bytes of the file at path; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace ostrel::test
