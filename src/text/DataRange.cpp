/*
 * Compares and merges half-open ranges, reading positions through the virtual offset() so that
 * subclasses can supply their own starts.
 */
#include "text/DataRange.h"

#include <algorithm>

void DataRange::setLength(int value)
{
    // Setting the same length again sends no notification.
    if (value == mLength)
        return;
    mLength = value;
    Event_LengthChanged();
}

bool DataRange::inRange(int index) const
{
    const int start = offset();
    return start <= index && index < start + mLength;
}

int DataRange::overlapCode(const DataRange &other) const
{
    const DataRange &a = *this;
    const DataRange &b = other;
    const int aEnd = a.EndOffset();
    const int bEnd = b.EndOffset();
    if (a.offset() == b.offset() && a.length() == b.length())
        return 7;
    if (b.inRange(a.offset()) && aEnd == bEnd)
        return 3;
    if (a.offset() == b.offset() && b.inRange(aEnd))
        return 6;
    // End offsets are exclusive: with A 0 to 10, a B from 5 to 10 gives 1, and a B from 10 on
    // gives 0.
    if (a.inRange(b.offset()) && !a.inRange(bEnd))
        return 1;
    if (b.inRange(a.offset()) && !b.inRange(aEnd))
        return 4;
    if (b.inRange(a.offset()) && b.inRange(aEnd))
        return 2;
    if (a.inRange(b.offset()) && a.inRange(bEnd))
        return 5;
    return 0;
}

void DataRange::cover(const DataRange &other)
{
    const int first = std::min(offset(), other.offset());
    const int end = std::max(EndOffset(), other.EndOffset());
    // Both bounds are computed first, because EndOffset() moves as soon as the offset changes.
    setOffset(first);
    setLength(end - first);
}
