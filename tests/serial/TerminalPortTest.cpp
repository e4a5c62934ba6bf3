// The terminal on a pseudo-terminal against the simulated chip: the rate, reception, sending
// with and without pacing, closing, hang-up.
#include "TerminalFixture.h"

#include "platform/ManualTimeline.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSerialPort>

#include <algorithm>

namespace
{

using ostrel::test::Arrival;
using ostrel::test::beepCount;
using ostrel::test::runEventsUntil;
using ostrel::test::shownMessages;
using ostrel::test::TerminalTest;

TEST_F(TerminalTest, OpensAtTheStoredRatesButtonAndReratesInPlace)
{
    auto &chip = startChip({"echo"});
    app->numTerminalBaudRate = 2400;
    openTerminal();
    EXPECT_TRUE(terminal->optBaudRate[3]->isChecked());
    ASSERT_TRUE(terminal->sp->isOpen());
    EXPECT_EQ(chip.sttySpeed(), 2400);
    const auto handle = terminal->sp->handle();

    terminal->optBaudRate[5]->click();
    EXPECT_EQ(app->numTerminalBaudRate, 9600);
    EXPECT_EQ(chip.sttySpeed(), 9600);
    EXPECT_EQ(terminal->sp->handle(), handle);
    EXPECT_TRUE(shownMessages().isEmpty());
}

TEST_F(TerminalTest, AStoredRateWithoutAButtonLeavesThePortClosedUntilOneIsChosen)
{
    auto &chip = startChip({"echo"});
    app->numTerminalBaudRate = 57600;
    openTerminal();
    EXPECT_TRUE(std::none_of(terminal->optBaudRate.begin(), terminal->optBaudRate.end(),
                             [](QRadioButton *b) { return b->isChecked(); }));
    EXPECT_FALSE(terminal->sp->isOpen());
    EXPECT_EQ(chip.programDescriptors(), 0);
    EXPECT_TRUE(shownMessages().isEmpty());
    send("kept"); // nothing can go out: the text stays, and the user hears and reads why
    EXPECT_EQ(terminal->txtToSend->toPlainText(), "kept");
    EXPECT_EQ(beepCount(), 1);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Not sent: serial port " + chip.devicePath() + " is closed");
    EXPECT_EQ(shownMessages()[0].code, 48);
    EXPECT_EQ(shownMessages()[0].title, "Terminal");
    EXPECT_EQ(chip.programDescriptors(), 0);

    terminal->optBaudRate[7]->click();
    EXPECT_EQ(app->numTerminalBaudRate, 38400);
    EXPECT_TRUE(terminal->sp->isOpen());
}

TEST_F(TerminalTest, ShowsWhatTheChipSendsAsItArrives)
{
    auto &chip = startChip({"script", "@", "41420d", "+30", "0a43", "+30", "800a0a"});
    openTerminal();
    chip.go();
    runEventsUntil([&] { return terminal->DisplayText() == u"AB\nC€"_qs; });
    EXPECT_EQ(terminal->DisplayText(), u"AB\nC€"_qs);
}

// A chip that floods the line never gets more than 2000 bytes into one reception, so the
// pane stays within 10000 characters at every moment.
TEST_F(TerminalTest, AFloodingChipKeepsThePaneWithinTenThousandCharacters)
{
    startChip({"flood", "2", "raw", "@"});
    openTerminal();
    int longest = 0;
    QObject::connect(terminal->txtDisplay, &QPlainTextEdit::textChanged, terminal.get(),
                     [&] { longest = std::max(longest, terminal->DisplayLength()); });
    chip->go();
    runEventsUntil([&] { return chip->process.state() == QProcess::NotRunning; }, 10000, 20);
    EXPECT_GT(longest, KOVRINTerminal::kKeepAtMost - KOVRINTerminal::kTrimCount);
    EXPECT_LE(longest, KOVRINTerminal::kKeepAtMost + KOVRINTerminal::kReadAtMost);
}

TEST_F(TerminalTest, PacedSendingGoesOutOneCharacterPerTickEndedByCr)
{
    platform::ManualTimeline time;
    auto &chip = startChip({"record"});
    app->flgTerminalAddCrOnSend = true;
    openTerminal();
    send("hello");
    EXPECT_TRUE(terminal->txtToSend->toPlainText().isEmpty());
    const QByteArray line = "hello\r";
    for (qsizetype sent = 0; sent < line.size(); ++sent) {
        SCOPED_TRACE(sent);
        time.advance(4);
        EXPECT_EQ(terminal->txFifo.size(), line.size() - sent); // not before the tick
        time.advance(1);
        ASSERT_EQ(terminal->txFifo.size(), line.size() - sent - 1);
        EXPECT_EQ(awaitReceived(int(sent) + 1), line.left(sent + 1));
    }
    EXPECT_FALSE(pacing());
    // Each character in a write of its own.
    const QList<Arrival> arrivals = chip.fence();
    ASSERT_EQ(arrivals.size(), line.size());
    EXPECT_EQ(arrivals.last().bytes, "\r");
}

TEST_F(TerminalTest, WithoutTheDelayTheTextGoesOutInOneWriteAsWindows1252)
{
    platform::ManualTimeline time; // no tick comes: what goes out goes out on Send
    auto &chip = startChip({"record"});
    app->flgTerminalAdd5msDelay = false;
    openTerminal();
    send(u"a\nb€"_qs);
    EXPECT_FALSE(pacing());
    EXPECT_TRUE(terminal->txFifo.isEmpty());
    const QList<Arrival> arrivals = chip.fence();
    ASSERT_EQ(arrivals.size(), 1);
    EXPECT_EQ(arrivals[0].bytes.toHex(' '), "61 0d 62 80");
}

TEST_F(TerminalTest, AnEmptyBoxSendsOneCrWithTheOptionAndNothingWithout)
{
    platform::ManualTimeline time;
    auto &chip = startChip({"record"});
    app->flgTerminalAdd5msDelay = false;
    openTerminal();
    send("");
    EXPECT_FALSE(pacing());
    EXPECT_TRUE(chip.fence().isEmpty());

    terminal->OptionsAddCrOnSend()->trigger();
    send("");
    EXPECT_EQ(awaitReceived(1), "\r");

    terminal->OptionsAdd5msDelay()->trigger(); // paced: the timer starts, and stops when done
    send("");
    EXPECT_TRUE(pacing());
    time.advance(5);
    EXPECT_EQ(awaitReceived(2), "\r\r");
    EXPECT_FALSE(pacing());
    EXPECT_EQ(chip.fence().size(), 2);
}

// On the event loop's own clock, as the program paces.
TEST_F(TerminalTest, TwoSendsDuringPacingKeepTheirOrder)
{
    startChip({"record"});
    openTerminal();
    send("abcdef");
    awaitReceived(1);
    send("XY");
    EXPECT_EQ(awaitReceived(8), "abcdefXY");
    runEventsUntil([&] { return !pacing(); });
    EXPECT_FALSE(pacing());
}

TEST_F(TerminalTest, ClosingDuringPacingDropsTheRestAndClosesThePort)
{
    platform::ManualTimeline time;
    auto &chip = startChip({"record"});
    openTerminal();
    send("abcdefghijklmnopqrst");
    time.advance(2 * 5);
    EXPECT_EQ(awaitReceived(2), "ab");
    terminal->close();
    EXPECT_FALSE(terminal->sp->isOpen());
    EXPECT_TRUE(terminal->txFifo.isEmpty());
    EXPECT_FALSE(pacing());
    time.advance(100); // the ticks the rest would have had
    chip.fence();
    EXPECT_EQ(chip.received(), "ab");
    EXPECT_EQ(chip.programDescriptors(), 0);
}

TEST_F(TerminalTest, TurningTheDelayOffDuringPacingWritesTheRestAtOnce)
{
    platform::ManualTimeline time;
    auto &chip = startChip({"record"});
    openTerminal();
    send("abcdefghijklmnopqrst");
    time.advance(2 * 5);
    EXPECT_EQ(awaitReceived(2), "ab");
    terminal->OptionsAdd5msDelay()->trigger();
    EXPECT_FALSE(app->flgTerminalAdd5msDelay);
    EXPECT_TRUE(terminal->txFifo.isEmpty());
    time.advance(5); // the next tick finds the option off and stops the timer
    EXPECT_FALSE(pacing());
    const QList<Arrival> arrivals = chip.fence();
    EXPECT_EQ(chip.received(), "abcdefghijklmnopqrst");
    ASSERT_FALSE(arrivals.isEmpty());
    EXPECT_EQ(arrivals.last().bytes, "cdefghijklmnopqrst");
}

TEST_F(TerminalTest, ReturnInTheSendBoxIsALineBreakNotSend)
{
    auto &chip = startChip({"record"});
    openTerminal();
    terminal->activateWindow();
    terminal->txtToSend->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(terminal->txtToSend, &press);
    EXPECT_EQ(terminal->txtToSend->toPlainText(), "\n");
    EXPECT_TRUE(terminal->isVisible());
    EXPECT_TRUE(terminal->txFifo.isEmpty());
    EXPECT_FALSE(pacing());
    EXPECT_TRUE(chip.fence().isEmpty());
}

// The chip hangs up: the window says so in its title and its pane, and keeps what the user
// types.
TEST_F(TerminalTest, AHangUpIsShownAndSendKeepsTheText)
{
    auto &chip = startChip({"hangup"});
    app->flgTerminalAdd5msDelay = false;
    openTerminal();
    const QString device = chip.devicePath();
    terminal->setWindowTitle("Terminal on " + device); // as the opener titles it
    terminal->Receive("ready");
    chip.hangUp();
    // The dead device is let go rather than polled for ever.
    runEventsUntil([&] { return !terminal->sp->isOpen(); });
    EXPECT_FALSE(terminal->sp->isOpen());
    EXPECT_TRUE(terminal->isVisible());
    EXPECT_EQ(terminal->windowTitle(), "Terminal on " + device + " (disconnected)");
    // The port's further reports of the loss, queued or yet to come, add nothing.
    emit terminal->sp->errorOccurred(QSerialPort::ResourceError);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(terminal->DisplayText(), "ready\n[Disconnected from " + device + "]\n");
    EXPECT_TRUE(shownMessages().isEmpty());

    send("into the void");
    EXPECT_EQ(terminal->txtToSend->toPlainText(), "into the void");
    EXPECT_EQ(beepCount(), 1);
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(shownMessages()[0].text, "Not sent: serial port " + device + " is closed");
}

// A hang-up in the middle of a paced send drops the rest instead of writing into nothing.
TEST_F(TerminalTest, AHangUpDuringPacingStopsIt)
{
    auto &chip = startChip({"hangup"});
    openTerminal();
    send(QString(400, u'x'));
    chip.hangUp();
    runEventsUntil([&] { return !terminal->sp->isOpen(); });
    EXPECT_FALSE(pacing());
    EXPECT_TRUE(terminal->txFifo.isEmpty());
}

TEST_F(TerminalTest, RefreshAfterTheChipIsBackReopensAndSendsTheKeptText)
{
    startChip({"hangup"});
    app->flgTerminalAdd5msDelay = false;
    openTerminal();
    const QString title = "Terminal on " + chip->devicePath();
    terminal->setWindowTitle(title);
    chip->hangUp();
    runEventsUntil([&] { return !terminal->sp->isOpen(); });
    send("again");

    // The cable is back: the settings name the chip's device again.
    auto &back = startChip({"record"});
    terminal->RefreshMenu()->trigger();
    ASSERT_TRUE(terminal->sp->isOpen());
    EXPECT_TRUE(terminal->isVisible());
    EXPECT_EQ(terminal->windowTitle(), title);
    EXPECT_TRUE(terminal->DisplayText().isEmpty());
    terminal->btnSend_Action();
    EXPECT_EQ(awaitReceived(5), "again");
    EXPECT_TRUE(terminal->txtToSend->toPlainText().isEmpty());
    EXPECT_EQ(back.programDescriptors(), 1);
}

} // namespace
