/*
 * Drives the port page of the options window: the line test that holds a serial port open, the
 * editing of the port name, and the search for USB cables. A test opens a window on a stored name,
 * clicks or types, and compares the radio buttons, the open port, the working name and the
 * messages shown; closing the window then writes the working name to app->usePortName. Line tests
 * run against a simulated chip on a pseudo terminal, and the cable tests look into a temporary
 * device folder. Prefix, name and folder are shared state, so they are set before the step that
 * reads them.
 */
#include "OptionsChipFixture.h"

#include "WithoutSysAdmin.h"
#include "app/CableDiscovery.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

using namespace ostrel::test;

// Whether this process holds a descriptor of the device.
bool holdsDevice(const QString &device)
{
    // Linux shows each open descriptor as a link in /proc/self/fd. The System filter is needed
    // because links to devices, sockets and pipes would otherwise be left out of the list. The
    // target must equal the given path exactly.
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)) == device)
            return true;
    return false;
}

// The last rate the simulated chip saw, once it is `want` or the wait is over.
QString rateSeen(DownloadChip &chip, const QString &want)
{
    // The chip reports from outside the window's code, so its lines are polled for up to 10
    // seconds. On a timeout the last line seen is returned, which lets the failing comparison
    // print what really arrived.
    QString last;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        const QStringList lines = chip.reported();
        if (!lines.isEmpty())
            last = lines.last();
        if (last == want)
            break;
    }
    return last;
}

// Index 0 is the disconnected state, 1 is High and 2 is Low.
bool selected(PageOptions *window, int index)
{
    return window->Port_optTest(index)->isChecked();
}

using OptionsPortTest = OptionsChipTest;

TEST_F(OptionsPortTest, HighAndLowDriveTheLineAndAnyChangeOfPortOrPageReleasesIt)
{
    DownloadChip chip({"speed"});
    ASSERT_TRUE(chip.ok());
    PageOptions *window = open(chip.portName());
    ASSERT_TRUE(selected(window, 0));
    EXPECT_FALSE(window->testPort());

    // High opens the port at 4800 baud and sets the break. The rate is checked on the port object
    // and again at the chip's end, which proves that it reached the device.
    window->Port_optTest(1)->click();
    ASSERT_TRUE(selected(window, 1));
    ASSERT_TRUE(window->testPort());
    EXPECT_TRUE(window->testPort()->isBreakEnabled());
    EXPECT_EQ(window->testPort()->IsBaudRate, 4800);
    EXPECT_EQ(rateSeen(chip, "speed 4800"), "speed 4800");
    EXPECT_TRUE(holdsDevice(chip.devicePath()));

    // Low keeps the same open port and releases the break.
    const KOVRINserialport *port = window->testPort().get();
    window->Port_optTest(2)->click();
    EXPECT_EQ(window->testPort().get(), port);
    EXPECT_FALSE(window->testPort()->isBreakEnabled());
    EXPECT_TRUE(shownMessages().isEmpty());

    // Typing a key: the test ends on the old port and the new name is the working one.
    QTest::keyClick(window->Port_txtPortMac(), Qt::Key_X);
    EXPECT_TRUE(selected(window, 0));
    EXPECT_FALSE(window->testPort());
    EXPECT_FALSE(holdsDevice(chip.devicePath()));
    EXPECT_EQ(window->workingPortName(), chip.portName() + "x");

    // Backspace brings back the name of the real device; with the extra x the next click would
    // have no port to open.
    QTest::keyClick(window->Port_txtPortMac(), Qt::Key_Backspace);
    EXPECT_EQ(window->workingPortName(), chip.portName());
    window->Port_optTest(1)->click();
    ASSERT_TRUE(window->testPort());
    // Leaving the port page must release the device just as a name change does. Page 1, chosen
    // again further down, is the port page.
    window->All_tabPanel()->setCurrentIndex(2);
    EXPECT_TRUE(selected(window, 0));
    EXPECT_FALSE(window->testPort());
    EXPECT_FALSE(holdsDevice(chip.devicePath()));

    window->All_tabPanel()->setCurrentIndex(1);
    // Low can also start a test from the disconnected state, and closing the window while it runs
    // has to give the device back.
    window->Port_optTest(2)->click();
    ASSERT_TRUE(window->testPort());
    close(window);
    EXPECT_FALSE(holdsDevice(chip.devicePath()));
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(app->usePortName, chip.portName());
}

