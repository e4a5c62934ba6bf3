/*
 * Checks the values a serial port object shows while it is not open. A new object has an empty
 * name and baud rate 0, and CloseSerialPort or a failed OpenSerialPort sets the rate to -1. Both
 * calls return null here, yet the caller's own pointer still holds the object and can be read or
 * closed again.
 */
#include "app/KOVRINserialport.h"
#include "app/SerialPortAccess.h"

#include "TestSupport.h"
#include "app/App.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

TEST(KOVRINserialport, NewObjectIsNotOpen)
{
    KOVRINserialport port;
    EXPECT_EQ(port.IsPortName, "");
    EXPECT_EQ(port.IsBaudRate, 0);
    EXPECT_FALSE(port.isOpen());
}

TEST(KOVRINserialport, ClosingANewOrNullObjectOnlySetsTheClosedValues)
{
    ostrel::test::resetTestDoubles();
    auto port = makeSerialPort();
    EXPECT_EQ(CrossPlatform::CloseSerialPort(port), nullptr);
    EXPECT_EQ(port->IsPortName, "");
    EXPECT_EQ(port->IsBaudRate, -1);
    EXPECT_FALSE(port->isOpen());
    EXPECT_EQ(CrossPlatform::CloseSerialPort(port), nullptr);
    EXPECT_EQ(CrossPlatform::CloseSerialPort(nullptr), nullptr);
    EXPECT_TRUE(ostrel::test::shownMessages().isEmpty());
}

TEST(KOVRINserialport, FailedOpenOfANewObjectLeavesItClosed)
{
    ostrel::test::resetTestDoubles();
    App app;
    app.useMacPortNamePrefix = "/dev/tty.usbserial-";
    auto port = makeSerialPort();
    EXPECT_EQ(CrossPlatform::OpenSerialPort(port, "0000101D", 9600, "Debug"), nullptr);
    EXPECT_EQ(port->IsPortName, "");
    EXPECT_EQ(port->IsBaudRate, -1);
    EXPECT_FALSE(port->isOpen());
}

} // namespace
