/*
 * Answers folder queries from Qt's standard paths and the application object, asking afresh on
 * each call.
 */
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform
{

namespace
{

class SystemFolders final : public Folders
{
public:
    QString preferences() const override
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    }
    QString documents() const override
    {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    QString systemTemporary() const override { return QDir::tempPath(); }
    QString executable() const override { return QCoreApplication::applicationFilePath(); }
    // Derived from the executable's path, so /opt/tool/bin/app gives /opt/tool/bin; the current
    // working directory plays no part as long as that path is absolute.
    QString program() const override { return QFileInfo(executable()).absolutePath(); }
};

} // namespace

std::unique_ptr<Folders> Folders::makeDefault()
{
    return std::make_unique<SystemFolders>();
}

} // namespace platform
