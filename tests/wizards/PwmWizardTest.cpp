/*
 * Checks the pwmout calculation as a plain function first, then the window built around it. The
 * calculation takes the field texts as typed and gives either a line or a message, never both. The
 * window tests set the chip type, open the window, and follow a line from Calculate to the result
 * label, the clipboard and the editor's text. Messages are recorded and questions get scripted
 * answers, so a test clears or scripts them before the click that causes them.
 */
#include "WizardsFixture.h"

#include "wizards/PwmCalculation.h"
#include "wizards/PwmWizard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace wizardtest;
using namespace ostrel::test;

namespace
{

// ---- The calculation ----------------------------------------------------------------------

struct CalcCase {
    const char *chipType;
    int mhz;
    // Frequency and duty are texts because they stand for what was typed, including blanks, signs
    // and words.
    const char *frequency;
    const char *duty;
    const char *pin;
    const char *expected; // the line, or the English message
};

// GoogleTest uses this to name the failing case. The brackets make empty and blank field texts
// visible.
std::ostream &operator<<(std::ostream &out, const CalcCase &c)
{
    return out << c.chipType << ' ' << c.mhz << "MHz [" << c.frequency << "] [" << c.duty
               << "] pin " << c.pin;
}

class PwmCalculate : public ::testing::TestWithParam<CalcCase>
{
};

TEST_P(PwmCalculate, GivesTheLineOrTheMessage)
{
    const CalcCase &c = GetParam();
    const PwmCalculation::Outcome o =
        PwmCalculation::Calculate(c.mhz, QLatin1String(c.frequency), QLatin1String(c.duty),
                                  QLatin1String(c.pin), QLatin1String(c.chipType));
    // Folds both results into one text, so a case needs just one expected string; the check below
    // makes sure that a message never comes with a line.
    const QString shown = o.message == PwmCalculation::Ok ? o.line : MessageText(o);
    EXPECT_EQ(shown, QLatin1String(c.expected));
    EXPECT_EQ(o.line.isEmpty(), o.message != PwmCalculation::Ok);
}

// At 4 MHz and 10000 Hz the period is 4000000 / (4 * 10000) - 1 = 99, and half of the 400 duty
// steps is 200. A period above 255 needs a prescaler: 3000 Hz gives 332, so pwmdiv4 brings it to
// 82 and the duty to 167. Periods are cut, as 141.86 to 141, while duties are rounded. Full duty
// at 3906 Hz would be 1024 and is held at 1023. The lowest frequency depends on the chip's largest
// prescaler, hence 244 Hz for 08G and 61 Hz for 08G2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PwmCalculate,
    ::testing::Values(
        CalcCase{"08G", 4, "10000", "50", "2", "pwmout 2, 99, 200"},
        CalcCase{"08G", 8, "10000", "50", "2", "pwmout 2, 199, 400"},
        CalcCase{"08G", 4, "3000", "50", "2", "pwmout pwmdiv4, 2, 82, 167"},
        CalcCase{"20Q2", 32, "10000", "25", "2", "pwmout pwmdiv4, 2, 199, 200"},
        CalcCase{"08G", 4, "7000", "50", "2", "pwmout 2, 141, 286"},
        CalcCase{"08G2", 4, "100", "50", "2", "pwmout pwmdiv64, 2, 155, 312"},
        CalcCase{"20g2", 4, "100", "50", "2", "pwmout pwmdiv64, 2, 155, 312"},
        CalcCase{"08G", 4, "100", "50", "2", "Frequency is too low ( 244Hz minimum at 4MHz )"},
        CalcCase{"14G2", 4, "61", "50", "2", "pwmout pwmdiv64, 2, 255, 512"},
        CalcCase{"14G2", 4, "60", "50", "2", "Frequency is too low ( 61Hz minimum at 4MHz )"},
        CalcCase{"08G", 4, "500000", "50", "2", "pwmout 2, 1, 4"},
        CalcCase{"08G", 4, "500001", "50", "2",
                 "Frequency is too high ( 500000Hz maximum at 4MHz )"},
        CalcCase{"28Q2 / 40Q2", 64, "1000000", "50", "C.5", "pwmout C.5, 15, 32"},
        CalcCase{"08G", 4, "3906", "100", "2", "pwmout 2, 255, 1023"},
        CalcCase{"08G", 4, "10000", "0", "2", "pwmout 2, 99, 0"},
        CalcCase{"08G", 4, "10000", "100", "2", "pwmout 2, 99, 400"},
        CalcCase{"08G", 4, "10000", "-1", "2", "Duty Percentage is too low ( 0% minimum )"},
        CalcCase{"08G", 4, "10000", "101", "2", "Duty Percentage is too high ( 100% maximum )"},
        CalcCase{"08G", 4, "10000", "50.9", "2", "pwmout 2, 99, 200"},
        CalcCase{"08G", 4, "  10000  ", "50", "2", "pwmout 2, 99, 200"},
        CalcCase{"08G", 4, "10000", "50", "", "pwmout , 99, 200"},
        CalcCase{"08G", 4, "", "50", "2", "No frequency specified"},
        CalcCase{"08G", 4, "   ", "abc", "2", "No frequency specified"},
        CalcCase{"08G", 4, "10000", "  ", "2", "No duty percentage specified"},
        CalcCase{"08G", 4, "10000", "abc", "2", "pwmout 2, 99, 0"},
        // Text that is no number counts as 0 and climbs through every prescaler.
        CalcCase{"08G", 4, "abc", "50", "2", "Frequency is too low ( 244Hz minimum at 4MHz )"},
        CalcCase{"08G2", 4, "0", "50", "2", "Frequency is too low ( 61Hz minimum at 4MHz )"},
        CalcCase{"08G2", 4, "-5", "", "2", "Frequency is too low ( 61Hz minimum at 4MHz )"},
        // Both fields wrong: only the frequency is reported.
        CalcCase{"08G", 4, "", "", "2", "No frequency specified"},
        // Twelve digits saturate at Int32 and are too high.
        CalcCase{"08G", 4, "123456789012", "50", "2",
                 "Frequency is too high ( 500000Hz maximum at 4MHz )"},
        CalcCase{"08G", 4, "12abc", "50", "2", "Frequency is too low ( 244Hz minimum at 4MHz )"}));

