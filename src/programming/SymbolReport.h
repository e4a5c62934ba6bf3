#pragma once
// The compiler's symbol report (.asm): it refills an editor window's code explorer, label list
// and variable names, the firmware and bug lists, and tells what follows a download.

#include <QFileInfo>
#include <QString>
#include <QStringList>

class KovrinEditorHost;

namespace Kovrin
{

// Reads the report for the window whose operation compiled, in mode with run (the value of
// compilerKovrinRun when called, taken as a copy: the read changes compilerKovrinRun). A report that cannot be opened is reported as an internal
// problem and read as empty.
void LoadCodeExplorer(KovrinEditorHost *editor, const QFileInfo &reportFile, int mode,
                      QString run);
// The same with the report's lines already read; null lines stand for a report that could
// not be opened.
void LoadCodeExplorerLines(KovrinEditorHost *editor, const QStringList *lines, int mode,
                           QString run);

// One trimmed line each.
void LoadCodeExplorerDirective(KovrinEditorHost *editor, const QString &line);
void LoadCodeExplorerCommand(KovrinEditorHost *editor, const QString &line, int mode,
                             const QString &run);
void AddLabel(KovrinEditorHost *editor, const QString &line);
void AddSymbolConstant(KovrinEditorHost *editor, const QString &line);
void AddSymbolVariable(KovrinEditorHost *editor, const QString &line);
// Every word, byte and bit variable of the chip type in use, in the "Variables" folder.
void LoadCodeExplorerPresetGroupedVariables(KovrinEditorHost *editor);

// A firmware requirement: two hexadecimal digits (a digit that is none counts 0), one
// separator and the reason. A text shorter than the two digits is skipped. A requirement of
// B.1 also goes to the bug list as B.B.
void AddToFirmList(const QString &text);
void AddToBugList(const QString &text);

} // namespace Kovrin
