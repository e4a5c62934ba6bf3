#include "app/Mru.h"

#include <QStringList>

#include <utility>

namespace {

struct State {
    QStringList entries; // newest first
    std::function<void()> menuRefresh;
};

State &state()
{
    static State s;
    return s;
}

} // namespace

namespace Mru {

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

void ClearMruList() { state().entries.clear(); }

int FindInMruList(const QString &path)
{
    const QStringList &entries = state().entries;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).compare(path, Qt::CaseInsensitive) == 0)
            return int(i) + 1;
    return 0;
}

int GetMruCount() { return int(state().entries.size()); }

QString GetMruList(int i)
{
    const QStringList &entries = state().entries;
    if (i < 1 || i > entries.size())
        return {};
    return entries.at(i - 1);
}

void setMenuRefreshHook(std::function<void()> hook) { state().menuRefresh = std::move(hook); }

} // namespace Mru
