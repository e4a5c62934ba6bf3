// Windows and their documents: untitled numbering, opening, saving, the save question,
// refresh and the faults mended on the way (failed Save As, unreadable and huge files, bytes
// that are not UTF-8 text, a file-size limit).
#include "EditorFixture.h"

#include "FileContents.h"
#include "FileSizeLimit.h"
#include "WithoutFileOverride.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "editfield/CodeEditField.h"
#include "editor/File.h"
#include "editor/Form.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QTest>

using ostrel::test::scriptAnswers;
using ostrel::test::scriptFileChoices;
using ostrel::test::scriptSaveTypes;
using ostrel::test::shownMessages;

// Adds only the access to the sample files. Each test drives real editor windows: answers and file
// choices are scripted before the call that will ask for them, and the boxes that came up are read
// back afterwards through shownMessages().
class ProgramFileTest : public EditorFixture
{
protected:
    // Hands out a private copy in the test's own folder, so a test may overwrite or delete the
    // sample freely and the next call still starts from the original bytes.
    QString fixture(const QString &name) const
    {
        const QString copy = path(name);
        // QFile::copy never overwrites, so a copy left by an earlier call has to go first. The
        // undo table asks for lone-cr.bas once per case, after an earlier case may have saved into
        // it.
        QFile::remove(copy);
        QFile::copy(QStringLiteral(OSTREL_FIXTURES "/editor/") + name, copy);
        return copy;
    }
};

// The next number is the highest among the open untitled windows plus one, not a running count:
// with 1 and 2 left open after 3 is closed, the next window is 3 again.
TEST_F(ProgramFileTest, UntitledNumbersFollowTheHighestOpenOne)
{
    KOVRINEditor *one = newWindow();
    KOVRINEditor *two = newWindow();
    KOVRINEditor *three = newWindow();
    EXPECT_EQ(one->Title(), QStringLiteral("New 1 - Ostrel"));
    EXPECT_EQ(two->Title(), QStringLiteral("New 2 - Ostrel"));
    EXPECT_EQ(three->Title(), QStringLiteral("New 3 - Ostrel"));
    EXPECT_TRUE(three->close());
    EXPECT_EQ(newWindow()->Title(), QStringLiteral("New 3 - Ostrel"));
    EXPECT_EQ(app->formCount, 3);
    // A listed window made new again counts with its own number.
    File::OpenNew(one);
    // The window still takes part in the search with its 1, but the highest number is the 3 just
    // reopened, so it becomes 4 and does not keep or reuse 1.
    EXPECT_EQ(one->newCount, 4);
}

TEST_F(ProgramFileTest, OpeningTakesTheUntouchedWindowAndHeadsTheRecentFiles)
{
    // A new window that nobody has typed into is free to be taken, so the open below must leave
    // the form count at 1.
    KOVRINEditor *first = newWindow();
    const QString file = fixture(QStringLiteral("lone-cr.bas"));
    first->OpenThis(QFileInfo(file));
    EXPECT_EQ(app->formCount, 1);
    // The field holds every line end as a single \n, whatever the file used; a save turns them
    // into the form the settings ask for.
    EXPECT_EQ(first->TestField()->Text(), QStringLiteral("a\nb\n\nc"));
    EXPECT_EQ(first->Title(), QStringLiteral("lone-cr.bas - Ostrel"));
    // With a file the window gives up its untitled number. A 0 cannot raise the highest number
    // that the next untitled window is counted from.
    EXPECT_EQ(first->newCount, 0);
    EXPECT_FALSE(first->TextHasChanged());
    // The recent list counts from 1 with the newest entry first, and it stores absolute paths.
    EXPECT_EQ(Mru::GetMruList(1), QFileInfo(file).absoluteFilePath());
    QAction *recent = KOVRINEditor::menuItem(QStringLiteral("mnuFile_OpenRecent"));
    EXPECT_TRUE(recent->isEnabled());
    ASSERT_FALSE(recent->menu()->actions().isEmpty());
    EXPECT_EQ(recent->menu()->actions().first()->objectName(), QStringLiteral("Mru1"));
    // The item's data carries the full path, so the entry can be opened without relying on the
    // text shown in the menu.
    EXPECT_EQ(recent->menu()->actions().first()->data().toString(),
              QFileInfo(file).absoluteFilePath());

    // Open again: the note, and no second window.
    ostrel::test::resetTestDoubles();
    first->OpenThis(QFileInfo(file));
    // An unchanged window gets just this note. Once it has unsaved changes, opening its file again
    // puts a question with code 35 instead, as the undo test checks.
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().first().text, QStringLiteral("File already open"));
    EXPECT_EQ(app->formCount, 1);

    // A window with a file makes a new one for another file.
    first->OpenThis(QFileInfo(fixture(QStringLiteral("utf16be.bas"))));
    EXPECT_EQ(app->formCount, 2);
}

