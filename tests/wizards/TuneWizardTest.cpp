/*
 * Drives the ring tone window through its real controls and checks what it offers, writes, copies
 * and reports. A test opens the window for a chip type, imports bytes through a scripted file
 * choice, clicks pins, LEDs or a port, and reads the two result lines. Answers and file choices
 * must be scripted before the click that uses them, and recorded messages must be emptied before
 * the next ones are counted. Tables of rows cover the chip types, ports and commands; single tests
 * cover import failures, damaged input, copying into a program, layout, captions, keys and
 * reopening.
 */
#include "WizardsFixture.h"

#include "app/CrossPlatform.h"
#include "wizards/TuneCommand.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

using namespace wizardtest;
using namespace ostrel::test;

namespace
{

// What the pin and LED area offers, read off the controls of the arrangement shown.
struct Offer {
    // True for the arrangement with a port list, false for the one with plain pin numbers. The
    // strings below list bits in rising order, so "024" means bits 0, 2 and 4.
    bool port = false;
    QString ports;    // the rows of cboPort, joined
    QString shown;    // the text of cboPort
    QString pins;     // enabled pin bits
    QString selected; // selected pin bits
    QString leds;     // enabled LED bits
    bool operator==(const Offer &) const = default;
};

// GoogleTest prints the two sides of a failed comparison with this operator. It has to stay in the
// namespace of Offer to be found; without it a failure shows raw bytes.
std::ostream &operator<<(std::ostream &out, const Offer &o)
{
    return out << (o.port ? "port " : "numbered ") << o.ports.toStdString() << " ["
               << o.shown.toStdString() << "] pins " << o.pins.toStdString() << " selected "
               << o.selected.toStdString() << " leds " << o.leds.toStdString();
}

// Reads the state and checks it on the way: exactly the frames of the reported arrangement may be
// unhidden, and no LED may be ticked. Call it only where no LED is expected to be chosen, as after
// opening or after a port change. It asks isHidden() rather than isVisible() because a child of a
// window that is not shown is never visible.
Offer offer(const TuneWizard &w)
{
    Offer o;
    o.port = w.portArrangement();
    EXPECT_EQ(w.framePins->isHidden(), o.port);
    EXPECT_EQ(w.frameLeds->isHidden(), o.port);
    EXPECT_EQ(w.framePort->isHidden(), !o.port);
    EXPECT_EQ(w.frameQ2Pins->isHidden(), !o.port);
    EXPECT_EQ(w.frameQ2Leds->isHidden(), !o.port);
    // Read in both arrangements, so the numbered rows of the tables also require an empty port
    // list.
    for (int i = 0; i < w.cboPort->count(); ++i)
        o.ports += w.cboPort->itemText(i);
    o.shown = w.cboPort->currentText();
    // Only the boxes of the arrangement in use are read; both arms are lvalues of one type, so the
    // reference binds without a copy.
    const auto &pins = o.port ? w.optQ2Pin : w.optPin;
    const auto &leds = o.port ? w.chkQ2Led : w.chkLed;
    for (int bit = 0; bit < 8; ++bit) {
        if (pins[bit]->isEnabled())
            o.pins += QString::number(bit);
        if (pins[bit]->isChecked())
            o.selected += QString::number(bit);
        if (leds[bit]->isEnabled())
            o.leds += QString::number(bit);
        EXPECT_FALSE(leds[bit]->isChecked());
    }
    return o;
}

struct ChipRow {
    const char *chipType;
    Offer offer;
};

// WizardTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class TuneChipTypes : public WizardTest, public ::testing::WithParamInterface<ChipRow>
{
};

TEST_P(TuneChipTypes, OpenWithTheirPinsLedsAndPorts)
{
    TuneWizard &w = open(QLatin1String(GetParam().chipType));
    EXPECT_EQ(offer(w), GetParam().offer) << GetParam().chipType;
}

// For rows in which all eight bits can be chosen.
const QString all = QStringLiteral("01234567");

// The LED of the selected pin is not offered: 14G2 opens on port B with pins 0 to 5 and pin 0
// selected, which leaves LEDs 1 to 5. The 08 types have pin 2 alone, with LEDs 0 and 4. Lower-case
// spellings stand in some rows because the letter case of a chip type must not matter.
INSTANTIATE_TEST_SUITE_P(
    Rows, TuneChipTypes,
    ::testing::Values(ChipRow{"08G", {false, "", "", "2", "2", "04"}},
                      ChipRow{"08G2", {false, "", "", "2", "2", "04"}},
                      ChipRow{"08g2lp", {false, "", "", "2", "2", "04"}},
                      ChipRow{"14G", {false, "", "", "012345", "0", ""}},
                      ChipRow{"14G2", {true, "BC", "B", "012345", "0", "12345"}},
                      ChipRow{"18G", {false, "", "", all, "0", ""}},
                      ChipRow{"18G2", {true, "BC", "B", all, "0", "1234567"}},
                      ChipRow{"20G", {false, "", "", all, "0", ""}},
                      ChipRow{"20G2", {true, "BC", "B", all, "0", "1234567"}},
                      ChipRow{"20Q2", {true, "ABC", "B", all, "0", ""}},
                      ChipRow{"28Q1 / 40Q1", {false, "", "", all, "0", ""}},
                      ChipRow{"28q2 / 40q2", {true, "ABCD", "B", all, "0", ""}},
                      // Unknown: every pin disabled, the start's pin 0 still selected.
                      ChipRow{"99X", {false, "", "", "", "0", ""}}));

struct PortRow {
    const char *chipType;
    const char *port;
    Offer offer;
};

class TunePorts : public WizardTest, public ::testing::WithParamInterface<PortRow>
{
};

// The port must be one of the chip's rows: findText() gives -1 for another, and that index would
// clear the choice instead of changing it.
TEST_P(TunePorts, ChangingThePortOffersItsBits)
{
    TuneWizard &w = open(QLatin1String(GetParam().chipType));
    w.cboPort->setCurrentIndex(w.cboPort->findText(QLatin1String(GetParam().port)));
    EXPECT_EQ(offer(w), GetParam().offer);
}

// Gaps in a port show up in both lists. Port C of 18G2 has bits 0 to 3, 6 and 7; bit 0 becomes the
// selected pin, so the LEDs are 1, 2, 3, 6 and 7.
INSTANTIATE_TEST_SUITE_P(
    Rows, TunePorts,
    ::testing::Values(PortRow{"14G2", "C", {true, "BC", "C", "0124", "0", "124"}},
                      PortRow{"18G2", "C", {true, "BC", "C", "012367", "0", "12367"}},
                      PortRow{"20G2", "C", {true, "BC", "C", "0123457", "0", "123457"}},
                      PortRow{"20Q2", "A", {true, "ABC", "A", "0", "0", ""}},
                      PortRow{"20Q2", "C", {true, "ABC", "C", "0123457", "0", ""}},
                      PortRow{"28Q2 / 40Q2", "D", {true, "ABCD", "D", all, "0", ""}}));

// ---- Commands -----------------------------------------------------------------------------

struct CommandRow {
    // The choices are a function run on the open window, and the line is the second result line
    // only; the test puts the title line in front.
    const char *chipType;
    std::function<void(TuneWizard &)> choose;
    const char *line;
};

class TuneCommands : public WizardTest, public ::testing::WithParamInterface<CommandRow>
{
};

// The choices are made after the import, which re-encodes, and the same choices made
// before an import are used by it.
TEST_P(TuneCommands, FollowTheChoices)
{
    const CommandRow &row = GetParam();
    {
        // First order: tune, then choices. Each click has to rewrite the result that the import
        // left.
        TuneWizard &w = open(QLatin1String(row.chipType));
        import(w, kDemo);
        row.choose(w);
        EXPECT_EQ(result(), QStringLiteral("' Demo\n") + QLatin1String(row.line));
        EXPECT_TRUE(w.btnCopy->isEnabled());
    }
    {
        // Second order: choices, then tune. This opening must begin from the start state, because
        // click() toggles an LED box and a tick left over from the first block would be taken off
        // here.
        TuneWizard &w = open(QLatin1String(row.chipType));
        row.choose(w);
        // Without a tune the choices alone must produce no line and leave nothing to copy.
        EXPECT_EQ(result(), QString());
        EXPECT_FALSE(w.btnCopy->isEnabled());
        import(w, kDemo);
        EXPECT_EQ(result(), QStringLiteral("' Demo\n") + QLatin1String(row.line));
    }
    // Neither order may raise a message, so a choice made before a tune is there is not treated as
    // an error.
    EXPECT_TRUE(shownMessages().isEmpty());
}

// The rows share one tune, so tempo 8 and the five bytes stay the same and only the part that
// follows from the choices differs.
INSTANTIATE_TEST_SUITE_P(
    Examples, TuneCommands,
    ::testing::Values(CommandRow{"14G", [](TuneWizard &w) { w.optPin[3]->click(); },
                                 "tune 3,8,($60,$43,$24,$2C,$E7)"},
                      CommandRow{"08G2",
                                 [](TuneWizard &w) {
                                     // For this chip type the first number tells the LEDs, not the
                                     // pin: none gives 0, LED 4 alone gives 2, and both together
                                     // give 3. Pin 2 does not appear in the line.
                                     w.chkLed[0]->click();
                                     w.chkLed[4]->click();
                                 },
                                 "tune 3,8,($60,$43,$24,$2C,$E7)"},
                      CommandRow{"08G2", [](TuneWizard &w) { w.chkLed[4]->click(); },
                                 "tune 2,8,($60,$43,$24,$2C,$E7)"},
                      CommandRow{"08G2", [](TuneWizard &) {}, "tune 0,8,($60,$43,$24,$2C,$E7)"},
                      CommandRow{"14G2",
                                 [](TuneWizard &w) {
                                     // The pin has to move first. Pin 0 is selected at the start,
                                     // so the box of LED 0 is disabled and a click on it would do
                                     // nothing. In the mask bit 0 is the rightmost digit, so LEDs
                                     // 5 and 0 give %00100001.
                                     w.optQ2Pin[2]->click();
                                     w.chkQ2Led[0]->click();
                                     w.chkQ2Led[5]->click();
                                 },
                                 "tune B.2,8,%00100001,($60,$43,$24,$2C,$E7)"},
                      CommandRow{"20Q2",
                                 [](TuneWizard &w) {
                                     w.cboPort->setCurrentIndex(w.cboPort->findText("C"));
                                 },
                                 "tune C.0,8,($60,$43,$24,$2C,$E7)"},
                      // The LED box of the chosen pin cannot be checked; moving the pin clears it.
                      CommandRow{"18G2",
                                 [](TuneWizard &w) {
                                     // LED 3 can be ticked while pin 0 is selected, and loses its
                                     // tick when pin 3 is chosen; only bit 7 is left in the mask.
                                     w.chkQ2Led[3]->click();
                                     w.chkQ2Led[7]->click();
                                     w.optQ2Pin[3]->click();
                                 },
                                 "tune B.3,8,%10000000,($60,$43,$24,$2C,$E7)"},
                      // A port change clears the LEDs and selects the port's lowest pin.
                      CommandRow{"18G2",
                                 [](TuneWizard &w) {
                                     // With no LED ticked the mask argument is left out altogether
                                     // instead of being written as eight zeros.
                                     w.chkQ2Led[6]->click();
                                     w.cboPort->setCurrentIndex(w.cboPort->findText("C"));
                                 },
                                 "tune C.0,8,($60,$43,$24,$2C,$E7)"},
                      // A typed port is used as typed, with the pin still selected.
                      CommandRow{"20Q2", [](TuneWizard &w) { w.cboPort->setEditText("x"); },
                                 "tune x.0,8,($60,$43,$24,$2C,$E7)"},
                      // An unknown chip type keeps pin 0.
                      CommandRow{"99X", [](TuneWizard &) {}, "tune 0,8,($60,$43,$24,$2C,$E7)"}));

TEST_F(WizardTest, PinsOfAnotherPortReEnableTheLedOfThePreviousPin)
{
    // At the start pin 0 is selected and LED 0 is disabled. Moving to pin 2 hands LED 0 back and
    // takes LED 2 away, while the tick on LED 4, which is not involved, has to survive.
    TuneWizard &w = open(QStringLiteral("14G2"));
    w.chkQ2Led[4]->click();
    w.optQ2Pin[2]->click();
    EXPECT_TRUE(w.chkQ2Led[0]->isEnabled());
    EXPECT_FALSE(w.chkQ2Led[2]->isEnabled());
    EXPECT_FALSE(w.chkQ2Led[2]->isChecked());
    EXPECT_TRUE(w.chkQ2Led[4]->isChecked());
    // A typed port the chip does not have enables nothing.
    w.cboPort->setEditText(QStringLiteral("Q"));
    // Both rows are checked, since a pin or LED left enabled here would belong to a port the chip
    // has not got.
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_FALSE(w.optQ2Pin[bit]->isEnabled()) << bit;
        EXPECT_FALSE(w.chkQ2Led[bit]->isEnabled()) << bit;
    }
}

