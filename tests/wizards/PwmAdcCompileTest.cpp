// The PWM wizard's lines and the calibration programs through the compile road: what Copy
// inserts for every chip type with pins, and every calibration program for every chip type,
// sensor and pin, check okay with the stand-in compiler, which checks pwmout, readadc,
// touch16, readtemp and adcsetup lines and refuses statements without a command word.
#include "CompileFixture.h"

#include "wizards/AdcProgram.h"
#include "wizards/PwmWizard.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace wizardtest;
using namespace ostrel::test;

namespace
{

class PwmAdcCompile : public CompileTest
{
protected:
    ~PwmAdcCompile() override { delete pwm.data(); }

    PwmWizard &openPwm(const QString &chipType)
    {
        app->useKovrinType = chipType;
        delete pwm.data();
        pwm = Wizards::PwmWizard();
        return *pwm;
    }

    // The message of a syntax check of text as a program for chipType.
    ShownMessage check(const QString &chipType, const QString &text)
    {
        app->useKovrinType = chipType;
        editor->field->setText(text);
        return checkEditorText();
    }

    QPointer<PwmWizard> pwm;
};

const char *const kPwmChipTypes[] = {"08G",  "08G2", "08G2LP",    "14G",         "14G2",
                                     "18G",  "18G2", "18Q",       "20G",         "20G2",
                                     "20Q2", "28Q / 40Q", "28Q1 / 40Q1", "28Q2 / 40Q2"};

TEST_F(PwmAdcCompile, EveryPwmLineCopyInsertsChecksOkay)
{
    int lines = 0;
    for (const char *chip : kPwmChipTypes) {
        PwmWizard &w = openPwm(QLatin1String(chip));
        w.setCalledByForm(editor.get());
        for (int pin = 0; pin < w.popPinNumber->count(); ++pin) {
            w.popPinNumber->setCurrentIndex(pin);
            for (QRadioButton *clock : w.optMHz) {
                if (!clock->isEnabled())
                    continue;
                clock->click();
                for (const char *frequency : {"250", "10000", "61000"}) {
                    for (const char *duty : {"0", "100"}) {
                        w.txtFrequency->setText(QLatin1String(frequency));
                        w.txtDutyPercent->setText(QLatin1String(duty));
                        clearMessages();
                        w.btnCalculate->click();
                        if (!w.btnCopy->isEnabled())
                            continue; // a message instead of a line
                        editor->field->setText(QStringLiteral("main:\n"));
                        editor->field->setSelStart(6);
                        scriptAnswers({6});
                        w.btnCopy->click();
                        const QString program = editor->field->Text();
                        const ShownMessage m = checkEditorText();
                        ++lines;
                        EXPECT_EQ(m.title, QStringLiteral("Syntax Check Successful"))
                            << chip << ": " << program.toStdString() << m.text.toStdString();
                        // the check ran against the chip the wizard was opened for
                        EXPECT_EQ(app->useKovrinType, QLatin1String(chip));
                    }
                }
            }
        }
    }
    EXPECT_GT(lines, 100);
}

// The chip types the options window offers, with the sensors the window allows each.
const struct {
    const char *chipType;
    const char *sensors;
} kAdcChips[] = {
    {"08", "0"},         {"08G", "02"},       {"08G2", "012"},        {"08G2LP", "012"},
    {"14G", "02"},       {"14G2", "012"},     {"18", "0"},            {"18E", "02"},
    {"18G", "02"},       {"18G2", "012"},     {"18Q", "02"},          {"20G", "02"},
    {"20G2", "012"},     {"20Q2", "02"},      {"28", "0"},            {"28E", "02"},
    {"28Q / 40Q", "02"}, {"28Q1 / 40Q1", "02"}, {"28Q2 / 40Q2", "02"},
};

TEST_F(PwmAdcCompile, EveryCalibrationProgramChecksOkayInTestLanguageModeToo)
{
    for (int testLanguage : {0, 1}) {
        app->numTestLanguage = testLanguage;
        const QString okay = testLanguage ? QStringLiteral("<11601>Syntax Check <11599>Successful")
                                          : QStringLiteral("Syntax Check Successful");
        for (const auto &c : kAdcChips) {
            const QString chip = QLatin1String(c.chipType);
            for (const char *s = c.sensors; *s; ++s) {
                const int sensor = *s - '0';
                for (const QString &pin : AdcProgram::PinRows(chip, sensor)) {
                    const QString program = AdcProgram::CreateProgram(chip, sensor, pin);
                    const ShownMessage m = check(chip, program);
                    EXPECT_EQ(m.title, okay) << program.toStdString() << m.text.toStdString();
                }
            }
        }
    }
}

// The stand-in refuses malformed lines of these commands, so the checks above can fail.
TEST_F(PwmAdcCompile, TheStandInRefusesMalformedInputOutputLines)
{
    const struct {
        const char *chip;
        const char *line;
    } refused[] = {
        {"20G2", "pwmout C.2, 256, 200"},       {"20G2", "pwmout C.2, 99, 1024"},
        {"20G2", "pwmout pwmdiv8, C.2, 99, 200"}, {"20G2", "pwmout D.2, 99, 200"},
        {"08G2", "pwmout C.2, 99, 200"},        {"08G2", "pwmout 2, 99"},
        {"08G2", "readadc 1"},                  {"08G2", "readadc 1, x0"},
        {"14G2", "touch16 B.1, b0"},            {"28Q2 / 40Q2", "readtemp E.1, b0"},
        {"08G2", "adcsetup = %00001111111111111"}, {"08G2", "adcsetup = abc"},
    };
    for (const auto &r : refused) {
        const ShownMessage m = check(QLatin1String(r.chip), QString::fromLatin1(r.line) + u'\n');
        EXPECT_EQ(m.title, QStringLiteral("Syntax Check Failed")) << r.chip << ": " << r.line;
    }
    const ShownMessage m = check(QStringLiteral("20G2"), QStringLiteral("pwmout pwmdiv64, C.2, 255, 1023 ' full\n"));
    EXPECT_EQ(m.title, QStringLiteral("Syntax Check Successful")) << m.text.toStdString();
}

} // namespace
