// langshots LANGUAGE OUTDIR [test]: pictures of the options window (every page), the three
// wizards, the Q2 conversion window and every menu of the shared menu model, in one language.
// "test" turns on the test-language mode, which puts each text's id in front of it.
#include "app/App.h"
#include "app/Foreign.h"
#include "conversion/ConvertToQ2_ForOstrel.h"
#include "editor/EditorApplication.h"
#include "editor/KOVRINEditor_MenuBar.h"
#include "options/KOVRINOptions.h"
#include "options/OptionControls.h"
#include "wizards/AdcWizard.h"
#include "wizards/PwmWizard.h"
#include "wizards/TuneWizard.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>
#include <QTabWidget>

#include <cstdio>
#include <map>

namespace
{

// The text id of each captioned item of the menu model.
const std::map<QString, int> kItemIds = {
    {"mnuFile", 1000},
    {"mnuFile_New", 10219},
    {"mnuFile_Open", 10277},
    {"mnuFile_Close", 1305},
    {"mnuFile_Save", 103},
    {"mnuFile_SaveAs", 10281},
    {"mnuFile_Options", 1023},
    {"mnuFile_PageSetup", 11627},
    {"mnuFile_Print", 10378},
    {"mnuFile_OpenRecent", 11626},
    {"mnuFile_Quit", 10133},
    {"mnuEdit", 10134},
    {"mnuEdit_Undo", 10231},
    {"mnuEdit_Redo", 1083},
    {"mnuEdit_Cut", 10233},
    {"mnuEdit_Copy", 10234},
    {"mnuEdit_Paste", 10235},
    {"mnuEdit_Delete", 11470},
    {"mnuEdit_SelectAll", 11044},
    {"mnuEdit_Find", 11348},
    {"mnuFind_Find", 1087},
    {"mnuFind_FindNext", 1312},
    {"mnuFind_Replace", 11628},
    {"mnuFind_ReplaceFindNext", 11629},
    {"mnuExtras_FoldCurrentBlock", 11630},
    {"mnuExtras_FoldAllLines", 11631},
    {"mnuExtras_UnfoldAllLines", 11632},
    {"mnuKOVRIN", 11758},
    {"mnuKOVRIN_Program", 11633},
    {"mnuKOVRIN_ClearHardwareMemory", 11600},
    {"mnuKOVRIN_CheckSyntax", 11634},
    {"mnuKOVRIN_Debug", 1212},
    {"mnuKOVRIN_Wizards", 11635},
    {"mnuWizards_RingTones", 11636},
    {"mnuWizards_AnalogueSensorCalibration", 11637},
    {"mnuWizards_PwmOut", 11638},
    {"mnuWizards_ConvertToQ2", 11639},
    {"mnuKOVRIN_Terminal", 1217},
    {"mnuView", 1019},
    {"mnuView_Toolbar", 1020},
    {"mnuView_CodeExplorer", 11640},
    {"mnuView_Refresh", 1022},
    {"mnuView_Options", 1023},
    {"mnuHelp", 1030},
    {"mnuHelp_Manual1", 11641},
    {"mnuHelp_Manual2", 11642},
    {"mnuHelp_Manual3", 11643},
    {"mnuHelp_CBL540", 11644},
    {"mnuHelp_OstrelUserManual", 11645},
    {"mnuHelp_Q2ConversionManual", 11646},
    {"mnuHelp_ConfigurationDetails", 11647},
    {"mnuHelp_About", 2002},
};

void save(QWidget *widget, const QString &path, bool fitContents = false)
{
    // Windows keep their own fixed geometry, so a clipped caption shows as clipped.
    if (fitContents)
        widget->adjustSize();
    if (!widget->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

void captionMenus(QMenu *menu)
{
    const auto caption = [](QAction *a, const QString &english) {
        const auto found = kItemIds.find(a->objectName());
        if (found != kItemIds.end())
            a->setText(Foreign::Foreign(found->second, english));
    };
    caption(menu->menuAction(), menu->title());
    menu->setTitle(menu->menuAction()->text());
    for (QAction *a : menu->actions()) {
        if (a->menu())
            captionMenus(a->menu());
        else
            caption(a, a->text());
    }
}

void shootMenus(QMenu *menu, const QString &prefix)
{
    save(menu, prefix + menu->objectName() + ".png", true);
    for (QAction *a : menu->actions())
        if (a->menu())
            shootMenus(a->menu(), prefix);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: langshots LANGUAGE OUTDIR [test]\n");
        return 2;
    }
    const QString language = QString::fromLocal8Bit(argv[1]);
    const QString out = QDir(QString::fromLocal8Bit(argv[2])).filePath(language + "-");
    App app;
    EditorApp::Install(app);
    app.numTestLanguage = argc > 3 ? 1 : 0;
    Foreign::SetLanguage(language, 0, nullptr);

    KOVRINOptions *options = KOVRINOptions::instance();
    for (int page = 0; page < options->All_tabPanel()->count(); ++page) {
        options->All_tabPanel()->setCurrentIndex(page);
        save(options, out + QStringLiteral("options-%1.png").arg(page));
    }
    AdcWizard adc;
    adc.Event_Open();
    save(&adc, out + "wizard-adc.png");
    PwmWizard pwm;
    pwm.Event_Open();
    save(&pwm, out + "wizard-pwm.png");
    TuneWizard tune;
    tune.Event_Open();
    save(&tune, out + "wizard-tune.png");
    save(ConvertToQ2_ForOstrel::Instance(), out + "conversion.png");

    for (QMenu *menu : KOVRINEditor_MenuBar::instance().menus()) {
        captionMenus(menu);
        shootMenus(menu, out + "menu-");
    }
    return 0;
}
