/*
 * Runs the wizard through Q2Wizard::Run on a small program in a folder of its own and checks the
 * answer, the messages, the files left behind and the stored switches. The window is modal, so a
 * test first queues a lambda with scriptModalWindows; it acts on the dialog while Run is waiting,
 * and what it captured is checked after Run returns. Run answers true when the version was written
 * or said, or when the Convert button succeeded. A direct -NOPOPUP conversion answers false even
 * when it works, as do a cancel, a refusal and a failure, so those tests look at the files and
 * messages as well.
 */
#include "ConversionTestSupport.h"

#include "conversion/ConvertToQ2_ForOstrel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace ostrel::test;

namespace
{

// The title of the message boxes. The window itself has a longer one that includes the version.
const QString kTitle = QStringLiteral("Q2 Conversion Wizard");

// The window's choice as the user sees it: the target button that is on and the two boxes.
struct Shown {
    // The index into optConvert: 0 is 28Q2 and 40Q2 together, 1 is 28Q2, 2 is 40Q2 and 3 is 20Q2.
    // It stays -1 if no button is on, which equals none of the expected choices.
    int target = -1;
    bool numTicked = false, numEnabled = false, varTicked = false, varEnabled = false;
    bool operator==(const Shown &) const = default;
};

// Lets GoogleTest print a readable choice when a comparison fails. It has to stay in the namespace
// of Shown to be found.
std::ostream &operator<<(std::ostream &out, const Shown &s)
{
    return out << "target " << s.target << " num " << s.numTicked << "/" << s.numEnabled << " var "
               << s.varTicked << "/" << s.varEnabled;
}

// The dialog must be the wizard window. For another class the cast gives null, and it is
// dereferenced here without a test.
ConvertToQ2_ForOstrel &window(QDialog &dialog)
{
    return *qobject_cast<ConvertToQ2_ForOstrel *>(&dialog);
}

Shown shownChoice(ConvertToQ2_ForOstrel &w)
{
    Shown s;
    for (int i = 0; i < 4; ++i)
        if (w.optConvert[i]->isChecked())
            s.target = i;
    s.numTicked = w.chkInlineNum->isChecked();
    s.numEnabled = w.chkInlineNum->isEnabled();
    s.varTicked = w.chkInlineVar->isChecked();
    s.varEnabled = w.chkInlineVar->isEnabled();
    return s;
}

class Q2WizardRun : public ::testing::Test
{
protected:
    // Members are built in the order they are declared, so folder must stay above program, whose
    // initialiser writes into it.
    FreshDoubles doubles;
    ConversionFolder folder;
    QString program = folder.write("blink.bas", "main:\n  b0 = 1\n  goto main\n");
};

// ---- The entry ----------------------------------------------------------------------------

TEST_F(Q2WizardRun, AboutWinsOverEverySwitchAndWritesOrSaysTheVersion)
{
    // The about switch is found in any case and beats both the target and -nopopup. The named
    // file, here the program itself, is overwritten with the version, and no converted file
    // appears beside it.
    EXPECT_TRUE(Q2Wizard::Run("-28Q2-nopopup-About", program));
    EXPECT_EQ(readFile(program), Q2Wizard::Version().toUtf8() + "\n");
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_TRUE(shownModalWindows().isEmpty());
    EXPECT_EQ(folder.names(), QStringList({"blink.bas"}));

    EXPECT_TRUE(Q2Wizard::Run("-ABOUT", folder.path("version.txt")));
    EXPECT_EQ(readFile(folder.path("version.txt")), Q2Wizard::Version().toUtf8() + "\n");

    // Without a file name the version is said in a message instead of being written.
    EXPECT_TRUE(Q2Wizard::Run("-about", ""));
    // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an
    // empty list.
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Version : " + Q2Wizard::Version());
    EXPECT_EQ(shownMessages()[0].title, kTitle);
    EXPECT_TRUE(Q2Wizard::Version().startsWith("2.0.5 (") && Q2Wizard::Version().endsWith(")"));

    // A missing folder is not created for the version file, and a relative path is refused rather
    // than resolved against the working directory.
    EXPECT_FALSE(Q2Wizard::Run("-ABOUT", folder.path("no/such/folder/v.txt")));
    EXPECT_FALSE(Q2Wizard::Run("-ABOUT", "relative.txt"));
    EXPECT_FALSE(QFileInfo::exists("relative.txt"));
    EXPECT_TRUE(fileChoices().isEmpty());
}

struct RefusalCase {
    const char *name;    // the file, "" for the open dialog
    const char *chosen;  // what the dialog answers
    const char *message; // "{abs}" stands for the absolute path, "" for no message
};

TEST_F(Q2WizardRun, RefusesWhatCannotBeConvertedWithItsMessage)
{
    folder.write("notes.bas.txt", "x\n");
    const RefusalCase cases[] = {
        {"", "", ""},
        {"nothere.bas", "", "Cannot find file 'nothere.bas'"},
        {"{dir}/gone.bas", "", "Cannot find file '{dir}/gone.bas'"},
        {"{dir}/notes.bas.txt", "",
         "File '{dir}/notes.bas.txt' does not have a '.bas' file extension"},
        {"", "{dir}/notes.bas.txt",
         "File '{dir}/notes.bas.txt' does not have a '.bas' file extension"},
    };
    for (const RefusalCase &c : cases) {
        // The counts of messages and file dialogs below are for one case, so what the previous
        // case recorded has to go first.
        resetTestDoubles();
        // The folder is known only at run time, so {dir} in the name, the answer and the message
        // is filled in here.
        const auto fill = [&](const char *text) {
            return QString::fromUtf8(text).replace("{dir}", folder.dir());
        };
        if (*c.chosen)
            scriptFileChoices({fill(c.chosen)});
        EXPECT_FALSE(Q2Wizard::Run("-28Q2", fill(c.name))) << c.name;
        // The open dialog appears only when Run is given no name. A name that fails is refused
        // with a message and not asked for again.
        EXPECT_EQ(fileChoices().size(), *c.name ? 0 : 1) << c.name;
        const QString message = fill(c.message);
        ASSERT_EQ(shownMessages().size(), message.isEmpty() ? 0 : 1) << c.name;
        if (!message.isEmpty()) {
            EXPECT_EQ(shownMessages()[0].text, message);
            EXPECT_EQ(shownMessages()[0].title, kTitle);
        }
        EXPECT_TRUE(shownModalWindows().isEmpty());
    }
    // No refusal leaves a converted file or removes a source.
    EXPECT_EQ(folder.names(), QStringList({"blink.bas", "notes.bas.txt"}));
}

TEST_F(Q2WizardRun, TheOpenDialogStartsInTheProgramFolderWithTheThreeTypes)
{
    scriptFileChoices({program});
    EXPECT_FALSE(Q2Wizard::Run("", ""));
    ASSERT_EQ(fileChoices().size(), 1);
    EXPECT_EQ(fileChoices()[0].title, "Open KOVRIN Program for Conversion");
    EXPECT_EQ(fileChoices()[0].startFolder, doubles.programFolder());
    EXPECT_EQ(fileChoices()[0].filter,
              "KOVRIN Programs (*.bas);;Text Files (*.txt);;All Files (*)");
    // The chosen program went to the window, which was left untouched.
    EXPECT_EQ(shownModalWindows(), QStringList({"ConvertToQ2_ForOstrel"}));
    EXPECT_EQ(Q2Wizard::filename(), program);
}

TEST_F(Q2WizardRun, UpperCaseExtensionIsAccepted)
{
    const QString upper = folder.write("LOUD.BAS", "b0 = 1\n");
    // False is the normal answer with -NOPOPUP, so the new file is the proof that the conversion
    // ran. The extension is compared without regard to case and replaced by .bq2.
    EXPECT_FALSE(Q2Wizard::Run("-28Q2-NOPOPUP", upper));
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder.path("LOUD.bq2")));
}

