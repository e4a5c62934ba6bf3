/*
 * Shows the tune wizard's window, imports a ring-tone file and keeps the command text in step with
 * the selected pin and LEDs. An import stores the text, and each later click or port change
 * encodes that stored text again from the start instead of patching the result. The enabled state
 * of btnCopy doubles as the flag that a usable tune is loaded. There are two sets of pin and LED
 * controls, numbered and by port; the chip type decides which one is filled, and a port type
 * switches the layout once, when the port box is still empty. Captions and pin states are set by
 * Event_Open, after the constructor has made the controls.
 */
#include "wizards/TuneWizard.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "wizards/TuneCommand.h"
#include "wizards/TuneFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace
{

// Left edges and widths of the eight members of each control array, by index.
constexpr int kNumberedLeft[8] = {29, 73, 124, 174, 219, 265, 317, 362};
constexpr int kQ2PinLeft[8] = {123, 160, 196, 231, 267, 301, 337, 371};
constexpr int kQ2LedLeft[8] = {124, 160, 196, 231, 267, 301, 337, 371};
constexpr int kWidth[8] = {32, 34, 31, 33, 32, 38, 35, 42};

QGroupBox *makeFrame(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *frame = new QGroupBox(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(left, top, width, 47);
    return frame;
}

// Makes the eight controls of one array inside frame. The left edges and top are window
// coordinates, while a child is placed relative to its parent, so the frame's position is
// subtracted: the first optPin lands at 29 - 9 = 20, 23 - 6 = 17. Radio buttons with the same
// parent exclude each other, so the two pin rows keep separate selections.
template <class Control>
std::array<Control *, 8> makeRow(QGroupBox *frame, const char *name, const int (&left)[8], int top)
{
    std::array<Control *, 8> row{};
    for (int index = 0; index < 8; ++index) {
        auto *control = new Control(QString::number(index), frame);
        control->setObjectName(QLatin1String(name) + QString::number(index));
        control->setGeometry(left[index] - frame->x(), top - frame->y(), kWidth[index], 20);
        row[index] = control;
    }
    return row;
}

} // namespace

TuneWizard::TuneWizard() : WizardWindow(QStringLiteral("TuneWizard"), 433, 303)
{
    setWindowTitle(QStringLiteral("Ring Tone Tune Wizard"));
    CreateControls();
}

// Makes both arrangements at once, so the arrays hold valid controls whichever one is shown. The
// buttons and frames get their captions in App_Foreign.
void TuneWizard::CreateControls()
{
    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setGeometry(9, 124, 410, 126);
    txtResult->setReadOnly(true);
    txtResult->setTabChangesFocus(true);
    txtResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Base and text colour are set as a pair, so the result stays readable under a dark theme.
    QPalette colours = txtResult->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    txtResult->setPalette(colours);

    btnClose = makeButton(this, "btnClose");
    btnClose->setGeometry(339, 262, 80, 30);
    btnCopy = makeButton(this, "btnCopy");
    btnCopy->setGeometry(244, 262, 80, 30);
    // Stays disabled until a tune has been parsed; EncodeAgain relies on this.
    btnCopy->setEnabled(false);
    btnImportTune = makeButton(this, "btnImportTune");
    btnImportTune->setGeometry(9, 262, 120, 30);

    framePins = makeFrame(this, "framePins", 9, 6, 410);
    optPin = makeRow<QRadioButton>(framePins, "optPin", kNumberedLeft, 23);
    optPin[0]->setChecked(true);

    // The port arrangement's boxes lie below the bottom edge until that arrangement is made.
    frameQ2Pins = makeFrame(this, "frameQ2Pins", 104, 317, 315);
    optQ2Pin = makeRow<QRadioButton>(frameQ2Pins, "optQ2Pin", kQ2PinLeft, 334);
    optQ2Pin[0]->setChecked(true);
    frameQ2Pins->hide();

    framePort = makeFrame(this, "framePort", 9, 317, 80);
    cboPort = new QComboBox(framePort);
    cboPort->setObjectName(QStringLiteral("cboPort"));
    cboPort->setEditable(true);
    // Without a completer, typed text is not extended to a matching row, and NoInsert keeps typed
    // text from becoming a row. The rows are thus only the ports added by SwitchToPortArrangement,
    // and SetPins can use their count as a test.
    cboPort->setCompleter(nullptr);
    cboPort->setInsertPolicy(QComboBox::NoInsert);
    placeIn(cboPort, framePort, 19, 333, 61, 26);
    framePort->hide();

    frameLeds = makeFrame(this, "frameLeds", 9, 65, 410);
    chkLed = makeRow<QCheckBox>(frameLeds, "chkLed", kNumberedLeft, 82);

    frameQ2Leds = makeFrame(this, "frameQ2Leds", 104, 366, 315);
    chkQ2Led = makeRow<QCheckBox>(frameQ2Leds, "chkQ2Led", kQ2LedLeft, 383);
    frameQ2Leds->hide();

    // btnClose, btnCopy, txtResult, btnImportTune, then each box's controls in index order.
    QList<QWidget *> order = {btnClose, btnCopy, txtResult, btnImportTune};
    order.append(QList<QWidget *>(optPin.begin(), optPin.end()));
    order.append(QList<QWidget *>(optQ2Pin.begin(), optQ2Pin.end()));
    order.append(cboPort);
    order.append(QList<QWidget *>(chkLed.begin(), chkLed.end()));
    order.append(QList<QWidget *>(chkQ2Led.begin(), chkQ2Led.end()));
    // setTabOrder links one pair at a time, so the chain has to be built from front to back.
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));

    // clicked: user actions only, so the program's own changes re-encode nothing.
    connect(btnClose, &QPushButton::clicked, this, &TuneWizard::btnClose_Action);
    connect(btnCopy, &QPushButton::clicked, this, &TuneWizard::btnCopy_Action);
    connect(btnImportTune, &QPushButton::clicked, this, &TuneWizard::btnImportTune_Action);
    for (int index = 0; index < 8; ++index) {
        connect(optPin[index], &QRadioButton::clicked, this,
                [this, index] { optPin_Action(index); });
        connect(optQ2Pin[index], &QRadioButton::clicked, this,
                [this, index] { optQ2Pin_Action(index); });
        connect(chkLed[index], &QCheckBox::clicked, this, [this, index] { chkLed_Action(index); });
        connect(chkQ2Led[index], &QCheckBox::clicked, this,
                [this, index] { chkQ2Led_Action(index); });
    }
    // Picking a row and typing both change the current text.
    connect(cboPort, &QComboBox::currentTextChanged, this, &TuneWizard::cboPort_Change);
}

