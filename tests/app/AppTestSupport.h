#pragma once
// A clean start for the application tests: a fresh App, an empty program folder, an empty
// device folder, no settings file, English, an empty recent-files list.

#include "app/App.h"
#include "app/CableDiscovery.h"
#include "app/Mru.h"
#include "app/Settings.h"
#include "app/Foreign.h"

#include "FileContents.h"
#include "FileSizeLimit.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace ostrel::test
{

class AppStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetAllState();
        setProgramFolder(program.path());
        CrossPlatform::setDeviceFolder(devices.path());
        removeSettingsFiles();
        app = std::make_unique<App>();
    }
    void TearDown() override
    {
        app.reset();
        removeSettingsFiles();
        resetAllState();
    }

    static QString preferences(const QString &name)
    {
        return QDir(QFileInfo(Settings::SettingsFilePath()).absolutePath()).filePath(name);
    }
    static void removeSettingsFiles()
    {
        for (const char *name : {"ostrel.ini", "ostrel.oem", "edition.ini"}) {
            const QString path = preferences(QLatin1String(name));
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            if (QFileInfo(path).isDir())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }
    void writeSettings(const QByteArray &bytes) { writeFile(preferences("ostrel.ini"), bytes); }
    // A new start of the program: a fresh App that loads the settings as they are on disk.
    void restart()
    {
        app = std::make_unique<App>();
        Settings::Reset();
        Foreign::Reset();
        app->LoadOptions();
    }
    void restartWith(const QByteArray &settings)
    {
        writeSettings(settings);
        restart();
    }
    QString programFile(const QString &name) const { return QDir(program.path()).filePath(name); }

    QTemporaryDir program;
    QTemporaryDir devices;
    std::unique_ptr<App> app;
};

} // namespace ostrel::test
