#include "app/SerialPortAccess.h"

#include "../fixtures/serial/PtyPair.h"
#include "EventLoop.h"
#include "TestSupport.h"
#include "app/App.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

using CrossPlatform::CloseSerialPort;
using CrossPlatform::OpenSerialPort;
using CrossPlatform::SerialPortPtr;
using ostrel::test::PtyPair;

namespace
{

QByteArray EveryByteValue()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

QByteArray ReadFromPort(KOVRINserialport &port, qsizetype count)
{
    QByteArray got;
    while (got.size() < count && port.waitForReadyRead(2000))
        got += port.readAll();
    return got;
}

void ExpectClosed(const KOVRINserialport &port)
{
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.IsPortName, "");
    EXPECT_EQ(port.IsBaudRate, -1);
}

// The one message shown since the last reset (an empty one, after a failure, when there is
// not exactly one).
ostrel::test::ShownMessage OnlyMessage()
{
    const auto shown = ostrel::test::shownMessages();
    EXPECT_EQ(shown.size(), 1);
    return shown.size() == 1 ? shown[0] : ostrel::test::ShownMessage{};
}

// The settings' prefix points into a private folder whose links stand for cable devices, so
// port names look like the real ones ("USB0") while the devices are pseudo-terminals.
class SerialPortAccess : public testing::Test
{
protected:
    void SetUp() override
    {
        ostrel::test::resetAllState();
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(cable.ok() && other.ok());
        ASSERT_TRUE(QFile::link(cable.devicePath(), folder.filePath("ttyUSB0")));
        ASSERT_TRUE(QFile::link(other.devicePath(), folder.filePath("ttyUSB1")));
        app.useMacPortNamePrefix = folder.path() + "/tty";
    }

    App app;
    QTemporaryDir folder;
    PtyPair cable;
    PtyPair other;
};

TEST_F(SerialPortAccess, OpensRawAndPassesEveryByteBothWays)
{
    SerialPortPtr port = OpenSerialPort(nullptr, "USB0", 9600, "Debug");
    ASSERT_TRUE(port);
    EXPECT_TRUE(port->isOpen());
    EXPECT_EQ(port->IsPortName, "USB0");
    EXPECT_EQ(port->IsBaudRate, 9600);
    EXPECT_EQ(cable.speed(), speed_t(B9600));
    EXPECT_TRUE(ostrel::test::shownMessages().isEmpty());

    const QByteArray bytes = EveryByteValue();
    port->write(bytes);
    port->Flush();
    EXPECT_EQ(cable.receive(bytes.size()), bytes);

    ASSERT_TRUE(cable.send(bytes));
    EXPECT_EQ(ReadFromPort(*port, bytes.size()), bytes);
    CloseSerialPort(port);
}

TEST_F(SerialPortAccess, SameNameChangesTheRateInPlace)
{
    SerialPortPtr port = OpenSerialPort(nullptr, "USB0", 9600, "Debug");
    ASSERT_TRUE(port);
    const int fd = port->handle();
    int closes = 0;
    QObject::connect(port.get(), &QIODevice::aboutToClose, [&closes] { ++closes; });

    // The name compares ignoring letter case, so this is the same port.
    EXPECT_EQ(OpenSerialPort(port, "usb0", 4800, "Debug"), port);
    EXPECT_EQ(port->handle(), fd);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(port->isOpen());
    EXPECT_EQ(port->IsPortName, "USB0");
    EXPECT_EQ(port->IsBaudRate, 4800);
    EXPECT_EQ(cable.speed(), speed_t(B4800));
    EXPECT_TRUE(cable.stty().contains("speed 4800 baud")) << cable.stty().toStdString();
    EXPECT_EQ(cable.openCount(), 2);

    // At the same rate nothing happens.
    EXPECT_EQ(OpenSerialPort(port, "USB0", 4800, "Debug"), port);
    EXPECT_EQ(port->handle(), fd);
    EXPECT_EQ(cable.speed(), speed_t(B4800));
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(ostrel::test::shownMessages().isEmpty());
    CloseSerialPort(port);
}

TEST_F(SerialPortAccess, RatesOutsideThePosixSetTakeTheCustomPath)
{
    SerialPortPtr port = OpenSerialPort(nullptr, "USB0", 7200, "Terminal");
    ASSERT_TRUE(port);
    EXPECT_EQ(cable.bitRate(), 7200u);
    for (int rate : {14400, 28800, 230400, 300}) {
        EXPECT_EQ(OpenSerialPort(port, "USB0", rate, "Terminal"), port);
        EXPECT_EQ(cable.bitRate(), unsigned(rate));
        EXPECT_EQ(port->IsBaudRate, rate);
    }
    EXPECT_TRUE(ostrel::test::shownMessages().isEmpty());
    CloseSerialPort(port);
}