TEST_F(WizardTest, UntitledTuneTakesTheUntitledLineWithoutTheTestLanguagePrefix)
{
    TuneWizard &w = open(QStringLiteral("14G"));
    import(w, "c,d,e");
    // A tune without a name or defaults gets the fallback title and tempo 14.
    EXPECT_EQ(result(), QStringLiteral("' Untitled\ntune 0,14,($00,$02,$04)"));

    // In this mode captions carry their id in angle brackets, as the window title shows. In the
    // title line such a prefix would stand before the apostrophe, and the line would no longer be
    // a comment.
    app->numTestLanguage = 1;
    TuneWizard &t = open(QStringLiteral("14G"));
    EXPECT_EQ(t.windowTitle(), QStringLiteral("<11507>Ring Tone Tune Wizard"));
    import(t, "c,d,e");
    EXPECT_EQ(result(), QStringLiteral("' Untitled\ntune 0,14,($00,$02,$04)"));

    // A translated untitled text is used, still as a comment.
    app->numTestLanguage = 0;
    // The hook answers for id 11521 alone. Its text has no apostrophe, so the one in the expected
    // line must come from the wizard.
    Foreign::setLanguageTableHook(
        [](int, int id) { return id == 11521 ? QStringLiteral("Ohne Titel") : QString(); });
    TuneWizard &g = open(QStringLiteral("14G"));
    import(g, "c");
    EXPECT_EQ(result(), QStringLiteral("' Ohne Titel\ntune 0,14,($00)"));
}

