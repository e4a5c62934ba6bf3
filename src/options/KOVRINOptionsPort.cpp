// The Port page: the port name after the settings' device prefix, the line test that holds
// the cable's data line high or low, the cable search, the USB device listing and the
// cable's manual.

#include "options/KOVRINOptions.h"

#include "app/App.h"
#include "app/CableDiscovery.h"
#include "app/CrossPlatform.h"
#include "app/FindSerialPorts.h"
#include "app/Foreign.h"

#include <QButtonGroup>
#include <QDir>
#include <QSignalBlocker>

namespace
{

constexpr int kNote = 64;
constexpr int kLineTestBaud = 4800;

enum LineTest { Disconnected = 0, High = 1, Low = 2 };

// The device path the cable search's texts were written for; this platform's stem stands
// in its place.
const QString kWrittenCableStem = QStringLiteral("/dev/tty.usbserial-");

const char *const kLinuxPorts[] = {"/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyS2",   "/dev/ttyS3",
                                   "/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3"};
constexpr int kLinuxDefaultRow = 4;

// The last row whose text is name (letter case ignored), or -1.
int lastRowNamed(const PopupMenu &pop, const QString &name)
{
    int found = -1;
    for (int row = 0; row < pop.count(); ++row)
        if (pop.itemText(row).compare(name, Qt::CaseInsensitive) == 0)
            found = row;
    return found;
}

void clearRows(PopupMenu &pop)
{
    const QSignalBlocker quiet(&pop);
    pop.clear();
}

// The USB serial devices of the device folder as `ls` lists them into a pipe: full paths,
// sorted by name, one per line.
QString usbSerialDeviceListing()
{
    const QDir folder(CrossPlatform::deviceFolder());
    const QStringList names = folder.entryList(
        {QStringLiteral("ttyUSB*"), QStringLiteral("ttyACM*")},
        QDir::Files | QDir::System | QDir::NoDotAndDotDot | QDir::CaseSensitive, QDir::Name);
    QString listing;
    for (const QString &name : names)
        listing += folder.filePath(name) + u'\n';
    return listing;
}

// The plain box of the cable report buttons: text only, no title.
void reportCable(const QString &deviceName, const QString &cable)
{
    const int n = FindSerialPorts::FindCable(deviceName, 0, QString());
    QString text;
    if (n > 0)
        text = cable + QStringLiteral(" cable found and ready to use on COM") + QString::number(n);
    else if (n < 0)
        text = cable + QStringLiteral(" cable installed but not available on COM") +
               QString::number(-n);
    else
        text = QStringLiteral("No ") + cable + QStringLiteral(" cable installed");
    CrossPlatform::MsgBox(text, 0, QString());
}

} // namespace

void KOVRINOptions::BindPortEvents()
{
    connect(mPort_popPortWin, &QComboBox::currentIndexChanged, this,
            &KOVRINOptions::Port_popPortWin_Change);
    connect(mPort_popPortLin, &QComboBox::currentIndexChanged, this,
            &KOVRINOptions::Port_popPortLin_Change);
    connect(mPort_txtPortMac, &QLineEdit::textChanged, this,
            &KOVRINOptions::Port_txtPortMac_TextChange);
    mPort_txtPortMac->KeyDown = [this](const QString &key) { return Port_txtPortMac_KeyDown(key); };
    connect(mPort_optTestGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Port_optTest_Action(id);
    });
    const std::pair<QPushButton *, void (KOVRINOptions::*)()> buttons[] = {
        {mPort_btnMacFindCbl540, &KOVRINOptions::Port_btnMacFindCbl540_Action},
        {mPort_btnUSBSetup, &KOVRINOptions::Port_btnUSBSetup_Action},
        {mPort_btnUSBHelp, &KOVRINOptions::Port_btnUSBHelp_Action},
        {mPort_btnCBL540ModProbe, &KOVRINOptions::Port_btnCBL540ModProbe_Action},
        {mPort_btnListSerialPorts, &KOVRINOptions::Port_btnListSerialPorts_Action},
        {mAll_btnFindCBL540, &KOVRINOptions::All_btnFindCBL540_Action},
        {mAll_btnFindProlific, &KOVRINOptions::All_btnFindProlific_Action},
        {mAll_btnFindOem, &KOVRINOptions::All_btnFindOem_Action},
    };
    for (const auto &[button, action] : buttons)
        connect(button, &QPushButton::clicked, this, action);
}

void KOVRINOptions::Port_grpPortWin_Open()
{
    mPort_grpPortWin->setEnabled(false);
    mPort_popPortWin->setEnabled(false);
}

void KOVRINOptions::Port_popPortLin_Open() {}

void KOVRINOptions::LoadPortName()
{
    mPort_lblPortMac->setText(theApp().useMacPortNamePrefix);
    RefreshMacPorts(usePortName);
}

// A line test never goes on on another port than the one it opened.
void KOVRINOptions::PortControlChanged(const QWidget *control, const QString &text)
{
    if (!OptionControls::ownEnabled(control))
        return;
    if (text.compare(usePortName, Qt::CaseInsensitive) != 0)
        mPort_optTest[Disconnected]->setChecked(true);
    // While the window loads no name is taken over, so loading never rewrites it.
    if (calledByForm())
        usePortName = text;
}

void KOVRINOptions::Port_txtPortMac_TextChange()
{
    PortControlChanged(mPort_txtPortMac, mPort_txtPortMac->text());
}

