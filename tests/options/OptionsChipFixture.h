#pragma once
// The options window against the simulated chip: the stand-in compiler as kovrin08g2 in the
// program folder, the device prefix "/dev/pts/" and an editor window double as the caller.

#include "OptionsFixture.h"
#include "OptionsPageAccess.h"

#include "../programming/DownloadChip.h"

#include "FileContents.h"
#include "app/CrossPlatform.h"
#include "programming/KovrinGlobals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ostrel::test
{

class OptionsChipTest : public OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        setProgramFolder(doubles.programFolder());
        Kovrin::resetGlobals();
        CrossPlatform::RemoveTemporaryFiles();
        qputenv("OSTREL_FAKE_LOG", QFile::encodeName(scratch.filePath("fake.log")));
        qputenv("OSTREL_FAKE_SCENARIO", QFile::encodeName(scratch.filePath("scenario")));
        QDir().mkpath(doubles.inProgram("compiler_mac"));
        QFile::link(QStringLiteral(OSTREL_FAKECOMPILER),
                    doubles.inProgram("compiler_mac/kovrin08g2"));
        app->useMacPortNamePrefix = DownloadChip::prefix();
        app->useKovrinType = QStringLiteral("08G2");
        app->flgAllowFirmwareCheckKovrinAutoChange = true;
    }
    void TearDown() override
    {
        OptionsTest::TearDown();
        qunsetenv("OSTREL_FAKE_LOG");
        qunsetenv("OSTREL_FAKE_SCENARIO");
        CrossPlatform::RemoveTemporaryFiles();
    }

    // The window as the editor's Options command leaves it while it is shown.
    PageOptions *open(const QString &portName)
    {
        app->usePortName = portName;
        PageOptions *window = PageOptions::make();
        window->setCalledByForm(&editor);
        return window;
    }
    void close(PageOptions *window)
    {
        window->close();
        flushDeletes();
    }

    // The log's lines that begin with key (without the key and its tab).
    QStringList logged(const QString &key) const
    {
        QStringList found;
        const QString log = QString::fromUtf8(readFile(scratch.filePath("fake.log")));
        for (const QString &line : log.split(u'\n'))
            if (line.startsWith(key + u'\t'))
                found << line.mid(key.size() + 1);
        return found;
    }

    FreshDoubles doubles;
    QTemporaryDir scratch;
    FakeEditor editor;
};

} // namespace ostrel::test