// An exact half goes to the even neighbour. That decides real lines: 100 Hz at 4 MHz and 50% gives
// a duty of 312.5, written as 312, where ordinary rounding would give 313.
TEST(PwmCInt, RoundsHalvesToEven)
{
    EXPECT_EQ(PwmCalculation::CInt(312.5), 312);
    EXPECT_EQ(PwmCalculation::CInt(313.5), 314);
    EXPECT_EQ(PwmCalculation::CInt(285.714), 286);
    EXPECT_EQ(PwmCalculation::CInt(285.49), 285);
    EXPECT_EQ(PwmCalculation::CInt(0.0), 0);
}

// ---- The window ---------------------------------------------------------------------------

class PwmTest : public WizardTest
{
protected:
    // Deletes the window while the base fixture is still alive; if it is already gone, the pointer
    // is null and nothing happens.
    ~PwmTest() override { delete pwm.data(); }

    // The chip type has to be stored before the window is made, since pins and clocks are chosen
    // from it. The previous window is deleted first, so references to it end here.
    PwmWizard &openPwm(const QString &chipType)
    {
        app->useKovrinType = chipType;
        delete pwm.data();
        pwm = Wizards::PwmWizard();
        return *pwm;
    }

    // The digits are button indexes, not frequencies: 0 to 5 stand for 4, 8, 16, 32, 40 and 64
    // MHz, so "012" means that 4, 8 and 16 MHz can be chosen.
    static QString enabledClocks(const PwmWizard &w)
    {
        QString clocks;
        for (int i = 0; i < 6; ++i)
            if (w.optMHz[i]->isEnabled())
                clocks += QString::number(i);
        return clocks;
    }
    // Goes through all six buttons instead of stopping at the first hit, so that a second selected
    // one is reported. Returns -1 when none is selected.
    static int checkedClock(const PwmWizard &w)
    {
        int checked = -1;
        for (int i = 0; i < 6; ++i)
            if (w.optMHz[i]->isChecked()) {
                EXPECT_EQ(checked, -1) << "two clocks selected";
                checked = i;
            }
        return checked;
    }
    static QStringList pinRows(const PwmWizard &w)
    {
        QStringList rows;
        for (int i = 0; i < w.popPinNumber->count(); ++i)
            rows << w.popPinNumber->itemText(i);
        return rows;
    }

    QPointer<PwmWizard> pwm;
};

struct ChipRow {
    const char *chipType;
    QStringList pins;
    const char *selected;
    const char *clocks; // enabled clock indexes
    // Index of the clock selected on opening, counted like the digits in clocks.
    int preselected;
};