// A driver without custom rates: it takes the POSIX rates only.
class PosixRatesOnlyPort : public KOVRINserialport
{
protected:
    bool setSpeed(int bitsPerSecond) override
    {
        return bitsPerSecond != 7200 && bitsPerSecond != 14400 && bitsPerSecond != 28800 &&
               KOVRINserialport::setSpeed(bitsPerSecond);
    }
};

TEST_F(SerialPortAccess, RefusedRateIsReportedAndLeavesThePortClosed)
{
    const QString device = app.useMacPortNamePrefix + "USB0";
    const QString refused = "The serial port cannot run at 7200 baud: " + device;

    SerialPortPtr port = makeSerialPort<PosixRatesOnlyPort>();
    EXPECT_EQ(OpenSerialPort(port, "USB0", 7200, "Terminal"), nullptr);
    ExpectClosed(*port);
    EXPECT_EQ(cable.openCount(), 1);
    const auto shown = OnlyMessage();
    EXPECT_EQ(shown.text, refused);
    EXPECT_EQ(shown.code, 48);
    EXPECT_EQ(shown.title, "Terminal");

    // Re-rating an open port to a refused rate closes it the same way.
    ostrel::test::clearMessages();
    EXPECT_EQ(OpenSerialPort(port, "USB0", 9600, "Terminal"), port);
    EXPECT_EQ(OpenSerialPort(port, "USB0", 7200, "Terminal"), nullptr);
    ExpectClosed(*port);
    EXPECT_EQ(cable.openCount(), 1);
    EXPECT_EQ(OnlyMessage().text, refused);
}

TEST_F(SerialPortAccess, AnotherNameClosesTheFirstDevice)
{
    SerialPortPtr port = OpenSerialPort(nullptr, "USB0", 9600, "Debug");
    ASSERT_TRUE(port);
    EXPECT_EQ(cable.openCount(), 2);

    EXPECT_EQ(OpenSerialPort(port, "USB1", 4800, "Debug"), port);
    EXPECT_EQ(port->IsPortName, "USB1");
    EXPECT_EQ(port->IsBaudRate, 4800);
    EXPECT_EQ(cable.openCount(), 1);
    EXPECT_EQ(other.openCount(), 2);
    EXPECT_EQ(other.speed(), speed_t(B4800));

    const QByteArray hello("hello\r\n");
    port->write(hello);
    port->Flush();
    EXPECT_EQ(other.receive(hello.size()), hello);
    CloseSerialPort(port);
}

TEST_F(SerialPortAccess, ClosingReleasesTheDevice)
{
    SerialPortPtr port = OpenSerialPort(nullptr, "USB0", 9600, "Debug");
    ASSERT_TRUE(port);
    EXPECT_EQ(CloseSerialPort(port), nullptr);
    ExpectClosed(*port);
    EXPECT_EQ(cable.openCount(), 1);

    SerialPortPtr again = OpenSerialPort(nullptr, "USB0", 9600, "Debug");
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isOpen());
    // A closed object opens again in place.
    EXPECT_EQ(OpenSerialPort(port, "USB1", 9600, "Debug"), port);
    EXPECT_TRUE(port->isOpen());
    CloseSerialPort(again);
    CloseSerialPort(port);
    EXPECT_EQ(cable.openCount(), 1);
    EXPECT_EQ(other.openCount(), 1);
}

TEST_F(SerialPortAccess, MissingDeviceIsReportedWithTheCallersTitle)
{
    app.useMacPortNamePrefix = "/dev/tty.usbserial-";
    EXPECT_EQ(OpenSerialPort(nullptr, "0000101D", 4800, "Debug"), nullptr);
    const auto shown = OnlyMessage();
    EXPECT_EQ(shown.text, "Cannot open serial port /dev/tty.usbserial-0000101D");
    EXPECT_EQ(shown.code, 48);
    EXPECT_EQ(shown.title, "Debug");
    EXPECT_EQ(CrossPlatform::lastPortNameSelected(), "0000101D");
}

TEST_F(SerialPortAccess, FailedOpenLeavesAnOpenObjectClosed)
{
    SerialPortPtr port = OpenSerialPort(nullptr, "USB0", 9600, "Debug");
    ASSERT_TRUE(port);
    EXPECT_EQ(OpenSerialPort(port, "USB9", 9600, "Terminal"), nullptr);
    ExpectClosed(*port);
    EXPECT_EQ(cable.openCount(), 1);
    EXPECT_EQ(OnlyMessage().title, "Terminal");

    // The next open of the same object starts as from closed.
    EXPECT_EQ(OpenSerialPort(port, "USB0", 9600, "Debug"), port);
    EXPECT_TRUE(port->isOpen());
    CloseSerialPort(port);
}