TEST_F(ProgramFileTest, SaveWritesUtf8WithCrLfOrLfAlone)
{
    KOVRINEditor *window = newWindow();
    window->OpenThis(QFileInfo(fixture(QStringLiteral("lone-cr.bas"))));
    // Unchanged: nothing is written.
    QFile::remove(path(QStringLiteral("lone-cr.bas")));
    // Save reports success when there is nothing to save. The file was deleted first to make that
    // visible: any write would have brought it back.
    EXPECT_TRUE(File::Save(window));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("lone-cr.bas"))));

    // One insertion sets the changed state, which is what lets the next save go to disk and create
    // the deleted file anew.
    window->TestField()->Insert(0, QStringLiteral("x"));
    EXPECT_TRUE(window->TextHasChanged());
    EXPECT_TRUE(File::Save(window));
    // The field holds "xa\nb\n\nc"; each \n goes out as CR LF, the empty line included, and no
    // line end is added after the last line.
    EXPECT_EQ(ostrel::test::readFile(path(QStringLiteral("lone-cr.bas"))),
              QByteArray("xa\r\nb\r\n\r\nc"));
    EXPECT_FALSE(window->TextHasChanged());

    // The setting is looked at on each save and not remembered from the load, so the window
    // already open switches to bare LF with its next save.
    app->flgSaveAsUnix = true;
    window->TestField()->Insert(0, QStringLiteral("y"));
    EXPECT_TRUE(File::Save(window));
    EXPECT_EQ(ostrel::test::readFile(path(QStringLiteral("lone-cr.bas"))),
              QByteArray("yxa\nb\n\nc"));
}

TEST_F(ProgramFileTest, Utf16WithByteOrderMarkOpensAsTextAndSavesAsUtf8)
{
    KOVRINEditor *window = newWindow();
    window->OpenThis(QFileInfo(fixture(QStringLiteral("utf16be.bas"))));
    // The byte order mark is used to pick the decoding and does not reach the text, which begins
    // straight with "let".
    EXPECT_EQ(window->TestField()->Text(), QStringLiteral("let b0 = 1 ; \u00e9t\u00e9\nend"));
    const QString target = path(QStringLiteral("out.bas"));
    scriptFileChoices({target});
    // Save As writes although the text is unchanged since the load, unlike Save, which would skip
    // the write.
    EXPECT_TRUE(File::SaveAs(window));
    // The accented letter U+00E9 goes out as the two bytes C3 A9, and no byte order mark is put in
    // front.
    EXPECT_EQ(ostrel::test::readFile(target), QByteArray("let b0 = 1 ; \xc3\xa9t\xc3\xa9\r\nend"));
    EXPECT_EQ(window->Title(), QStringLiteral("out.bas - Ostrel"));
    // A successful Save As moves the window over to the new file: title and recent list both
    // follow it.
    EXPECT_EQ(Mru::GetMruList(1), QFileInfo(target).absoluteFilePath());
}

TEST_F(ProgramFileTest, SaveQuestionOfAChangedUntitledWindow)
{
    // Stays open and untouched throughout, so that the window under test is number 2 and the form
    // count comes down to 1, not 0, once that one closes.
    newWindow();
    KOVRINEditor *two = newWindow();
    two->TestField()->Insert(0, QStringLiteral("high 1"));
    const QString question =
        QStringLiteral("File 'New 2' has not been saved. Do you want to save the changes ?");

    // Cancel keeps the window and its text.
    ostrel::test::resetTestDoubles();
    scriptAnswers({2});
    // A false return from close() means the window refused to go; the check on its text further
    // down shows that the refusal cost nothing.
    EXPECT_FALSE(two->close());
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().first().text, question);
    EXPECT_EQ(shownMessages().first().code, 67);
    EXPECT_EQ(shownMessages().first().title, QStringLiteral("Save changes ?"));
    EXPECT_EQ(two->TestField()->Text(), QStringLiteral("high 1"));

    // Yes with a cancelled save dialog keeps it open too.
    scriptAnswers({6});
    // The window has no file yet, so Yes leads on to the save dialog. The close goes ahead only if
    // that save succeeds, and a dismissed dialog counts as no save.
    scriptFileChoices({QString()});
    EXPECT_FALSE(two->close());
    EXPECT_EQ(app->formCount, 2);

    // Yes and a file: saved, then closed.
    const QString target = path(QStringLiteral("two.bas"));
    scriptAnswers({6});
    scriptFileChoices({target});
    QPointer<KOVRINEditor> closing = two;
    EXPECT_TRUE(two->close());
    EXPECT_EQ(ostrel::test::readFile(target), QByteArray("high 1"));
    EXPECT_EQ(app->formCount, 1);

    // No drops the changes.
    KOVRINEditor *three = newWindow();
    // The text is changed first because an untouched window closes without a question, and the
    // scripted No would then prove nothing.
    three->TestField()->Insert(0, QStringLiteral("x"));
    scriptAnswers({7});
    EXPECT_TRUE(three->close());
    EXPECT_EQ(app->formCount, 1);
}

