#pragma once
// Shared by the information-window tests: a clean App on an empty program folder, the
// window hooks installed, and no window left behind.

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "editor/InfoWindowHooks.h"

#include "FileContents.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace ostrel::test
{

inline QString editorFixture(const QString &name)
{
    return QStringLiteral(OSTREL_FIXTURES "/editor/") + name;
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// When OSTREL_SCREENSHOT_DIR is set, a picture of the window is kept there for people to
// look at.
inline void keepScreenshot(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("OSTREL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

class InfoWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetAllState();
        setProgramFolder(program.path());
        app = std::make_unique<App>();
        InstallInfoWindowHooks();
    }
    void TearDown() override
    {
        // Closed windows delete themselves later; let them go before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        resetAllState();
    }

    QString inProgram(const QString &relative) const
    {
        return QDir(program.path()).filePath(relative);
    }

    QTemporaryDir program;
    std::unique_ptr<App> app;
};

} // namespace ostrel::test