// Lets GoogleTest show the chip type in place of the raw bytes of the row; it is found because it
// stands in the same namespace as the type.
void PrintTo(const ChipRow &row, std::ostream *os)
{
    *os << row.chipType;
}

// PwmTest already brings the fixture, so only the parameter interface is added; TestWithParam
// would bring in a second test base class.
class PwmChipTypes : public PwmTest, public ::testing::WithParamInterface<ChipRow>
{
};

TEST_P(PwmChipTypes, OfferTheirPinsAndClocks)
{
    const ChipRow &row = GetParam();
    PwmWizard &w = openPwm(QLatin1String(row.chipType));
    EXPECT_EQ(pinRows(w), row.pins);
    EXPECT_EQ(w.popPinNumber->currentText(), QLatin1String(row.selected));
    EXPECT_EQ(enabledClocks(w), QLatin1String(row.clocks));
    EXPECT_EQ(checkedClock(w), row.preselected);
    // Opening calculates nothing, so there is no line yet and Copy has to wait for one.
    EXPECT_TRUE(w.lblResult->text().isEmpty());
    EXPECT_FALSE(w.btnCopy->isEnabled());
}

const QString q2 = QStringLiteral("012345");
// The selected pin need not be the first: 20G2 opens on C.2, its second row. The chips offering a
// 64 MHz clock together with pins start at index 1, which is 8 MHz. A chip type without pins still
// opens, with an empty list and all six clocks enabled.
INSTANTIATE_TEST_SUITE_P(
    Rows, PwmChipTypes,
    ::testing::Values(ChipRow{"08G", {"2"}, "2", "01", 0},
                      ChipRow{"08G2", {"2"}, "2", "0123", 0},
                      ChipRow{"08g2lp", {"2"}, "2", "0123", 0},
                      ChipRow{"14G", {"2"}, "2", "01", 0},
                      ChipRow{"14G2", {"B.2", "B.4", "C.0", "C.2"}, "B.2", "0123", 0},
                      ChipRow{"18G", {"3"}, "3", "01", 0},
                      ChipRow{"18G2", {"B.3", "B.6"}, "B.3", "0123", 0},
                      ChipRow{"18Q", {"3"}, "3", "01", 0},
                      ChipRow{"20G", {"3"}, "3", "01", 0},
                      ChipRow{"20G2", {"B.1", "C.2", "C.3", "C.5"}, "C.2", "0123", 0},
                      ChipRow{"20Q2", {"C.5"}, "C.5", "012345", 1},
                      ChipRow{"28Q / 40Q", {"1", "2"}, "1", "012", 0},
                      ChipRow{"28Q1 / 40Q1", {"1", "2"}, "1", "012", 0},
                      ChipRow{"28Q2 / 40Q2", {"B.0", "B.5", "C.1", "C.2"}, "C.1", "012345", 1},
                      ChipRow{"08", {}, "", "012345", 0},
                      ChipRow{"nonsense", {}, "", "012345", 0}));

TEST_F(PwmTest, SetMHzEnablesTheListedClocksAndPicksTheDefault)
{
    // An unknown chip type leaves all clocks enabled, so what the cases see comes from SetMHz.
    PwmWizard &w = openPwm(QStringLiteral("unknown"));
    const struct {
        const char *list;
        const char *enabled;
        int selected;
    } cases[] = {{"4 8", "01", 0},           {"4 8 16", "012", 0},
                 {"4 8 16 32", "0123", 0},   {"8 4 16 32 40 64", "012345", 1},
                 {"16 32", "23", 0},         {"64", "5", 0}};
    // The cases share one window, so each starts from the clock the one before left selected and
    // their order matters. After the six-clock list 8 MHz is selected; "16 32" does not allow it,
    // and the walk down ends at index 0.
    for (const auto &c : cases) {
        w.SetMHz(QLatin1String(c.list));
        EXPECT_EQ(enabledClocks(w), QLatin1String(c.enabled)) << c.list;
        EXPECT_EQ(checkedClock(w), c.selected) << c.list;
    }
    // 16 MHz selected and only 64 allowed: the walk goes down past the disabled buttons and
    // stops at the first.
    w.optMHz[2]->setChecked(true);
    w.SetMHz(QStringLiteral("64"));
    EXPECT_EQ(checkedClock(w), 0);
    // 40 selected, 32 allowed: the walk stops at 32.
    w.optMHz[4]->setChecked(true);
    // The order inside the list does not matter for this walk: from 40 MHz the next enabled button
    // below is 32 MHz, index 3.
    w.SetMHz(QStringLiteral("32 16"));
    EXPECT_EQ(checkedClock(w), 3);
}

