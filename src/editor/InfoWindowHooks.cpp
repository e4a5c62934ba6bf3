/*
 * Registers two display functions with InfoWindows, which the application core then calls through
 * the hooks.
 */
#include "editor/InfoWindowHooks.h"

#include "app/InfoWindows.h"
#include "editor/KOVRINAbout.h"
#include "editor/KOVRINInfo.h"

void InstallInfoWindowHooks()
{
    InfoWindows::setConfigurationDetailsHook(&KOVRINInfo::ShowWithHead);
    InfoWindows::setAboutHook(&KOVRINAbout::ShowModal);
}