TEST_F(Q2WizardRun, NoPopupConvertsDirectlyAndAnswersFalse)
{
    // Spaces around the switches do no harm, and switches() gives the text back untrimmed.
    EXPECT_FALSE(Q2Wizard::Run("  -28Q2-NOPOPUP ", program));
    EXPECT_TRUE(shownModalWindows().isEmpty());
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_TRUE(readFile(folder.path("blink.bq2")).startsWith("#kovrin 28q2\n"));
    EXPECT_EQ(Q2Wizard::switches(), "  -28Q2-NOPOPUP ");

    // The first output has to go, or the last check could not tell whether the second run
    // converted.
    QFile::remove(folder.path("blink.bq2"));
    // -POPUP brings the window back even after -NOPOPUP. No button is pressed in it, so nothing is
    // converted.
    EXPECT_FALSE(Q2Wizard::Run("-NOPOPUP-POPUP", program));
    EXPECT_EQ(shownModalWindows(), QStringList({"ConvertToQ2_ForOstrel"}));
    EXPECT_FALSE(QFileInfo::exists(folder.path("blink.bq2")));
}

TEST_F(Q2WizardRun, AFailedConversionIsSaidAndAnswersFalse)
{
    // A folder with the name of the output file makes creating that file fail.
    ASSERT_TRUE(QDir(folder.dir()).mkdir("blink.bq2"));
    const QString expected =
        "Cannot convert file '" + program + "': cannot create '" + folder.path("blink.bq2") + "'";

    scriptModalWindows({[](QDialog &d) { window(d).btnConvert->click(); }});
    EXPECT_FALSE(Q2Wizard::Run("-28Q2", program));
    EXPECT_FALSE(Q2Wizard::convertedOkay());
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, expected);

    // The first failure has left its message, and the direct run below must be seen to add exactly
    // one of its own.
    clearMessages();
    EXPECT_FALSE(Q2Wizard::Run("-28Q2-NOPOPUP", program));
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, expected);
    // The obstacle is still a folder, so the failed runs did not replace it.
    EXPECT_TRUE(QFileInfo(folder.path("blink.bq2")).isDir());
}

