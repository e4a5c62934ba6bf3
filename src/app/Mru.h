#pragma once
// The recent-files list: at most ten program files, newest first, compared without regard to
// letter case. The Open Recent submenu mirrors it through a hook until the menu bar exists.

#include <QString>

#include <functional>

namespace Mru
{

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

// A chosen item of the Open Recent or compiler-test submenu: items named "Mru..." open the
// recent file named by the caption, others open the compiler test of the caption's chip type.
void ClickedMruList(const QString &itemName, const QString &caption);
// Opens compiler_tests/<chip type>.bas ("KOVRIN-08G2" and "KOVRIN 08G2" name "08G2"); while
// "#kovrin" may not change the chip type, the test's type becomes the one in use.
void HandleCompilerTest(const QString &chipType);
// The chip type a compiler-test caption names.
QString CompilerTestChipType(const QString &caption);

// Called after every change so the menu can show the list; empty until the menu exists.
void setMenuRefreshHook(std::function<void()> hook);
// Opens a program file in the first editor window (or the default one); empty until the
// editor window exists.
void setOpenFileHook(std::function<void(const QString &path)> hook);

} // namespace Mru
