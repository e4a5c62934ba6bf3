#pragma once
// The download road after a good compile of Clear Hardware Memory, Program and the calibration
// downloads: the download window, its outcome (the automatic chip-type change, the firmware
// requirements) and the end by mode in a message, the debug window or the terminal.

#include "programming/KovrinHooks.h"

namespace Kovrin
{

// The stage itself: false when it ended the run early (a failure told), true when the common
// end of the run is to follow.
bool DownloadAndReport(DownloadRun &run);

// Installs the download stage and the automatic chip-type change into the chip operations'
// road. The program calls it once at start-up.
void InstallDownloadRoad();

} // namespace Kovrin