// ---- The window ---------------------------------------------------------------------------

struct OpeningCase {
    const char *switches;
    Shown shown;
};

TEST_F(Q2WizardRun, TheWindowShowsTheStoredChoice)
{
    // 20Q2 wins over 28Q2, while 28Q2 with 40Q2, or no target at all, selects button 0. The inline
    // boxes are enabled only for a single target, but their ticks follow the switches either way,
    // so a box can be ticked and disabled.
    const OpeningCase cases[] = {
        {"", {0, false, false, false, false}},
        {"-20Q2-28Q2", {3, false, true, false, true}},
        {"-40Q2", {2, false, true, false, true}},
        {"-28q2-inlinenum", {1, true, true, false, true}},
        {"-28Q2-40Q2-INLINEVAR", {0, false, false, true, false}},
        {"-INLINENUM-INLINEVAR-NOPOPUP-POPUP", {0, true, false, true, false}},
    };
    for (const OpeningCase &c : cases) {
        Shown seen;
        scriptModalWindows({[&](QDialog &d) { seen = shownChoice(window(d)); }});
        EXPECT_FALSE(Q2Wizard::Run(c.switches, program)) << c.switches;
        EXPECT_EQ(seen, c.shown) << c.switches;
    }
}

TEST_F(Q2WizardRun, ChoosingBothTargetsDisablesTheInlineBoxesAndKeepsTheirTicks)
{
    // The window opens on 40Q2 and the first box is ticked. Button 0 disables both boxes, and
    // button 3 enables them again with the tick still there.
    Shown both, single;
    scriptModalWindows({[&](QDialog &d) {
        ConvertToQ2_ForOstrel &w = window(d);
        w.chkInlineNum->click();
        w.optConvert[0]->click();
        both = shownChoice(w);
        w.optConvert[3]->click();
        single = shownChoice(w);
        w.btnCancel->click();
    }});
    EXPECT_FALSE(Q2Wizard::Run("-40Q2", program));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(both, (Shown{0, true, false, false, false}));
    EXPECT_EQ(single, (Shown{3, true, true, false, true}));
}

struct ConvertCase {
    const char *stored;
    std::function<void(ConvertToQ2_ForOstrel &)> choose;
    const char *built;
};