TEST_F(OptionsPortTest, TheSameNameInOtherLetterCaseKeepsTheTestAndIsStoredAsTyped)
{
    DownloadChip chip({"speed"});
    ASSERT_TRUE(chip.ok());
    QTemporaryDir devices;
    // The link exists as "ttyAb" alone, so the test can't have been reopened as "ttyAB" on a file
    // system that tells case apart. It goes on because the two names are compared without regard
    // to case, while the working name still takes the new spelling.
    ASSERT_TRUE(QFile::link(chip.devicePath(), devices.filePath("ttyAb")));
    app->useMacPortNamePrefix = devices.filePath("tty");
    PageOptions *window = open("Ab");
    window->Port_optTest(1)->click();
    ASSERT_TRUE(window->testPort());
    window->RefreshMacPorts("AB");
    EXPECT_TRUE(selected(window, 1));
    EXPECT_TRUE(window->testPort());
    EXPECT_EQ(window->workingPortName(), "AB");
    close(window);
    EXPECT_EQ(app->usePortName, "AB");
}

TEST_F(OptionsPortTest, APortThatCannotOpenIsNamedOnceAndTheTestIsDisconnected)
{
    DownloadChip chip({"speed"});
    ASSERT_TRUE(chip.ok());
    // O_NOCTTY keeps the pseudo terminal from becoming the controlling terminal of the test
    // process. TIOCEXCL then makes further opens fail with EBUSY while this descriptor holds the
    // device.
    const int holder = ::open(chip.devicePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::ioctl(holder, TIOCEXCL), 0);
    struct Case {
        QString prefix;
        QString name;
    };
    const QList<Case> cases = {
        {"/dev/pts/", chip.portName()}, // held by another program
        {"/dev/pts/", "999"},           // missing
        {"/nonexistent/tty", "USB0"},   // a prefix pointing nowhere
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.prefix + c.name).toStdString());
        // Messages pile up across the cases, so they are cleared for the count of exactly one to
        // hold in each round.
        clearMessages();
        app->useMacPortNamePrefix = c.prefix;
        PageOptions *window = open(c.name);
        {
            // Linux lets a process with CAP_SYS_ADMIN open a terminal in spite of TIOCEXCL. The
            // guard covers just the click, so that the first case fails to open even when the
            // tests run as root.
            WithoutSysAdmin ordinaryUser;
            window->Port_optTest(1)->click();
        }
        ASSERT_EQ(shownMessages().size(), 1);
        EXPECT_EQ(shownMessages()[0].text, "Cannot open serial port " + c.prefix + c.name);
        EXPECT_EQ(shownMessages()[0].code, 48);
        EXPECT_EQ(shownMessages()[0].title, "Serial Port Test");
        // A failed open must not leave High selected: the buttons fall back to disconnected and no
        // port object remains.
        EXPECT_TRUE(selected(window, 0));
        EXPECT_FALSE(window->testPort());
        close(window);
    }
    ::ioctl(holder, TIOCNXCL);
    ::close(holder);
}