// After each road the window's mark follows the undo history against the saved text, while
// the changed state (set by every change, cleared only by a load or a save) decides the close
// question, Quit's question and whether Open may take the window. Undoing back to the saved
// text turns the mark off and still asks.
TEST_F(ProgramFileTest, TheMarkFollowsTheUndoHistoryAndAnyChangeAsksToSave)
{
    // Opened has a file behind it, Untitled starts empty, and Converted takes its text from a file
    // through OpenUntitled and counts as changed before anything is typed.
    enum Start { Opened, Untitled, Converted };
    enum Step { Type, Undo, Redo, Save, Refresh };
    // In the first row typing sets both states and Undo takes back only the mark, which leaves
    // false and true. The one row that ends in a save is the one with both off.
    const struct {
        const char *name;
        Start start;
        QList<Step> steps;
        bool mark;
        bool changed;
    } cases[] = {
        {"opened, typed, undone", Opened, {Type, Undo}, false, true},
        {"opened, typed, saved, typed, undone", Opened, {Type, Save, Type, Undo}, false, true},
        {"opened, typed, saved, undone, redone", Opened, {Type, Save, Undo, Redo}, false, true},
        // The save writes: the text was changed, though it reads as it was loaded.
        {"opened, typed, undone, saved", Opened, {Type, Undo, Save}, false, false},
        // The rebuilt text has a fresh undo history and keeps its changed state.
        {"opened, typed, refreshed", Opened, {Type, Refresh}, false, true},
        {"opened, typed, undone, refreshed", Opened, {Type, Undo, Refresh}, false, true},
        {"untitled, typed, undone", Untitled, {Type, Undo}, false, true},
        {"converted", Converted, {}, false, true},
        {"converted, typed, undone", Converted, {Type, Undo}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = fixture(QStringLiteral("lone-cr.bas"));
        KOVRINEditor *window = nullptr;
        if (c.start == Converted) {
            window = File::OpenUntitled(QFileInfo(file), true);
        } else {
            window = newWindow();
            if (c.start == Opened)
                window->OpenThis(QFileInfo(file));
        }
        // OpenUntitled returns null when it cannot read the file, so the pointer has to be checked
        // before the field is used.
        ASSERT_TRUE(window);
        CodeEditField &field = *window->TestField();
        for (const Step step : c.steps) {
            if (step == Type) {
                // Real key events are sent, not an Insert call. Both letters have to land in one
                // undo step, since a single Undo is expected to bring the loaded text back.
                QTest::keyClicks(&field, QStringLiteral("xy"));
            } else if (step == Undo) {
                field.Undo();
            } else if (step == Redo) {
                field.Redo();
            } else if (step == Refresh) {
                File::Refresh(window);
            } else {
                // Save also returns true when it has nothing to do, so the file itself is compared
                // with the field. Only rows that start as Opened save, so no dialog comes up and
                // the target is the copied sample.
                ASSERT_TRUE(File::Save(window));
                EXPECT_EQ(ostrel::test::readFile(file),
                          field.Text().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8())
                    << "the save wrote nothing";
            }
        }
        // The two states are checked apart because they may differ: the mark can be off while the
        // text still counts as changed.
        EXPECT_EQ(window->isWindowModified(), c.mark);
        EXPECT_EQ(window->TextHasChanged(), c.changed);

        // Close asks to save exactly when changed; Cancel keeps the window.
        ostrel::test::resetTestDoubles();
        // The Cancel is scripted for every row, but in the row that ends unchanged no box comes up
        // to use it and the window closes.
        scriptAnswers({2});
        const bool closed = window->close();
        EXPECT_EQ(closed, !c.changed);
        EXPECT_EQ(shownMessages().size(), c.changed ? 1 : 0);
        // The checks below need a living window, so they run only where Cancel kept it.
        if (!closed) {
            ASSERT_EQ(shownMessages().size(), 1);
            EXPECT_EQ(shownMessages().first().title, QStringLiteral("Save changes ?"));

            // Open: a window with the file asks whether to open another copy; an untitled
            // one is not taken for another file.
            ostrel::test::resetTestDoubles();
            // fileDescription is empty in a window without a file, which tells the Opened rows
            // from the untitled and converted ones.
            if (window->fileDescription) {
                scriptAnswers({2});
                window->OpenThis(window->fileDescription);
                ASSERT_EQ(shownMessages().size(), 1);
                EXPECT_EQ(shownMessages().first().code, 35);
            } else {
                window->OpenThis(QFileInfo(fixture(QStringLiteral("utf16be.bas"))));
                EXPECT_FALSE(window->fileDescription);
                // The changed window keeps its text and stays without a file, while the other file
                // goes into a second window.
                EXPECT_EQ(app->formCount, 2);
            }

            // Quit asks too, and Cancel keeps the window.
            ostrel::test::resetTestDoubles();
            scriptAnswers({2});
            EditorApp::Quit();
            // In the rows without a file two windows are open by now, but the one just loaded is
            // unchanged, so there is still only one question.
            EXPECT_EQ(shownMessages().size(), 1);
            EXPECT_TRUE(window->isVisible());
        }
        // A window left over from one row would raise the form count of the next, where exactly 2
        // is expected after the second open.
        closeAllEditors();
    }
}

// The window may take on the new name only after the bytes are written; otherwise the next plain
// Save would aim at a file that was never made.
TEST_F(ProgramFileTest, AFailedSaveAsKeepsTheOldTarget)
{
    KOVRINEditor *window = newWindow();
    window->OpenThis(QFileInfo(fixture(QStringLiteral("lone-cr.bas"))));
    window->TestField()->Insert(0, QStringLiteral("x"));
    ostrel::test::resetTestDoubles();
    // The folder does not exist and Save As does not create it, so the write is bound to fail.
    const QString missing = path(QStringLiteral("missing-folder/x.bas"));
    scriptFileChoices({missing});
    EXPECT_FALSE(File::SaveAs(window));
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().first().text, QStringLiteral("Problem saving file\n") + missing +
                                                QStringLiteral("\nNo such file or directory."));
    EXPECT_EQ(window->Title(), QStringLiteral("lone-cr.bas - Ostrel"));
    // The title alone is not enough: the file that Save writes to comes from fileDescription, so
    // that is checked as well.
    ASSERT_TRUE(window->fileDescription);
    EXPECT_EQ(window->fileDescription->fileName(), QStringLiteral("lone-cr.bas"));
    // This is also the proof that the failed attempt left the changed state on. Had it been
    // cleared, Save would return true without writing and the inserted x would be missing below.
    EXPECT_TRUE(File::Save(window));
    EXPECT_EQ(ostrel::test::readFile(path(QStringLiteral("lone-cr.bas"))),
              QByteArray("xa\r\nb\r\n\r\nc"));
}