TEST_F(Q2WizardRun, ConvertBuildsTheSwitchesFromTheChoiceAlone)
{
    // The switches are rebuilt from the buttons and boxes in a fixed order: targets, INLINENUM,
    // INLINEVAR. Stored switches the window has no control for, such as -NOHUMAN and -REPORT, are
    // therefore dropped.
    const ConvertCase cases[] = {
        {"", [](ConvertToQ2_ForOstrel &) {}, "-28Q2-40Q2"},
        {"-28Q2 -NOHUMAN -REPORT", [](ConvertToQ2_ForOstrel &) {}, "-28Q2"},
        {"",
         [](ConvertToQ2_ForOstrel &w) {
             w.optConvert[3]->click();
             w.chkInlineNum->click();
         },
         "-20Q2-INLINENUM"},
        {"-40Q2-INLINEVAR-INLINENUM", [](ConvertToQ2_ForOstrel &) {}, "-40Q2-INLINENUM-INLINEVAR"},
        // A tick counts even in a disabled box.
        {"-28Q2-40Q2-INLINEVAR", [](ConvertToQ2_ForOstrel &) {}, "-28Q2-40Q2-INLINEVAR"},
    };
    for (const ConvertCase &c : cases) {
        // Removes the output of the previous case, so that the file found at the end comes from
        // this one.
        QFile::remove(folder.path("blink.bq2"));
        bool disabledWhileConverting = false;
        scriptModalWindows({[&](QDialog &d) {
            ConvertToQ2_ForOstrel &w = window(d);
            c.choose(w);
            w.btnConvert->click();
            // click() returns only after its handler has run, so this sees the controls after the
            // conversion. They are still disabled then.
            disabledWhileConverting = !w.btnConvert->isEnabled() && !w.btnCancel->isEnabled() &&
                                      !w.grpOptions->isEnabled();
        }});
        EXPECT_TRUE(Q2Wizard::Run(c.stored, program)) << c.stored;
        EXPECT_EQ(Q2Wizard::switches(), c.built) << c.stored;
        EXPECT_TRUE(Q2Wizard::convertedOkay());
        EXPECT_TRUE(disabledWhileConverting);
        EXPECT_TRUE(QFileInfo::exists(folder.path("blink.bq2"))) << c.stored;
    }
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(Q2WizardRun, CancelKeepsTheSwitchesAndConvertsNothing)
{
    scriptModalWindows({[](QDialog &d) { window(d).btnCancel->click(); }});
    EXPECT_FALSE(Q2Wizard::Run(" -40Q2 -REPORT ", program));
    // Cancelling leaves the switches exactly as they were passed, spaces included, and does not
    // rebuild them from the window.
    EXPECT_EQ(Q2Wizard::switches(), " -40Q2 -REPORT ");
    EXPECT_EQ(folder.names(), QStringList({"blink.bas"}));
}

TEST_F(Q2WizardRun, TheWindowIsLeftOnlyThroughItsButtons)
{
    bool stayedOpen = false;
    QString title;
    QSize size;
    QPoint position;
    Qt::WindowFlags flags;
    // A known screen size makes the centred position predictable: (1000 - 329) / 2 = 335 and (700
    // - 295) / 2 = 202 in whole numbers.
    setScreenSize({1000, 700});
    scriptModalWindows({[&](QDialog &d) {
        ConvertToQ2_ForOstrel &w = window(d);
        // The window has to be visible before the keys are sent, or isVisible() below could not
        // show that it stayed open.
        w.show();
        title = w.windowTitle();
        size = w.size();
        position = w.pos();
        flags = w.windowFlags();
        // A plain QDialog closes on Escape and presses its default button on Return or Enter, so
        // these keys would leave the window or start a conversion if they were let through.
        for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&w, &press);
        }
        // close() returns false when the window ignores the close event, which is what is wanted
        // here.
        const bool closed = w.close();
        stayedOpen =
            !closed && w.isVisible() && !w.btnConvert->autoDefault() && !w.btnCancel->autoDefault();
        // Pressed last, since it ends the window and everything above needs it open.
        w.btnCancel->click();
    }});
    EXPECT_FALSE(Q2Wizard::Run("-28Q2", program));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(title, "KOVRIN-Q2 Conversion Wizard - " + Q2Wizard::Version());
    EXPECT_EQ(size, QSize(329, 295));
    EXPECT_EQ(position, QPoint((1000 - 329) / 2, (700 - 295) / 2));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(folder.names(), QStringList({"blink.bas"}));
}

TEST_F(Q2WizardRun, EveryOpeningIsANewWindow)
{
    // A QPointer turns null when its object is destroyed, so the check after Run shows that the
    // window did not outlive the call.
    QPointer<QDialog> first;
    scriptModalWindows({[&](QDialog &d) { first = &d; }});
    Q2Wizard::Run("-20Q2", program);
    EXPECT_TRUE(first.isNull());
}

} // namespace
