/*
 * Lets the user choose a sensor type and a pin and hands the matching test program to the calling
 * window. The choice lives in the App settings: Event_Open corrects the stored sensor type for the
 * chip in use, checks its button and fills the pin list, and later clicks write back to the same
 * settings. The pin list and the program both take the sensor type from the buttons and the pin
 * from the settings, so a button has to be checked before either is built. AdcProgram does the
 * work on text; this window holds only controls and settings.
 */
#include "wizards/AdcWizard.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "wizards/AdcProgram.h"
#include "wizards/WizardCaller.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

AdcWizard::AdcWizard() : WizardWindow(QStringLiteral("AdcWizard"), 371, 280)
{
    // Stands until Event_Open runs App_Foreign, which sets the title from the translation table.
    setWindowTitle(QStringLiteral("Analogue Sensor Calibration"));
    // Resizable: the controls keep their place at the top left.
    setSizeGripEnabled(true);
    CreateControls();
}

void AdcWizard::CreateControls()
{
    btnRun = makeButton(this, "btnRun");
    btnRun->setGeometry(261, 232, 90, 28);
    btnCancel = makeButton(this, "btnCancel");
    btnCancel->setGeometry(20, 232, 90, 28);
    grpGeneric = new QGroupBox(this);
    grpGeneric->setObjectName(QStringLiteral("grpGeneric"));
    grpGeneric->setGeometry(20, 14, 331, 143);
    constexpr int top[3] = {38, 63, 89};
    for (int i = 0; i < 3; ++i) {
        // The three buttons share one parent, which makes them exclude each other. Their index
        // doubles as the sensor type value.
        optSensorType[i] = new QRadioButton(grpGeneric);
        optSensorType[i]->setObjectName(QStringLiteral("optSensorType%1").arg(i));
        placeIn(optSensorType[i], grpGeneric, 35, top[i], 308, 20);
    }
    lblGeneric1 = new QLabel(grpGeneric);
    lblGeneric1->setObjectName(QStringLiteral("lblGeneric1"));
    // Plain text keeps Qt from reading markup into a translated string.
    lblGeneric1->setTextFormat(Qt::PlainText);
    placeIn(lblGeneric1, grpGeneric, 41, 121, 100, 20);
    popPinNumber = new QComboBox(grpGeneric);
    popPinNumber->setObjectName(QStringLiteral("popPinNumber"));
    popPinNumber->setEditable(false);
    placeIn(popPinNumber, grpGeneric, 90, 121, 90, 28);
    lblGeneric11 = new QLabel(this);
    lblGeneric11->setObjectName(QStringLiteral("lblGeneric11"));
    lblGeneric11->setTextFormat(Qt::PlainText);
    lblGeneric11->setWordWrap(true);
    lblGeneric11->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblGeneric11->setGeometry(20, 169, 331, 51);
    btnShow = makeButton(this, "btnShow");
    btnShow->setGeometry(144, 232, 90, 28);
    btnShow->setText(QStringLiteral("&Show"));
    btnShow->hide();

    // Without these calls Tab would follow the order of creation. Here it goes from the two push
    // buttons to the pin list and then to the sensor types.
    setTabOrder(btnRun, btnCancel);
    setTabOrder(btnCancel, popPinNumber);
    setTabOrder(popPinNumber, optSensorType[0]);
    setTabOrder(optSensorType[0], optSensorType[1]);
    setTabOrder(optSensorType[1], optSensorType[2]);

    connect(btnRun, &QPushButton::clicked, this, &AdcWizard::btnRun_Action);
    connect(btnCancel, &QPushButton::clicked, this, &AdcWizard::btnCancel_Action);
    connect(btnShow, &QPushButton::clicked, this, &AdcWizard::btnShow_Action);
    // clicked: the user's clicks only, so turning a button on at opening rebuilds nothing.
    for (int i = 0; i < 3; ++i)
        connect(optSensorType[i], &QRadioButton::clicked, this,
                [this, i] { optSensorType_Action(i); });
    // Unlike clicked, this signal also fires when code changes the box, so LoadPinNames has to
    // silence it.
    connect(popPinNumber, &QComboBox::currentIndexChanged, this,
            &AdcWizard::popPinNumber_Change);
}

