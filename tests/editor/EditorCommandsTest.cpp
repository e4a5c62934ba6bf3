// The File, Edit, Find, View and Help commands, chosen from the shared menus while window A is
// in front of window B: each acts on A alone.

#include "EditorFixture.h"
#include "EventLoop.h"
#include "FileContents.h"

#include "app/CrossPlatform.h"
#include "app/Settings.h"
#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/CodeEditField.h"
#include "editor/Form.h"
#include "navigation/FindWindow.h"
#include "navigation/TreeView.h"
#include "options/KOVRINOptions.h"
#include "syntax/HighlightDefinition.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTabWidget>
#include <QTest>
#include <QUrl>

namespace
{

using namespace ostrel::test;

// Creates missing folders first. QSaveFile puts the file in place only at commit(), so a failed or
// short write returns false and leaves no half-written file.
bool writeText(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

class EditorCommandsTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        // Set before the windows are made, because the folding test needs the program's own
        // definition in both.
        app->useSyntaxDefinition = kovrinDefinition();
        // The order decides the titles: B is "New 1" and A, made second, "New 2".
        b = newWindow();
        a = newWindow();
        front(a);
    }
    void TearDown() override
    {
        // The find window is shared by the editors, so it is closed on its own, before the fixture
        // deals with the editor windows.
        FindWindow::closeForQuit();
        dropDeferred();
        EditorFixture::TearDown();
    }

    // Makes a window the one the shared menus act on. The focus event is sent by hand and handled
    // before sendEvent() returns, so the test does not depend on the window system delivering one.
    static void front(KOVRINEditor *window)
    {
        QApplication::setActiveWindow(window);
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(window->TestField(), &in);
    }
    // Triggers the shared action as a click in the menu would. A disabled action ignores
    // trigger(), so the command would then simply not run.
    static void choose(const char *name)
    {
        KOVRINEditor::menuItem(QString::fromLatin1(name))->trigger();
    }
    // A window closed through deleteLater() lives on until its DeferredDelete event is handled. No
    // event loop runs between the steps of a test, so those events are delivered here.
    static void dropDeferred()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void type(KOVRINEditor *window, const QString &text)
    {
        QTest::keyClicks(window->TestField(), text);
    }

    // These pointers turn null when their window is deleted, which is how a test sees that a
    // window was really closed.
    QPointer<KOVRINEditor> a;
    QPointer<KOVRINEditor> b;
};

TEST_F(EditorCommandsTest, FileCommandsActOnTheFrontWindow)
{
    // New: one more window, the two kept as they are.
    choose("mnuFile_New");
    EXPECT_EQ(app->formCount, 3);
    EXPECT_EQ(Form::Last()->Title(), "New 3 - Ostrel");
    EXPECT_EQ(a->Title(), "New 2 - Ostrel");
    // The new window came to the front, so A has to be brought back before the next command.
    front(a);

    // Open: the dialog's file goes into A, untitled and unchanged.
    const QString file = path(QStringLiteral("prog.bas"));
    ASSERT_TRUE(writeText(file, "high 1\r\n"));
    // Answers the next file dialog, so none waits for a user.
    scriptFileChoices({file});
    choose("mnuFile_Open");
    ASSERT_TRUE(a->fileDescription);
    EXPECT_EQ(a->fileDescription->absoluteFilePath(), QFileInfo(file).absoluteFilePath());
    EXPECT_FALSE(b->fileDescription);
    // The field holds plain "\n" line ends; saving writes "\r\n" again, as the file contents below
    // show.
    EXPECT_EQ(a->TestField()->Text(), "high 1\n");

    // Save: the change reaches the file.
    a->TestField()->setSelStart(0);
    // Typed at the start, "low 2 " in front of "high 1" gives "low 2 high 1".
    type(a, QStringLiteral("low 2 "));
    ASSERT_TRUE(a->TextHasChanged());
    choose("mnuFile_Save");
    EXPECT_EQ(readFile(file), "low 2 high 1\r\n");
    EXPECT_FALSE(a->TextHasChanged());

    // Save As: the save dialog, then the new file is A's.
    const QString other = path(QStringLiteral("other.bas"));
    scriptFileChoices({other});
    choose("mnuFile_SaveAs");
    ASSERT_FALSE(fileChoices().isEmpty());
    EXPECT_TRUE(fileChoices().last().save);
    EXPECT_EQ(a->fileDescription->absoluteFilePath(), QFileInfo(other).absoluteFilePath());
    EXPECT_EQ(readFile(other), "low 2 high 1\r\n");

    // Close with a change: the save question, and Cancel keeps A open.
    type(a, QStringLiteral("x"));
    clearMessages();
    // The answer 2 cancels the close, and the answer 7 further down closes without saving.
    scriptAnswers({2});
    choose("mnuFile_Close");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).title, "Save changes ?");
    // Had the cancelled close still scheduled a deletion, it would happen here and leave A null.
    dropDeferred();
    ASSERT_TRUE(a);
    scriptAnswers({7});
    front(a);
    choose("mnuFile_Close");
    dropDeferred();
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_FALSE(b->fileDescription);
}