TEST_F(OptionsPortTest, TheFieldTakesEightTypedCharactersAndKeepsALongerStoredName)
{
    PageOptions *window = open(QString());
    // Nine letters are typed and the ninth, I, is refused.
    QTest::keyClicks(window->Port_txtPortMac(), "ABCDEFGHI");
    EXPECT_EQ(window->Port_txtPortMac()->text(), "ABCDEFGH");
    EXPECT_EQ(window->workingPortName(), "ABCDEFGH");
    close(window);
    EXPECT_EQ(app->usePortName, "ABCDEFGH");

    window = open("ABCDEFGHIJKL");
    EXPECT_EQ(window->Port_txtPortMac()->text(), "ABCDEFGHIJKL");
    // The stored name has 12 characters, already over the limit of 8, so the field keeps it whole
    // but takes no further letter.
    QTest::keyClick(window->Port_txtPortMac(), Qt::Key_M);
    EXPECT_EQ(window->Port_txtPortMac()->text(), "ABCDEFGHIJKL");
    close(window);
    EXPECT_EQ(app->usePortName, "ABCDEFGHIJKL");

    // It may be shortened, never lengthened.
    window = open("ABCDEFGHIJKL");
    // Backspace leaves 11 characters, still more than 8, so the Z is refused and the name ends in
    // K.
    QTest::keyClick(window->Port_txtPortMac(), Qt::Key_Backspace);
    QTest::keyClick(window->Port_txtPortMac(), Qt::Key_Z);
    EXPECT_EQ(window->Port_txtPortMac()->text(), "ABCDEFGHIJK");
    close(window);
    EXPECT_EQ(app->usePortName, "ABCDEFGHIJK");
}

TEST_F(OptionsPortTest, LoadingShowsThePrefixAndTheNameAndChangesNothing)
{
    app->useMacPortNamePrefix = "/dev/tty";
    // make() is used without setting a caller, which keeps the window in its loading state. Until
    // setCalledByForm is called, RefreshMacPorts fills the field but leaves the working name
    // alone; afterwards the same call changes both, as USB8 shows.
    PageOptions *window = PageOptions::make();
    EXPECT_EQ(window->Port_lblPortMac()->text(), "/dev/tty");
    EXPECT_EQ(window->Port_txtPortMac()->text(), app->usePortName);
    // No caller yet: a name set now is not taken over.
    window->RefreshMacPorts("USB7");
    EXPECT_EQ(window->workingPortName(), app->usePortName);
    EXPECT_TRUE(selected(window, 0));
    window->setCalledByForm(&editor);
    // Any key, one that types nothing too, takes over the text it finds in the field.
    QTest::keyClick(window->Port_txtPortMac(), Qt::Key_Left);
    EXPECT_EQ(window->Port_txtPortMac()->text(), "USB7");
    EXPECT_EQ(window->workingPortName(), "USB7");
    window->RefreshMacPorts("USB8");
    EXPECT_EQ(window->workingPortName(), "USB8");
    close(window);
}

TEST_F(OptionsPortTest, TheLinuxAndWindowsListsAsNobodyCallsThem)
{
    PageOptions *window = open("USB3");
    // A name with no match selects the first row, and that row becomes the working name. The next
    // call matches in spite of its capitals and takes the list's own spelling. These rows hold
    // full paths, unlike the text field, which holds the part after the prefix.
    window->RefreshLinPorts("nothing like it");
    EXPECT_EQ(window->Port_popPortLin()->count(), 8);
    EXPECT_EQ(window->Port_popPortLin()->currentText(), "/dev/ttyUSB0");
    EXPECT_EQ(window->workingPortName(), "/dev/ttyUSB0");
    window->RefreshLinPorts("/DEV/TTYS1");
    EXPECT_EQ(window->workingPortName(), "/dev/ttyS1");

    // No numbered port here: nothing to select, the name stays.
    window->RefreshWinPorts("COM1");
    EXPECT_EQ(window->Port_popPortWin()->count(), 0);
    EXPECT_EQ(window->Port_popPortWin()->ListIndex(), -1);
    EXPECT_EQ(window->workingPortName(), "/dev/ttyS1");
    close(window);
}

// ---- Cable search and USB devices -----------------------------------------------------------

