#pragma once
// What the debug window needs of a chip type's serial line besides the layout: the packet
// header (a run of 0xF0 bytes and "Z"), the base bit rate, and how many clock entries the
// window offers (none where the rate does not follow the clock).

#include <QByteArray>
#include <QString>

struct DebugLine {
    int headerRun;    // number of 0xF0 bytes before "Z"
    int baseBaudRate; // 9600 or 4800
    int clockEntries; // 0: fixed rate, no clock choice; 2: 4 and 8 MHz; 3: also 16 MHz
};

// The line of a chip type, compared whole ignoring letter case.
DebugLine DebugLineFor(const QString &chipType);

// The packet header of a chip type: headerRun bytes 0xF0, then 0x5A.
QByteArray DebugHeader(const QString &chipType);