// The box names the file and the system's reason; the old file and the modified state stay.
TEST_F(ProgramFileTest, AFailedSaveSaysWhichFileAndWhy)
{
    enum Fault { ReadOnly, VanishedFolder, FullDisk };
    // The reasons are the system's own error texts with a full stop added, one for each way a
    // write can fail.
    const struct {
        Fault fault;
        const char *reason;
    } cases[] = {
        {ReadOnly, "Permission denied."},
        {VanishedFolder, "No such file or directory."},
        {FullDisk, "File too large."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.reason);
        // Each fault gets a folder of its own, because one case takes away the folder's write
        // permission and another deletes the folder.
        const QString folder = path(QStringLiteral("case%1").arg(int(c.fault)));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/prog.bas");
        ASSERT_TRUE(QFile::copy(QStringLiteral(OSTREL_FIXTURES "/editor/lone-cr.bas"), file));
        const QByteArray before = ostrel::test::readFile(file);
        KOVRINEditor *window = newWindow();
        window->OpenThis(QFileInfo(file));
        // Must be longer than the 8 bytes that the full-disk case allows, or that save would go
        // through.
        window->TestField()->Insert(0, QStringLiteral("more text than the disk takes"));
        ostrel::test::resetTestDoubles();

        // Starts as true so that a branch which forgot to store the result would fail the check
        // after it.
        bool saved = true;
        if (c.fault == ReadOnly) {
            // File and folder are both locked. A save that replaces the old file with a newly
            // written one needs write access to the folder alone, so a read-only file would not
            // stop it.
            QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
            {
                // A superuser can write in spite of the permissions. The guard lasts for this one
                // save and ends with the block, before the folder is unlocked again.
                const ostrel::test::WithoutFileOverride asAnyUser;
                saved = File::Save(window);
            }
            // Without write access to the folder, its files could not be removed when the test's
            // folder is cleaned up.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        } else if (c.fault == VanishedFolder) {
            // The file was opened while the folder existed, so the window still points there and
            // the fault shows only at the save.
            ASSERT_TRUE(QDir(folder).removeRecursively());
            saved = File::Save(window);
        } else {
            // A file-size limit stands in for the full disk, which is why the expected reason is
            // "File too large." It is confined to this branch, so the checks that follow run
            // without it.
            const ostrel::test::FileSizeLimit full(8);
            ASSERT_TRUE(full.ok());
            saved = File::Save(window);
        }

        EXPECT_FALSE(saved);
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(shownMessages().first().text,
                  QStringLiteral("Problem saving file\n") + QFileInfo(file).absoluteFilePath() +
                      QStringLiteral("\n") + QLatin1String(c.reason))
            << shownMessages().first().text.toStdString();
        EXPECT_EQ(shownMessages().first().code, 16);
        EXPECT_TRUE(window->TextHasChanged());
        EXPECT_TRUE(window->isWindowModified());
        // With the folder gone there is no file to compare. In the other cases the old bytes must
        // be complete, so a failing save may not have truncated the file before it failed.
        if (c.fault != VanishedFolder) {
            EXPECT_EQ(ostrel::test::readFile(file), before);
        }
    }
}

