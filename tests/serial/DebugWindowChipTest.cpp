// The debug window's whole road against the simulated chip: the opener's trial, the window
// on its own port, packets whole, torn, short, after noise and rubbish, clock changes and a
// hang-up.
#include "serial/DebugWindowOpener.h"

#include "SerialTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSerialPort>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

using ostrel::test::ChipSimDebug;
using ostrel::test::runEventsUntil;
using ostrel::test::shownMessages;
using ostrel::test::WhenModal;

namespace
{

class DebugWindowOnChip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ostrel::test::resetTestDoubles();
        Foreign::Reset();
        app.useMacPortNamePrefix = QStringLiteral("/dev/pts/");
        app.useDebugMHz = QStringLiteral("4MHz");
    }
    void TearDown() override { ostrel::test::resetTestDoubles(); }

    ChipSimDebug &chip(const QString &type)
    {
        sim = std::make_unique<ChipSimDebug>(type);
        EXPECT_TRUE(sim->ok());
        app.useKovrinType = type;
        app.usePortName = sim->portName();
        return *sim;
    }

    static void waitForCount(KOVRINDebug &window, int count)
    {
        runEventsUntil([&] { return window.sampleCount() >= count; });
        EXPECT_EQ(window.sampleCount(), count);
    }

    static QStringList row(const KOVRINDebug &window, int r)
    {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << window.lstVariables->item(r, c)->text();
        return cells;
    }

    App app;
    std::unique_ptr<ChipSimDebug> sim;
};

// 08G2: b5 is byte row 8; the packet is 63 x 0xF0, "Z" and 56 data bytes.
TEST_F(DebugWindowOnChip, PacketsWholeTornShortAndAmongRubbish)
{
    ChipSimDebug &sim = chip("08G2");
    bool ran = false;
    WhenModal<KOVRINDebug> script([&](KOVRINDebug &window) {
        ran = true;
        EXPECT_EQ(window.windowTitle(), "Debugging (Waiting)");
        EXPECT_EQ(sim.command("set b5=5"), "");
        EXPECT_EQ(sim.command("packet"), "");
        waitForCount(window, 1);
        EXPECT_EQ(row(window, 8), QStringList({"b5", "5", "$05", "%00000101"}));
        EXPECT_EQ(window.windowTitle(), "Debugging (1)");

        // The same packet again: only the title changes.
        int cellChanges = 0;
        QObject::connect(window.lstVariables->model(), &QAbstractItemModel::dataChanged,
                         [&] { ++cellChanges; });
        int titles = 0;
        QObject::connect(&window, &QWidget::windowTitleChanged, [&] { ++titles; });
        EXPECT_EQ(sim.command("packet"), "");
        waitForCount(window, 2);
        EXPECT_EQ(cellChanges, 0);
        EXPECT_EQ(window.windowTitle(), "Debugging (2)");

        // Two packets in one write.
        titles = 0;
        EXPECT_EQ(sim.command("packet 2"), "");
        waitForCount(window, 4);
        EXPECT_LE(titles, 2);
        EXPECT_EQ(window.windowTitle(), "Debugging (4)");

        // One byte every 5 ms decodes once.
        EXPECT_EQ(sim.command("set b5=6"), "");
        EXPECT_EQ(sim.command("torn 5"), "");
        waitForCount(window, 5);
        EXPECT_EQ(row(window, 8)[1], "6");

        // Noise, a short packet and a megabyte of rubbish: nothing shown; the short packet,
        // having no check value, is decoded with the first bytes that follow it. The window
        // keeps little of the rubbish at any moment.
        EXPECT_EQ(sim.command("noise 500"), "");
        EXPECT_EQ(sim.command("short 10"), "");
        EXPECT_EQ(sim.command("garbage 1000000"), "");
        EXPECT_LT(window.bufferedBytes(), 120);

        // The next whole packet decodes again; once it shows, the window has read all the
        // rubbish before it, and only the short packet came of that.
        EXPECT_EQ(sim.command("set b5=9"), "");
        EXPECT_EQ(sim.command("packet"), "");
        runEventsUntil([&] { return row(window, 8)[1] == "9"; });
        EXPECT_EQ(row(window, 8)[1], "9");
        EXPECT_EQ(window.sampleCount(), 7);
        EXPECT_LT(window.bufferedBytes(), 120);
        window.btnClose->click();
    });
    EXPECT_TRUE(OpenDebugWindow(sim.portName(), nullptr));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(shownMessages().isEmpty());
}

// The calibration downloads: the window is created before the view is chosen.
TEST_F(DebugWindowOnChip, CalibrationRunsNameTheSensorInTheirView)
{
    ChipSimDebug &sim = chip("08G2");
    struct Case {
        const char *variable;
        bool words;
        int row;
        QString name;
    };
    for (const Case &c : {Case{"w0", true, 3, "Sensor"}, Case{"b0", false, 3, "Sensor"}}) {
        SCOPED_TRACE(c.variable);
        app.flgDebugShowWords = !c.words;
        auto names = std::make_shared<VarNameList>();
        names->insert(c.variable, "Sensor");
        WhenModal<KOVRINDebug> script([&](KOVRINDebug &window) {
            EXPECT_EQ(window.chkDebugShowWords->isChecked(), c.words);
            EXPECT_EQ(window.lstVariables->rowCount(), c.words ? 25 : 39);
            EXPECT_EQ(window.lstVariables->item(c.row, 0)->text(), c.name);
            EXPECT_EQ(sim.command("set w0=300"), "");
            EXPECT_EQ(sim.command("packet"), "");
            waitForCount(window, 1);
            EXPECT_EQ(row(window, c.row)[1], c.words ? "300" : "44");
            window.close();
        });
        EXPECT_TRUE(OpenDebugWindow(sim.portName(), names, c.words));
        EXPECT_EQ(app.flgDebugShowWords, c.words);
    }
}