TEST_F(PwmTest, CalculateShowsTheLineOrOneMessage)
{
    PwmWizard &w = openPwm(QStringLiteral("28Q2 / 40Q2"));
    // This chip opens at 8 MHz with C.1, so the untouched 10000 Hz and 50% give a period of 199
    // and a duty of 400.
    w.btnCalculate->click();
    EXPECT_EQ(w.lblResult->text(), QStringLiteral("pwmout C.1, 199, 400"));
    EXPECT_TRUE(w.btnCopy->isEnabled());
    EXPECT_TRUE(shownMessages().isEmpty());

    // A clock or pin change leaves the old line and Copy.
    w.optMHz[0]->setChecked(true);
    w.popPinNumber->setCurrentIndex(0);
    EXPECT_EQ(w.lblResult->text(), QStringLiteral("pwmout C.1, 199, 400"));
    EXPECT_TRUE(w.btnCopy->isEnabled());

    // Far below the 244 Hz limit: the old line must vanish and Copy must be disabled, or an
    // outdated line could still be copied.
    w.txtFrequency->setText(QStringLiteral("1"));
    w.btnCalculate->click();
    EXPECT_TRUE(w.lblResult->text().isEmpty());
    EXPECT_FALSE(w.btnCopy->isEnabled());
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).text,
              QStringLiteral("Frequency is too low ( 244Hz minimum at 4MHz )"));
    EXPECT_EQ(shownMessages().at(0).code, 64);
    EXPECT_EQ(shownMessages().at(0).title, QStringLiteral("PWMOUT Wizard"));
}

// The empty frequency makes each calculation show exactly one message, so the messages count the
// calculations. The returnPressed counter shows that the key also reaches the field itself and is
// not swallowed on the way.
TEST_F(PwmTest, ReturnInAFieldCalculatesOnceAndReachesTheField)
{
    PwmWizard &w = openPwm(QStringLiteral("08G"));
    w.show();
    for (QLineEdit *field : {w.txtFrequency, w.txtDutyPercent}) {
        int returns = 0;
        const auto c = QObject::connect(field, &QLineEdit::returnPressed, [&] { ++returns; });
        w.txtFrequency->setText(QString());
        clearMessages();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(field, &press);
        EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("No frequency specified")});
        EXPECT_EQ(returns, 1);
        QObject::disconnect(c);

        // With a valid frequency a calculation would fill the result label; after an ordinary
        // digit it must stay empty.
        w.txtFrequency->setText(QStringLiteral("10000"));
        QKeyEvent other(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QApplication::sendEvent(field, &other);
        EXPECT_TRUE(shownMessages().isEmpty());
        EXPECT_TRUE(w.lblResult->text().isEmpty());
    }
    // Both fields are set again because the digit sent above may have changed them.
    w.txtFrequency->setText(QStringLiteral("10000"));
    w.txtDutyPercent->setText(QStringLiteral("50"));
    // The keypad's Enter has a key code of its own and must calculate just as Return does.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w.txtDutyPercent, &press);
    EXPECT_EQ(w.lblResult->text(), QStringLiteral("pwmout 2, 99, 200"));
    // Escape must neither close nor hide the window, whether it arrives at a field or at the
    // window.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(w.txtFrequency, &escape);
    QApplication::sendEvent(&w, &escape);
    EXPECT_FALSE(w.isClosed());
    EXPECT_FALSE(w.isHidden());
    // An auto-default button in a dialog answers Return too, which could calculate twice or press
    // the wrong button.
    EXPECT_FALSE(w.btnCalculate->autoDefault());
    EXPECT_FALSE(w.btnClose->autoDefault());
    EXPECT_FALSE(w.btnCopy->autoDefault());
}

TEST_F(PwmTest, DutyFieldTakesASignOrDigitThenUpToTwoDigits)
{
    PwmWizard &w = openPwm(QStringLiteral("08G"));
    const QValidator *v = w.txtDutyPercent->validator();
    ASSERT_NE(v, nullptr);
    // The validator limits the form, not the range: "-1" may be typed, and it is the calculation
    // that then reports it as too low.
    for (const char *ok : {"", "0", "5", "50", "100", "-1", "+9", "-99"}) {
        QString text = QLatin1String(ok);
        int pos = 0;
        EXPECT_EQ(v->validate(text, pos), QValidator::Acceptable) << ok;
    }
    for (const char *bad : {"1000", "a", "5a", "--1", " 5", "1-", "5.5"}) {
        // validate takes both arguments by reference and may change them, so each text needs a
        // fresh variable.
        QString text = QLatin1String(bad);
        int pos = 0;
        EXPECT_EQ(v->validate(text, pos), QValidator::Invalid) << bad;
    }
    EXPECT_EQ(w.txtDutyPercent->text(), QStringLiteral("50"));
}

