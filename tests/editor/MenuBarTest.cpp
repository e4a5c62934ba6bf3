// The shared menu model: its structure against a golden table, one set of items for every
// window, and the dispatch of a choice.
#include "EditorFixture.h"

#include "FileContents.h"
#include "editfield/CodeEditField.h"
#include "editor/Form.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

namespace
{

// name|caption|shortcuts|enabled|parent, one line per item in menu order.
QString row(const QAction *a, const QString &caption, const QString &parent)
{
    QStringList keys;
    for (const QKeySequence &k : a->shortcuts())
        keys << k.toString();
    return QStringList{a->objectName(), caption, keys.join(QLatin1Char(' ')),
                       a->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"), parent}
        .join(QLatin1Char('|'));
}

void describe(QMenu *menu, const QString &parent, QStringList &lines)
{
    lines << row(menu->menuAction(), menu->title(), parent);
    for (QAction *a : menu->actions()) {
        if (a->menu())
            describe(a->menu(), menu->objectName(), lines);
        else
            lines << row(a, a->isSeparator() ? QStringLiteral("-") : a->text(),
                         menu->objectName());
    }
}

} // namespace

class MenuBarTest : public EditorFixture
{
};

TEST_F(MenuBarTest, HoldsTheEightyOneItemsOfTheGoldenTable)
{
    QStringList lines;
    for (QMenu *menu : KOVRINEditor_MenuBar::instance().menus())
        describe(menu, QString(), lines);
    // The Edit items follow the focused control; without one they are off.
    const QString golden = QString::fromUtf8(
        ostrel::test::readFile(QStringLiteral(OSTREL_FIXTURES "/editor/menubar.txt")));
    EXPECT_EQ(lines.join(u'\n') + u'\n', golden);
    EXPECT_EQ(lines.size(), 81);
}

TEST_F(MenuBarTest, EveryWindowShowsTheSameItems)
{
    KOVRINEditor *one = newWindow();
    KOVRINEditor *two = newWindow();
    // The item as the window's own menu bar reaches it.
    const auto itemIn = [](KOVRINEditor *w, const QString &name) -> QAction * {
        for (QAction *menuAction : w->findChild<QMenuBar *>()->actions())
            if (auto *found = menuAction->menu()->findChild<QAction *>(name))
                return found;
        return nullptr;
    };
    QAction *explorer = KOVRINEditor::menuItem(QStringLiteral("mnuView_CodeExplorer"));
    ASSERT_TRUE(explorer);
    EXPECT_EQ(itemIn(one, QStringLiteral("mnuView_CodeExplorer")), explorer);
    EXPECT_EQ(itemIn(two, QStringLiteral("mnuView_CodeExplorer")), explorer);
    EXPECT_NE(one->findChild<QMenuBar *>(), two->findChild<QMenuBar *>());

    // Hidden and checked for one window is hidden and checked for both.
    explorer->trigger();
    EXPECT_FALSE(explorer->isChecked());
    for (const char *hidden : {"mnuView_Toolbar", "mnuFile_OemOpen", "mnuHelp_OemManual1",
                               "xyzzy_QM187_mnuFile_SetEncryptFile"})
        EXPECT_FALSE(KOVRINEditor::menuItem(QString::fromLatin1(hidden))->isVisible()) << hidden;
    // Outside an OEM edition the plain Open keeps the shortcut.
    EXPECT_EQ(KOVRINEditor::menuItem(QStringLiteral("mnuFile_Open"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_TRUE(KOVRINEditor::menuItem(QStringLiteral("mnuFile_OemOpen"))->shortcut().isEmpty());
    EXPECT_TRUE(KOVRINEditor::menuItem(QStringLiteral("mnuKOVRIN_Wizards"))->isEnabled());
}

TEST_F(MenuBarTest, UndoAndRedoFollowTheEditControl)
{
    KOVRINEditor *window = newWindow();
    QApplication::setActiveWindow(window);
    window->TestField()->setFocus();
    QAction *undo = KOVRINEditor::menuItem(QStringLiteral("mnuEdit_Undo"));
    QAction *redo = KOVRINEditor::menuItem(QStringLiteral("mnuEdit_Redo"));
    EXPECT_FALSE(undo->isEnabled());
    window->TestField()->Insert(0, QStringLiteral("high 1"));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    undo->trigger();
    EXPECT_EQ(window->TestField()->Text(), QString());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
}

TEST_F(MenuBarTest, AChoiceGoesToTheFrontWindowElseToTheApplication)
{
    ostrel::test::resetTestDoubles();
    KOVRINEditor_MenuBar &bar = KOVRINEditor_MenuBar::instance();
    // No window: the application's New opens New 1.
    bar.choose(QStringLiteral("mnuFile_New"));
    ASSERT_TRUE(app->firstForm);
    KOVRINEditor *first = Form::First();
    EXPECT_EQ(first->Title(), QStringLiteral("New 1 - Ostrel"));
    QApplication::setActiveWindow(first);
    // The window's own New makes another window.
    bar.choose(QStringLiteral("mnuFile_New"));
    EXPECT_EQ(app->formCount, 2);
    EXPECT_EQ(Form::Last()->Title(), QStringLiteral("New 2 - Ostrel"));
}