class OptionsCableTest : public OptionsChipTest
{
protected:
    // Points the search at the fixture's own directory, so cables plugged into the machine running
    // the tests don't change the results.
    void SetUp() override
    {
        OptionsChipTest::SetUp();
        CrossPlatform::setDeviceFolder(devices.path());
    }
    // Ordinary empty files stand in for devices, since the search goes by name. The helper returns
    // void because ASSERT_TRUE needs a function without a return value.
    void makeDevice(const QString &name)
    {
        QFile file(devices.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // What `ls` writes into a pipe for the two patterns, in the C locale.
    QString lsListing()
    {
        QProcess ls;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The C locale sorts by bytes, which puts ttyUSB10 before ttyUSB2; another locale could
        // order the names differently.
        environment.insert("LC_ALL", "C");
        ls.setProcessEnvironment(environment);
        // The folder is handed over as $0, so its path needs no escaping inside the script. The
        // patterns stay outside the quotes so that the shell expands them, and the error for a
        // pattern without a match is dropped.
        ls.start("/bin/sh", {"-c", "ls \"$0\"/ttyUSB* \"$0\"/ttyACM* 2>/dev/null", devices.path()});
        ls.waitForFinished(5000);
        return QString::fromLocal8Bit(ls.readAllStandardOutput());
    }

    // GoogleTest builds a new fixture for each test, so each starts with an empty folder that is
    // removed with the fixture.
    QTemporaryDir devices;
};

TEST_F(OptionsCableTest, TheFirstCableByNameBecomesThePortAndIsNamed)
{
    // The names are made out of order: ttyUSB1 comes first and ttyACM0 sorts ahead of both USB
    // names, yet ttyUSB0 has to win. The field receives "USB0", the part after "tty", while the
    // message gives the full /dev path even though the entry lies in the temporary folder.
    for (const char *name : {"ttyUSB1", "ttyUSB0", "ttyS0", "ttyACM0"})
        makeDevice(name);
    PageOptions *window = open("A1");
    window->Port_btnMacFindCbl540()->click();
    EXPECT_EQ(window->Port_txtPortMac()->text(), "USB0");
    EXPECT_EQ(window->workingPortName(), "USB0");
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "CBL540 cable found as /dev/ttyUSB0");
    EXPECT_EQ(shownMessages()[0].code, 64);
    EXPECT_EQ(shownMessages()[0].title, "Find CBL540 Cable");
    close(window);
    EXPECT_EQ(app->usePortName, "USB0");
}

TEST_F(OptionsCableTest, NoCableLeavesThePort)
{
    // Neither name counts as a cable: ttyS0 is no USB name, and ttyusb0 shows that the pattern
    // respects letter case.
    makeDevice("ttyS0");
    makeDevice("ttyusb0");
    PageOptions *window = open("A1");
    window->Port_btnMacFindCbl540()->click();
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Unable to identify CBL540 cable");
    EXPECT_EQ(shownMessages()[0].title, "Find CBL540 Cable");
    EXPECT_EQ(window->workingPortName(), "A1");
    close(window);
}

TEST_F(OptionsCableTest, AFoundCableEndsATestOnAnotherPortOnly)
{
    DownloadChip chip({"speed"});
    ASSERT_TRUE(chip.ok());
    // Both links lead to the same chip, so the two halves differ by name alone. With USB0 in use
    // the search finds the same port and the line test goes on. With ZZ in use the name changes to
    // USB0, and that ends the test although the device behind it is the same.
    ASSERT_TRUE(QFile::link(chip.devicePath(), devices.filePath("ttyUSB0")));
    ASSERT_TRUE(QFile::link(chip.devicePath(), devices.filePath("ttyZZ")));
    app->useMacPortNamePrefix = devices.filePath("tty");

    PageOptions *window = open("USB0");
    window->Port_optTest(1)->click();
    ASSERT_TRUE(window->testPort());
    window->Port_btnMacFindCbl540()->click();
    EXPECT_TRUE(selected(window, 1));
    EXPECT_TRUE(window->testPort());
    close(window);

    window = open("ZZ");
    window->Port_optTest(1)->click();
    ASSERT_TRUE(window->testPort());
    window->Port_btnMacFindCbl540()->click();
    EXPECT_TRUE(selected(window, 0));
    EXPECT_FALSE(window->testPort());
    EXPECT_EQ(window->workingPortName(), "USB0");
    close(window);
}

TEST_F(OptionsCableTest, UsbSetupListsTheDevicesAsLsWouldIntoAPipe)
{
    PageOptions *window = open("A1");
    window->Port_btnUSBSetup()->click();
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Unable to identify any USB Serial Devices");
    EXPECT_EQ(shownMessages()[0].code, 64);
    EXPECT_EQ(shownMessages()[0].title, "USB Setup");

    // Of these, ttyS0 and ttyusb5 must stay out of the listing. The other four, with the pipe and
    // the dangling link made next, give the six lines counted below.
    for (const char *name : {"ttyUSB10", "ttyUSB2", "ttyACM0", "ttyS0", "ttyusb5", "ttyUSB0"})
        makeDevice(name);
    // A named pipe and a link to nothing are still names that ls prints, so the window must not
    // leave out entries that aren't regular files or whose target is missing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(devices.filePath("ttyACM1")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("nowhere", devices.filePath("ttyUSB_gone")));
    clearMessages();
    window->Port_btnUSBSetup()->click();
    // The expected text comes from the real ls, run on the unchanged folder. Its closing line
    // break is part of the message.
    const QString listing = lsListing();
    ASSERT_EQ(listing.count('\n'), 6) << listing.toStdString();
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              "The following USB Serial Devices exist on this computer - \n\n" + listing);
    EXPECT_EQ(shownMessages()[0].title, "Search for USB");
    EXPECT_EQ(window->workingPortName(), "A1");
    close(window);
}

