/*
 * Checks that one call of ResetModuleState brings back the starting values of Settings, Foreign,
 * Mru, CrossPlatform and Special_Edition. The test notes the starting values that it does not
 * spell out, changes each module, asserts that the changes took hold, resets and reads everything
 * again. Without the asserts in the middle, a value that had never moved would pass the later
 * checks.
 */
#include "app/ModuleState.h"

#include "TestSupport.h"
#include "app/App.h"
#include "app/CableDiscovery.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "app/Mru.h"
#include "app/SerialPortAccess.h"
#include "app/Settings.h"
#include "app/Special_Edition.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{

// Every piece of module state is changed, then one reset brings all of it back to the start.
TEST(ModuleState, OneResetReturnsEveryModuleToProgramStart)
{
    ostrel::test::resetAllState();
    const int englishNumber = Foreign::numLanguage();
    const QString builtEdition = Special_Edition::Special_Edition_Text();
    // Kept outside the inner block because the hooks hold a reference to it, while the App inside
    // the block is gone before the last reset.
    int refreshes = 0;
    {
        App app;
        app.useMacPortNamePrefix = QStringLiteral("/nonexistent/tty");
        Settings::SetSection(QStringLiteral("Target"));
        Foreign::SetLanguage(QStringLiteral("German"), 0, nullptr);
        Foreign::setOptionsRefreshHook([&] { ++refreshes; });
        Mru::setMenuRefreshHook([&] { ++refreshes; });
        Mru::AddToMruList(QStringLiteral("/tmp/blink.bas"));
        const QString temporary =
            CrossPlatform::File(QStringLiteral("temporary"), QStringLiteral(".bas")).absolutePath();
        const QString base = CrossPlatform::tmpFilename();
        // The prefix names no existing device, but the port name asked for is still remembered as
        // the last one selected.
        CrossPlatform::OpenSerialPort(nullptr, QStringLiteral("USB3"), 9600, QStringLiteral("Debug"));
        CrossPlatform::setDeviceFolder(QStringLiteral("/nonexistent"));
        Special_Edition::Edition edition;
        edition.text = QStringLiteral("Classroom");
        Special_Edition::overrideEdition(&edition);
        ASSERT_FALSE(Settings::CurrentFile().isEmpty());
        ASSERT_NE(Foreign::numLanguage(), englishNumber);
        ASSERT_FALSE(base.isEmpty());
        ASSERT_TRUE(QFileInfo(temporary).isDir());
        ASSERT_EQ(CrossPlatform::lastPortNameSelected(), "USB3");
        ASSERT_EQ(Special_Edition::Special_Edition_Text(), "Classroom");
        // Adding to the recent files above has already called a hook, so the count starts again
        // from zero.
        refreshes = 0;

        ResetModuleState();

        EXPECT_TRUE(Settings::CurrentFile().isEmpty());
        EXPECT_TRUE(Settings::CurrentSection().isEmpty());
        EXPECT_EQ(Foreign::numLanguage(), englishNumber);
        EXPECT_EQ(Mru::GetMruCount(), 0);
        EXPECT_TRUE(CrossPlatform::tmpFilename().isEmpty());
        // The temporary folder must be gone from the disk, not just forgotten by the module.
        EXPECT_FALSE(QFileInfo::exists(temporary));
        EXPECT_EQ(CrossPlatform::lastPortNameSelected(), "");
        EXPECT_EQ(CrossPlatform::deviceFolder(), "/dev");
        EXPECT_EQ(Special_Edition::Special_Edition_Text(), builtEdition);
        // Level 2 and a new recent file would each call a hook if it were still set.
        Foreign::SetLanguage(QStringLiteral("English"), 2, nullptr);
        Mru::AddToMruList(QStringLiteral("/tmp/blink.bas"));
        EXPECT_EQ(refreshes, 0); // the hooks went too
    }
    ostrel::test::resetAllState();
}

} // namespace