void TuneWizard::Event_Open()
{
    App_Foreign();
    SetPinsAll();
}

// Changes captions only, so it can run again at any time without touching the tune, the pins or
// the LEDs. The English texts are passed along with the ids.
void TuneWizard::App_Foreign()
{
    setWindowTitle(Foreign::Foreign(11507, QStringLiteral("Ring Tone Tune Wizard")));
    btnClose->setText(Foreign::Foreign(1003, QStringLiteral("Close")));
    btnCopy->setText(Foreign::Foreign(1016, QStringLiteral("Copy")));
    btnImportTune->setText(Foreign::Foreign(11508, QStringLiteral("Import Tune")));
    framePins->setTitle(Foreign::Foreign(10930, QStringLiteral("Output Pin")));
    frameLeds->setTitle(Foreign::Foreign(11509, QStringLiteral("Output LEDs")));
    frameQ2Pins->setTitle(Foreign::Foreign(11514, QStringLiteral("Output Pin")));
    frameQ2Leds->setTitle(Foreign::Foreign(11509, QStringLiteral("Output LEDs")));
    framePort->setTitle(Foreign::Foreign(11515, QStringLiteral("Port")));
}

void TuneWizard::Say(int id, const QString &english)
{
    CrossPlatform::Say(Foreign::Foreign(id, english), 64,
                       Foreign::Foreign(11507, QStringLiteral("Ring Tone Tune Wizard")));
}

// ---- Import and encoding ------------------------------------------------------------------

void TuneWizard::btnImportTune_Action()
{
    const QString path = CrossPlatform::FileTuneOpenDialogue();
    // A cancelled dialogue leaves the tune loaded before, its command and the Copy button as they
    // were.
    if (path.isEmpty())
        return;
    const TuneFile::Loaded loaded = TuneFile::LoadTune(path);
    // Tested before parsing, because a file that is too large also comes back with empty text and
    // would be reported as empty.
    if (loaded.tooLarge) {
        txtResult->clear();
        encoder_.tune.clear();
        importedTune_.clear();
        Say(11520,
            QStringLiteral("The Ring Tone file does not appears to contain a valid Ring Tone"));
        btnCopy->setEnabled(false);
        return;
    }
    // A file that could not be read gives empty text as well, so ParseTune reports it with the
    // message for an empty file.
    btnCopy->setEnabled(ParseTune(loaded.text));
}