TEST_F(EditorCommandsTest, EditAndViewCommandsActOnTheFrontWindow)
{
    // B is typed into first, so an undo that went by the latest edit or reached both windows would
    // show in one of the texts.
    type(b, QStringLiteral("bb"));
    type(a, QStringLiteral("aa"));
    choose("mnuEdit_Undo");
    EXPECT_EQ(a->TestField()->Text(), "");
    EXPECT_EQ(b->TestField()->Text(), "bb");
    choose("mnuEdit_Redo");
    EXPECT_EQ(a->TestField()->Text(), "aa");

    const QString block = QStringLiteral("for b0 = 1 to 3\nhigh 1\nnext b0\n");
    for (KOVRINEditor *w : {a.data(), b.data()}) {
        ASSERT_TRUE(setTextHighlighted(*w->TestField(), block));
        // The caret stays on the "for" line, which makes this block the current one for
        // FoldCurrentBlock.
        w->TestField()->setSelStart(0);
    }
    // Index 1 is "high 1", a line inside the block, which folding hides while the "for" line stays
    // in sight.
    const auto hidden = [](KOVRINEditor *w) {
        return !w->TestField()->lines()->getLine(1)->visible;
    };
    ASSERT_TRUE(a->TestField()->EnableLineFoldings());
    choose("mnuExtras_FoldAllLines");
    EXPECT_TRUE(hidden(a));
    EXPECT_FALSE(hidden(b));
    choose("mnuExtras_UnfoldAllLines");
    EXPECT_FALSE(hidden(a));
    choose("mnuExtras_FoldCurrentBlock");
    EXPECT_TRUE(hidden(a));
    EXPECT_FALSE(hidden(b));

    // Refresh rebuilds the text and keeps the modified state, either way.
    a->TestField()->setText(QStringLiteral("high 1\nlow 1\n"));
    // Refresh sets the text anew, which could by itself mark or clear a change, so both states are
    // tried.
    a->SetTextHasChanged();
    choose("mnuView_Refresh");
    EXPECT_EQ(a->TestField()->Text(), "high 1\nlow 1\n");
    EXPECT_TRUE(a->TextHasChanged());
    a->ClearTextHasChanged();
    choose("mnuView_Refresh");
    EXPECT_EQ(a->TestField()->Text(), "high 1\nlow 1\n");
    EXPECT_FALSE(a->TextHasChanged());

    // About: the About window, modally.
    choose("mnuHelp_About");
    EXPECT_TRUE(shownModalWindows().contains("KOVRINAbout"));
}

TEST_F(EditorCommandsTest, TheFindSubmenuSearchesTheFrontWindow)
{
    for (KOVRINEditor *w : {a.data(), b.data()}) {
        // Both windows hold the same text, so a replacement in the wrong one would show in B.
        w->TestField()->setText(QStringLiteral("wait 1\nwait 2\n"));
        w->TestField()->setSelStart(0);
    }
    front(a);
    choose("mnuFind_Find");
    // The find window is made on demand; existing() returns it without creating one.
    FindWindow *find = FindWindow::existing();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    find->txtToFind->setEditText(QStringLiteral("wait"));
    find->txtToReplace->setEditText(QStringLiteral("pause"));
    // Opening the find window moved the focus away from A.
    front(a);
    choose("mnuFind_FindNext");
    // Each step works on the selection left by the one before. FindNext selects the first "wait",
    // four characters long; ReplaceFindNext turns it into "pause" and selects the second; Replace
    // then changes that one.
    EXPECT_EQ(a->TestField()->SelLength(), 4);
    choose("mnuFind_ReplaceFindNext");
    EXPECT_EQ(a->TestField()->Text(), "pause 1\nwait 2\n");
    choose("mnuFind_Replace");
    EXPECT_EQ(a->TestField()->Text(), "pause 1\npause 2\n");
    EXPECT_EQ(b->TestField()->Text(), "wait 1\nwait 2\n");
}