// ---- Import -------------------------------------------------------------------------------

TEST_F(WizardTest, ImportAsksForATuneFileAndRemembersItsFolder)
{
    // The setting holds the path of the last file, not a folder. The dialog has to start in the
    // part up to the last slash, and a successful import stores the full path of the new file.
    app->useLastTuneDirectory = QStringLiteral("/music/tunes/old.rtttl");
    TuneWizard &w = open(QStringLiteral("14G"));
    import(w, kDemo);
    ASSERT_EQ(fileChoices().size(), 1);
    EXPECT_EQ(fileChoices().at(0).title, QStringLiteral("Open Ring Tone Tune File"));
    EXPECT_EQ(fileChoices().at(0).startFolder, QStringLiteral("/music/tunes/"));
    EXPECT_EQ(fileChoices().at(0).filter,
              QStringLiteral("Tune Files (*.rtl *.rtttl);;All Files (*)"));
    EXPECT_EQ(app->useLastTuneDirectory, folder.filePath(QStringLiteral("tune.rtttl")));

    // Cancel changes nothing.
    const QString before = result();
    // A null path stands for a cancelled dialog. The earlier tune, its result and the Copy button
    // must stay as they were.
    ostrel::test::scriptFileChoices({QString()});
    w.btnImportTune->click();
    EXPECT_EQ(result(), before);
    EXPECT_TRUE(w.btnCopy->isEnabled());
}