// Encodes text and shows the command for the current choices. The result is meant for btnCopy's
// enabled state: false leaves the result field empty after a message has been shown, true means
// there is a command to copy.
bool TuneWizard::ParseTune(const QString &text)
{
    txtResult->clear();
    // When EncodeAgain calls, text is importedTune_ itself. That string is already trimmed, so
    // assigning it here does not change what is parsed next.
    importedTune_ = text.trimmed();
    switch (encoder_.ParseTune(text)) {
    case TuneEncoder::Outcome::Empty:
        Say(11519, QStringLiteral("The Ring Tone file appears to be empty"));
        return false;
    case TuneEncoder::Outcome::NoTune:
        encoder_.tune.clear();
        Say(11520,
            QStringLiteral("The Ring Tone file does not appears to contain a valid Ring Tone"));
        return false;
    case TuneEncoder::Outcome::Tune:
        break;
    }

    TuneCommand::Choices choices;
    choices.numbered = !portArrangement_;
    choices.ledNumberIsPin = TuneCommand::LedNumberIsPin(theApp().useKovrinType);
    // Only the arrangement in use is read; the other set of buttons still has a checked pin of its
    // own.
    const auto &pins = portArrangement_ ? optQ2Pin : optPin;
    const auto &leds = portArrangement_ ? chkQ2Led : chkLed;
    for (int bit = 0; bit < 8; ++bit) {
        choices.pinSelected[bit] = pins[bit]->isChecked();
        choices.ledChecked[bit] = leds[bit]->isChecked();
    }
    choices.port = cboPort->currentText();
    txtResult->setPlainText(TuneCommand::Text(encoder_, choices));
    return true;
}

// Does nothing until an import has succeeded. Without the test, clicking a pin in a fresh window
// would parse an empty text and show the message for an empty file.
void TuneWizard::EncodeAgain()
{
    if (btnCopy->isEnabled())
        btnCopy->setEnabled(ParseTune(importedTune_));
}

// ---- Pins and LEDs ------------------------------------------------------------------------

void TuneWizard::SetPinsAll()
{
    // The chip type is read anew on each call, both when the window opens and after each port
    // change.
    const TuneCommand::PinLists lists = TuneCommand::ForChipType(theApp().useKovrinType);
    SetPins(lists.pins, lists.leds);
}

// Chooses between the two arrangements by the form of the pin list. The first call with a port
// list finds cboPort empty and goes to SwitchToPortArrangement, which fills the box and comes back
// here through cboPort_Change; that second pass ends in RefreshPort. The box must have a row by
// then, or the calls would never end.
void TuneWizard::SetPins(const QString &pins, const QString &leds)
{
    const QString ledList = leds == QLatin1String("*") ? pins : leds;
    if (!pins.contains(u'.'))
        SetNumberedPins(pins, ledList);
    else if (cboPort->count() == 0)
        SwitchToPortArrangement(pins);
    else
        RefreshPort(pins, ledList);
}

// Fills the numbered row: pins and LEDs outside the lists are disabled, LED checks are cleared and
// the lowest listed pin is selected. For 08G, with pins "2" and LEDs "0 4", pin 2 is the only one
// enabled and selected, and LED boxes 0 and 4 can be used.
void TuneWizard::SetNumberedPins(const QString &pins, const QString &leds)
{
    bool first = true;
    for (int bit = 0; bit < 8; ++bit) {
        const QString entry = QString::number(bit);
        chkLed[bit]->setEnabled(TuneCommand::HasEntry(leds, entry));
        chkLed[bit]->setChecked(false);
        if (TuneCommand::HasEntry(pins, entry)) {
            optPin[bit]->setEnabled(true);
            if (first) {
                optPin[bit]->setChecked(true);
                // Has to follow the setEnabled from the LED list above, which would otherwise
                // enable the box of the selected pin again.
                chkLed[bit]->setEnabled(false);
                first = false;
            }
        } else {
            optPin[bit]->setEnabled(false);
        }
    }
}

