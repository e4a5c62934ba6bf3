#pragma once
// Slots held in one contiguous array of UTF-16 code units.
//
// The array keeps a reserve of unused units (the hole) next to the end of the gap buffer's
// gap. Growing the gap takes units from the reserve and shrinking it gives them back, so a
// grow or shrink of the slot count costs nothing until the reserve runs out or grows too
// large; only then is the array reallocated, with a reserve in proportion to its size.

#include "text/IBufferStorage.h"

#include <memory>

class ArrayStorage : public IBufferStorage
{
public:
    explicit ArrayStorage(int size = 0);

    int ByteAt(int index) const override;
    void Copy(const IBufferStorage &source, int sourceOffset, int targetOffset, int count) override;
    int Size() const override { return mSize; }
    void setSize(int n) override;
    QString StringValue(int offset, int count) const override;
    void setStringValue(int offset, int count, const QString &text) override;

    int readSlots(int offset, int count, char16_t *out) const override;
    void moveGap(int gapStart, int gapEnd, int newGapStart) override;
    void insertSlots(int at, int count) override;
    void removeSlots(int at, int count) override;

    // Units held in memory, reserve included.
    qsizetype capacity() const { return mCapacity; }

private:
    qsizetype physical(int slot) const { return slot < mHoleAt ? slot : slot + mHole; }
    int clip(int offset, int count) const;
    void placeHole(int at);
    void reallocate(qsizetype hole);
    void writeSlots(int offset, int count, const char16_t *in);

    std::unique_ptr<char16_t[]> mUnits;
    qsizetype mCapacity = 0;
    int mSize = 0;
    int mHoleAt = 0;
    qsizetype mHole = 0;
};