TEST_F(WizardTest, FailedImportsSayWhyAndClearTheResult)
{
    // Only a file without bytes gets the message for empty files. Blanks and line ends alone, text
    // without a note and the 2 MiB file share the other message.
    const struct {
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"", kEmptyText},
        {"   \r\n\n\t  ", kInvalidText},
        {"x:y,z", kInvalidText},
        {QByteArray(2 * 1024 * 1024, 'c'), kInvalidText},
    };
    TuneWizard &w = open(QStringLiteral("20Q2"));
    import(w, "  x:y,z \n");
    // The text is kept with its outer blanks trimmed, even though this import fails to encode.
    EXPECT_EQ(w.importedTune(), QStringLiteral("x:y,z"));
    for (const auto &c : cases) {
        import(w, kDemo);
        // Each case starts from a good import; otherwise an already empty result could hide a
        // failure that clears nothing.
        ASSERT_TRUE(w.btnCopy->isEnabled());
        // Called only to empty the record. The message of the failed import before the loop would
        // otherwise be counted in the next comparison.
        messageTexts();
        import(w, c.bytes);
        EXPECT_EQ(messageTexts(), QStringList{c.message}) << c.bytes.left(20).toStdString();
        EXPECT_FALSE(w.btnCopy->isEnabled());
        EXPECT_EQ(result(), QString());
        // The encoded tune has to go as well as the text box, because a later choice encodes again
        // and could bring the old line back, which the pin click below checks.
        EXPECT_EQ(w.encoded().tune, QString());
        // Choices made now encode nothing.
        w.optQ2Pin[3]->click();
        EXPECT_EQ(result(), QString());
    }
    // A file that cannot be read reads as empty.
    ostrel::test::scriptFileChoices({folder.filePath(QStringLiteral("missing.rtttl"))});
    w.btnImportTune->click();
    EXPECT_EQ(messageTexts(), QStringList{kEmptyText});
}

TEST_F(WizardTest, MessagesAreNotesTitledWithTheWizard)
{
    // An empty file is the shortest way to a message; its title must match the wizard's window
    // title.
    TuneWizard &w = open(QStringLiteral("14G"));
    import(w, "");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).code, 64);
    EXPECT_EQ(shownMessages().at(0).title, QStringLiteral("Ring Tone Tune Wizard"));
}

