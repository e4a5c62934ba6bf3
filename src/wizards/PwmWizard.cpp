/*
 * Shows a window that turns a pin, a clock, a frequency and a duty percentage into a pwmout line,
 * which can then be copied to the program. Event_Open fills the pins and enables the clocks from a
 * table keyed by chip type. The Calculate button or Enter in either text field passes the current
 * inputs to PwmCalculation, and the outcome is either a message or a line in lblResult. That label
 * is also the store from which the copy button takes its text, so the button is enabled only once
 * a line has been set.
 */
#include "wizards/PwmWizard.h"

#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "wizards/PwmCalculation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace
{

// The position links three things: the optMHz button, its clock here and its translation id 11527
// + i. Reordering one means reordering the others.
constexpr int kMHz[6] = {4, 8, 16, 32, 40, 64};

// One chip type's choices. selected is an index into rows, and clocks is a list of MHz values
// separated by single blanks, whose first entry SetMHz uses to pick the default.
struct Pins {
    const char *chipType;
    QStringList rows;
    int selected;
    const char *clocks; // null: SetMHz is not called
};

const QList<Pins> &pinTable()
{
    // Lists that begin with "8 4" enable the same buttons as ascending ones would, but start with
    // 8 MHz selected. The 20G2 and 28Q2 / 40Q2 rows preselect C.2 and C.1 instead of their first
    // pin.
    static const QList<Pins> table = {
        {"08G", {"2"}, 0, "4 8"},
        {"08G2", {"2"}, 0, "4 8 16 32"},
        {"08G2LP", {"2"}, 0, "4 8 16 32"},
        {"14G", {"2"}, 0, "4 8"},
        {"14G2", {"B.2", "B.4", "C.0", "C.2"}, 0, "4 8 16 32"},
        {"18G", {"3"}, 0, "4 8"},
        {"18G2", {"B.3", "B.6"}, 0, "4 8 16 32"},
        {"18Q", {"3"}, 0, "4 8"},
        {"20G", {"3"}, 0, "4 8"},
        {"20G2", {"B.1", "C.2", "C.3", "C.5"}, 1, "4 8 16 32"},
        {"20Q2", {"C.5"}, 0, "8 4 16 32 40 64"},
        {"28Q / 40Q", {"1", "2"}, 0, "4 8 16"},
        {"28Q1 / 40Q1", {"1", "2"}, 0, "4 8 16"},
        {"28Q2 / 40Q2", {"B.0", "B.5", "C.1", "C.2"}, 2, "8 4 16 32 40 64"},
    };
    return table;
}

QGroupBox *makeFrame(QWidget *parent, int index, int left, int top, int width, int height)
{
    auto *frame = new QGroupBox(parent);
    frame->setObjectName(QStringLiteral("frameGeneric%1").arg(index));
    frame->setGeometry(left, top, width, height);
    return frame;
}

QLabel *makeLabel(QGroupBox *frame, int index, int left, int top, int width)
{
    auto *label = new QLabel(frame);
    label->setObjectName(QStringLiteral("lblGeneric%1").arg(index));
    label->setTextFormat(Qt::PlainText);
    // Positions are given in window coordinates and made relative to the frame, whose geometry
    // must already be set. Label 0 at 28, 132 in the frame at 18, 107 lands at 10, 25.
    label->setGeometry(left - frame->x(), top - frame->y(), width, 20);
    return label;
}

} // namespace

PwmWizard::PwmWizard() : WizardWindow(QStringLiteral("PwmWizard"), 402, 310)
{
    setWindowTitle(QStringLiteral("PWMOUT Wizard"));
    // The controls sit at fixed coordinates, so the window cannot be resized.
    setFixedSize(402, 310);
    CreateControls();
}

