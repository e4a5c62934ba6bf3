#pragma once
// A program converted in a scratch folder: the body of the result (the lines after the
// header's set-up lines), the pin use the converter recorded and the failure hook's calls.
// The source file is left as it was.

#include "ConversionTestSupport.h"
#include "ConvertToQ2Probe.h"

#include "conversion/ConvertToQ2.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <QString>
#include <QStringList>

namespace ostrel::test
{

struct Converted {
    QByteArray body;
    QString pinUse;
    QStringList failures;
};

inline Converted convertBody(const QByteArray &program, const QString &switches)
{
    ConversionFolder folder;
    const QString path = folder.write("p.bas", program + "\n");
    Converted result;
    conversion::ConvertToQ2::setFailedObserver(
        [&](const QString &message) { result.failures.append(message); });
    conversion::ConvertToQ2 q;
    EXPECT_TRUE(q.Convert(switches, path));
    conversion::ConvertToQ2::setFailedObserver({});
    EXPECT_EQ(readFile(path), program + "\n");
    const QByteArray text = readFile(folder.path("p.bq2"));
    const qsizetype setup = text.lastIndexOf("adcsetup");
    result.body = text.mid(text.indexOf("\n\n", setup) + 2);
    result.body.chop(1);
    result.pinUse = conversion::ConvertToQ2Probe::pinUse(q);
    return result;
}

} // namespace ostrel::test
