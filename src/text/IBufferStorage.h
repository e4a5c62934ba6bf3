#pragma once
// A fixed-size run of character slots, indexed from 0. One slot holds one UTF-16 code unit.
//
// Besides the six slot operations, a storage offers the three moves a gap buffer makes, so an
// implementation can do them in place instead of through a new storage per grow.

#include <QString>

class IBufferStorage
{
public:
    virtual ~IBufferStorage() = default;

    // The code of the character in a slot; 0 outside the storage.
    virtual int ByteAt(int index) const = 0;
    // Copies count slots of source from sourceOffset to targetOffset here, ascending; stops
    // at the first slot that lies outside either storage.
    virtual void Copy(const IBufferStorage &source, int sourceOffset, int targetOffset,
                      int count) = 0;
    virtual int Size() const = 0;
    // Keeps the first n slots (all of them when growing) and adds empty ones.
    virtual void setSize(int n) = 0;
    // The characters of count slots from offset; clipped to the storage.
    virtual QString StringValue(int offset, int count) const = 0;
    // Writes the first count characters of text into the slots from offset; clipped to the
    // storage.
    virtual void setStringValue(int offset, int count, const QString &text) = 0;

    // Copies count slots into out (clipped to the storage); answers how many were copied.
    virtual int readSlots(int offset, int count, char16_t *out) const = 0;
    // Moves the characters between a gap [gapStart, gapEnd) and newGapStart across the gap,
    // so that the gap starts at newGapStart; the gap's own slots hold nothing that matters.
    virtual void moveGap(int gapStart, int gapEnd, int newGapStart) = 0;
    // Adds count slots before slot at, which must be the end of the gap.
    virtual void insertSlots(int at, int count) = 0;
    // Drops count slots that end at slot at, which must be the end of the gap, and lie in it.
    virtual void removeSlots(int at, int count) = 0;
};