TEST_F(WizardTest, FileAtTheLimitIsReadAndEncodingsAreDecoded)
{
    TuneWizard &w = open(QStringLiteral("14G"));
    // Pads with blanks to exactly 1 MiB, 1048576 bytes. The trailing blanks must not alter the
    // result, so a shortfall in reading is not what is tested here, only that the size is
    // accepted.
    QByteArray atLimit = kDemo;
    atLimit.append(QByteArray(1024 * 1024 - atLimit.size(), ' '));
    import(w, atLimit);
    EXPECT_EQ(result(), QStringLiteral("' Demo\ntune 0,8,(") + kDemoBytes + u')');

    import(w, "\xEF\xBB\xBF" + kDemo);
    // The three bytes of the UTF-8 byte order mark must be dropped, or they would become part of
    // the name.
    EXPECT_EQ(result(), QStringLiteral("' Demo\ntune 0,8,(") + kDemoBytes + u')');

    import(w, "Caf\xE9:c");
    // A lone E9 byte is not valid UTF-8 and turns into the replacement character; the import goes
    // on.
    EXPECT_EQ(result(), QStringLiteral("' Caf\uFFFD\ntune 0,14,($00)"));

    import(w, QByteArray("Na\0me:c,\0d", 10));
    // Zero bytes read as blanks, in the name as well as before a note. The length 10 is passed
    // explicitly because the array would otherwise end at the first zero byte.
    EXPECT_EQ(result(), QStringLiteral("' Na me\ntune 0,14,($00,$02)"));
    EXPECT_TRUE(shownMessages().isEmpty());
}

// Every prefix, doubled and missing separators, line-end styles and random bytes: a command
// or one of the two messages, and after a failure nothing is left to copy.
TEST_F(WizardTest, DamagedRingTonesGiveAResultOrAMessage)
{
    // The loop includes both ends: the 42 characters of the tune give 43 inputs, from the empty
    // text to the whole tune.
    QList<QByteArray> inputs;
    const QByteArray tune = "Bells:d=8,o=6,b=180:c,e,g,2c7,p,16a#5.,4f#";
    for (qsizetype n = 0; n <= tune.size(); ++n)
        inputs << tune.left(n);
    inputs << "Bells::d=8,,o=6,b=180::c,,e"
           << "Bellsd=8o=6b=180c,e"
           << "Bells:d=8,o=6,b=180:ceg"
           << "Bells:d=8\r,o=6\r\n,b=180\n:c\r,e"
           << "\r\n"
           << "\r"
           << ":"
           << ","
           << "=";
    // A fixed seed and unsigned wrap-around give the same bytes on each run, so a failure can be
    // repeated. Bits 16 to 23 are taken because the low bits of such a generator repeat after few
    // steps. The lengths run from 1 to 274 bytes in steps of 7.
    quint32 seed = 12345;
    for (int n = 0; n < 40; ++n) {
        QByteArray bytes;
        for (int i = 0; i < 1 + n * 7; ++i) {
            seed = seed * 1103515245 + 12345;
            bytes.append(char(seed >> 16));
        }
        inputs << bytes;
    }
    TuneWizard &w = open(QStringLiteral("18G2"));
    editor->field->setText(QStringLiteral("main:\n"));
    // With an opening window set, a Copy that wrongly went through would change the program, which
    // the last check would notice.
    w.setCalledByForm(editor.get());
    for (const QByteArray &bytes : inputs) {
        clearMessages();
        import(w, bytes);
        const QList<ShownMessage> shown = shownMessages();
        // The Copy button decides which half of the rule applies: enabled means no message and two
        // lines, disabled means one message and an empty result.
        if (w.btnCopy->isEnabled()) {
            EXPECT_TRUE(shown.isEmpty());
            const QStringList lines = result().split(u'\n');
            // Random bytes may put line breaks into the name; these must not split the title into
            // further lines.
            ASSERT_EQ(lines.size(), 2) << bytes.toHex().toStdString();
            EXPECT_TRUE(lines.at(0).startsWith(QLatin1String("' ")));
            EXPECT_TRUE(lines.at(1).startsWith(QLatin1String("tune B.0,")));
        } else {
            ASSERT_EQ(shown.size(), 1) << bytes.toHex().toStdString();
            EXPECT_TRUE(shown.at(0).text == kEmptyText || shown.at(0).text == kInvalidText);
            EXPECT_EQ(result(), QString());
            w.btnCopy->click(); // disabled: nothing happens
        }
    }
    // Copy is clicked only after failed imports, so the program must still hold its first text.
    EXPECT_EQ(editor->field->Text(), QStringLiteral("main:\n"));
}

