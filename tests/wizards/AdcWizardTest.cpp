/*
 * Checks the generated calibration programs and the pin lists as plain text first, then the window
 * that offers them. Expected programs are put together here from a table of chip types, apart from
 * the code under test. The window tests store a chip type, sensor and pin in the application
 * object, open the window, and read back both its controls and the stored values, which opening
 * may correct. Test and Cancel report to the editor the window was given as its opener, and the
 * last test follows a corrected choice into the settings file.
 */
#include "WizardsFixture.h"

#include "app/Settings.h"
#include "wizards/AdcProgram.h"
#include "wizards/AdcWizard.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

using namespace wizardtest;
using namespace ostrel::test;

namespace
{

// ---- The test program ---------------------------------------------------------------------

// The chip types the options window offers, with their directive lines and the sensor types
// the window allows them.
struct ChipProgram {
    const char *chipType;
    const char *directives; // for readadc
    const char *otherDirectives; // for touch and readtemp
    // Each character is a sensor number: 0 for readadc, 1 for touch, 2 for readtemp. "02"
    // therefore allows the first and the third.
    const char *sensors;
};

// TestHandsTheProgramBackAndCancelNothing picks the 08G2 row as kChips[2], so a row added above it
// would change what that test expects.
const ChipProgram kChips[] = {
    {"08", "", "", "0"},
    {"08G", "", "", "02"},
    {"08G2", "#No_Data\nadcsetup = %0000111111111111\n", "#No_Data\n", "012"},
    {"08G2LP", "#No_Data\nadcsetup = %0000111111111111\n", "#No_Data\n", "012"},
    {"14G", "", "", "02"},
    {"14G2", "#No_Data\nadcsetup = %0000111111111111\n", "#No_Data\n", "012"},
    {"18", "", "", "0"},
    {"18E", "#No_Data\n", "#No_Data\n", "02"},
    {"18G", "", "", "02"},
    {"18G2", "#No_Data\nadcsetup = %0000111111111111\n", "#No_Data\n", "012"},
    {"18Q", "#No_Data\n", "#No_Data\n", "02"},
    {"20G", "", "", "02"},
    {"20G2", "#No_Data\nadcsetup = %0000111111111111\n", "#No_Data\n", "012"},
    {"20Q2", "#No_Data\n#No_Table\nadcsetup = %0000111111111111\n", "#No_Data\n#No_Table\n",
     "02"},
    {"28", "#No_Data\n", "#No_Data\n", "0"},
    {"28E", "#No_Data\n", "#No_Data\n", "02"},
    {"28Q / 40Q", "#No_Data\n", "#No_Data\n", "02"},
    {"28Q1 / 40Q1", "#No_Data\n#No_Table\n", "#No_Data\n#No_Table\n", "02"},
    {"28Q2 / 40Q2", "#No_Data\n#No_Table\nadcsetup = %0000111111111111\n",
     "#No_Data\n#No_Table\n", "02"},
};

// Builds the expected program: REM line, directives, then a loop around one sensor line. For 08G
// with sensor 2 and pin 1 there are no directives and the loop reads "  ReadTemp 1, b0". The pin
// is filled in on the sensor line alone, before joining, so the percent sign in the adcsetup
// directive is never searched for a place marker.
QString golden(const ChipProgram &c, int sensor, const QString &pin)
{
    static const char *lines[3] = {"  ReadAdc %1, b0\n", "  Touch16 %1, w0\n",
                                   "  ReadTemp %1, b0\n"};
    return QStringLiteral("REM Analogue Sensor Calibration for KOVRIN-") +
           QLatin1String(c.chipType) + u'\n' +
           QLatin1String(sensor == 0 ? c.directives : c.otherDirectives) + QStringLiteral("Do\n") +
           QString::fromLatin1(lines[sensor]).arg(pin) +
           QStringLiteral("  Debug\n  Pause 1000\nLoop\n");
}

TEST(AdcProgramText, IsTheGoldenTextForEveryChipTypeAndSensor)
{
    for (const ChipProgram &c : kChips) {
        for (const char s : std::string(c.sensors)) {
            const int sensor = s - '0';
            // The first row offered is enough here, since the pin is only copied into the sensor
            // line.
            const QString pin = AdcProgram::PinRows(QLatin1String(c.chipType), sensor).first();
            const QString text =
                AdcProgram::CreateProgram(QLatin1String(c.chipType), sensor, pin);
            EXPECT_EQ(text, golden(c, sensor, pin)) << c.chipType << " sensor " << sensor;
            // Equal counts mean one line break per non-empty line: a blank line would add a break
            // without a part, and a missing final break would leave a part without one.
            EXPECT_EQ(text.count(u'\n'), text.split(u'\n', Qt::SkipEmptyParts).size());
            EXPECT_FALSE(text.contains(QLatin1String(" \n")));
        }
    }
    // Letter case of the chip type: the same directives, the REM line as stored.
    EXPECT_EQ(AdcProgram::CreateProgram(QStringLiteral("08g2"), 0, QStringLiteral("1")),
              QStringLiteral("REM Analogue Sensor Calibration for KOVRIN-08g2\n#No_Data\n"
                             "adcsetup = %0000111111111111\nDo\n  ReadAdc 1, b0\n  Debug\n"
                             "  Pause 1000\nLoop\n"));
    EXPECT_TRUE(AdcProgram::CreateProgram(QStringLiteral("14G2"), 1, QStringLiteral("B.3"))
                    .contains(QLatin1String("\n  Touch16 B.3, w0\n")));
}

// In this mode message texts can carry an id in angle brackets. A program must not, because its
// first line has to begin with the REM command.
TEST(AdcProgramText, CarriesNoIdPrefixInTestLanguageMode)
{
    App app;
    app.numTestLanguage = 1;
    const QString text = AdcProgram::CreateProgram(QStringLiteral("08G2"), 0, QStringLiteral("1"));
    EXPECT_TRUE(text.startsWith(QLatin1String("REM Analogue Sensor Calibration for KOVRIN-08G2\n")))
        << text.toStdString();
    app.numTestLanguage = 0;
}

struct PinCase {
    const char *chipType;
    int sensor;
    const char *rows; // joined by blanks
};

// The rows depend on the sensor as well as the chip type: 14G2 offers C.1 and C.2 for sensor 2 but
// not for touch, and 20Q2 changes from plain numbers to port names. Letter case does not matter,
// and an unknown chip type falls back to 0 to 7.
TEST(AdcProgramPins, ListsByChipTypeAndSensor)
{
    const PinCase cases[] = {
        {"08", 0, "1"},
        {"08G", 0, "1 2 4"},
        {"08G2", 2, "1 2 4"},
        {"08g2lp", 1, "1 2 4"},
        {"14G", 0, "0 4"},
        {"14G", 2, "0 1 2 4"},
        {"14G2", 1, "B.1 B.2 B.3 B.4 B.5 C.0 C.4"},
        {"14G2", 2, "B.1 B.2 B.3 B.4 B.5 C.0 C.1 C.2 C.4"},
        {"18", 0, "0 1 2"},
        {"18E", 2, "0 1 2 6 7"},
        {"18G2", 0, "B.1 B.2 B.3 B.4 B.5 B.6 B.7 C.0 C.1 C.2"},
        {"18G2", 2, "B.0 B.1 B.2 B.3 B.4 B.5 B.6 B.7 C.0 C.1 C.2 C.6 C.7"},
        {"20G", 0, "1 2 3 7"},
        {"20G", 2, "0 1 2 3 4 5 7"},
        {"20G2", 0, "B.0 B.1 B.2 B.3 B.4 B.5 B.6 C.1 C.2 C.3 C.7"},
        {"20G2", 2, "B.0 B.1 B.2 B.3 B.4 B.5 B.6 B.7 C.0 C.1 C.2 C.3 C.4 C.5 C.7"},
        {"20Q2", 0, "1 2 3 4 5 6 7 8 9 10 11"},
        {"20Q2", 2, "B.0 B.1 B.2 B.3 B.4 B.5 B.6 B.7 C.0 C.1 C.2 C.3 C.4 C.5 C.7"},
        {"28", 0, "0 1 2 3"},
        {"28E", 2, "0 1 2 3 4 5 6 7"},
        {"28Q / 40Q", 0, "0 1 2 3 5 6 7"},
        {"28Q1 / 40Q1", 2, "0 1 2 3 4 5 6 7"},
        {"28Q2 / 40Q2", 0, "0 1 2 3 5 6 7 8 9 10 11 12"},
        {"28Q2 / 40Q2", 2,
         "A.0 A.1 A.2 A.3 A.5 A.6 A.7 B.0 B.1 B.2 B.3 B.4 B.5 B.6 B.7 C.0 C.1 C.2 C.3 C.4 C.5 "
         "C.6 C.7 D.0 D.1 D.2 D.3 D.4 D.5 D.6 D.7"},
        {"unknown", 0, "0 1 2 3 4 5 6 7"},
    };
    for (const PinCase &c : cases)
        EXPECT_EQ(AdcProgram::PinRows(QLatin1String(c.chipType), c.sensor).join(u' '),
                  QLatin1String(c.rows))
            << c.chipType << " sensor " << c.sensor;
}

TEST(AdcProgramPins, TheLastMatchingRowWinsElseTheFirst)
{
    // The first two rows differ only in case, so both match "B.1" and the later one, index 1, is
    // the answer. Without a match the index is 0, and only an empty list gives -1.
    const QStringList rows = {QStringLiteral("B.1"), QStringLiteral("b.1"), QStringLiteral("C.0")};
    EXPECT_EQ(AdcProgram::PinIndex(rows, QStringLiteral("B.1")), 1);
    EXPECT_EQ(AdcProgram::PinIndex(rows, QStringLiteral("c.0")), 2);
    EXPECT_EQ(AdcProgram::PinIndex(rows, QStringLiteral("B.7")), 0);
    EXPECT_EQ(AdcProgram::PinIndex(rows, QString()), 0);
    EXPECT_EQ(AdcProgram::PinIndex({}, QStringLiteral("1")), -1);
}

// ---- The window ---------------------------------------------------------------------------

class AdcTest : public WizardTest
{
protected:
    // Runs before the base fixture is torn down, so the window goes first. The pointer is null if
    // the window is already gone, and deleting null does nothing.
    ~AdcTest() override { delete adc.data(); }

