#include "app/InfoWindows.h"

namespace InfoWindows
{

namespace
{

ConfigurationDetailsHook &configurationDetails()
{
    static ConfigurationDetailsHook hook;
    return hook;
}

AboutHook &about()
{
    static AboutHook hook;
    return hook;
}

} // namespace

void setConfigurationDetailsHook(ConfigurationDetailsHook hook)
{
    configurationDetails() = std::move(hook);
}

void setAboutHook(AboutHook hook)
{
    about() = std::move(hook);
}

bool ShowConfigurationDetails(const QString &title, const QString &head)
{
    // A copy: the window may be closed and the hook replaced while it runs.
    const ConfigurationDetailsHook hook = configurationDetails();
    if (!hook)
        return false;
    hook(title, head);
    return true;
}

bool ShowAbout()
{
    const AboutHook hook = about();
    if (!hook)
        return false;
    hook();
    return true;
}

} // namespace InfoWindows