// ---- Copy ---------------------------------------------------------------------------------

TEST_F(WizardTest, CopyWithoutAnOpeningWindowDoesNothing)
{
    // A known text on the clipboard makes it visible that Copy stops before the clipboard, not
    // just before the question.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    TuneWizard &w = open(QStringLiteral("14G"));
    import(w, kDemo);
    w.btnCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(shownMessages().isEmpty());

    // A window that has gone counts as none.
    w.setCalledByForm(editor.get());
    // Destroys the window while the wizard still has it as its opening window; the click that
    // follows must not reach the dead object.
    editor.reset();
    w.btnCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(WizardTest, CopyPutsTheLinesOnTheClipboardAndOnYesInPlaceOfTheSelection)
{
    // "main:" and its line end take 6 characters and "REPLACE ME" takes 10, so the selection stops
    // just before the line end, which stays in the program.
    editor->field->setText(QStringLiteral("main:\nREPLACE ME\nend\n"));
    editor->field->setSelStart(6);
    editor->field->setSelLength(10);
    TuneWizard &w = open(QStringLiteral("14G"));
    w.setCalledByForm(editor.get());
    import(w, kDemo);
    const QString lines = QStringLiteral("' Demo\ntune 0,8,(") + kDemoBytes + u')';

    // Answer 7 declines: the lines are on the clipboard by then, but the program keeps its
    // selection and text.
    scriptAnswers({7});
    w.btnCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), lines);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).code, 36);
    EXPECT_EQ(shownMessages().at(0).title, QStringLiteral("Ring Tone Tune Wizard"));
    EXPECT_EQ(shownMessages().at(0).text,
              QStringLiteral("The Ring Tone TUNE command has been copied to the clipboard.\n\n"
                             "Do you want to copy the Ring Tone TUNE command to your program ?"));
    EXPECT_EQ(editor->field->Text(), QStringLiteral("main:\nREPLACE ME\nend\n"));

    scriptAnswers({6});
    w.btnCopy->click();
    // The inserted text ends with a line break of its own. Together with the one left after the
    // selection this gives the blank line before "end".
    EXPECT_EQ(editor->field->Text(),
              QStringLiteral("main:\n") + lines + QStringLiteral("\n\nend\n"));
    EXPECT_FALSE(w.isClosed());
    // A single Undo must bring back the replaced text, so the replacement has to be one step in
    // the history.
    editor->field->Undo();
    EXPECT_EQ(editor->field->Text(), QStringLiteral("main:\nREPLACE ME\nend\n"));
}

TEST_F(WizardTest, ANameWithLineBreaksAndTabsStaysOneCommentLine)
{
    editor->field->setText(QString());
    TuneWizard &w = open(QStringLiteral("08G2"));
    w.setCalledByForm(editor.get());
    import(w, "My\r\nTu\tne\r:d=4,o=5,b=100:c");
    scriptAnswers({6});
    w.btnCopy->click();
    // Each carriage return, line feed and tab becomes one blank: the pair after "My" gives two,
    // and the one before the colon leaves a trailing blank. A break left in the name would turn
    // its rest into a statement.
    EXPECT_EQ(editor->field->Text(), QStringLiteral("' My  Tu ne \ntune 0,8,($20)\n"));
}

// ---- The window ---------------------------------------------------------------------------

TEST_F(WizardTest, PortArrangementGeometry)
{
    TuneWizard &w = open(QStringLiteral("20Q2"));
    EXPECT_EQ(w.size(), QSize(433, 303));
    EXPECT_EQ(w.framePort->pos(), QPoint(9, 6));
    EXPECT_EQ(w.frameQ2Pins->pos(), QPoint(104, 6));
    EXPECT_EQ(w.frameQ2Leds->pos(), QPoint(104, 65));
    // Boxes lie inside frames, so their own pos() is relative to the frame; mapTo() gives the
    // place in the window.
    EXPECT_EQ(w.cboPort->mapTo(&w, QPoint(0, 0)), QPoint(19, 22));
    EXPECT_EQ(w.optQ2Pin[0]->mapTo(&w, QPoint(0, 0)), QPoint(123, 23));
    EXPECT_EQ(w.chkQ2Led[7]->mapTo(&w, QPoint(0, 0)), QPoint(371, 82));
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_TRUE(w.optPin[bit]->isHidden());
        EXPECT_TRUE(w.chkLed[bit]->isHidden());
    }
    TuneWizard &n = open(QStringLiteral("08G2"));
    EXPECT_EQ(n.optPin[7]->mapTo(&n, QPoint(0, 0)), QPoint(362, 23));
    EXPECT_EQ(n.chkLed[1]->mapTo(&n, QPoint(0, 0)), QPoint(73, 82));
    // The unused port frames are not just hidden: this one is parked at y 317, lower than the
    // height of 303 checked above for the other arrangement.
    EXPECT_EQ(n.frameQ2Pins->pos(), QPoint(104, 317));
}