// The steps depend on their order: the stored type is brought into 0 to 2, then adapted to the
// chip, and only then used as an index into the buttons. LoadPinNames comes last because it reads
// the checked button.
void AdcWizard::Event_Open()
{
    App_Foreign();
    App &app = theApp();
    if (app.numAdcWizardSensorType < 0 || app.numAdcWizardSensorType > 2)
        app.numAdcWizardSensorType = 0;
    const QString &chip = app.useKovrinType;
    const auto is = [&chip](std::initializer_list<const char *> names) {
        for (const char *name : names)
            if (chip.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    // Only readadc remains for these chips, so the stored type is overwritten as well; otherwise a
    // disabled button would be checked.
    if (is({"08", "18", "28"})) {
        app.numAdcWizardSensorType = 0;
        optSensorType[1]->setEnabled(false);
        optSensorType[2]->setEnabled(false);
    } else if (is({"08G2", "08G2LP", "14G2", "18G2", "20G2"})) {
        optSensorType[1]->setEnabled(true);
        optSensorType[2]->setEnabled(true);
    } else {
        // Touch is off here but readtemp stays. On a 14G a stored 1 becomes 0, while a stored 2 is
        // kept.
        optSensorType[1]->setEnabled(false);
        optSensorType[2]->setEnabled(true);
        if (app.numAdcWizardSensorType == 1)
            app.numAdcWizardSensorType = 0;
    }
    optSensorType[app.numAdcWizardSensorType]->setChecked(true);
    LoadPinNames();
}

// Sets texts only, so running it again leaves the chosen type and pin as they are. Each call pairs
// a table id with its English text.
void AdcWizard::App_Foreign()
{
    setWindowTitle(Foreign::Foreign(11548, QStringLiteral("Analogue Sensor Calibration")));
    btnRun->setText(Foreign::Foreign(11549, QStringLiteral("&Test")));
    btnCancel->setText(Foreign::Foreign(10001, QStringLiteral("Cancel")));
    grpGeneric->setTitle(Foreign::Foreign(11550, QStringLiteral("Calibrate...")));
    optSensorType[0]->setText(
        Foreign::Foreign(11552, QStringLiteral("Analogue Sensor ( readadc )")));
    optSensorType[1]->setText(Foreign::Foreign(11811, QStringLiteral("Touch Sensor ( touch )")));
    optSensorType[2]->setText(
        Foreign::Foreign(11553, QStringLiteral("DS18B20 Temperature Sensor ( readtemp )")));
    lblGeneric1->setText(Foreign::Foreign(11551, QStringLiteral("Pin :")));
    lblGeneric11->setText(Foreign::Foreign(
        11554, QStringLiteral("Click 'Test' to download an analogue sensor test program. The "
                              "analogue value (b0) will be refreshed in the debug panel every "
                              "second.")));
}

// Reads the buttons rather than the stored setting; the two agree because Event_Open and
// optSensorType_Action keep them in step.
int AdcWizard::shownSensorType() const
{
    if (optSensorType[0]->isChecked())
        return AdcProgram::ReadAdc;
    if (optSensorType[1]->isChecked())
        return AdcProgram::Touch;
    return AdcProgram::ReadTemp;
}

void AdcWizard::LoadPinNames()
{
    App &app = theApp();
    const QStringList rows = AdcProgram::PinRows(app.useKovrinType, shownSensorType());
    // The row is looked up while the setting still holds the old pin, before the box is emptied.
    const int index = AdcProgram::PinIndex(rows, app.useAdcWizardPin);
    {
        // Refilling must not store a pin before the stored one was looked for.
        const QSignalBlocker quiet(popPinNumber);
        popPinNumber->clear();
        popPinNumber->addItems(rows);
        popPinNumber->setCurrentIndex(index);
    }
    // The handler was silenced during the refill, so the pin now shown is stored here. If the old
    // pin is not offered for this sensor type, the first row replaces it in the settings.
    app.useAdcWizardPin = popPinNumber->currentText();
}

QString AdcWizard::CreateProgram() const
{
    return AdcProgram::CreateProgram(theApp().useKovrinType, shownSensorType(),
                                     theApp().useAdcWizardPin);
}

// The clicked button is already checked when this runs, so LoadPinNames sees the new type and
// loads its rows.
void AdcWizard::optSensorType_Action(int index)
{
    theApp().numAdcWizardSensorType = index;
    LoadPinNames();
}

void AdcWizard::popPinNumber_Change()
{
    theApp().useAdcWizardPin = popPinNumber->currentText();
}

void AdcWizard::btnRun_Action()
{
    // Without a caller there is nobody to take the program, and the window stays open.
    WizardCaller *caller = calledByForm();
    if (!caller)
        return;
    // The text is built and handed over before the window closes, while the buttons still show the
    // choice.
    caller->setCallbackProgram(CreateProgram());
    close();
}

void AdcWizard::btnCancel_Action()
{
    WizardCaller *caller = calledByForm();
    if (!caller)
        return;
    // A null string takes the place of a program, so the caller receives no text.
    caller->setCallbackProgram(QString());
    close();
}

// Shows the program in a message without handing it over; the wizard stays open.
void AdcWizard::btnShow_Action()
{
    CrossPlatform::Say(CreateProgram(), 64, windowTitle());
}

namespace Wizards
{

::AdcWizard *AdcWizard()
{
    // QPointer turns null when the window is destroyed, so no dangling pointer is left for the
    // next call. The leading :: is needed because inside this namespace the plain name means the
    // function.
    static QPointer<::AdcWizard> open;
    return singleWizard(open);
}

void AnalogueSensorCalibration(WizardCaller *caller)
{
    // AdcWizard() calls the function above, not the constructor.
    runWizard(AdcWizard(), caller);
}

} // namespace Wizards