TEST_F(EditorCommandsTest, CodeExplorerToggleLaysOutTheFrontWindowOnly)
{
    QAction *item = KOVRINEditor::menuItem(QStringLiteral("mnuView_CodeExplorer"));
    ASSERT_TRUE(item->isChecked());
    // B's width is noted with its explorer showing. A field takes the full 642 only when the
    // explorer is hidden, so the assertion makes sure the two layouts differ.
    const int bWidth = b->TestField()->width();
    ASSERT_LT(bWidth, 642);
    choose("mnuView_CodeExplorer");
    // A checkable action flips itself when triggered, so a handler that flipped it as well would
    // bring the old state back.
    EXPECT_FALSE(item->isChecked()) << "flipped once, by the menu";
    EXPECT_EQ(a->TestField()->width(), 642);
    EXPECT_TRUE(a->CodeExplorer()->isHidden());
    EXPECT_EQ(b->TestField()->width(), bWidth);
    EXPECT_FALSE(b->CodeExplorer()->isHidden());
    EXPECT_FALSE(app->flgShowCodeExplorer);

    front(b);
    // There is one menu item for all windows, so its check mark has to follow whichever window
    // comes to the front.
    EXPECT_TRUE(item->isChecked()) << "B shows its own state";
    front(a);
    EXPECT_FALSE(item->isChecked());

    // A new window starts from the application's flag, which holds the last choice made.
    KOVRINEditor *later = newWindow();
    EXPECT_TRUE(later->CodeExplorer()->isHidden());

    ASSERT_TRUE(app->SaveOptions());
    EXPECT_TRUE(readFile(Settings::SettingsFilePath()).contains("ShowCodeExplorer=No"));
}

TEST_F(EditorCommandsTest, OptionsOpenOnTheLastPageAndLeaveNoWaitCursor)
{
    app->lastOptionsPanelActive = 2;
    // Stays at -1 if the options dialog does not open or has no such tab panel, and the check
    // below then fails.
    int pageShown = -1;
    // Reads the page while the dialog is open, which is the only time its state as the user meets
    // it can be seen.
    scriptModalWindows({[&pageShown](QDialog &d) {
        if (auto *tabs = d.findChild<QTabWidget *>(QStringLiteral("All_tabPanel")))
            pageShown = tabs->currentIndex();
    }});
    choose("mnuFile_Options");
    EXPECT_EQ(pageShown, 2);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(KOVRINOptions::instance()->All_tabPanel()->currentIndex(), 2);
}

// Adds a program folder of its own to the two windows, so a test decides which manuals exist.
// Opened addresses are recorded and can be read back through openedUrls().
class ManualsTest : public EditorCommandsTest
{
protected:
    void SetUp() override
    {
        EditorCommandsTest::SetUp();
        // The blank in the name makes the tests cover paths that need quoting in a URL.
        program = folder.filePath(QStringLiteral("Program Folder"));
        ASSERT_TRUE(QDir().mkpath(program));
        setProgramFolder(program);
        clearOpenedUrls();
        clearMessages();
    }
    QString program;
};

TEST_F(ManualsTest, EachItemOpensItsManualByItsExactPath)
{
    struct Case {
        const char *item;
        const char *file;
    };
    const Case cases[] = {
        {"mnuHelp_Manual1", "kovrin_manual1.pdf"},  {"mnuHelp_Manual2", "kovrin_manual2.pdf"},
        {"mnuHelp_Manual3", "kovrin_manual3.pdf"},  {"mnuHelp_CBL540", "cbl540.pdf"},
        {"mnuHelp_OstrelUserManual", "ost001.pdf"}, {"mnuHelp_Q2ConversionManual", "q2w001.pdf"},
    };
    // Each item is chosen twice: first with the file missing, which must give the message and open
    // nothing, then with the file written, which must open it without a message.
    for (const Case &c : cases) {
        const QString pdf = program + "/datasheets/" + c.file;
        clearMessages();
        choose(c.item);
        ASSERT_EQ(shownMessages().size(), 1) << c.item;
        EXPECT_EQ(shownMessages().at(0).text, "Cannot find " + pdf);
        EXPECT_EQ(shownMessages().at(0).title, "Show PDF Document");
        EXPECT_EQ(shownMessages().at(0).code, 64);
        EXPECT_TRUE(openedUrls().isEmpty());

        ASSERT_TRUE(writeText(pdf, "%PDF-1.4\n"));
        clearMessages();
        choose(c.item);
        EXPECT_TRUE(shownMessages().isEmpty());
        ASSERT_EQ(openedUrls().size(), 1) << c.item;
        EXPECT_EQ(openedUrls().at(0), QUrl::fromLocalFile(pdf).toString());
        // Cleared for the next item, which expects no opened address at first and exactly one
        // afterwards.
        clearOpenedUrls();
    }
}