TEST_F(WizardTest, TabOrderRunsFromCloseThroughEachBox)
{
    TuneWizard &w = open(QStringLiteral("14G"));
    QStringList expected = {"btnClose", "btnCopy", "txtResult", "btnImportTune"};
    for (const char *row : {"optPin", "optQ2Pin", "cboPort", "chkLed", "chkQ2Led"}) {
        // The port list is a single control without a digit in its name, and comes between the
        // port pins and the numbered LEDs.
        if (QLatin1String(row) == QLatin1String("cboPort")) {
            expected << row;
            continue;
        }
        for (int i = 0; i < 8; ++i)
            expected << QLatin1String(row) + QString::number(i);
    }
    // The focus chain is a ring that also holds hidden widgets and inner parts of controls.
    // Keeping only expected names, each at its first appearance, lets one opening check the boxes
    // of both arrangements; the walk ends when it is back at Close.
    QStringList chain;
    QWidget *at = w.btnClose;
    do {
        if (expected.contains(at->objectName()) && !chain.contains(at->objectName()))
            chain << at->objectName();
        at = at->nextInFocusChain();
    } while (at != w.btnClose);
    EXPECT_EQ(chain, expected);
}

TEST_F(WizardTest, CaptionsComeFromTheTableByIdAndDigitsStay)
{
    // The hook answers for whatever id it is asked, so each caption shows the id it was looked up
    // with, and both LED frames turn out to share one.
    Foreign::setLanguageTableHook([](int, int id) { return QStringLiteral("T%1").arg(id); });
    TuneWizard &w = open(QStringLiteral("14G"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("T11507"));
    EXPECT_EQ(w.btnClose->text(), QStringLiteral("T1003"));
    EXPECT_EQ(w.btnCopy->text(), QStringLiteral("T1016"));
    EXPECT_EQ(w.btnImportTune->text(), QStringLiteral("T11508"));
    EXPECT_EQ(w.framePins->title(), QStringLiteral("T10930"));
    EXPECT_EQ(w.frameLeds->title(), QStringLiteral("T11509"));
    EXPECT_EQ(w.frameQ2Pins->title(), QStringLiteral("T11514"));
    EXPECT_EQ(w.frameQ2Leds->title(), QStringLiteral("T11509"));
    EXPECT_EQ(w.framePort->title(), QStringLiteral("T11515"));
    // The digits would read "T" and a number if they were looked up too.
    EXPECT_EQ(w.optPin[5]->text(), QStringLiteral("5"));
    EXPECT_EQ(w.chkQ2Led[7]->text(), QStringLiteral("7"));
}

TEST_F(WizardTest, ReturnAndEscapePressNothing)
{
    TuneWizard &w = open(QStringLiteral("14G"));
    // An opening window and a tune make Copy live, so a key that pressed it would show the
    // question and be noticed below.
    w.setCalledByForm(editor.get());
    import(w, kDemo);
    w.show();
    for (QWidget *target : {static_cast<QWidget *>(w.btnCopy), static_cast<QWidget *>(w.btnClose),
                            static_cast<QWidget *>(&w)}) {
        for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter), int(Qt::Key_Escape)}) {
            // Sent straight to each widget, whatever has the focus. A plain QDialog closes on
            // Escape and presses its default button on Return or Enter.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
        }
    }
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_FALSE(w.isClosed());
    EXPECT_FALSE(w.isHidden());
    // Qt lets Return press default and auto-default buttons, so these properties must stay off.
    EXPECT_FALSE(w.btnClose->isDefault());
    EXPECT_FALSE(w.btnCopy->autoDefault());
    w.btnClose->click();
    EXPECT_TRUE(w.isClosed());
}