bool KOVRINOptions::Port_txtPortMac_KeyDown(const QString &)
{
    // The text before the key acts; TextChange follows with the text after it.
    PortControlChanged(mPort_txtPortMac, mPort_txtPortMac->text());
    return false;
}

void KOVRINOptions::Port_popPortWin_Change()
{
    PortControlChanged(mPort_popPortWin, mPort_popPortWin->currentText());
}

void KOVRINOptions::Port_popPortLin_Change()
{
    PortControlChanged(mPort_popPortLin, mPort_popPortLin->currentText());
}

void KOVRINOptions::Port_optTest_Action(int index)
{
    if (index == Disconnected) {
        CloseSerialPort();
        return;
    }
    if (index != High && index != Low)
        return;
    const bool opened =
        OpenSerialPort(kLineTestBaud, Foreign::Foreign(11738, QStringLiteral("Serial Port Test")));
    // Judged by the port as the open left it.
    if (opened && sp && sp->isOpen())
        sp->setBreakEnabled(index == High);
    else
        mPort_optTest[Disconnected]->setChecked(true);
}

void KOVRINOptions::RefreshMacPorts(const QString &portName)
{
    mPort_txtPortMac->setText(portName);
    mPort_txtPortMac->repaint();
}

void KOVRINOptions::RefreshLinPorts(const QString &portName)
{
    clearRows(*mPort_popPortLin);
    for (const char *device : kLinuxPorts)
        mPort_popPortLin->AddRow(QString::fromLatin1(device));
    int row = lastRowNamed(*mPort_popPortLin, portName);
    if (row < 0)
        row = kLinuxDefaultRow;
    mPort_popPortLin->setListIndex(row);
    usePortName = mPort_popPortLin->itemText(row);
}

void KOVRINOptions::RefreshWinPorts(const QString &portName)
{
    clearRows(*mPort_popPortWin);
    FindSerialPorts::RefreshPortInfo(QString(), true);
    for (int n = 1; n <= FindSerialPorts::K_PORTS; ++n)
        if (!FindSerialPorts::portFriendlyName(n).isEmpty())
            mPort_popPortWin->AddRow(QStringLiteral("COM") + QString::number(n));
    // No port at all: nothing to select, and the working name stays.
    if (mPort_popPortWin->count() == 0)
        return;
    int row = lastRowNamed(*mPort_popPortWin, portName);
    if (row < 0)
        row = 0;
    mPort_popPortWin->setListIndex(row);
    usePortName = mPort_popPortWin->itemText(row);
}

void KOVRINOptions::Port_btnMacFindCbl540_Action()
{
    const QString title = Foreign::Foreign(11825, QStringLiteral("Find CBL540 Cable"));
    const QString name = CrossPlatform::MacFindCBL540();
    if (name.isEmpty()) {
        CrossPlatform::Say(
            Foreign::Foreign(11824, QStringLiteral("Unable to identify CBL540 cable")), kNote,
            title);
        return;
    }
    RefreshMacPorts(name);
    QString found =
        Foreign::Foreign(11826, QStringLiteral("CBL540 cable found as /dev/tty.usbserial-"));
    found.replace(kWrittenCableStem, CrossPlatform::DefaultPortNamePrefix());
    CrossPlatform::Say(found + name, kNote, title);
}

void KOVRINOptions::Port_btnUSBSetup_Action()
{
    const QString listing = usbSerialDeviceListing();
    if (!listing.trimmed().isEmpty()) {
        CrossPlatform::Say(
            QStringLiteral("The following USB Serial Devices exist on this computer - ") +
                CrossPlatform::lineBreak() + CrossPlatform::lineBreak() + listing,
            kNote, QStringLiteral("Search for USB"));
        return;
    }
    CrossPlatform::Say(
        Foreign::Foreign(11739, QStringLiteral("Unable to identify any USB Serial Devices")), kNote,
        Foreign::Foreign(11728, QStringLiteral("USB Setup")));
}

void KOVRINOptions::Port_btnUSBHelp_Action()
{
    if (theApp().flgOemVersion) {
        // The OEM lookup gives the bracketed key back when the OEM file has no text for it.
        const QString key = QStringLiteral("[PDF_UsbHelp]");
        const QString manual = Foreign::ForeignOem(key);
        if (!manual.isEmpty() && manual != key) {
            CrossPlatform::ShowPdf(manual, QStringLiteral("oemdatasheets"));
            return;
        }
    }
    CrossPlatform::ShowPdf(QStringLiteral("cbl540"), QString());
}

void KOVRINOptions::Port_btnCBL540ModProbe_Action() {}

void KOVRINOptions::Port_btnListSerialPorts_Action() {}

void KOVRINOptions::All_btnFindCBL540_Action()
{
    reportCable(QStringLiteral("CBL540 KOVRIN USB"), QStringLiteral("CBL540"));
}

void KOVRINOptions::All_btnFindProlific_Action()
{
    reportCable(QStringLiteral("Prolific USB-to-Serial Comm Port"), QStringLiteral("Prolific USB"));
}

void KOVRINOptions::All_btnFindOem_Action()
{
    const QString type = theApp().oemAutoCableType;
    if (type.isEmpty()) {
        CrossPlatform::MsgBox(QStringLiteral("No OEM USB Cable defined"), 0, QString());
        return;
    }
    reportCable(type, QStringLiteral("OEM ") + type + QStringLiteral(" USB"));
}
