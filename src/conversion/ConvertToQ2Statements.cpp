// Statement dispatch: the command word of each statement chooses its conversion; what the
// conversion leaves of the statement is copied up to its end (a colon, THEN, ELSE or the end
// of the line), names converted as pin variables that are read.

#include "conversion/ConvertToQ2.h"

#include <QHash>

namespace conversion
{

namespace
{

// The value t holds at the end of a line; the copy loop in StatUnknown has to test for it, because
// a line need not contain any of its other stops.
constexpr int kEnd = 4;

// One value for each way of converting arguments, not for each command word: words whose arguments
// have the same shape share a value.
enum class Command {
    Let,
    PinListAnyOutput,
    PinListOneInput,
    PinListOneOutput,
    PinListTwoOutput,
    PinAndTimeInput,
    PinAndTimeOutput,
    Pause,
    SetFreq,
    SetTimer,
    HPwm,
    HPwmDuty,
    HSerIn,
    InfraIn,
    InfraOut,
    KbIn,
    KeyIn,
    KeyLed,
    PulsIn,
    PwmDuty,
    PwmOut,
    ReadAdc,
    SerRxd,
    Servo,
    Switch,
    Symbol,
    Do,
    If,
};

// Built on the first call and kept from then on. The keys are in capitals and QHash compares case,
// so a lookup must use the upper-case form of the word, as ParseStatement does with u.
const QHash<QString, Command> &commandTable()
{
    static const QHash<QString, Command> table = [] {
        QHash<QString, Command> t;
        auto add = [&t](std::initializer_list<const char *> words, Command command) {
            for (const char *word : words)
                t.insert(QLatin1String(word), command);
        };
        add({"HIGH", "INPUT", "LOW", "OUTPUT", "REVERSE", "SWITCHOFF", "SWITCHON", "TOGGLE"},
            Command::PinListAnyOutput);
        add({"IRIN", "OWIN", "OWOUT", "READOWSN", "READTEMP", "READTEMP12", "SERIN"},
            Command::PinListOneInput);
        add({"IROUT", "SEROUT", "SOUND", "TUNE"}, Command::PinListOneOutput);
        add({"SPIIN", "SPIOUT"}, Command::PinListTwoOutput);
        add({"COUNT"}, Command::PinAndTimeInput);
        add({"PULSOUT"}, Command::PinAndTimeOutput);
        add({"DOZE", "NAP", "PAUSE", "PAUSEUS", "SLEEP", "WAIT"}, Command::Pause);
        add({"SETFREQ"}, Command::SetFreq);
        add({"SETTIMER"}, Command::SetTimer);
        add({"HPWM", "HPWMOUT"}, Command::HPwm);
        add({"HPWMDUTY"}, Command::HPwmDuty);
        add({"HSERIN"}, Command::HSerIn);
        add({"INFRAIN", "INFRAIN2"}, Command::InfraIn);
        add({"INFRAOUT"}, Command::InfraOut);
        add({"KBIN"}, Command::KbIn);
        add({"KEYIN"}, Command::KeyIn);
        add({"KEYLED"}, Command::KeyLed);
        add({"PULSIN"}, Command::PulsIn);
        add({"PWMDUTY"}, Command::PwmDuty);
        add({"PWMOUT"}, Command::PwmOut);
        add({"READADC", "READADC10"}, Command::ReadAdc);
        add({"SERRXD"}, Command::SerRxd);
        add({"SERVO", "SERVOPOS"}, Command::Servo);
        add({"SWITCH"}, Command::Switch);
        add({"SYMBOL"}, Command::Symbol);
        add({"DO", "LOOP"}, Command::Do);
        add({"IF", "UNTIL", "WHILE"}, Command::If);
        return t;
    }();
    return table;
}

// Expects the word in capitals. The four accepted words differ in their last letter alone, which
// is why callers can take the port from right(1).
bool isPortWord(const QString &upper)
{
    return upper == QLatin1String("PORTA") || upper == QLatin1String("PORTB") ||
           upper == QLatin1String("PORTC") || upper == QLatin1String("PORTD");
}

} // namespace

// Converts one statement, starting with the current word. A handler may return as soon as it has
// dealt with the arguments it knows, since StatUnknown then copies whatever is left.
void ConvertToQ2::ParseStatement()
{
    if (w == QLatin1String(":")) {
        AddThenGetWord();
        return;
    }
    // Every statement starts again with port X, so a PORTC in one does not reach the pins of the
    // next.
    portName = QStringLiteral("X");
    // Kept as written because w moves on, while handlers shared by several commands still need it:
    // StatPause tells WAIT from PAUSE by it.
    commandW = w;
    Dispatch(u);
    StatUnknown();
}

void ConvertToQ2::Dispatch(const QString &command)
{
    const QString input = QStringLiteral("Input");
    const QString output = QStringLiteral("Output");
    // A word missing from the table is taken as a possible assignment target.
    switch (commandTable().value(command, Command::Let)) {
    case Command::Let:
        return StatLet();
    case Command::PinListAnyOutput:
        // A count of 0 sets no limit, so the list goes on as long as commas follow. A count of 1
        // drops to 0 after the first pin and becomes -1, which ends the loop in PinList.
        return PinList(0, output);
    case Command::PinListOneInput:
        return PinList(1, input);
    case Command::PinListOneOutput:
        return PinList(1, output);
    case Command::PinListTwoOutput:
        return PinList(2, output);
    case Command::PinAndTimeInput:
        return PinAndTime(input);
    case Command::PinAndTimeOutput:
        return PinAndTime(output);
    case Command::Pause:
        return StatPause();
    case Command::SetFreq:
        return StatSetFreq();
    case Command::SetTimer:
        return StatSetTimer();
    case Command::HPwm:
        return StatHPwm();
    case Command::HPwmDuty:
        return StatHPwmDuty();
    case Command::HSerIn:
        return StatHSerIn();
    case Command::InfraIn:
        return StatInfraIn();
    case Command::InfraOut:
        return StatInfraOut();
    case Command::KbIn:
        return StatKbIn();
    case Command::KeyIn:
        return StatKeyIn();
    case Command::KeyLed:
        return StatKeyLed();
    case Command::PulsIn:
        return StatPulsIn();
    case Command::PwmDuty:
        return StatPwmDuty();
    case Command::PwmOut:
        return StatPwmOut();
    case Command::ReadAdc:
        return StatReadAdc();
    case Command::SerRxd:
        return StatSerRxd();
    case Command::Servo:
        return StatServo();
    case Command::Switch:
        return StatSwitch();
    case Command::Symbol:
        return Symbol();
    case Command::Do:
        return StatDo();
    case Command::If:
        return StatIf();
    }
}

// In "IF pin1 = 1 THEN HIGH 2" this stops at THEN, copies it and leaves HIGH as the current word,
// ready to be dispatched as a command of its own.
void ConvertToQ2::StatUnknown()
{
    while (t != kEnd && u != QLatin1String(":") && u != QLatin1String("THEN") &&
           u != QLatin1String("ELSE")) {
        if (inRem) {
            o += w;
            GetWord();
        } else {
            AddThenGetWord();
        }
    }
    if (t != kEnd) {
        o += w;
        GetWord();
    }
}

// The target is converted with "Put" as a pin being written: pin3 on port X is recorded as PX3.
void ConvertToQ2::StatLet()
{
    if (u == QLatin1String("LET")) {
        AddThenGetWord();
        o += ConvertXXX(w, QStringLiteral("Put"), portName);
        GetWord();
        return;
    }
    // The word is the target of an assignment unless only characters that copy like blanks
    // follow it on the line.
    for (int position = xPtr - 1; position <= cLen; ++position) {
        // Only looks ahead: xPtr and w stay as they are. Positions count from 1, and a start at 0
        // is skipped. If nothing is found, the word is left for StatUnknown to copy.
        if (position >= 1 && ClassOf(l.at(position - 1)) != 0) {
            o += ConvertXXX(w, QStringLiteral("Put"), portName);
            GetWord();
            return;
        }
    }
}

// A condition after DO or LOOP is handled like that of IF; without one, the rest is left to
// StatUnknown.
void ConvertToQ2::StatDo()
{
    AddThenGetWord();
    if (u == QLatin1String("WHILE") || u == QLatin1String("UNTIL"))
        StatIf();
}

// Passes the word that opens the condition and takes in a port word after it. With "IF PORTC pin3
// = 1" portName becomes C and stays so until the next statement resets it.
void ConvertToQ2::StatIf()
{
    AddThenGetWord();
    if (!isPortWord(u))
        return;
    portName = u.right(1);
    // The port word goes, and the blanks after it: the blanks before it still separate.
    while (IsType(1))
        GetChar();
    GetWord();
}

} // namespace conversion