    // Stores the three choices before asking for the window, because opening it reads and corrects
    // them. The window from an earlier call is deleted, so references to it must not be used after
    // the next call.
    AdcWizard &openAdc(const QString &chipType, int sensorType, const QString &pin)
    {
        app->useKovrinType = chipType;
        app->numAdcWizardSensorType = sensorType;
        app->useAdcWizardPin = pin;
        delete adc.data();
        adc = Wizards::AdcWizard();
        return *adc;
    }
    // Gives one character per sensor button, its index when enabled and a dash otherwise: with
    // only touch disabled the result is "0-2".
    static QString enabled(const AdcWizard &w)
    {
        QString s;
        for (int i = 0; i < 3; ++i)
            s += w.optSensorType[i]->isEnabled() ? QChar(u'0' + i) : QChar(u'-');
        return s;
    }
    // Returns the index of the first selected sensor button, or -1 if none is selected.
    static int checked(const AdcWizard &w)
    {
        for (int i = 0; i < 3; ++i)
            if (w.optSensorType[i]->isChecked())
                return i;
        return -1;
    }
    // Becomes null by itself when the window is destroyed, which keeps the deletes above from
    // hitting it twice.
    QPointer<AdcWizard> adc;
};

// A stored sensor stays if its button is enabled; a disabled one, such as 1 on 28Q2, and numbers
// outside 0 to 2, such as 7 or -1, become 0. The correction must also be written back, or the
// stored value would disagree with the window.
TEST_F(AdcTest, OpeningCorrectsTheSensorTypeForTheChipType)
{
    const struct {
        const char *chipType;
        int stored;
        const char *enabled;
        int result;
    } cases[] = {
        {"08", 2, "0--", 0},          {"08G2", 1, "012", 1},      {"08g2", 2, "012", 2},
        {"28Q2 / 40Q2", 1, "0-2", 0}, {"28Q2 / 40Q2", 2, "0-2", 2}, {"08G2", 7, "012", 0},
        {"14G2", -1, "012", 0},       {"nonsense", 1, "0-2", 0},
    };
    for (const auto &c : cases) {
        AdcWizard &w = openAdc(QLatin1String(c.chipType), c.stored, QString());
        EXPECT_EQ(enabled(w), QLatin1String(c.enabled)) << c.chipType << ' ' << c.stored;
        EXPECT_EQ(checked(w), c.result) << c.chipType << ' ' << c.stored;
        EXPECT_EQ(app->numAdcWizardSensorType, c.result) << c.chipType << ' ' << c.stored;
        EXPECT_TRUE(w.btnShow->isHidden());
        EXPECT_FALSE(w.popPinNumber->isEditable());
    }
}

TEST_F(AdcTest, ThePinListFollowsTheSensorAndStoresThePin)
{
    // The lower-case pin matches the row "C.1", and the row's spelling replaces the stored one.
    AdcWizard &w = openAdc(QStringLiteral("14G2"), 2, QStringLiteral("c.1"));
    EXPECT_EQ(w.popPinNumber->currentText(), QStringLiteral("C.1"));
    EXPECT_EQ(app->useAdcWizardPin, QStringLiteral("C.1"));
    // Touch has no C.1 on this chip, so the list of seven starts at its first row and the stored
    // pin changes with it.
    w.optSensorType[1]->click();
    EXPECT_EQ(app->numAdcWizardSensorType, 1);
    EXPECT_EQ(w.popPinNumber->count(), 7);
    EXPECT_EQ(app->useAdcWizardPin, QStringLiteral("B.1"));
    w.optSensorType[2]->click();
    EXPECT_EQ(app->useAdcWizardPin, QStringLiteral("B.1")); // no pin kept per sensor type
    // Index 3 counts from B.1, so it is B.4.
    w.popPinNumber->setCurrentIndex(3);
    EXPECT_EQ(app->useAdcWizardPin, QStringLiteral("B.4"));

    // A stored pin the list lacks, and an empty one, give the first row.
    AdcWizard &g2 = openAdc(QStringLiteral("08G2"), 0, QStringLiteral("B.7"));
    EXPECT_EQ(g2.popPinNumber->currentText(), QStringLiteral("1"));
    EXPECT_EQ(app->useAdcWizardPin, QStringLiteral("1"));
    openAdc(QStringLiteral("20G2"), 0, QString());
    EXPECT_EQ(app->useAdcWizardPin, QStringLiteral("B.0"));
    // A pin that is no row at all still gives a program whose pin is a row.
    AdcWizard &odd = openAdc(QStringLiteral("not a chip"), 0, QStringLiteral("1: high 7"));
    EXPECT_EQ(app->useAdcWizardPin, QStringLiteral("0"));
    EXPECT_TRUE(odd.CreateProgram().contains(QLatin1String("\n  ReadAdc 0, b0\n")));
}

TEST_F(AdcTest, TestHandsTheProgramBackAndCancelNothing)
{
    AdcWizard &w = openAdc(QStringLiteral("08G2"), 0, QStringLiteral("1"));
    // Without an opener Test and Cancel do nothing.
    w.btnRun->click();
    w.btnCancel->click();
    EXPECT_FALSE(w.isClosed());

    // From here on the buttons have somewhere to report to, and both close the window.
    w.setCalledByForm(editor.get());
    w.btnRun->click();
    EXPECT_TRUE(w.isClosed());
    EXPECT_EQ(editor->program, golden(kChips[2], 0, QStringLiteral("1")));

    AdcWizard &again = openAdc(QStringLiteral("14G2"), 1, QStringLiteral("B.3"));
    again.setCalledByForm(editor.get());
    again.btnCancel->click();
    EXPECT_TRUE(again.isClosed());
    // The editor still held the program from the first window, so an empty one shows that Cancel
    // replaced it.
    EXPECT_TRUE(editor->program.isEmpty());
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(AdcTest, TheWindowIsBuiltAsDesigned)
{
    AdcWizard &w = openAdc(QStringLiteral("08G2"), 0, QString());
    EXPECT_EQ(w.size(), QSize(371, 280));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Analogue Sensor Calibration"));
    EXPECT_EQ(w.popPinNumber->mapTo(&w, QPoint(0, 0)), QPoint(90, 121));
    EXPECT_EQ(w.optSensorType[2]->mapTo(&w, QPoint(0, 0)), QPoint(35, 89));
    EXPECT_FALSE(w.btnRun->autoDefault());
    EXPECT_FALSE(w.btnCancel->autoDefault());
    w.resize(500, 400);
    // The button must keep its place even when a larger size is asked for.
    EXPECT_EQ(w.btnRun->pos(), QPoint(261, 232));
}

TEST_F(AdcTest, TheSettingsFileKeepsTheCorrectedChoice)
{
    app->LoadOptions();
    // Both values need correcting: 7 is no sensor and becomes 0, and "b.1" takes the spelling of
    // its row.
    openAdc(QStringLiteral("14G2"), 7, QStringLiteral("b.1"));
    ASSERT_TRUE(app->SaveOptions());
    QFile file(Settings::SettingsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(file.readAll());
    const qsizetype section = written.indexOf(QLatin1String("[Adc Wizard]\n"));
    ASSERT_GE(section, 0);
    // Cuts out the section up to the next opening bracket, so a key of the same name in a later
    // section cannot satisfy the checks. The line breaks around each expected entry force a
    // whole-line match.
    const QString body = written.mid(section, written.indexOf(u'[', section + 1) - section);
    EXPECT_TRUE(body.contains(QLatin1String("\nSensorType=0\n"))) << body.toStdString();
    EXPECT_TRUE(body.contains(QLatin1String("\nPin=B.1\n"))) << body.toStdString();
}

} // namespace
