#pragma once
// Where each chip type's debug packet keeps its variables: the data block's size and the
// rows of the debug window's variable table, as constant data, one table per layout. The
// variable table is built from these tables alone; nothing else branches on the chip type
// for the rows.
//
// Positions count from 1 at the first byte of the data block. A layout's rows come in four
// groups, always in this order: registers; the general-purpose bytes b0..bN from F on (b(k)
// at F + k) overlaid by the words w0..w((N-1)/2) (w(k): MSB at b(2k+1), LSB at b(2k)); eight
// system words in slots k = 0..7 (LSB at S + k, MSB at S + 8 + k); trailing single bytes.

#include <QString>

#include <span>

struct DebugRegister {
    const char *name;
    int size; // 0 byte without binary form, 1 byte, 2 word
    int msbPtr;
    int lsbPtr;
};

struct DebugSystemRow {
    const char *name;
    bool userName; // the user's program may rename it
};

struct DebugLayout {
    std::span<const char *const> chipTypes; // empty for the default layout
    int dataSize;
    std::span<const DebugRegister> registers;
    int firstGeneral;    // F: position of b0
    int lastGeneralByte; // N: number of the last general-purpose byte (always odd)
    int systemBase;      // S: 0 when the layout has no system rows
    std::span<const DebugSystemRow> systemRows;
    int trailingStart; // position of the first trailing byte
    std::span<const char *const> trailingRows;
};

// Every layout, the default one last.
std::span<const DebugLayout> DebugLayouts();

// The layout of a chip type (compared whole, letter case ignored); the default layout for a
// name that no layout lists.
const DebugLayout &DebugLayoutFor(const QString &chipType);
