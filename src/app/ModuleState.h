#pragma once
// The state app's modules keep between calls, all returned to program start at once: the
// settings' current file, section and block write; the language and its placeholders; the
// recent files; this run's temporary folders and their base name; the last port name chosen;
// the device folder and the edition set for tests; the refresh hooks and information-window hooks windows installed. Tests call this in place of each module's
// own reset, so no module is forgotten.

void ResetModuleState();
