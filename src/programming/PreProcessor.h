#pragma once
// The optional outside pre-processor that runs on the temporary source before each compile.

#include <QString>

namespace Kovrin
{

// Runs App.secretPreProcessorExeFileName, when set, with the five arguments caller, the mode's
// name, type, port and basPath. true: go on and compile. false: a message has been shown
// (no such program, or it failed or did not end within the time-out).
bool PreProcess(const QString &caller, int mode, const QString &type, const QString &port,
                const QString &basPath);

} // namespace Kovrin