void PwmWizard::CreateControls()
{
    frameGeneric[0] = makeFrame(this, 0, 18, 14, 90, 77);
    frameGeneric[1] = makeFrame(this, 1, 125, 14, 257, 77);
    // Three columns of two: 4 over 8, 16 over 32, 40 over 64. Sharing one frame as parent makes
    // the buttons exclude each other.
    constexpr int left[6] = {137, 137, 216, 216, 302, 302};
    constexpr int top[6] = {39, 61, 38, 61, 38, 61};
    for (int i = 0; i < 6; ++i) {
        optMHz[i] = new QRadioButton(frameGeneric[1]);
        optMHz[i]->setObjectName(QStringLiteral("optMHz%1").arg(i));
        placeIn(optMHz[i], frameGeneric[1], left[i], top[i], 74, 20);
    }
    frameGeneric[2] = makeFrame(this, 2, 18, 107, 364, 132);
    QGroupBox *calc = frameGeneric[2];
    txtFrequency = new QLineEdit(QStringLiteral("10000"), calc);
    txtFrequency->setObjectName(QStringLiteral("txtFrequency"));
    placeIn(txtFrequency, calc, 254, 129, 80, 22);
    // The validator below limits the form, not the range: 999 or -5 can be typed and are then
    // answered by the duty messages of the calculation.
    txtDutyPercent = new QLineEdit(QStringLiteral("50"), calc);
    txtDutyPercent->setObjectName(QStringLiteral("txtDutyPercent"));
    placeIn(txtDutyPercent, calc, 254, 162, 80, 22);
    // A sign or digit, then up to two digits; an input mask would pad with blanks and demand
    // every digit.
    txtDutyPercent->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("([-+0-9][0-9]{0,2})?")), txtDutyPercent));
    lblGeneric[0] = makeLabel(calc, 0, 28, 132, 214);
    lblGeneric[1] = makeLabel(calc, 1, 28, 164, 214);
    lblGeneric[2] = makeLabel(calc, 2, 346, 129, 23);
    lblGeneric[3] = makeLabel(calc, 3, 346, 162, 22);
    lblGeneric[3]->setText(QStringLiteral("%"));
    btnCalculate = makeButton(calc, "btnCalculate");
    placeIn(btnCalculate, calc, 28, 196, 80, 28);
    // The placeholder text is cleared by Event_Open.
    lblResult = new QLabel(QStringLiteral("lblResult"), calc);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    lblResult->setTextFormat(Qt::PlainText);
    lblResult->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeIn(lblResult, calc, 125, 200, 236, 20);

    btnClose = makeButton(this, "btnClose");
    btnClose->setGeometry(288, 260, 80, 30);
    btnCopy = makeButton(this, "btnCopy");
    btnCopy->setGeometry(196, 260, 80, 30);
    // Stays off until Calculate has produced a line.
    btnCopy->setEnabled(false);
    popPinNumber = new QComboBox(this);
    popPinNumber->setObjectName(QStringLiteral("popPinNumber"));
    popPinNumber->setGeometry(28, 39, 70, 30);

    // The window sees key presses in both fields before the fields do, which is how Enter starts a
    // calculation.
    txtFrequency->installEventFilter(this);
    txtDutyPercent->installEventFilter(this);
    connect(btnCalculate, &QPushButton::clicked, this, &PwmWizard::btnCalculate_Action);
    connect(btnClose, &QPushButton::clicked, this, &PwmWizard::btnClose_Action);
    connect(btnCopy, &QPushButton::clicked, this, &PwmWizard::btnCopy_Action);
}

// The first clock is checked before the table is searched, so a chip type without a row keeps 4
// MHz and an empty pin list. For a listed chip SetMHz then makes the final choice.
void PwmWizard::Event_Open()
{
    App_Foreign();
    lblResult->setText(QString());
    optMHz[0]->setChecked(true);
    popPinNumber->clear();
    const QString chipType = theApp().useKovrinType;
    for (const Pins &row : pinTable()) {
        if (chipType.compare(QLatin1String(row.chipType), Qt::CaseInsensitive) != 0)
            continue;
        popPinNumber->addItems(row.rows);
        popPinNumber->setCurrentIndex(row.selected);
        SetMHz(QLatin1String(row.clocks));
        break;
    }
    // If the box has rows but none is current, the first is taken, so that Calculate has a pin to
    // write.
    if (popPinNumber->currentIndex() < 0 && popPinNumber->count() > 0)
        popPinNumber->setCurrentIndex(0);
}

void PwmWizard::App_Foreign()
{
    setWindowTitle(Foreign::Foreign(11524, QStringLiteral("PWMOUT Wizard")));
    frameGeneric[0]->setTitle(Foreign::Foreign(11525, QStringLiteral("Pin...")));
    frameGeneric[1]->setTitle(Foreign::Foreign(11526, QStringLiteral("Clock...")));
    // Ids 11527 to 11532 follow the order of kMHz, from 4 MHz to 64 MHz.
    for (int i = 0; i < 6; ++i)
        optMHz[i]->setText(
            Foreign::Foreign(11527 + i, QString::number(kMHz[i]) + QStringLiteral(" MHz")));
    frameGeneric[2]->setTitle(Foreign::Foreign(11533, QStringLiteral("Calculate")));
    lblGeneric[0]->setText(Foreign::Foreign(11534, QStringLiteral("Desired PWM Frequency:")));
    lblGeneric[1]->setText(
        Foreign::Foreign(11535, QStringLiteral("Duty Cycle ( as percentage ):")));
    lblGeneric[2]->setText(Foreign::Foreign(11536, QStringLiteral("Hz")));
    btnCalculate->setText(Foreign::Foreign(11533, QStringLiteral("Calculate")));
    btnClose->setText(Foreign::Foreign(1003, QStringLiteral("Close")));
    btnCopy->setText(Foreign::Foreign(1016, QStringLiteral("Copy")));
}