// Moves the port boxes into the places of the numbered ones and fills the port list. Nothing here
// switches back, so the layout stays for the life of the window.
void TuneWizard::SwitchToPortArrangement(const QString &pins)
{
    framePort->move(framePins->pos());
    // Aligned to the right edge of the numbered frame: 9 + 410 - 315 = 104, which leaves room for
    // the port box on the left.
    frameQ2Pins->move(framePins->x() + framePins->width() - frameQ2Pins->width(), framePins->y());
    frameQ2Leds->move(frameQ2Pins->x(), frameLeds->y());
    framePins->hide();
    frameLeds->hide();
    framePort->show();
    frameQ2Pins->show();
    frameQ2Leds->show();
    for (int bit = 0; bit < 8; ++bit) {
        optPin[bit]->hide();
        chkLed[bit]->hide();
    }
    portArrangement_ = true;

    {
        // addItem on the empty box would select row 0 and raise the change before the rows
        // are all there; the change runs once, below, for the chosen port.
        const QSignalBlocker blocker(cboPort);
        // Rows come in the order A to D whatever the order of the pins, and the break adds each
        // port once. The letters must cover the ports used in TuneCommand's tables.
        for (const char *port : {"A", "B", "C", "D"}) {
            const QString prefix = QLatin1String(port) + u'.';
            const QStringList entries = pins.split(u' ', Qt::SkipEmptyParts);
            for (const QString &entry : entries) {
                if (entry.startsWith(prefix, Qt::CaseInsensitive)) {
                    cboPort->addItem(QLatin1String(port));
                    break;
                }
            }
        }
        // The first pin's port is selected, not the first row: the 20Q2 list starts with B.0 and
        // ends with A.0, so the rows are A, B, C and row 1 is chosen.
        const int row = cboPort->findText(pins.left(1), Qt::MatchFixedString);
        cboPort->setCurrentIndex(row);
    }
    // Called by hand because the signal was blocked above. The box has rows now, so this leads to
    // RefreshPort.
    cboPort_Change();
}

// Sets the eight pins and LEDs for the port named in cboPort. On 20G2 with port C, pin 6 is
// disabled, pin 0 is selected and LED box 0 is blocked. The port may be typed: "c" works like "C",
// and text that names no listed port disables both rows.
void TuneWizard::RefreshPort(const QString &pins, const QString &leds)
{
    const QString port = cboPort->currentText();
    bool first = true;
    for (int bit = 0; bit < 8; ++bit) {
        const QString entry = port + u'.' + QString::number(bit);
        // Remembered because the selected pin's box is disabled although the output can light an
        // LED; optQ2Pin_Action needs the list's answer to enable it again.
        flgLed_[bit] = TuneCommand::HasEntry(leds, entry);
        chkQ2Led[bit]->setEnabled(flgLed_[bit]);
        chkQ2Led[bit]->setChecked(false);
        if (TuneCommand::HasEntry(pins, entry)) {
            optQ2Pin[bit]->setEnabled(true);
            if (first) {
                optQ2Pin[bit]->setChecked(true);
                chkQ2Led[bit]->setEnabled(false);
                first = false;
            }
        } else {
            optQ2Pin[bit]->setEnabled(false);
        }
    }
}

// ---- Handlers -----------------------------------------------------------------------------

void TuneWizard::btnClose_Action()
{
    close();
}

// Passes on the text as shown; the field is read-only, so it is what ParseTune last wrote. The two
// line breaks put a blank line between the notice and the question.
void TuneWizard::btnCopy_Action()
{
    CopyToProgram(
        txtResult->toPlainText(),
        Foreign::Foreign(
            11522, QStringLiteral("The Ring Tone TUNE command has been copied to the clipboard.")) +
            CrossPlatform::lineBreak() + CrossPlatform::lineBreak() +
            Foreign::Foreign(11523, QStringLiteral("Do you want to copy the Ring Tone "
                                                   "TUNE command to your program ?")));
}

// The index is not needed, since ParseTune reads the state of each button again.
void TuneWizard::optPin_Action(int /*index*/)
{
    EncodeAgain();
}

void TuneWizard::chkLed_Action(int /*index*/)
{
    EncodeAgain();
}

void TuneWizard::chkQ2Led_Action(int /*index*/)
{
    EncodeAgain();
}

void TuneWizard::optQ2Pin_Action(int index)
{
    // Gives the previously selected pin its LED box back before the new one is blocked. Going from
    // pin 0 to pin 3 enables box 0 again, if that output can light an LED, and then disables and
    // clears box 3.
    for (int bit = 0; bit < 8; ++bit)
        chkQ2Led[bit]->setEnabled(flgLed_[bit]);
    // The output pin cannot also light an LED.
    chkQ2Led[index]->setEnabled(false);
    chkQ2Led[index]->setChecked(false);
    EncodeAgain();
}

// The order matters: SetPinsAll first selects a pin and clears the LEDs for the new port, and only
// then is the command built from them. While the window is opening, Copy is still disabled and the
// second call does nothing.
void TuneWizard::cboPort_Change()
{
    SetPinsAll();
    EncodeAgain();
}

// ---- Entry --------------------------------------------------------------------------------

namespace Wizards
{

::TuneWizard *TuneWizard()
{
    // A QPointer turns null when the window is destroyed, so no dangling pointer is left between
    // calls. The leading colons are needed because this function hides the class of the same name.
    static QPointer<::TuneWizard> window;
    return singleWizard(window);
}

void RingTones(WizardCaller *caller)
{
    // Inside this namespace TuneWizard() calls the function above and does not construct a window
    // directly.
    runWizard(TuneWizard(), caller);
}

} // namespace Wizards
