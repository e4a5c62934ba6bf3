// The terminal on a pseudo-terminal against the simulated chip: the rate, reception, sending
// with and without pacing, closing, hang-up.
#include "TerminalFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace
{

using ostrel::test::Arrival;
using ostrel::test::beepCount;
using ostrel::test::runEventsFor;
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
    runEventsUntil([&] { return chip->process.state() == QProcess::NotRunning; }, 6000, 20);
    EXPECT_GT(longest, KOVRINTerminal::kKeepAtMost - KOVRINTerminal::kTrimCount);
    EXPECT_LE(longest, KOVRINTerminal::kKeepAtMost + KOVRINTerminal::kReadAtMost);
}

TEST_F(TerminalTest, PacedSendingGoesOutOneCharacterPerTickEndedByCr)
{
    auto &chip = startChip({"record"});
    app->flgTerminalAddCrOnSend = true;
    openTerminal();
    // The chip's recorder may itself be kept waiting by a busy machine for longer than a
    // tick and then reads two characters at once; such a run is measured again.
    QList<Arrival> arrivals;
    qint64 span = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const qsizetype before = chip.arrivals().size();
        const qsizetype bytesBefore = chip.received().size();
        send("hello");
        EXPECT_TRUE(terminal->txtToSend->toPlainText().isEmpty());
        EXPECT_EQ(awaitReceived(int(bytesBefore) + 6).mid(bytesBefore), "hello\r");
        runEventsUntil([&] { return !terminal->timerPacing->isActive(); });
        EXPECT_FALSE(terminal->timerPacing->isActive());
        arrivals = chip.arrivals().mid(before);
        if (arrivals.isEmpty())
            break;
        span = arrivals.last().atUs - arrivals.first().atUs;
        if (arrivals.size() == 6 && span >= 15000)
            break;
    }
    ASSERT_EQ(arrivals.size(), 6);
    EXPECT_EQ(arrivals.last().bytes, "\r");
    EXPECT_GE(span, 15000);  // five ticks of 5 ms, less what a late first tick takes off
    EXPECT_LE(span, 100000); // and no tick very late
}

TEST_F(TerminalTest, WithoutTheDelayTheTextGoesOutInOneWriteAsWindows1252)
{
    auto &chip = startChip({"record"});
    app->flgTerminalAdd5msDelay = false;
    openTerminal();
    send(u"a\nb€"_qs);
    EXPECT_EQ(awaitReceived(4).toHex(' '), "61 0d 62 80");
    runEventsFor(30);
    EXPECT_EQ(chip.arrivals().size(), 1);
}

TEST_F(TerminalTest, AnEmptyBoxSendsOneCrWithTheOptionAndNothingWithout)
{
    auto &chip = startChip({"record"});
    app->flgTerminalAdd5msDelay = false;
    openTerminal();
    send("");
    runEventsFor(50);
    EXPECT_TRUE(chip.received().isEmpty());

    terminal->OptionsAddCrOnSend()->trigger();
    send("");
    EXPECT_EQ(awaitReceived(1), "\r");

    terminal->OptionsAdd5msDelay()->trigger(); // paced: the timer starts, and stops when done
    send("");
    EXPECT_EQ(awaitReceived(2), "\r\r");
    runEventsUntil([&] { return !terminal->timerPacing->isActive(); });
    EXPECT_FALSE(terminal->timerPacing->isActive());
}

TEST_F(TerminalTest, TwoSendsDuringPacingKeepTheirOrder)
{
    startChip({"record"});
    openTerminal();
    send("abcdef");
    awaitReceived(1);
    send("XY");
    EXPECT_EQ(awaitReceived(8), "abcdefXY");
}

TEST_F(TerminalTest, ClosingDuringPacingDropsTheRestAndClosesThePort)
{
    auto &chip = startChip({"record"});
    openTerminal();
    send("abcdefghijklmnopqrst");
    awaitReceived(2);
    terminal->close();
    EXPECT_FALSE(terminal->sp->isOpen());
    EXPECT_TRUE(terminal->txFifo.isEmpty());
    EXPECT_FALSE(terminal->timerPacing->isActive());
    runEventsFor(100);
    const QByteArray got = chip.received();
    EXPECT_LT(got.size(), 20);
    EXPECT_TRUE(QByteArray("abcdefghijklmnopqrst").startsWith(got));
    EXPECT_EQ(chip.programDescriptors(), 0);
}

TEST_F(TerminalTest, TurningTheDelayOffDuringPacingWritesTheRestAtOnce)
{
    auto &chip = startChip({"record"});
    openTerminal();
    send("abcdefghijklmnopqrst");
    awaitReceived(2);
    terminal->OptionsAdd5msDelay()->trigger();
    EXPECT_FALSE(app->flgTerminalAdd5msDelay);
    EXPECT_TRUE(terminal->txFifo.isEmpty());
    EXPECT_EQ(awaitReceived(20), "abcdefghijklmnopqrst");
    runEventsFor(30);
    EXPECT_FALSE(terminal->timerPacing->isActive());
    const QList<Arrival> arrivals = chip.arrivals();
    EXPECT_EQ(chip.received().size(), 20);
    EXPECT_GT(arrivals.last().bytes.size(), 10);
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
    runEventsFor(30);
    EXPECT_TRUE(chip.received().isEmpty());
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
    runEventsFor(100); // the port's further reports add nothing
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
    EXPECT_FALSE(terminal->timerPacing->isActive());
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