TEST_F(PwmTest, CopyPutsTheLineOnTheClipboardAndOnYesInPlaceOfTheSelection)
{
    editor->field->setText(QStringLiteral("main:\nREPLACE ME\nend\n"));
    // Position 6 is just after "main:" and its line break, and the 10 characters selected are
    // "REPLACE ME".
    editor->field->setSelStart(6);
    editor->field->setSelLength(10);
    PwmWizard &w = openPwm(QStringLiteral("20G2"));
    // Enabled by hand, since nothing has been calculated; otherwise the click would do nothing for
    // the wrong reason.
    w.btnCopy->setEnabled(true); // Copy without an opener does nothing at all
    w.btnCopy->click();
    EXPECT_TRUE(shownMessages().isEmpty());

    w.setCalledByForm(editor.get());
    w.btnCalculate->click();
    const QString line = QStringLiteral("pwmout C.2, 99, 200");
    ASSERT_EQ(w.lblResult->text(), line);

    // This answer declines: the line is already on the clipboard by then, but the program must
    // stay as it was.
    scriptAnswers({7});
    w.btnCopy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), line);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages().at(0).code, 36);
    EXPECT_EQ(shownMessages().at(0).title, QStringLiteral("PWMOUT Wizard"));
    EXPECT_EQ(shownMessages().at(0).text,
              QStringLiteral("The PWMOUT command has been copied to the clipboard.\n\n"
                             "Do you want to copy the PWMOUT command to your program ?"));
    EXPECT_EQ(editor->field->Text(), QStringLiteral("main:\nREPLACE ME\nend\n"));

    // This answer accepts: the line and a line break of its own replace the selection. The break
    // that followed the selection remains, hence the empty line before "end".
    scriptAnswers({6});
    w.btnCopy->click();
    EXPECT_EQ(editor->field->Text(), QStringLiteral("main:\n") + line + QStringLiteral("\n\nend\n"));
    EXPECT_FALSE(w.isClosed());
    EXPECT_EQ(w.lblResult->text(), line);
    EXPECT_TRUE(w.btnCopy->isEnabled());
    // Removing the selection and inserting the line have to be one undo step, so a single Undo
    // brings the old text back.
    editor->field->Undo();
    EXPECT_EQ(editor->field->Text(), QStringLiteral("main:\nREPLACE ME\nend\n"));
}

TEST_F(PwmTest, EachOpeningStartsFromTheDesignValues)
{
    PwmWizard &w = openPwm(QStringLiteral("08G2"));
    EXPECT_EQ(w.size(), QSize(402, 310));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("PWMOUT Wizard"));
    EXPECT_EQ(w.txtDutyPercent->mapTo(&w, QPoint(0, 0)), QPoint(254, 162));
    EXPECT_EQ(w.popPinNumber->geometry(), QRect(28, 39, 70, 30));
    EXPECT_EQ(w.optMHz[5]->mapTo(&w, QPoint(0, 0)), QPoint(302, 61));
    // Values unlike the defaults, so that anything carried over into the next window would show.
    w.txtFrequency->setText(QStringLiteral("3000"));
    w.txtDutyPercent->setText(QStringLiteral("7"));
    w.btnCalculate->click();
    ASSERT_FALSE(w.lblResult->text().isEmpty());
    w.btnClose->click();
    EXPECT_TRUE(w.isClosed());

    // After closing, a request gives a new window with the starting values; while that one is
    // open, a further request returns the same window.
    PwmWizard *again = Wizards::PwmWizard();
    EXPECT_NE(again, &w);
    EXPECT_EQ(again->txtFrequency->text(), QStringLiteral("10000"));
    EXPECT_EQ(again->txtDutyPercent->text(), QStringLiteral("50"));
    EXPECT_TRUE(again->lblResult->text().isEmpty());
    EXPECT_FALSE(again->btnCopy->isEnabled());
    EXPECT_EQ(Wizards::PwmWizard(), again);
    // The fixture's pointer was never set to this window, so the test has to delete it itself.
    delete again;
}

} // namespace
