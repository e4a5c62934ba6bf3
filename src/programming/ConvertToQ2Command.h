#pragma once
// The Convert To Q2 command: hands the document, through the temporary source, to the Q2
// conversion, keeps its switches, offers the target's chip type and opens the result as a new
// untitled document. The window's own document is not changed.

#include <QFileInfo>
#include <QString>

#include <functional>

class KovrinEditorHost;

namespace Kovrin
{

// What the command uses of the conversion and of the application core. Unset, the conversion
// is Q2Wizard's own; File.OpenUntitled is installed by the application core.
struct Q2Hooks {
    // Q2Wizard.Run(switches, basPath): true only when the user converted in its window.
    std::function<bool(const QString &switches, const QString &basPath)> run;
    // Q2Wizard.switches after that conversion.
    std::function<QString()> switches;
    // File.OpenUntitled(file, disableConversion).
    std::function<void(const QFileInfo &file, bool disableConversion)> openUntitled;
};
void setQ2Hooks(Q2Hooks hooks);

// Returns at once while a chip operation holds the lock: both share the temporary files.
void ConvertToQ2(KovrinEditorHost *editor);

} // namespace Kovrin
