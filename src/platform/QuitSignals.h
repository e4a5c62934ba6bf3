#pragma once
// Ends the program in order when the system asks it to stop (SIGTERM, SIGINT from Ctrl+C in
// a terminal, SIGHUP at logout): the request reaches the event loop, so the settings are
// written and this run's temporary folder is removed, as for a quit from the menu.

#include <functional>

namespace platform::QuitSignals
{

// From now on those signals run onStop on the GUI thread, from the event loop.
// By default onStop quits the application.
void install(std::function<void()> onStop = {});

// Puts back the default handling of those signals.
void uninstall();

} // namespace platform::QuitSignals
