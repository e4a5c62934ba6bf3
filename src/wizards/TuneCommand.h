#pragma once
// The tune wizard's chip-type tables and the text of the finished command: a comment line
// with the tune's name and the tune command line, joined by one line feed.

#include <QString>
#include <QStringList>

#include <array>

class TuneEncoder;

namespace TuneCommand
{

// The pins that can play a tune and the outputs that can light LEDs with it, as entries
// separated by blanks: bit numbers ("2") or port bits ("B.3"). Leds "*" stands for the pin
// list. Both empty for an unknown chip type. Chip types compare ignoring case.
struct PinLists {
    QString pins;
    QString leds;
};
PinLists ForChipType(const QString &chipType);

// The 08G types, whose numbered command names the LEDs in place of the pin.
bool LedNumberIsPin(const QString &chipType);

// true when list holds entry, letter case ignored.
bool HasEntry(const QString &list, const QString &entry);

// What the window offers when the command is built.
struct Choices {
    bool numbered = true;              // the numbered arrangement is shown
    bool ledNumberIsPin = false;       // LedNumberIsPin of the chip type
    std::array<bool, 8> pinSelected{}; // the selected optPin or optQ2Pin
    std::array<bool, 8> ledChecked{};  // the checked chkLed or chkQ2Led
    QString port;                      // the text of cboPort
};

// "' " and the name, or the untitled line. It is program text: it never carries the
// test-language id prefix and always starts a comment.
QString NameLine(const QString &tuneName);

// "tune" with pin part, tempo value, LED mask (port arrangement, when not all zero) and the
// bytes in parentheses.
QString CommandLine(const TuneEncoder &encoded, const Choices &choices);

// NameLine, one line feed, CommandLine; no line break at the end.
QString Text(const TuneEncoder &encoded, const Choices &choices);

} // namespace TuneCommand
