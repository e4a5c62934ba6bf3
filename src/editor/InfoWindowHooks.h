#pragma once
// Connects the application core to the information windows of this module: the problem
// report opens the configuration-details window, the application's Help > About opens the
// About window. main() calls it once at start-up.

void InstallInfoWindowHooks();