// Names that would leave the prefix's folder or hold characters no device name has are
// refused like a missing device; so are paths that are not serial devices.
TEST_F(SerialPortAccess, NamesThatNameNoCableAreRefused)
{
    QFile plain(folder.filePath("ttyFILE"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString prefix = app.useMacPortNamePrefix;
    const QList<QString> names = {
        "",       "USB0/",  "/../../../.." + cable.devicePath(), QString("USB0") + QChar(0),
        "USB0\n", "US\tB0", QString("USB0") + QChar(0x7f),       "FILE",
        "USB7"};
    for (const QString &name : names) {
        ostrel::test::clearMessages();
        EXPECT_EQ(OpenSerialPort(nullptr, name, 9600, "Debug"), nullptr) << name.toStdString();
        EXPECT_EQ(OnlyMessage().text, "Cannot open serial port " + prefix + name)
            << name.toStdString();
    }
    EXPECT_EQ(cable.openCount(), 1);
    // /dev/null is a character device but no terminal.
    app.useMacPortNamePrefix = "/dev/";
    EXPECT_EQ(OpenSerialPort(nullptr, "null", 9600, "Debug"), nullptr);
}

TEST(BaudIndex, GivesTheSpeedIndexOfEveryRateInTheTable)
{
    ostrel::test::resetTestDoubles();
    const std::pair<int, int> table[] = {
        {300, 0},   {600, 1},    {1200, 2},   {2400, 4},   {4800, 6},   {7200, 7},    {9600, 8},
        {14400, 9}, {19200, 10}, {28800, 11}, {38400, 12}, {57600, 13}, {115200, 14}, {230400, 15}};
    for (auto [rate, index] : table) {
        EXPECT_EQ(CrossPlatform::BaudIndex(rate), index) << rate;
        EXPECT_EQ(SerialDevice::SpeedOfIndex(index), rate);
    }
    EXPECT_TRUE(ostrel::test::shownMessages().isEmpty());
}

TEST(BaudIndex, AnyOtherRateWarnsAndGives4800)
{
    for (int rate : {1800, 3600, 0, -1, 9601}) {
        ostrel::test::resetTestDoubles();
        EXPECT_EQ(CrossPlatform::BaudIndex(rate), 6);
        const auto shown = OnlyMessage();
        EXPECT_EQ(shown.text, "Invalid Baud Rate : " + QString::number(rate));
        EXPECT_EQ(shown.code, 48);
        EXPECT_EQ(shown.title, "Invalid Baud Rate");
    }
}

TEST_F(SerialPortAccess, UnsupportedRateOpensAt4800AndKeepsTheAskedRate)
{
    SerialPortPtr port = OpenSerialPort(nullptr, "USB0", 1800, "Debug");
    ASSERT_TRUE(port);
    EXPECT_EQ(port->IsBaudRate, 1800);
    EXPECT_EQ(cable.speed(), speed_t(B4800));
    EXPECT_EQ(OnlyMessage().text, "Invalid Baud Rate : 1800");
    CloseSerialPort(port);
}

// A window's readyRead handler that closes its port lets go of the last owner while the port
// is still emitting: the port must outlive that signal and go once the event loop has it.
TEST_F(SerialPortAccess, ClosingTheLastOwnerInsideReadyReadDeletesThePortAfterTheSignal)
{
    SerialPortPtr port = OpenSerialPort(nullptr, "USB0", 9600, "Debug");
    ASSERT_TRUE(port);
    QPointer<KOVRINserialport> watched(port.get());
    QByteArray got;
    bool inHandler = false;
    bool deletedInHandler = false;
    QObject::connect(port.get(), &QObject::destroyed, [&] { deletedInHandler = inHandler; });
    QObject::connect(port.get(), &QIODevice::readyRead, [&] {
        inHandler = true;
        got = port->readAll();
        port = CloseSerialPort(port);
        inHandler = false;
    });
    ASSERT_TRUE(cable.send("data"));
    ostrel::test::runEventsUntil([&] { return !port; });
    EXPECT_EQ(got, "data");
    EXPECT_FALSE(port);
    ostrel::test::runEventsUntil([&] { return watched.isNull(); });
    EXPECT_TRUE(watched.isNull());
    // Qt writes to the port after the handler returns; deleting it there is a write to freed
    // memory inside Qt, which no sanitizer of this build can see.
    EXPECT_FALSE(deletedInHandler);
    EXPECT_EQ(cable.openCount(), 1);
}

TEST(SerialPortNames, DefaultPortName)
{
    EXPECT_EQ(CrossPlatform::DefaultSerialPortName(), "USB0");
}

} // namespace
