#pragma once
// The debug window's variable table: the byte list and the word list built from a chip
// type's layout, each row with its display name, size code, data-block positions and last
// value. Register and system rows stand in both lists; b0.. only in the byte list, w0.. only
// in the word list. The rows are fixed once built; only the values change.

#include "app/VarNameList.h"
#include "serial/DebugLayouts.h"

#include <QString>

#include <vector>

struct DebugRow {
    QString name;
    int size = 1; // 0 byte without binary form, 1 byte, 2 word
    int msbPtr = 0;
    int lsbPtr = 0;
    int value = -1; // no byte or word has this value: the first packet draws every row
};

class DebugVariableTable
{
public:
    // Builds both lists from the layout, renaming the general-purpose variables and the
    // system rows that allow it from names (which may be null).
    void SetVarNames(const DebugLayout &layout, const VarNameList *names);

    // The display name of a chip variable: the user's name for it; for a byte without one,
    // the user's name of the word that holds it with " (LSB)" or " (MSB)"; else the name.
    QString VarName(const QString &name) const;

    int maxB() const { return int(bRows.size()) - 1; }
    int maxW() const { return int(wRows.size()) - 1; }
    int dataSize() const { return dataSize_; }

    std::vector<DebugRow> bRows;
    std::vector<DebugRow> wRows;

private:
    void AddB(const QString &name, int size, int msbPtr, int lsbPtr);
    void AddW(const QString &name, int size, int msbPtr, int lsbPtr);
    void AddByte(const QString &name, int &position);
    void AddWord(const QString &name, int msbPtr, int lsbPtr);

    const VarNameList *names_ = nullptr;
    int dataSize_ = 0;
};