TEST_F(OptionsCableTest, UsbHelpOpensTheCablesManualOrSaysItIsMissing)
{
    PageOptions *window = open("A1");
    window->Port_btnUSBHelp()->click();
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text,
              "Cannot find " +
                  QFileInfo(doubles.inProgram("datasheets/cbl540.pdf")).absoluteFilePath());
    EXPECT_EQ(shownMessages()[0].title, "Show PDF Document");
    EXPECT_TRUE(openedUrls().isEmpty());

    QDir().mkpath(doubles.inProgram("datasheets"));
    // An empty file is enough, since the window hands over its URL and the test compares just
    // that. It must exist before the second click, which would otherwise report it as missing
    // again.
    QFile pdf(doubles.inProgram("datasheets/cbl540.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    clearMessages();
    // An OEM edition without a manual of its own opens the same one.
    app->flgOemVersion = true;
    window->Port_btnUSBHelp()->click();
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_EQ(openedUrls(),
              QStringList{QUrl::fromLocalFile(QFileInfo(pdf).absoluteFilePath()).toString()});
    close(window);
}

TEST_F(OptionsCableTest, TheHiddenCableButtonsReportInAPlainBox)
{
    PageOptions *window = open("A1");
    window->All_btnFindCBL540()->click();
    window->All_btnFindProlific()->click();
    // The OEM button is clicked twice, before and after a cable type is set, because its message
    // depends on that. The texts are compared in the order of the clicks.
    window->All_btnFindOem()->click();
    app->oemAutoCableType = "XY-9";
    window->All_btnFindOem()->click();
    QStringList texts;
    for (const ShownMessage &m : shownMessages()) {
        texts << m.text;
        EXPECT_EQ(m.code, 0);
        EXPECT_EQ(m.title, "");
    }
    EXPECT_EQ(texts, (QStringList{"No CBL540 cable installed", "No Prolific USB cable installed",
                                  "No OEM USB Cable defined", "No OEM XY-9 USB cable installed"}));
    // The modprobe and list buttons do nothing.
    clearMessages();
    window->Port_btnCBL540ModProbe()->click();
    window->Port_btnListSerialPorts()->click();
    EXPECT_TRUE(shownMessages().isEmpty());
    close(window);
}

} // namespace