// The chosen type's extension goes onto a name typed without one; the replace question is
// about the file that will be written.
TEST_F(ProgramFileTest, SaveAsAddsTheChosenTypesExtension)
{
    // The extension is added only when the typed name has none: "blink" becomes blink.txt with
    // type 1 and stays bare with type 2, while "my.prog" keeps its own ending although type 0 is
    // chosen.
    const struct {
        const char *typed;
        // Position in the dialog's list of types, counted from 0 in the order given here.
        int type; // KOVRIN Programs, Text Files, All Files
        const char *written;
    } cases[] = {
        {"blink", 0, "blink.bas"}, {"blink", 1, "blink.txt"},   {"blink", 2, "blink"},
        {"tune.txt", 0, "tune.txt"}, {"my.prog", 0, "my.prog"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // The folder is emptied for each row so that the listing further down can prove that
        // exactly one file was written, and so that no file of an earlier row brings up the
        // replace question.
        QDir(path(QStringLiteral("out"))).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("out"))));
        KOVRINEditor *window = newWindow();
        window->TestField()->Insert(0, QStringLiteral("high 1"));
        scriptFileChoices({path(QStringLiteral("out/")) + QLatin1String(c.typed)});
        scriptSaveTypes({c.type});
        ASSERT_TRUE(File::SaveAs(window));
        const QString written = path(QStringLiteral("out/")) + QLatin1String(c.written);
        // Comparing the whole listing also shows that no second file under the bare typed name was
        // left beside the right one.
        EXPECT_EQ(QDir(path(QStringLiteral("out"))).entryList(QDir::Files),
                  QStringList{QLatin1String(c.written)});
        EXPECT_EQ(window->fileDescription->absoluteFilePath(), QFileInfo(written).absoluteFilePath());
        EXPECT_EQ(window->Title(), QLatin1String(c.written) + QStringLiteral(" - Ostrel"));
        // In spite of its name the setting holds the full path of the file, not just its folder.
        EXPECT_EQ(app->useLastSourceDirectory, QFileInfo(written).absoluteFilePath());
    }

    // "blink" when blink.bas exists: No keeps the old file and the window's name.
    const QString existing = path(QStringLiteral("out/blink.bas"));
    {
        QFile out(existing);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("old");
    }
    // This one window goes through both refusals and the final Yes, so each No has to leave it
    // without a file and still changed.
    KOVRINEditor *window = newWindow();
    window->TestField()->Insert(0, QStringLiteral("new"));
    // The question speaks the chosen language.
    const struct {
        const char *language;
        QString question;
    } askings[] = {
        {"English", QStringLiteral("blink.bas already exists.\nDo you want to replace it?")},
        {"German",
         QString::fromUtf8("blink.bas ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?")},
    };
    for (const auto &asking : askings) {
        // The switch takes effect on the next box, with no new window needed. German stays set for
        // the Yes after the loop, where no text is compared.
        Foreign::SetLanguage(QLatin1String(asking.language), 0, nullptr);
        ostrel::test::resetTestDoubles();
        scriptFileChoices({path(QStringLiteral("out/blink"))});
        scriptAnswers({7});
        EXPECT_FALSE(File::SaveAs(window));
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(shownMessages().first().text, asking.question);
        EXPECT_EQ(shownMessages().first().code, 48 + 4 + 256);
        // A refused replacement must not even open the old file for writing, since that alone
        // would empty it.
        EXPECT_EQ(ostrel::test::readFile(existing), "old");
        EXPECT_FALSE(window->fileDescription);
        EXPECT_TRUE(window->TextHasChanged());
    }
    // Yes replaces it.
    scriptFileChoices({path(QStringLiteral("out/blink"))});
    scriptAnswers({6});
    EXPECT_TRUE(File::SaveAs(window));
    EXPECT_EQ(ostrel::test::readFile(existing), "new");
    // The typed name without its extension must not have been written as well.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("out/blink"))));
}