void PwmWizard::SetMHz(const QString &list)
{
    // Blanks around the list and around each number make only whole entries match; without them 4
    // would be found in 40 or 64. The list "4 8 16" enables the first three buttons and disables
    // the rest.
    const QString text = u' ' + list + u' ';
    for (int i = 0; i < 6; ++i)
        optMHz[i]->setEnabled(text.contains(u' ' + QString::number(kMHz[i]) + u' '));
    // The first entry decides the selection, whatever was checked before.
    if (text.startsWith(QLatin1String(" 4 "))) {
        optMHz[0]->setChecked(true);
        return;
    }
    if (text.startsWith(QLatin1String(" 8 "))) {
        optMHz[1]->setChecked(true);
        return;
    }
    // For a list that starts with neither 4 nor 8 the checked clock is kept if it is enabled, else
    // the next lower enabled one is taken. With "16 32" and 64 checked, n goes from 5 past 40 to
    // 3, which is 32 MHz. The inner loop changes n, so the method returns right after using it.
    for (int n = 5; n >= 1; --n) {
        if (!optMHz[n]->isChecked())
            continue;
        // Down to the first enabled clock, never below the first button.
        while (n > 0 && !optMHz[n]->isEnabled())
            --n;
        optMHz[n]->setChecked(true);
        return;
    }
    // Reached when none of buttons 1 to 5 is checked.
    optMHz[0]->setChecked(true);
}

int PwmWizard::selectedMHz() const
{
    // Button 0 needs no test: 4 is the result unless a later button is checked.
    int mhz = 4;
    for (int i = 1; i < 6; ++i)
        if (optMHz[i]->isChecked())
            mhz = kMHz[i];
    return mhz;
}

void PwmWizard::Calculate()
{
    // The old line is cleared and copying switched off before anything is computed, so a failed
    // calculation cannot leave an earlier line ready to copy.
    lblResult->setText(QString());
    btnCopy->setEnabled(false);
    // The calculation receives the raw texts of the fields; trimming, parsing and range checks
    // happen there.
    const PwmCalculation::Outcome o =
        PwmCalculation::Calculate(selectedMHz(), txtFrequency->text(), txtDutyPercent->text(),
                                  popPinNumber->currentText(), theApp().useKovrinType);
    if (o.message != PwmCalculation::Ok) {
        CrossPlatform::Say(PwmCalculation::MessageText(o), 64,
                           Foreign::Foreign(11524, QStringLiteral("PWMOUT Wizard")));
        return;
    }
    lblResult->setText(o.line);
    btnCopy->setEnabled(true);
}

// Starts the calculation on Enter. The false result goes back through eventFilter and lets the
// field handle the key as well, so ordinary typing is not swallowed.
bool PwmWizard::txtFrequency_KeyDown(const QString &key)
{
    if (key == QStringLiteral("\r"))
        Calculate();
    return false;
}

bool PwmWizard::txtDutyPercent_KeyDown(const QString &key)
{
    if (key == QStringLiteral("\r"))
        Calculate();
    return false;
}

bool PwmWizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        (watched == txtFrequency || watched == txtDutyPercent)) {
        // The cast is valid because a KeyPress event is a QKeyEvent.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return and the keypad's Enter are both mapped to "\r", the one value the two handlers
        // test for; other keys pass on their own text.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const QString text = enter ? QStringLiteral("\r") : key->text();
        return watched == txtFrequency ? txtFrequency_KeyDown(text)
                                       : txtDutyPercent_KeyDown(text);
    }
    // Events of other types or from other objects go to the base class.
    return WizardWindow::eventFilter(watched, event);
}

void PwmWizard::btnCalculate_Action()
{
    Calculate();
}

void PwmWizard::btnClose_Action()
{
    close();
}

void PwmWizard::btnCopy_Action()
{
    // Takes the line from the label, which holds a finished one whenever the button is enabled.
    // Two line breaks put an empty line between the notice and the question.
    CopyToProgram(lblResult->text(),
                  Foreign::Foreign(11546, QStringLiteral(
                                              "The PWMOUT command has been copied to the "
                                              "clipboard.")) +
                      CrossPlatform::lineBreak() + CrossPlatform::lineBreak() +
                      Foreign::Foreign(11547, QStringLiteral("Do you want to copy the PWMOUT "
                                                             "command to your program ?")));
}

namespace Wizards
{

::PwmWizard *PwmWizard()
{
    // QPointer becomes null once the window is destroyed, so a stale address is never reused. The
    // :: picks the class, since the function of the same name hides it here.
    static QPointer<::PwmWizard> open;
    return singleWizard(open);
}

void PwmOut(WizardCaller *caller)
{
    // PwmWizard() is the function above, so a window that is still open is used again.
    runWizard(PwmWizard(), caller);
}

} // namespace Wizards
