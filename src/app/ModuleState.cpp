/*
 * Works through the modules' own resets and setters and holds no state itself. Passing {} installs
 * an empty function, so a hook left by one test cannot call into a window that is already gone.
 */
#include "app/ModuleState.h"

#include "app/CableDiscovery.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "app/InfoWindows.h"
#include "app/Mru.h"
#include "app/SerialPortAccess.h"
#include "app/Settings.h"
#include "app/Special_Edition.h"

void ResetModuleState()
{
    Settings::Reset();
    Foreign::Reset();
    Foreign::setEditorRefreshHook({});
    Foreign::setOptionsRefreshHook({});
    Mru::ClearMruList();
    Mru::setMenuRefreshHook({});
    CrossPlatform::RemoveTemporaryFiles();
    CrossPlatform::ForgetLastPortName();
    CrossPlatform::setDeviceFolder(QString());
    Special_Edition::overrideEdition(nullptr);
    InfoWindows::setConfigurationDetailsHook({});
    InfoWindows::setAboutHook({});
}