TEST_F(ProgramFileTest, AFileThatCannotBeReadIsNamedAndTheNewWindowGoes)
{
    KOVRINEditor *window = newWindow();
    // The text makes the window unfit for taking over, so the open has to create a second window,
    // and that is the one that must vanish when the read fails.
    window->TestField()->Insert(0, QStringLiteral("keep"));
    ostrel::test::resetTestDoubles();
    const QString missing = path(QStringLiteral("gone.bas"));
    window->OpenThis(QFileInfo(missing));
    ASSERT_EQ(shownMessages().size(), 1);
    // Here it is enough that the box names the file; the exact wording with its reason is checked
    // in the next test.
    EXPECT_TRUE(shownMessages().first().text.contains(missing));
    EXPECT_EQ(shownMessages().first().code, 16);
    EXPECT_EQ(app->formCount, 1);
    EXPECT_EQ(window->TestField()->Text(), QStringLiteral("keep"));
    int editors = 0;
    // formCount is the program's own tally, so the windows really on screen are counted too; an
    // empty one left behind would show up here even if the tally were right.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<KOVRINEditor *>(w) && w->isVisible())
            ++editors;
    EXPECT_EQ(editors, 1);
    // A file joins the recent list only once it has been read.
    EXPECT_EQ(Mru::GetMruCount(), 0);
}

