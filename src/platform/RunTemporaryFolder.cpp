#include "platform/RunTemporaryFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace platform::RunTemporaryFolder
{

namespace
{

// Keyed by the parent's canonical path. Destroyed at exit, which removes the folders even
// when the program ends without the orderly quit.
QHash<QString, std::shared_ptr<QTemporaryDir>> &folders()
{
    static QHash<QString, std::shared_ptr<QTemporaryDir>> made;
    return made;
}

} // namespace

QString inside(const QString &parent)
{
    const QFileInfo info(parent);
    if (parent.isEmpty() || !info.isDir())
        return {};
    const QString key = info.canonicalFilePath();
    auto &made = folders();
    if (auto found = made.constFind(key); found != made.constEnd()) {
        if (QFileInfo((*found)->path()).isDir())
            return (*found)->path();
        // Someone removed it under us: make a fresh one rather than hand out a missing folder.
        made.remove(key);
    }
    auto folder =
        std::make_shared<QTemporaryDir>(QDir(key).filePath(QStringLiteral("ostrel-XXXXXX")));
    if (!folder->isValid())
        return {};
    made.insert(key, folder);
    return folder->path();
}

void removeAll()
{
    folders().clear();
}

} // namespace platform::RunTemporaryFolder
