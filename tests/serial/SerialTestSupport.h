#pragma once
// Shared pieces of the serial-tool tests: golden files and a fresh application object with
// the port prefix on the pseudo-terminals.

#include "FileContents.h"
#include "TestSupport.h"
#include "app/App.h"
#include "app/Foreign.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <gtest/gtest.h>

namespace ostrel::test
{

// Compares text with a golden file under tests/fixtures/serial; with OSTREL_UPDATE_GOLDEN
// set, writes the file instead (then read it before committing).
inline void expectGolden(const QString &relative, const QByteArray &text)
{
    const QString path = QStringLiteral(OSTREL_FIXTURES "/serial/") + relative;
    if (qEnvironmentVariableIsSet("OSTREL_UPDATE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QSaveFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        ASSERT_TRUE(out.commit());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(in.readAll().toStdString(), text.toStdString()) << path.toStdString();
}

// The chip types the program accepts.
inline QStringList allChipTypes()
{
    return {"08",   "08G",  "08G2", "08G2LP", "14G",         "14G2",        "18",
            "18E",  "18G",  "18G2", "18Q",    "20G",         "20G2",        "20Q2",
            "28",   "28E",  "28Q / 40Q", "28Q1 / 40Q1", "28Q2 / 40Q2", "28Q", "28Q1",
            "28Q2", "40Q",  "40Q1", "40Q2"};
}

} // namespace ostrel::test