// The message says why the file cannot be read, not only which file it is.
TEST_F(ProgramFileTest, AnUnreadableFileIsRefusedWithItsReason)
{
    // The folder carries the .bas ending so that its name cannot be what gives it away.
    const QString folder = path(QStringLiteral("folder.bas"));
    QDir().mkpath(folder);
    const QString locked = path(QStringLiteral("locked.bas"));
    {
        QFile out(locked);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("secret\n");
    }
    // An empty permission set takes away even the owner's right to read.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    // Tries the open to learn whether permissions bind this user at all. For a superuser the file
    // opens anyway, and the row for it is then left out.
    const bool rootReads = QFile(locked).open(QIODevice::ReadOnly);
    // /dev/null exists and can be opened, so it is turned away for its kind and not because a read
    // failed.
    const struct {
        QString file;
        QString reason;
    } cases[] = {
        {folder, QStringLiteral("It is a folder, not a file.")},
        {path(QStringLiteral("gone.bas")), QStringLiteral("There is no such file.")},
        {QStringLiteral("/dev/null"), QStringLiteral("It is not a regular file.")},
        {locked, QStringLiteral("Permission denied.")},
    };
    for (const auto &c : cases) {
        if (c.file == locked && rootReads)
            continue; // permissions are not enforced for this user
        SCOPED_TRACE(c.file.toStdString());
        ostrel::test::resetTestDoubles();
        // A refused file yields null and exactly one box.
        EXPECT_EQ(File::OpenUntitled(QFileInfo(c.file), false), nullptr);
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(shownMessages().first().text, QStringLiteral("Cannot open the file '") + c.file +
                                                    QStringLiteral("'.\n") + c.reason);
    }
    // Gives the owner access again before the test's folder is cleaned up.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(ProgramFileTest, RefreshKeepsTheChangedStateAndLeavesNoCopy)
{
    KOVRINEditor *window = newWindow();
    window->OpenThis(QFileInfo(fixture(QStringLiteral("lone-cr.bas"))));
    window->TestField()->Insert(0, QStringLiteral("x"));
    // Refresh builds the field's contents anew. Text and changed state must come through, but the
    // undo history starts over, so Undo is no longer on offer.
    File::Refresh(window);
    EXPECT_EQ(window->TestField()->Text(), QStringLiteral("xa\nb\n\nc"));
    EXPECT_TRUE(window->TextHasChanged());
    EXPECT_FALSE(window->TestField()->CanUndo());
    // Asks for the same name and ending to learn where the temporary copy would lie; by now it has
    // to be gone.
    const QFileInfo copy = CrossPlatform::File(QStringLiteral("temporary"), QStringLiteral(".sav"));
    EXPECT_FALSE(copy.exists());
    // The copy belongs in the system's temporary folder unless the program has been given a path
    // of its own for such files.
    EXPECT_TRUE(copy.absolutePath().startsWith(QDir::tempPath()) || !app->useMacTempPath.isEmpty());
}

// UTF-8 with one byte of an 8-bit encoding: the valid text stays UTF-8, the stray byte reads
// as its Latin-1 character, and a save writes the valid sequences back as they were.
TEST_F(ProgramFileTest, AStrayByteInUtf8KeepsTheValidTextThroughASave)
{
    KOVRINEditor *window = newWindow();
    ostrel::test::resetTestDoubles();
    const QString file = fixture(QStringLiteral("mixed-utf8.bas"));
    // The euro sign and the accented letter are valid UTF-8 and are decoded as such. Falling back
    // to Latin-1 for the whole file would turn them into several wrong characters each.
    window->OpenThis(QFileInfo(file));
    EXPECT_EQ(window->TestField()->Text(),
              QStringLiteral("rem price: \u20ac 5\nrem caf\u00e9 at 20\u00b0C\nend"));
    EXPECT_EQ(shownMessages().size(), 1); // the stray byte's caution
    window->TestField()->Insert(0, QStringLiteral("' "));
    ASSERT_TRUE(File::Save(window));
    const QByteArray saved = ostrel::test::readFile(file);
    // The stray byte B0 was read as U+00B0 and goes out as C2 B0, while the euro's E2 82 AC is
    // unchanged. The literal is split before the C because C is a hex digit and would be drawn
    // into the escape.
    EXPECT_EQ(saved, QByteArray("' rem price: \xe2\x82\xac 5\r\nrem caf\xc3\xa9 at 20\xc2\xb0" "C\r\nend"));

    // The saved file is valid UTF-8 throughout, so reading it again must give the same text, now
    // with the inserted prefix.
    ASSERT_TRUE(File::Open(window, QFileInfo(file)));
    EXPECT_EQ(window->TestField()->Text(),
              QStringLiteral("' rem price: \u20ac 5\nrem caf\u00e9 at 20\u00b0C\nend"));
}

// The caution comes exactly when a save cannot write back the characters read: a stray byte
// (written as its two-byte character) or a broken unit of UTF-16 or UTF-32 (written as the
// replacement character). Control characters, another encoding and line ends are no reason.
TEST_F(ProgramFileTest, TheNotTextCautionComesWhenASaveRewritesCharacters)
{
    // Rows whose bytes contain NUL give their length, as the array would otherwise end at the
    // first one. The encoded surrogate ED A0 80 is no valid UTF-8, so each of its bytes is read
    // alone and saved as two. The UTF-32 row starts like UTF-16 too, so the longer mark has to be
    // tried first for it to yield a single replacement character.
    const struct {
        const char *name;
        QByteArray bytes;
        bool caution;
        QByteArray saved;
    } cases[] = {
        {"text", QByteArray("let b0 = 1\r\nend"), false, QByteArray("let b0 = 1\r\nend")},
        {"Ctrl-Z ending a DOS file", QByteArray("rem\r\nend\r\n\x1a"), false,
         QByteArray("rem\r\nend\r\n\x1a")},
        {"escape, other controls, tab, form feed", QByteArray("a\x1b[0m\x01\x7f\tb\f"), false,
         QByteArray("a\x1b[0m\x01\x7f\tb\f")},
        {"NUL", QByteArray("a\0b", 3), false, QByteArray("a\0b", 3)},
        {"lone CR and LF line ends", QByteArray("a\rb\nc"), false, QByteArray("a\r\nb\r\nc")},
        {"UTF-8 with a byte-order mark", QByteArray("\xef\xbb\xbf\xe2\x82\xac"), false,
         QByteArray("\xe2\x82\xac")},
        {"UTF-16 with a byte-order mark", QByteArray("\xff\xfe" "A\0\xe9\0", 6), false,
         QByteArray("A\xc3\xa9")},
        {"a stray byte among UTF-8", QByteArray("\xe2\x82\xac 20\xb0"), true,
         QByteArray("\xe2\x82\xac 20\xc2\xb0")},
        {"Latin-1", QByteArray("caf\xe9"), true, QByteArray("caf\xc3\xa9")},
        {"an encoded surrogate", QByteArray("a\xed\xa0\x80"), true,
         QByteArray("a\xc3\xad\xc2\xa0\xc2\x80")},
        {"UTF-16 with a lone surrogate", QByteArray("\xff\xfe\0\xd8" "A\0", 6), true,
         QByteArray("\xef\xbf\xbd" "A")},
        {"UTF-32 with a surrogate", QByteArray("\xff\xfe\0\0\0\xd8\0\0", 8), true,
         QByteArray("\xef\xbf\xbd")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("round-trip.bas"));
        ostrel::test::writeFile(file, c.bytes);
        ostrel::test::resetTestDoubles();
        KOVRINEditor *window = newWindow();
        window->OpenThis(QFileInfo(file));
        // Makes sure the untouched window took the file; otherwise the save below would act on an
        // empty untitled window.
        ASSERT_EQ(window->fileDescription->absoluteFilePath(), QFileInfo(file).absoluteFilePath());
        ASSERT_EQ(shownMessages().size(), c.caution ? 1 : 0);
        if (c.caution) {
            EXPECT_EQ(shownMessages().first().code, 48);
            EXPECT_EQ(shownMessages().first().text,
                      QStringLiteral("The file '") + QFileInfo(file).absoluteFilePath() +
                          QStringLiteral("' holds bytes that a save cannot write back as they "
                                         "are.\nSaving it will rewrite those bytes."));
        }
        // Nothing was typed, so Save would skip the write and the comparison would see the
        // original bytes. Setting the state by hand forces the write without altering the text.
        window->SetTextHasChanged();
        ASSERT_TRUE(File::Save(window));
        // Compared as hex so that a failure shows control characters and NULs readably.
        EXPECT_EQ(ostrel::test::readFile(file).toHex(' '), c.saved.toHex(' '));
        // All rows use one file name, so the window must go before the next row; with it open,
        // that row would only get the note that the file is already open.
        EXPECT_TRUE(window->close());
    }
}

// The texts the program adds to its numbered ones follow the language like those.
TEST_F(ProgramFileTest, TheCautionSpeaksTheChosenLanguage)
{
    // Set before the file is opened because the caution is put together during the load. The
    // single byte E9 in the file is enough to bring it up.
    Foreign::SetLanguage(QStringLiteral("German"), 0, nullptr);
    const QString file = path(QStringLiteral("latin1.bas"));
    ostrel::test::writeFile(file, QByteArray("rem caf\xe9"));
    ostrel::test::resetTestDoubles();
    KOVRINEditor *window = newWindow();
    window->OpenThis(QFileInfo(file));
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().first().text,
              QStringLiteral("Die Datei '") + QFileInfo(file).absoluteFilePath() +
                  QString::fromUtf8("' enthält Bytes, die beim Speichern nicht unverändert "
                                    "zurückgeschrieben werden können.\nBeim Speichern werden "
                                    "diese Bytes neu geschrieben."));
}

