// langshots LANGUAGE OUTDIR [test]: pictures of the options window (every page), the three
// wizards, the Q2 conversion window and every menu of the shared menu model, in one language.
// "test" turns on the test-language mode, which puts each text's id in front of it.
#include "app/App.h"
#include "app/Foreign.h"
#include "conversion/ConvertToQ2_ForOstrel.h"
#include "editor/EditorApplication.h"
#include "editor/KOVRINEditorCaptions.h"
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

// The text id of each captioned item of the menu model, from the window's caption table.
const std::map<QString, int> kItemIds = [] {
    std::map<QString, int> byName;
    for (const KOVRINEditorCaptions::Caption &c : KOVRINEditorCaptions::menuItems())
        byName[QLatin1String(c.name)] = c.id;
    return byName;
}();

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