TEST_F(WizardTest, EachOpeningStartsFromTheStartState)
{
    app->useKovrinType = QStringLiteral("18G2");
    // One function runs for each opening, in order. The first leaves a tune, port C, pin 2 and LED
    // 6 behind, and the second must find none of them.
    scriptModalWindows({[this](QDialog &dialog) {
                            auto &w = static_cast<TuneWizard &>(dialog);
                            EXPECT_EQ(w.calledByForm(), editor.get());
                            import(w, kDemo);
                            w.cboPort->setCurrentIndex(w.cboPort->findText("C"));
                            w.optQ2Pin[2]->click();
                            w.chkQ2Led[6]->click();
                            ASSERT_TRUE(w.btnCopy->isEnabled());
                        },
                        [this](QDialog &dialog) {
                            auto &w = static_cast<TuneWizard &>(dialog);
                            EXPECT_FALSE(w.btnCopy->isEnabled());
                            EXPECT_EQ(w.txtResult->toPlainText(), QString());
                            EXPECT_EQ(offer(w), (Offer{true, "BC", "B", all, "0", "1234567"}));
                            w.close();
                        }});
    // Taken before the first opening, so that the same window can be asked afterwards whether it
    // was closed, though its function does not close it.
    QPointer<TuneWizard> first = Wizards::TuneWizard();
    Wizards::RingTones(editor.get());
    EXPECT_TRUE(first->isClosed());
    Wizards::RingTones(editor.get());
    EXPECT_EQ(shownModalWindows(), (QStringList{"TuneWizard", "TuneWizard"}));
}

} // namespace

namespace
{

// Every pin of every port of every chip type, with LEDs where allowed, gives a command of the
// form the compiler takes for that chip type.
TEST_F(WizardTest, EveryChipTypeAndPinGivesAWellFormedCommand)
{
    // One or more bytes, each a dollar sign and two upper-case hex digits, parted by commas with
    // none at the end.
    const QString bytes = QStringLiteral(R"(\((\$[0-9A-F]{2},)*\$[0-9A-F]{2}\))");
    const QString tempo = QStringLiteral("([1-9]|1[0-5])");
    const QRegularExpression numbered(QStringLiteral("^tune [0-7],") + tempo + u',' + bytes + u'$');
    // Same shape as the numbered form, but the first number tells the LEDs and so ends at 3.
    const QRegularExpression ledNumber(QStringLiteral("^tune [0-3],") + tempo + u',' + bytes +
                                       u'$');
    const QRegularExpression port(QStringLiteral(R"(^tune [A-D]\.[0-7],)") + tempo +
                                  QStringLiteral(",(%[01]{8},)?") + bytes + u'$');
    for (const char *chip : {"08G", "08G2", "08G2LP", "14G", "14G2", "18G", "18G2", "20G", "20G2",
                             "20Q2", "28Q1 / 40Q1", "28Q2 / 40Q2"}) {
        TuneWizard &w = open(QLatin1String(chip));
        import(w, "Song:d=8,o=6,b=200:c,e,g,2c7,p,16a#5.,4f#");
        // The numbered arrangement gets one empty entry, so the loop below still runs once for it.
        const QStringList ports =
            w.portArrangement() ? QStringList{"A", "B", "C", "D"} : QStringList{QString()};
        int lines = 0;
        for (const QString &p : ports) {
            if (w.portArrangement()) {
                if (w.cboPort->findText(p) < 0)
                    continue;
                w.cboPort->setCurrentIndex(w.cboPort->findText(p));
            }
            auto &pins = w.portArrangement() ? w.optQ2Pin : w.optPin;
            auto &leds = w.portArrangement() ? w.chkQ2Led : w.chkLed;
            for (int bit = 0; bit < 8; ++bit) {
                if (!pins[bit]->isEnabled())
                    continue;
                pins[bit]->click();
                // The clicks toggle, and ticks stay from pin to pin, so the masks vary. On port B
                // of 18G2 pin 0 ticks LEDs 2, 4 and 6, and pin 1 adds 3, 5 and 7. Moving to pin 2
                // clears LED 2, then the clicks tick LED 0 and take off 4 and 6, leaving 0, 3, 5
                // and 7.
                for (int led = 0; led < 8; ++led)
                    if (leds[led]->isEnabled() && led % 2 == bit % 2)
                        leds[led]->click();
                const QStringList two = result().split(u'\n');
                // Has to stop the test on failure, because at(1) below needs a second line.
                ASSERT_EQ(two.size(), 2);
                EXPECT_EQ(two.at(0), QStringLiteral("' Song"));
                const QRegularExpression &form = w.portArrangement() ? port
                                                 : TuneCommand::LedNumberIsPin(QLatin1String(chip))
                                                     ? ledNumber
                                                     : numbered;
                EXPECT_TRUE(form.match(two.at(1)).hasMatch())
                    << chip << ": " << two.at(1).toStdString();
                ++lines;
            }
        }
        // If no pin were enabled, the loops would check nothing and the chip type would pass
        // unnoticed.
        EXPECT_GT(lines, 0) << chip;
    }
}

} // namespace