TEST_F(DebugWindowOnChip, ClockChoiceReratesTheOpenPort)
{
    ChipSimDebug &sim = chip("28E");
    WhenModal<KOVRINDebug> script([&](KOVRINDebug &window) {
        EXPECT_EQ(sim.command("speed"), "4800");
        const int handle = window.port()->handle();
        // The user picks "16MHz".
        window.popMHz->setCurrentIndex(2);
        emit window.popMHz->activated(2);
        EXPECT_EQ(app.useDebugMHz, "16MHz");
        EXPECT_EQ(sim.command("speed"), "19200");
        EXPECT_EQ(window.port()->handle(), handle);
        EXPECT_TRUE(window.port()->isOpen());
        window.close();
    });
    EXPECT_TRUE(OpenDebugWindow(sim.portName(), nullptr));
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(DebugWindowOnChip, TwoClockTypeForgetsA16MHzClock)
{
    ChipSimDebug &sim = chip("08G");
    app.useDebugMHz = "16MHz";
    WhenModal<KOVRINDebug> script([&](KOVRINDebug &window) {
        EXPECT_EQ(sim.command("speed"), "4800");
        EXPECT_EQ(window.popMHz->currentText(), "4MHz");
        window.close();
    });
    EXPECT_TRUE(OpenDebugWindow(sim.portName(), nullptr));
    EXPECT_EQ(app.useDebugMHz, "4MHz");
}

TEST_F(DebugWindowOnChip, NoDeviceGivesOnlyTheMessage)
{
    app.useKovrinType = "08G2";
    app.usePortName = "99999";
    EXPECT_FALSE(OpenDebugWindow("99999", nullptr));
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Cannot open serial port /dev/pts/99999");
    EXPECT_EQ(shownMessages()[0].title, "Debug");
    EXPECT_EQ(shownMessages()[0].code, 48);
}

TEST_F(DebugWindowOnChip, BusyPortGivesOnlyTheMessage)
{
    ChipSimDebug &sim = chip("08G2");
    // Another program holds the line: exclusive use, and the port's own lock.
    const int fd = ::open(sim.slave.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ioctl(fd, TIOCEXCL), 0);
    QSerialPort holder(sim.slave);
    const bool held = ::geteuid() != 0 || holder.open(QIODevice::ReadWrite);
    ASSERT_TRUE(held);
    EXPECT_FALSE(OpenDebugWindow(sim.portName(), nullptr));
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Cannot open serial port " + sim.slave);
    EXPECT_EQ(shownMessages()[0].title, "Debug");
    holder.close();
    ::close(fd);
}

TEST_F(DebugWindowOnChip, HangUpLeavesTheWindowOpen)
{
    ChipSimDebug &sim = chip("08G2");
    WhenModal<KOVRINDebug> script([&](KOVRINDebug &window) {
        EXPECT_EQ(sim.command("packet"), "");
        waitForCount(window, 1);
        QList<QStringList> shown;
        for (int r = 0; r < window.lstVariables->rowCount(); ++r)
            shown << row(window, r);
        int errors = 0;
        QObject::connect(window.port().get(), &QSerialPort::errorOccurred,
                         [&](QSerialPort::SerialPortError e) { errors += e != QSerialPort::NoError; });
        EXPECT_EQ(sim.command("hangup"), "");
        // The window lets go of the dead line instead of polling it; what the port had still
        // queued adds no more reports.
        runEventsUntil([&] { return !window.port()->isOpen(); });
        QCoreApplication::sendPostedEvents();
        EXPECT_LE(errors, 2);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.windowTitle(), "Debugging (1) (disconnected)");
        // The last values stay readable.
        for (int r = 0; r < shown.size(); ++r)
            EXPECT_EQ(row(window, r), shown[r]);
        EXPECT_EQ(row(window, 3)[0], "b0");
        EXPECT_FALSE(window.port()->isOpen());
        window.close();
    });
    EXPECT_TRUE(OpenDebugWindow(sim.portName(), nullptr));
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(DebugWindowOnChip, AClockChoiceAfterTheChipIsBackReconnects)
{
    chip("28E");
    WhenModal<KOVRINDebug> script([&](KOVRINDebug &window) {
        EXPECT_EQ(sim->command("packet"), "");
        waitForCount(window, 1);
        EXPECT_EQ(sim->command("hangup"), "");
        runEventsUntil([&] { return !window.port()->isOpen(); });
        EXPECT_EQ(window.windowTitle(), "Debugging (1) (disconnected)");

        // The chip is back (the settings name its device again) and the user picks a clock.
        chip("28E");
        window.popMHz->setCurrentIndex(0);
        emit window.popMHz->activated(0);
        EXPECT_TRUE(window.port()->isOpen());
        EXPECT_EQ(window.windowTitle(), "Debugging (1)");
        EXPECT_EQ(sim->command("packet"), "");
        waitForCount(window, 2);
        EXPECT_EQ(window.windowTitle(), "Debugging (2)");
        window.close();
    });
    EXPECT_TRUE(OpenDebugWindow(sim->portName(), nullptr));
    EXPECT_TRUE(shownMessages().isEmpty());
}

} // namespace
