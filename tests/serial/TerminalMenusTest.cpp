// The terminal's menus: the entries, their enabling, the six commands and the options that
// outlive the window and the run.
#include "TerminalFixture.h"

#include "app/Foreign.h"
#include "app/Settings.h"
#include "serial/KOVRINTerminal_MenuBar.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextCursor>

namespace
{

using ostrel::test::shownMessages;
using ostrel::test::TerminalTest;

// Flattens a menu or bar into its captions in order, with each separator as "-", so that one list
// comparison checks entries, order and grouping together.
QStringList Captions(const QList<QAction *> &actions)
{
    QStringList captions;
    for (QAction *a : actions)
        captions.append(a->isSeparator() ? QStringLiteral("-") : a->text());
    return captions;
}

// No chip is started here, so the port cannot open; the menus are there all the same. The "&" in
// "&File" marks a mnemonic and is part of the text, so it does not count as a shortcut.
TEST_F(TerminalTest, TheBarShowsFileEditRefreshOptionsWithoutAnyShortcut)
{
    KOVRINTerminal &t = openTerminal();
    auto *bar = t.findChild<QMenuBar *>();
    // An ASSERT, because every check below goes through this pointer.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Captions(bar->actions()), (QStringList{"&File", "&Edit", "Refresh", "Options"}));
    EXPECT_EQ(bar->actions()[2], t.RefreshMenu()); // a command of its own, no menu under it
    EXPECT_EQ(t.RefreshMenu()->menu(), nullptr);
    EXPECT_EQ(Captions(bar->actions()[0]->menu()->actions()), QStringList{"Close"});
    EXPECT_EQ(Captions(bar->actions()[1]->menu()->actions()),
              (QStringList{"Clear Input Buffer", "-", "Copy Input Buffer"}));
    EXPECT_EQ(Captions(bar->actions()[3]->menu()->actions()),
              (QStringList{"Add 5ms delay between sent bytes", "Add <CR> on send"}));
    for (QAction *a : bar->findChildren<QAction *>())
        EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
    // findChildren() above finds only actions owned by the bar or something beneath it. A menu can
    // also list actions owned elsewhere, so each menu's own list is walked too.
    for (QMenu *m : bar->findChildren<QMenu *>()) {
        for (QAction *a : m->actions())
            EXPECT_TRUE(a->shortcut().isEmpty()) << a->text().toStdString();
    }
}

TEST_F(TerminalTest, ClearAndCopyAreGreyedWhileThePaneIsEmpty)
{
    KOVRINTerminal &t = openTerminal();
    EXPECT_FALSE(t.EditClearInputBuffer()->isEnabled());
    EXPECT_FALSE(t.EditCopyInputBuffer()->isEnabled());
    // The other four commands do not depend on received text and stay usable with an empty pane.
    for (QAction *a :
         {t.FileClose(), t.RefreshMenu(), t.OptionsAdd5msDelay(), t.OptionsAddCrOnSend()})
        EXPECT_TRUE(a->isEnabled());

    t.Receive("x"); // as soon as text arrives, not only when a menu opens
    EXPECT_TRUE(t.EditClearInputBuffer()->isEnabled());
    EXPECT_TRUE(t.EditCopyInputBuffer()->isEnabled());
    t.txtToSend->setPlainText("typed");
    // A disabled action ignores trigger(), so this step works only because the text received above
    // has enabled it.
    t.EditClearInputBuffer()->trigger();
    EXPECT_EQ(t.DisplayLength(), 0);
    EXPECT_EQ(t.txtToSend->toPlainText(), "typed");
    EXPECT_FALSE(t.EditCopyInputBuffer()->isEnabled());
}

TEST_F(TerminalTest, CopyPutsTheWholeReceivedTextOnTheClipboardWhateverIsSelected)
{
    KOVRINTerminal &t = openTerminal();
    ostrel::test::clearMessages(); // no chip: the port did not open
    // The literal is split after \xA0 because a hex escape takes in every hex digit that follows,
    // and the "e" of "end" would become part of it. The bytes also cover two conversions: CR LF
    // must become one line break, and A0 a no-break space.
    t.Receive("first\r\nsecond\xA0"
              "end");
    // Selects positions 2 to 4, the "rs" of "first"; a copy that honoured the selection would
    // yield just those two characters.
    QTextCursor cursor = t.txtDisplay->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(4, QTextCursor::KeepAnchor);
    t.txtDisplay->setTextCursor(cursor);
    t.EditCopyInputBuffer()->trigger();
    // QPlainTextEdit::toPlainText() turns no-break spaces into ordinary ones, so a copy made
    // through it would fail this comparison.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"first\nsecond\u00A0end"_qs);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "The Input Buffer has been copied to the clipboard");
    EXPECT_EQ(shownMessages()[0].code, 64);
    EXPECT_EQ(shownMessages()[0].title, "Input Buffer Copy");
}

TEST_F(TerminalTest, FileCloseClosesTheWindowAndThePort)
{
    auto &chip = startChip({"echo"});
    KOVRINTerminal &t = openTerminal();
    // Without this check the zero descriptors below would also be met by a port that never opened.
    ASSERT_TRUE(t.sp->isOpen());
    t.FileClose()->trigger();
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(chip.programDescriptors(), 0);
}

TEST_F(TerminalTest, RefreshEmptiesThePaneAndReopensAtTheChosenRate)
{
    auto &chip = startChip({"echo"});
    KOVRINTerminal &t = openTerminal();
    // Button 2 stands for 1200, while SetUp() stores 4800. The speed read after Refresh therefore
    // shows that the reopening uses the rate chosen in the window and does not fall back to the
    // earlier one.
    t.optBaudRate[2]->click();
    t.Receive("old text");
    t.txtToSend->setPlainText("kept");
    t.RefreshMenu()->trigger();
    EXPECT_EQ(t.DisplayLength(), 0);
    EXPECT_EQ(t.txtToSend->toPlainText(), "kept");
    EXPECT_TRUE(t.isVisible());
    ASSERT_TRUE(t.sp->isOpen());
    EXPECT_EQ(chip.sttySpeed(), 1200);
    EXPECT_TRUE(shownMessages().isEmpty());

    // The reopened port works: the chip's echo comes back.
    app->flgTerminalAdd5msDelay = false;
    // setChecked() moves the mark without running the command, so the setting and the mark are
    // each set by hand.
    t.OptionsAdd5msDelay()->setChecked(false);
    send("ping");
    // Refresh has emptied the pane, so exactly "ping" can come only from the echo. The wait may
    // also end by timing out, hence the same comparison again below.
    ostrel::test::runEventsUntil([&] { return t.DisplayText() == "ping"; });
    EXPECT_EQ(t.DisplayText(), "ping");
}

TEST_F(TerminalTest, RefreshWithTheChipGoneShowsThePortMessageAndCloses)
{
    auto &chip = startChip({"echo"});
    // The terminal reaches the chip through a link of this test's own, and the cable is pulled
    // by removing the link before the chip ends: Refresh then finds no device, never the
    // freed pseudo-terminal number handed on to a chip of a test running beside this one.
    QTemporaryDir cables;
    ASSERT_TRUE(cables.isValid());
    const QString device = cables.filePath(QStringLiteral("cable"));
    ASSERT_TRUE(QFile::link(chip.devicePath(), device));
    // The device path is the prefix followed directly by the port name, so the prefix needs its
    // closing slash; together they give the same string as device, which the message must show.
    app->useMacPortNamePrefix = cables.path() + QLatin1Char('/');
    app->usePortName = QStringLiteral("cable");
    KOVRINTerminal &t = openTerminal();
    ASSERT_TRUE(t.isVisible());
    t.Receive("old text");
    ASSERT_TRUE(QFile::remove(device));
    chip.process.kill();
    // Blocks without running the event loop, so Refresh comes before the terminal can react to the
    // loss by itself, and the single message counted below is the one from reopening.
    chip.process.waitForFinished();
    t.RefreshMenu()->trigger();
    // The pane is emptied even though the reopening fails.
    EXPECT_EQ(t.DisplayLength(), 0);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Cannot open serial port " + device);
    EXPECT_EQ(shownMessages()[0].code, 48);
    EXPECT_EQ(shownMessages()[0].title, "Terminal");
    EXPECT_FALSE(t.isVisible());
}

TEST_F(TerminalTest, CheckMarksSurviveAReopenAndARestart)
{
    openTerminal();
    EXPECT_TRUE(terminal->OptionsAdd5msDelay()->isChecked());
    EXPECT_FALSE(terminal->OptionsAddCrOnSend()->isChecked());
    // SetUp() starts with the delay on and the CR off. Flipping both makes each differ from its
    // starting value, so a lost option shows up whichever one it is.
    terminal->OptionsAdd5msDelay()->trigger();
    terminal->OptionsAddCrOnSend()->trigger();
    EXPECT_FALSE(app->flgTerminalAdd5msDelay);
    EXPECT_TRUE(app->flgTerminalAddCrOnSend);
    terminal->close();

    // Something else may have touched the shared items meanwhile: an opening sets them anew.
    terminal->OptionsAdd5msDelay()->setChecked(true);
    // The new window is constructed while the old one still exists; the assignment in
    // openTerminal() destroys the old one afterwards.
    openTerminal();
    EXPECT_FALSE(terminal->OptionsAdd5msDelay()->isChecked());
    EXPECT_TRUE(terminal->OptionsAddCrOnSend()->isChecked());
    terminal->close();
    // The window goes before its App is replaced, the same order TearDown() keeps.
    terminal.reset();

    Settings::Reset();
    ASSERT_TRUE(app->SaveOptions());
    // Plays the restart. SetUp() does not touch this second App, so its two flags come from its
    // own defaults and LoadOptions() alone.
    app = std::make_unique<App>();
    Settings::Reset();
    Foreign::Reset();
    app->LoadOptions();
    const QString settingsFile = Settings::SettingsFilePath();
    EXPECT_FALSE(app->flgTerminalAdd5msDelay);
    EXPECT_TRUE(app->flgTerminalAddCrOnSend);
    openTerminal();
    EXPECT_FALSE(terminal->OptionsAdd5msDelay()->isChecked());
    EXPECT_TRUE(terminal->OptionsAddCrOnSend()->isChecked());
    terminal->close();
    Settings::Reset();
    // Removes the saved options so that a later LoadOptions() does not pick them up.
    QFile::remove(settingsFile);
}

TEST_F(TerminalTest, CaptionsFollowTheLanguageAtEveryOpening)
{
    app->numTestLanguage = 1; // every translated text shows its id in front
    openTerminal();
    EXPECT_EQ(terminal->RefreshMenu()->text(), "<1022>Refresh");
    EXPECT_EQ(terminal->OptionsAdd5msDelay()->text(), "<11665>Add 5ms delay between sent bytes");
    EXPECT_EQ(terminal->findChild<QMenuBar *>()->actions()[0]->text(), "<1001>&File");
    // Rates are plain numbers and carry no id, unlike the translated captions.
    EXPECT_EQ(terminal->optBaudRate[7]->text(), "38400");
    terminal->close();
    app->numTestLanguage = 0;
    openTerminal();
    // The id must be gone again, so a caption set at one opening may not stick for the next.
    EXPECT_EQ(terminal->RefreshMenu()->text(), "Refresh");
}

} // namespace
