#pragma once
// The ring-tone tune wizard: imports a ring-tone file, encodes it as a name line and a tune
// command for the chip type in use, offers the output pin and LEDs, and copies the two lines
// to the clipboard and, on Yes, in place of the opening editor's selection.
//
// Two arrangements of the pin and LED area: numbered (framePins, frameLeds) and, for chip
// types whose pins are named by port, port (framePort, frameQ2Pins, frameQ2Leds).

#include "wizards/TuneEncoder.h"
#include "wizards/WizardWindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TuneWizard : public WizardWindow
{
    Q_OBJECT

public:
    TuneWizard();

    void Event_Open() override;
    void App_Foreign() override;

    // Parses text, builds the command into txtResult and returns true; false after a message
    // when the text yields no note (txtResult then stays empty).
    bool ParseTune(const QString &text);

    // The control handlers; each array's handler takes the index of the member clicked.
    void btnClose_Action();
    void btnCopy_Action();
    void btnImportTune_Action();
    void optPin_Action(int index);
    void optQ2Pin_Action(int index);
    void cboPort_Change();
    void chkLed_Action(int index);
    void chkQ2Led_Action(int index);

    // true once the port arrangement is shown (framePins hidden).
    bool portArrangement() const { return portArrangement_; }
    const TuneEncoder &encoded() const { return encoder_; }
    QString importedTune() const { return importedTune_; }

    QPlainTextEdit *txtResult = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnImportTune = nullptr;
    QGroupBox *framePins = nullptr;
    std::array<QRadioButton *, 8> optPin{};
    QGroupBox *frameQ2Pins = nullptr;
    std::array<QRadioButton *, 8> optQ2Pin{};
    QGroupBox *framePort = nullptr;
    QComboBox *cboPort = nullptr;
    QGroupBox *frameLeds = nullptr;
    std::array<QCheckBox *, 8> chkLed{};
    QGroupBox *frameQ2Leds = nullptr;
    std::array<QCheckBox *, 8> chkQ2Led{};

private:
    void CreateControls();
    void SetPinsAll();
    void SetPins(const QString &pins, const QString &leds);
    void SetNumberedPins(const QString &pins, const QString &leds);
    void SwitchToPortArrangement(const QString &pins);
    void RefreshPort(const QString &pins, const QString &leds);
    // While a tune is loaded, encodes importedTune again with the current choices.
    void EncodeAgain();
    void Say(int id, const QString &english);

    TuneEncoder encoder_;
    QString importedTune_;
    std::array<bool, 8> flgLed_{};
    bool portArrangement_ = false;
};

namespace Wizards
{

// The open tune wizard, or a new one whose open handling has run.
::TuneWizard *TuneWizard();

// Wizards > Ring Tone Tunes: gets the wizard, sets its calledByForm to caller and shows it
// modally; returns when it has closed.
void RingTones(WizardCaller *caller);

} // namespace Wizards