// Under a file-size limit the write fails instead of SIGXFSZ ending the program: the save
// says so, the old file stays whole and the edits stay in the window.
TEST_F(ProgramFileTest, ASaveOverAFileSizeLimitFailsAndKeepsOldFileAndEdits)
{
    const QString file = path(QStringLiteral("limited.bas"));
    const QByteArray old("let b0 = 1\r\nend");
    ostrel::test::writeFile(file, old);
    // The save runs in a process of its own: the limit, and the signal if it were not handled,
    // would otherwise hit the test program itself.
    QProcess helper;
    helper.start(QStringLiteral(OSTREL_SAVE_UNDER_LIMIT), {file, QStringLiteral("4096")});
    ASSERT_TRUE(helper.waitForFinished(120000));
    const QString output = QString::fromUtf8(helper.readAllStandardOutput());
    // How the helper ended comes first, since its exit code means nothing after a crash.
    ASSERT_EQ(helper.exitStatus(), QProcess::NormalExit)
        << "killed by a signal" << helper.readAllStandardError().toStdString();
    ASSERT_EQ(helper.exitCode(), 0) << helper.readAllStandardError().toStdString();
    // The helper reports its results as name=value lines; 0 here is the false that Save returned.
    EXPECT_TRUE(output.contains(QStringLiteral("saved=0\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("changed=1\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("kept=1\n"))) << output.toStdString();
    // Searching for both lines at once ties the message to the count, so this is the only box that
    // came up.
    EXPECT_TRUE(output.contains(QStringLiteral("messages=1\nmessage=Problem saving file")))
        << output.toStdString();
    EXPECT_EQ(ostrel::test::readFile(file), old);
    // The folder holds nothing but the old file, so the failed write left no partial or temporary
    // file behind.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("limited.bas")});
}
