/*
 * A modal dialog that lets the user choose the target chips and the inline options, then runs the
 * conversion. Its choices travel as one string of switches held by Q2Wizard: Event_Open reads it
 * to set the controls, and btnConvert_Action builds it anew, stores it and passes it to
 * ConvertFile. The index of a radio button is also its id in the button group and its place in
 * switchWord, so these must change together. Both buttons end the dialog through done(), whose
 * result tells whether a file was converted.
 */
#include "conversion/ConvertToQ2_ForOstrel.h"

#include "app/Foreign.h"
#include "conversion/Q2Wizard.h"
#include "platformgui/ScreenSize.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace
{

// A plain substring search that ignores case, so the switches need no separator and may come in
// any order: "-28Q2-40Q2" contains both targets.
bool hasSwitch(const QString &switches, const char *name)
{
    return switches.contains(QLatin1String(name), Qt::CaseInsensitive);
}

// Places a control by window coordinates inside its group box.
void placeIn(QWidget *control, const QWidget *box, int left, int top, int width, int height)
{
    // A child's geometry counts from its parent's corner. The option at 35, 103 in the box at 20,
    // 10 is therefore placed at 15, 93.
    control->setGeometry(left - box->x(), top - box->y(), width, height);
}

QPushButton *makeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // Neither button is the default: Return must not convert or cancel.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// QPointer turns null when the window is destroyed, so Instance() then makes a new one instead of
// returning a dangling pointer.
QPointer<ConvertToQ2_ForOstrel> &ConvertToQ2_ForOstrel::instance()
{
    static QPointer<ConvertToQ2_ForOstrel> window;
    return window;
}

// Event_Open runs once for each window created, after its constructor. While the window exists,
// further calls return it with its controls as they stand and do not read the switches again.
ConvertToQ2_ForOstrel *ConvertToQ2_ForOstrel::Instance()
{
    QPointer<ConvertToQ2_ForOstrel> &window = instance();
    if (!window) {
        window = new ConvertToQ2_ForOstrel();
        window->Event_Open();
    }
    return window;
}

// Index 0 yields two switches, one for each target; an index outside 0 to 3 yields an empty
// string.
QString ConvertToQ2_ForOstrel::switchWord(int index)
{
    static const char *const words[] = {"-28Q2-40Q2", "-28Q2", "-40Q2", "-20Q2"};
    return index >= 0 && index < 4 ? QLatin1String(words[index]) : QString();
}

// The window has no parent, so no other widget deletes it. CustomizeWindowHint with just the title
// hint asks for a title bar without a close button.
ConvertToQ2_ForOstrel::ConvertToQ2_ForOstrel()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ConvertToQ2_ForOstrel"));
    setFixedSize(329, 295);
    setModal(true);

    grpConversion = new QGroupBox(this);
    grpConversion->setObjectName(QStringLiteral("grpConversion"));
    grpConversion->setGeometry(20, 10, 289, 123);

    optConvertGroup = new QButtonGroup(this);
    optConvertGroup->setExclusive(true);
    // Screen order top to bottom: 20Q2 (3), 28Q2 (1), 40Q2 (2), 28Q2 and 40Q2 (0).
    const int tops[] = {103, 54, 78, 30};
    for (int index = 0; index < 4; ++index) {
        auto *button = new QRadioButton(grpConversion);
        button->setObjectName(QStringLiteral("optConvert%1").arg(index));
        placeIn(button, grpConversion, 35, tops[index], 258, 20);
        optConvertGroup->addButton(button, index);
        optConvert[index] = button;
    }
    optConvert[0]->setChecked(true);

    grpOptions = new QGroupBox(this);
    grpOptions->setObjectName(QStringLiteral("grpOptions"));
    grpOptions->setGeometry(20, 145, 289, 81);
    chkInlineNum = new QCheckBox(grpOptions);
    chkInlineNum->setObjectName(QStringLiteral("chkInlineNum"));
    placeIn(chkInlineNum, grpOptions, 39, 166, 258, 20);
    chkInlineNum->setEnabled(false);
    chkInlineVar = new QCheckBox(grpOptions);
    chkInlineVar->setObjectName(QStringLiteral("chkInlineVar"));
    placeIn(chkInlineVar, grpOptions, 39, 194, 258, 20);
    chkInlineVar->setEnabled(false);

    btnCancel = makeButton(this, "btnCancel");
    btnCancel->setGeometry(128, 245, 80, 30);
    btnConvert = makeButton(this, "btnConvert");
    btnConvert->setGeometry(229, 245, 80, 29);

    connect(optConvertGroup, &QButtonGroup::idClicked, this,
            &ConvertToQ2_ForOstrel::optConvert_Action);
    connect(chkInlineNum, &QCheckBox::clicked, this, &ConvertToQ2_ForOstrel::chkInlineNum_Action);
    connect(chkInlineVar, &QCheckBox::clicked, this, &ConvertToQ2_ForOstrel::chkInlineVar_Action);
    connect(btnConvert, &QPushButton::clicked, this, &ConvertToQ2_ForOstrel::btnConvert_Action);
    connect(btnCancel, &QPushButton::clicked, this, &ConvertToQ2_ForOstrel::btnCancel_Action);

    // Without a known screen size the position is left to the window system.
    const QSize screen = platform::ScreenSize::current().mainScreen();
    if (!screen.isEmpty())
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

// App_Foreign has to run first: it sets the whole title, to which the version is then appended.
void ConvertToQ2_ForOstrel::Event_Open()
{
    App_Foreign();
    setWindowTitle(windowTitle() + QStringLiteral(" - ") + Q2Wizard::Version());

    const QString switches = Q2Wizard::switches();
    // No target switch, or 28Q2 and 40Q2 together, selects option 0. 20Q2 is tested last and wins
    // over the others, so "-28Q2-20Q2" selects option 3.
    int target = 0;
    if (hasSwitch(switches, "-28Q2"))
        target = hasSwitch(switches, "-40Q2") ? 0 : 1;
    else if (hasSwitch(switches, "-40Q2"))
        target = 2;
    if (hasSwitch(switches, "-20Q2"))
        target = 3;
    optConvert[target]->setChecked(true);

    chkInlineNum->setChecked(hasSwitch(switches, "-INLINENUM"));
    chkInlineVar->setChecked(hasSwitch(switches, "-INLINEVAR"));
    // setChecked does not emit clicked, so the enabled states have to be brought up to date here.
    SettingsChanged();
    btnConvert->setFocus();
}

// Replaces every caption, including the title without its version. The ampersand in a text marks
// the shortcut letter.
void ConvertToQ2_ForOstrel::App_Foreign()
{
    setWindowTitle(Foreign::Foreign(11749, QStringLiteral("KOVRIN-Q2 Conversion Wizard")));
    grpConversion->setTitle(Foreign::Foreign(11761, QStringLiteral("Conversion")));
    optConvert[3]->setText(Foreign::Foreign(11750, QStringLiteral("Convert for 2&0Q2")));
    optConvert[1]->setText(Foreign::Foreign(11751, QStringLiteral("Convert for &28Q2")));
    optConvert[2]->setText(Foreign::Foreign(11752, QStringLiteral("Convert for &40Q2")));
    optConvert[0]->setText(Foreign::Foreign(11753, QStringLiteral("Convert for 28Q2 &and 40Q2")));
    grpOptions->setTitle(Foreign::Foreign(2033, QStringLiteral("Options")));
    chkInlineNum->setText(Foreign::Foreign(11754, QStringLiteral("Inline Pin &Number conversion")));
    chkInlineVar->setText(
        Foreign::Foreign(11755, QStringLiteral("Inline Pin &Variable conversion")));
    btnCancel->setText(Foreign::Foreign(1301, QStringLiteral("Cancel")));
    btnConvert->setText(Foreign::Foreign(11760, QStringLiteral("&Convert")));
}

// The inline boxes are available for a single target only. Disabling them leaves their ticks in
// place, so these are back when another target is chosen.
void ConvertToQ2_ForOstrel::SettingsChanged()
{
    btnConvert->setEnabled(true);
    btnCancel->setEnabled(true);
    const bool bothTargets = optConvert[0]->isChecked();
    chkInlineNum->setEnabled(!bothTargets);
    chkInlineVar->setEnabled(!bothTargets);
}

void ConvertToQ2_ForOstrel::optConvert_Action(int)
{
    SettingsChanged();
}

void ConvertToQ2_ForOstrel::chkInlineNum_Action()
{
    SettingsChanged();
}

void ConvertToQ2_ForOstrel::chkInlineVar_Action()
{
    SettingsChanged();
}

// Option 2 with the variable box ticked gives "-40Q2-INLINEVAR".
void ConvertToQ2_ForOstrel::btnConvert_Action()
{
    QString switches;
    for (int index = 0; index < 4; ++index)
        if (optConvert[index]->isChecked())
            switches += switchWord(index);
    // A tick counts even while its box is disabled.
    if (chkInlineNum->isChecked())
        switches += QStringLiteral("-INLINENUM");
    if (chkInlineVar->isChecked())
        switches += QStringLiteral("-INLINEVAR");
    // Stored before the conversion, so the choice is kept even if that fails.
    Q2Wizard::setSwitches(switches);

    // Disabled before the work starts, so that neither button can be pressed during it.
    btnConvert->setEnabled(false);
    btnCancel->setEnabled(false);
    grpOptions->setEnabled(false);
    btnConvert->setCursor(Qt::WaitCursor);
    const bool converted = Q2Wizard::ConvertFile(switches, Q2Wizard::filename());
    btnConvert->setCursor(Qt::ArrowCursor);
    // Set before done(), so that whoever waits for the dialog finds the outcome already there.
    Q2Wizard::setConvertedOkay(converted);
    // Also after a failure, which has been said: the window has no other way out.
    done(converted ? QDialog::Accepted : QDialog::Rejected);
}

// Leaves the stored switches and the converted flag untouched.
void ConvertToQ2_ForOstrel::btnCancel_Action()
{
    done(QDialog::Rejected);
}

// Refuses requests to close from the window system, so the dialog is left through its buttons.
void ConvertToQ2_ForOstrel::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

// QDialog would reject the dialog on Escape; accepting the key here stops that. Other keys get
// QDialog's usual handling.
void ConvertToQ2_ForOstrel::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
