#pragma once
// The PWM wizard: a clock, a frequency and a duty percentage give one pwmout line for the
// chip type in use; Copy puts it on the clipboard and, on Yes, in place of the opening
// editor's selection.

#include "wizards/WizardWindow.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PwmWizard : public WizardWindow
{
    Q_OBJECT

public:
    PwmWizard();

    void Event_Open() override;
    void App_Foreign() override;

    // Enables the clocks named in list (MHz, blank-separated, default first) and selects one.
    void SetMHz(const QString &list);

    // The Return key in either field calculates; the key still reaches the field.
    bool txtFrequency_KeyDown(const QString &key);
    bool txtDutyPercent_KeyDown(const QString &key);
    void btnCalculate_Action();
    void btnClose_Action();
    void btnCopy_Action();

    std::array<QGroupBox *, 3> frameGeneric{};
    std::array<QRadioButton *, 6> optMHz{};
    QLineEdit *txtFrequency = nullptr;
    QLineEdit *txtDutyPercent = nullptr;
    std::array<QLabel *, 4> lblGeneric{};
    QPushButton *btnCalculate = nullptr;
    QLabel *lblResult = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnCopy = nullptr;
    QComboBox *popPinNumber = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void Calculate();
    int selectedMHz() const;
};

namespace Wizards
{

// The open PWM wizard, or a new one whose open handling has run.
::PwmWizard *PwmWizard();

// Wizards > PWMout: gets the wizard, sets its calledByForm to caller and shows it modally;
// returns when it has closed.
void PwmOut(WizardCaller *caller);

} // namespace Wizards
