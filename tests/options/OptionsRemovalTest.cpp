/*
 * Opens the options window under different removal lists and compares which controls are hidden.
 * The shared helper stores the list in the settings before it asks for the window, gathers the
 * hidden controls by name, then closes the window and runs its deferred deletion so that the next
 * list meets a new window. The table test subtracts what an empty list already hides, so its rows
 * name just the effect of the keys.
 */
#include "OptionsFixture.h"

#include <QSet>

namespace
{

using namespace ostrel::test;

// isHidden() tells a widget's own state, so a control on a tab page that is not in front does not
// count as hidden for that reason.
QSet<QString> hiddenControls(KOVRINOptions &window)
{
    QSet<QString> hidden;
    for (const auto &[name, w] : createdControls(window))
        if (w->isHidden())
            hidden.insert(name);
    return hidden;
}

// The controls hidden once a window has opened with that removal list.
QSet<QString> hiddenAfterOpening(App &app, const QString &list)
{
    app.oemRemoveOptions = list;
    KOVRINOptions *window = KOVRINOptions::instance();
    const QSet<QString> hidden = hiddenControls(*window);
    EXPECT_EQ(window->All_tabPanel()->count(), 6);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return hidden;
}

const QStringList kColorPickers = {
    "Colors_pickerBackColor", "Colors_pickerBorderColor", "Colors_pickerCaretColor",
    "Colors_pickerDirtyLinesColor", "Colors_pickerGutterBackColor",
    "Colors_pickerGutterSeparationColor", "Colors_pickerLineNumberColor",
    "Colors_pickerTextColor", "Colors_pickerTextSelColor", "Colors_lblBackColor",
    "Colors_lblBorderColor", "Colors_lblCaretColor", "Colors_lblDefaultTextColor",
    "Colors_lblGutterBackColor", "Colors_lblGutterSeparationColor",
    "Colors_lblLineNumbersColor", "Colors_lblTextSelectionColor"};

TEST_F(OptionsTest, TheRemovalListHidesWhatItsKeysName)
{
    // Commas and blanks both part the keys. "Win:Mode" is one key for another platform and hides
    // nothing, while "Win: Mode" falls into two, and the bare "Mode" then hides the group.
    const std::pair<const char *, QStringList> cases[] = {
        {"", {}},
        {" , ,, ", {}},
        {"Port", {}},
        {"Mode", {"Mode_grpKOVRIN"}},
        {"Mode, Mode_Firmware", {"Mode_grpKOVRIN", "Mode_btnFirmware"}},
        {"Mac:Mode", {"Mode_grpKOVRIN"}},
        {"mAC:mode", {"Mode_grpKOVRIN"}},
        {"Win:Mode", {}},
        {"LIN:Mode", {}},
        {"Mac: Mode", {"Mode_grpKOVRIN"}},
        {"Win: Mode", {"Mode_grpKOVRIN"}},
        {"Mode_FirmwareX", {}},
        {"Language_x", {}},
        {"Language_", {}},
        {"Text_Tabs, Editor_ShowBorder mode_firmware",
         {"Text_lblTabWidth", "Text_txtTabWidth", "Editor_chkShowBorder", "Mode_btnFirmware"}},
        {"Port_Test", {"Port_grpTest", "Port_optTest(0)", "Port_optTest(1)", "Port_optTest(2)"}},
        {"Port_ListSerialPorts Port_CBL540ModProbe", {}},
        {"Port_Win,Port_MacFindCBL540",
         {"Port_grpPortWin", "Port_popPortWin", "Port_btnMacFindCbl540"}},
        {"Colors_ColorPickers", kColorPickers},
        {"Editor_RightMargin",
         {"Editor_txtRightMarginPixels", "Editor_chkDisplayRightMargin", "Editor_lblPx"}},
    };
    const QSet<QString> arranged = hiddenAfterOpening(*app, QString());
    for (const auto &[list, expected] : cases) {
        SCOPED_TRACE(list);
        EXPECT_EQ(hiddenAfterOpening(*app, QString::fromLatin1(list)) - arranged,
                  QSet<QString>(expected.begin(), expected.end()));
    }
}

TEST_F(OptionsTest, RemovalOnlyHidesAndSurvivesRecaptioning)
{
    app->oemRemoveOptions = "Text_SaveAsUnix, Colors";
    KOVRINOptions *window = KOVRINOptions::instance();
    window->Text_chkSaveAsUnix()->setChecked(true);
    EXPECT_TRUE(window->Text_chkSaveAsUnix()->isChecked());
    EXPECT_TRUE(window->Text_chkSaveAsUnix()->isEnabled());
    // Recaptioning in the test language must not show the removed controls again.
    app->numTestLanguage = 1;
    window->App_Foreign();
    EXPECT_TRUE(window->Text_chkSaveAsUnix()->isHidden());
    EXPECT_TRUE(window->Colors_grpColors()->isHidden());
    window->close();
}

TEST_F(OptionsTest, AHugeJunkListHidesNothing)
{
    QString junk;
    // Both separators occur: 0 gives "Junk_0 " with a blank, 1 and 2 give "Junk_1," and "Junk_2,".
    for (int i = 0; i < 100000; ++i)
        junk += QStringLiteral("Junk_%1%2").arg(i).arg(i % 3 ? QStringLiteral(",") : QStringLiteral(" "));
    EXPECT_EQ(hiddenAfterOpening(*app, junk), hiddenAfterOpening(*app, QString()));
}

} // namespace