TEST_F(ManualsTest, OemManualsOpenOnlyPlainNamesInsideTheirFolder)
{
    app->flgOemVersion = true;
    app->useLanguage = QStringLiteral("English");
    // The names in the file carry no extension. "maker guide" becomes "maker guide.pdf" in
    // oem/datasheets, while the other two lead out of that folder.
    ASSERT_TRUE(writeText(program + "/oem.ini", "[Text]\nManufacturer=Maker\n"
                                                "[PDF_Manual1]\nUk=maker guide\n"
                                                "[PDF_Manual2]\nUk=../x\n"
                                                "[PDF_Manual3]\nUk=/etc/passwd\n"));
    const QString guide = program + "/oem/datasheets/maker guide.pdf";
    ASSERT_TRUE(writeText(guide, "%PDF-1.4\n"));
    // This is the file that "../x" would reach from oem/datasheets. As it exists, the refusal
    // below cannot come from a missing file.
    ASSERT_TRUE(writeText(program + "/oem/x.pdf", "%PDF-1.4\n"));
    choose("mnuHelp_OemManual1");
    EXPECT_EQ(openedUrls(), QStringList{QUrl::fromLocalFile(guide).toString()});
    EXPECT_TRUE(shownMessages().isEmpty());

    clearOpenedUrls();
    choose("mnuHelp_OemManual2");
    choose("mnuHelp_OemManual3");
    // Called directly to cover two more separators, a slash inside the name and a backslash, which
    // the menu entries above do not try.
    CrossPlatform::ShowPdf(QStringLiteral("a/b"), QStringLiteral("oemdatasheets"));
    CrossPlatform::ShowPdf(QStringLiteral("..\\x"), QStringLiteral("oemdatasheets"));
    EXPECT_TRUE(openedUrls().isEmpty());
    QStringList said;
    for (const ShownMessage &m : shownMessages())
        said.append(m.text);
    // The message gives the name as it was asked for, with ".pdf" added, and no folder.
    EXPECT_EQ(said, (QStringList{"Cannot find ../x.pdf", "Cannot find /etc/passwd.pdf",
                                 "Cannot find a/b.pdf", "Cannot find ..\\x.pdf"}));

    // A link out of the folder does not open either.
    ASSERT_TRUE(QFile::link(program + "/oem/x.pdf", program + "/oem/datasheets/link.pdf"));
    clearMessages();
    // The name itself is plain and the entry lies in the right folder, but it resolves to
    // oem/x.pdf outside, so a check of the name alone would let it through.
    CrossPlatform::ShowPdf(QStringLiteral("link"), QStringLiteral("oemdatasheets"));
    EXPECT_TRUE(openedUrls().isEmpty());
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).text, "Cannot find link.pdf");
}

TEST_F(ManualsTest, OpenSamplesStartsInTheSamplesFolder)
{
    // Points the usual start folder somewhere else, so the check below shows that the samples item
    // does not use it.
    app->useLastSourceDirectory = folder.path();
    ASSERT_TRUE(QDir().mkpath(program + "/samples"));
    // An empty list of choices makes the file dialog end as cancelled.
    scriptFileChoices({});
    choose("mnuFile_OemOpenSamples");
    ASSERT_EQ(fileChoices().size(), 1);
    // Canonical paths are compared because the temporary folder may itself be reached through a
    // link.
    EXPECT_EQ(QDir(fileChoices().at(0).startFolder).canonicalPath(),
              QDir(program + "/samples").canonicalPath());
    EXPECT_EQ(app->formCount, 2) << "cancelled: nothing opens";
}

} // namespace
