#pragma once
// A terminal test's start: recording doubles, a fresh App whose port is a simulated chip's
// pseudo-terminal, and the terminal's settings at chosen values.

#include "TerminalChip.h"

#include "CountingBeep.h"
#include "EventLoop.h"
#include "TestSupport.h"
#include "app/App.h"
#include "serial/KOVRINTerminal.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>

namespace ostrel::test
{

class TerminalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetTestDoubles();
        platform::Beep::set(std::make_unique<CountedBeep>());
        beepCount() = 0;
        app = std::make_unique<App>();
        app->useMacPortNamePrefix = TerminalChip::prefix();
        app->numTerminalBaudRate = 4800;
        app->flgTerminalAdd5msDelay = true;
        app->flgTerminalAddCrOnSend = false;
    }
    void TearDown() override
    {
        terminal.reset();
        app.reset();
        platform::Beep::set(nullptr);
        resetTestDoubles();
    }

    // Starts the chip and points the settings at it.
    TerminalChip &startChip(const QStringList &modeAndArgs)
    {
        chip = std::make_unique<TerminalChip>(modeAndArgs);
        EXPECT_TRUE(chip->ok());
        app->usePortName = chip->portName();
        return *chip;
    }

    // A terminal made and opened as the opener does it, shown without a modal loop.
    KOVRINTerminal &openTerminal()
    {
        terminal = std::make_unique<KOVRINTerminal>();
        terminal->Event_Open();
        terminal->show();
        return *terminal;
    }

    // Types text into the send box and presses Send.
    void send(const QString &text)
    {
        terminal->txtToSend->setPlainText(text);
        terminal->btnSend_Action();
    }

    // Waits until the chip has recorded count bytes.
    QByteArray awaitReceived(int count)
    {
        runEventsUntil([&] { return chip->received().size() >= count; });
        return chip->received();
    }

    // Whether the pacing timer runs, that is, more characters are still to go out.
    bool pacing() const { return terminal->timerPacing->Mode() != platform::Timer::ModeOff; }

    std::unique_ptr<App> app;
    std::unique_ptr<TerminalChip> chip;
    std::unique_ptr<KOVRINTerminal> terminal;
};

} // namespace ostrel::test
