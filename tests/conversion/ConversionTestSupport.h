#pragma once
// Shared by the conversion tests: a private folder for each test, program files written into
// it, and the version text golden files stand for with "{VERSION}".

#include "conversion/Q2Wizard.h"

#include "FileContents.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// gtest prints texts readably.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ostrel::test
{

inline QString conversionFixture(const QString &name)
{
    return QStringLiteral(OSTREL_FIXTURES "/conversion/") + name;
}

// A golden file with its version placeholder filled in.
inline QByteArray goldenText(const QString &name)
{
    QByteArray text = readFile(conversionFixture(name));
    text.replace("{VERSION}", Q2Wizard::Version().toUtf8());
    return text;
}

class ConversionFolder
{
public:
    QString path(const QString &name) const { return dir_.filePath(name); }
    QString dir() const { return dir_.path(); }
    QString write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path(name);
    }
    // The names in the folder, sorted.
    QStringList names() const
    {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

private:
    QTemporaryDir dir_;
};

} // namespace ostrel::test
