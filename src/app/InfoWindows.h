#pragma once
// The information windows (configuration details, About) as the application core reaches
// them. The windows live in the editor module, above this one; it installs these hooks at
// start-up. Without a hook the call does nothing and says so by its result.

#include <QString>

#include <functional>

namespace InfoWindows
{

// Fills the configuration-details window with the title and the head above its report and
// shows it modally; returns when the window has closed.
using ConfigurationDetailsHook = std::function<void(const QString &title, const QString &head)>;
// Shows the About window modally.
using AboutHook = std::function<void()>;

void setConfigurationDetailsHook(ConfigurationDetailsHook hook);
void setAboutHook(AboutHook hook);

// false (and nothing shown) while no hook is installed.
bool ShowConfigurationDetails(const QString &title, const QString &head);
bool ShowAbout();

} // namespace InfoWindows
