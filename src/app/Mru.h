#pragma once
// The recent-files list: at most ten program files, newest first, compared without regard to
// letter case. The Open Recent submenu mirrors it through a hook until the menu bar exists.

#include <QString>

#include <functional>

namespace Mru {

constexpr int kCapacity = 10;

// Puts the trimmed path first (moving it when present, dropping the oldest beyond ten). An
// empty path does nothing. A path holding a line break cannot be stored and is not added.
void AddToMruList(const QString &path);
// Empties the list.
void ClearMruList();
// Entry number (1 = newest) of the path, letter case ignored; 0 when absent.
int FindInMruList(const QString &path);
int GetMruCount();
// The path of entry i; empty outside 1..count.
QString GetMruList(int i);

// Called after every change so the menu can show the list; empty until the menu exists.
void setMenuRefreshHook(std::function<void()> hook);

} // namespace Mru
