#pragma once
// The analogue-sensor calibration wizard: the user picks a sensor type and a pin; Test hands
// the test program back to the opening editor window (its callbackProgram) and closes, Cancel
// and the close box hand nothing back. The choice is kept in two settings of the App.

#include "wizards/WizardWindow.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class AdcWizard : public WizardWindow
{
    Q_OBJECT

public:
    AdcWizard();

    void Event_Open() override;
    void App_Foreign() override;

    void btnRun_Action();
    void btnCancel_Action();
    void optSensorType_Action(int index);
    void popPinNumber_Change();
    void btnShow_Action();

    // The program Test hands back, for the chip type in use, the buttons and the stored pin.
    QString CreateProgram() const;

    QPushButton *btnRun = nullptr;
    QPushButton *btnCancel = nullptr;
    QGroupBox *grpGeneric = nullptr;
    QLabel *lblGeneric1 = nullptr;
    std::array<QRadioButton *, 3> optSensorType{};
    QComboBox *popPinNumber = nullptr;
    QLabel *lblGeneric11 = nullptr;
    QPushButton *btnShow = nullptr;

private:
    void CreateControls();
    // The sensor type the buttons show: 0 on means readadc, else 1 on touch, else readtemp.
    int shownSensorType() const;
    void LoadPinNames();
};

namespace Wizards
{

// The open calibration wizard, or a new one whose open handling has run.
::AdcWizard *AdcWizard();

// Shows the calibration wizard modally for caller; on Test the caller's callbackProgram holds
// the test program when this returns.
void AnalogueSensorCalibration(WizardCaller *caller);

} // namespace Wizards
