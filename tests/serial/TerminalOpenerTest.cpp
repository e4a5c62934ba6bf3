// Opening the terminal as the editor's Terminal command and the download road do: the trial
// opening, the title, the modal show, and the port given back when it closes.
#include "TerminalFixture.h"

#include "serial/TerminalOpener.h"

#include "WithoutSysAdmin.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <functional>

#include <linux/capability.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>

namespace
{

using ostrel::test::shownMessages;
using ostrel::test::TerminalChip;
using ostrel::test::TerminalTest;

// Closes whatever is modal after a while, so a test that opens a terminal by mistake fails
// instead of hanging. It acts only while the test that armed it still runs: in a whole-binary
// run a later test's modal window is left alone.
void ArmWatchdog()
{
    const auto *armedBy = ::testing::UnitTest::GetInstance()->current_test_info();
    QTimer::singleShot(5000, [armedBy] {
        if (::testing::UnitTest::GetInstance()->current_test_info() != armedBy)
            return;
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
}

// Runs inspect on the terminal once its modal loop runs, then presses Esc on it.
void WhileShown(const std::function<void(KOVRINTerminal &)> &inspect)
{
    ArmWatchdog();
    QTimer::singleShot(0, [inspect] {
        auto *terminal = qobject_cast<KOVRINTerminal *>(QApplication::activeModalWidget());
        ASSERT_NE(terminal, nullptr);
        inspect(*terminal);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(terminal, &esc);
    });
}

bool AnyTerminalExists()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<KOVRINTerminal *>(w))
            return true;
    }
    return false;
}

TEST_F(TerminalTest, TheOpenerShowsTheTerminalOnThePortAndEscClosesThePort)
{
    auto &chip = startChip({"echo"});
    app->numTerminalBaudRate = 19200;
    bool inspected = false;
    WhileShown([&](KOVRINTerminal &terminal) {
        inspected = true;
        EXPECT_EQ(terminal.windowTitle(), "Terminal on " + chip.devicePath());
        EXPECT_TRUE(terminal.isModal());
        EXPECT_TRUE(terminal.optBaudRate[6]->isChecked());
        EXPECT_EQ(chip.sttySpeed(), 19200);
        EXPECT_EQ(chip.programDescriptors(), 1); // the trial port is closed again
    });
    EXPECT_TRUE(OpenTerminal(chip.portName()));
    EXPECT_TRUE(inspected);
    EXPECT_EQ(chip.programDescriptors(), 0);
    EXPECT_FALSE(AnyTerminalExists());
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(TerminalTest, AnUnpluggedCableShowsOnlyThePortMessageAndNoWindow)
{
    // A pseudo-terminal name the system never hands out: a freed number could meanwhile be
    // another test's chip.
    const QString gone = QStringLiteral("unplugged");
    app->usePortName = gone;
    ArmWatchdog();
    EXPECT_FALSE(OpenTerminal(gone));
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Cannot open serial port /dev/pts/" + gone);
    EXPECT_EQ(shownMessages()[0].title, "Terminal");
    EXPECT_EQ(shownMessages()[0].code, 48);
    EXPECT_FALSE(AnyTerminalExists());
}

using ostrel::test::WithoutSysAdmin;

TEST_F(TerminalTest, ADeviceInExclusiveUseShowsOnlyThePortMessageAndNoWindow)
{
    auto &chip = startChip({"hold"});
    // Another program holds the device exclusively, as an open terminal does.
    const int holder = ::open(chip.devicePath().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::ioctl(holder, TIOCEXCL), 0);
    {
        WithoutSysAdmin ordinaryUser;
        ArmWatchdog();
        EXPECT_FALSE(OpenTerminal(chip.portName()));
    }
    ::ioctl(holder, TIOCNXCL);
    ::close(holder);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Cannot open serial port " + chip.devicePath());
    EXPECT_EQ(shownMessages()[0].title, "Terminal");
    EXPECT_FALSE(AnyTerminalExists());
}

} // namespace
