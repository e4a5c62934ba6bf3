/*
 * Keeps the recent paths in memory and opens the files picked from the menus. ClickedMruList sends
 * a choice either to the recent files or to HandleCompilerTest; both check that the file exists,
 * tell the user when it does not, and otherwise pass an absolute path to the open hook. The list
 * and both hooks share one state object, and an unset hook is skipped.
 */
#include "app/Mru.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"

#include <QFileInfo>
#include <QStringList>

#include <utility>

namespace
{

struct State {
    QStringList entries; // newest first
    std::function<void()> menuRefresh;
    std::function<void(const QString &)> openFile;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

namespace Mru
{

void AddToMruList(const QString &path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return;
    // A line break would split the entry over several lines of the settings file.
    if (trimmed.contains(QLatin1Char('\n')) || trimmed.contains(QLatin1Char('\r')))
        return;
    State &s = state();
    const int found = FindInMruList(trimmed);
    // A path already in front keeps its stored spelling, even if the new one differs in letter
    // case; an older entry is removed and the new spelling goes in front. Positions count from 1
    // but the list from 0, so entry 3 is removeAt(2).
    if (found != 1) {
        if (found > 1)
            s.entries.removeAt(found - 1);
        s.entries.prepend(trimmed);
        while (s.entries.size() > kCapacity)
            s.entries.removeLast();
    }
    if (s.menuRefresh)
        s.menuRefresh();
}

void ClearMruList()
{
    state().entries.clear();
}

int FindInMruList(const QString &path)
{
    const QStringList &entries = state().entries;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).compare(path, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

int GetMruCount()
{
    return int(state().entries.size());
}

QString GetMruList(int i)
{
    const QStringList &entries = state().entries;
    if (i < 1 || i > entries.size())
        return {};
    return entries.at(i - 1);
}

namespace
{

void open(const QString &path)
{
    if (state().openFile)
        state().openFile(path);
}

QString cannotFind(const QString &what)
{
    return Foreign::Foreign(11662, QStringLiteral("Cannot find file '")) + what + QLatin1Char('\'');
}

} // namespace

void ClickedMruList(const QString &itemName, const QString &caption)
{
    if (caption.isEmpty())
        return;
    if (!itemName.startsWith(QLatin1String("Mru"), Qt::CaseInsensitive)) {
        HandleCompilerTest(caption);
        return;
    }
    // A relative caption would be looked up in whatever the current directory happens to be, so it
    // is reported as not found.
    const QFileInfo file(caption);
    if (!file.isAbsolute() || !file.exists()) {
        CrossPlatform::Say(cannotFind(caption), 64,
                           Foreign::Foreign(11663, QStringLiteral("Open Recent")));
        return;
    }
    AddToMruList(caption);
    open(file.absoluteFilePath());
}

QString CompilerTestChipType(const QString &caption)
{
    // "KOVRIN-08G2" loses its first six characters, then the hyphen; "KOVRIN 08G2" loses the blank
    // by trimming. Both give "08G2". A caption without the prefix comes back unchanged.
    QString type = caption;
    if (type.startsWith(QLatin1String("KOVRIN"), Qt::CaseInsensitive)) {
        type = type.mid(6).trimmed();
        if (type.startsWith(QLatin1Char('-')))
            type.remove(0, 1);
    }
    return type;
}

void HandleCompilerTest(const QString &chipType)
{
    const QString type = CompilerTestChipType(chipType);
    const QFileInfo file =
        CrossPlatform::File(QStringLiteral("compiler_tests"), type + QStringLiteral(".bas"));
    const QString title = QStringLiteral("Open Compiler Test");
    if (file.filePath().isEmpty()) {
        CrossPlatform::Say(cannotFind(type), 64, title);
        return;
    }
    if (!file.exists()) {
        CrossPlatform::Say(cannotFind(file.absoluteFilePath()), 64, title);
        return;
    }
    open(file.absoluteFilePath());
    // Reached only when the file exists, so a failed choice leaves the chip type in use as it was.
    if (hasApp() && !theApp().flgAllowHashKovrinAutoChange)
        theApp().useKovrinType = type.toUpper();
}

void setOpenFileHook(std::function<void(const QString &)> hook)
{
    state().openFile = std::move(hook);
}

void setMenuRefreshHook(std::function<void()> hook)
{
    state().menuRefresh = std::move(hook);
}

} // namespace Mru
