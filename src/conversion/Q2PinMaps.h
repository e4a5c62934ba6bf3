#pragma once
// The Q2 chips' pin-outs and what the converter derives from them. A pin code is three
// characters: a role letter, a port letter and a bit character ("OX3" is output pin 3 of the
// default port). These functions depend on nothing but their arguments.

#include <QString>

namespace conversion::Q2PinMaps
{

// The switches that change the text of a mapping.
struct MapCase {
    bool numericPinNumbers = false; // "-NUMERIC"
    bool lowercaseNum = false;      // "-LOWERNUM": port letters of pin numbers
    bool lowercaseVar = false;      // "-LOWERVAR": port letters of pin variables
};

// The fixed assignments of one target.
struct PinOut {
    const char *target;
    char defaultInputPort;
    char defaultOutputPort;
    char pwmPort;
    char pwmPin; // the pin of every W code on 20Q2, and of W codes other than WX1 and WX2
    char servoPort;
    char irInPort;
    char irInPin;
    char irOutPort;
    char irOutPin;
};

// The assignments of "20Q2", "28Q2" or "40Q2" (letter case ignored). The converter asks only
// for these three; any other name is given the 28Q2 assignments.
const PinOut &pinOutOf(const QString &target);

// The Q2 text of the code on the target: pinB.3, pinsC, dirD.2, B.3, 11, 9, C.5 ...
QString DumpMapTo(const QString &target, const QString &code, const MapCase &switches);

// The symbol name of the code with the prefix in front: IO_outpin3, or IO_PX3 when not
// humanReadable.
QString Readable(const QString &prefix, const QString &code, bool humanReadable);

// The port part of a symbol line's description: "Port B", "Default Input Port" ...
QString WhichPort(const QString &code);

// The channel an analogue input takes on the target: the 20Q2 moves 1, 2, 3 and 7.
int adcChannelOn(const QString &target, int channel);

// The numeric value of a code's last character, as the analogue and PWM codes number their
// channels; a character that is no digit counts 0.
int bitValue(const QString &code);

} // namespace conversion::Q2PinMaps
