#include "text/ModifiedLineRange.h"

#include <algorithm>

int ModifiedLineRange::CurrentIndex()
{
    if (NeedsReset > 0) {
        mCurrentIndex = offset();
        NeedsReset = 0;
    }
    const int result = mCurrentIndex;
    if (result >= 0) {
        mCurrentIndex = result + 1;
        if (mCurrentIndex >= EndOffset())
            mCurrentIndex = -1;
    }
    return result;
}

void ModifiedLineRange::shiftLines(int at, int count)
{
    if (count == 0)
        return;
    const int removedEnd = at - count;
    // Where line x now is; a removed line maps to the first line after the removal.
    auto moved = [&](int x, bool isEnd) {
        if (count > 0)
            return (isEnd ? x > at : x >= at) ? x + count : x;
        return x < at ? x : x >= removedEnd ? x + count : at;
    };
    const int first = moved(offset(), false);
    const int end = std::max(first, moved(EndOffset(), true));
    int next = mCurrentIndex;
    if (next >= 0) {
        next = moved(next, false);
        if (next >= end && end > first)
            next = -1;
    }
    const int pending = NeedsReset;
    setOffset(first);
    setLength(end - first);
    NeedsReset = pending;
    mCurrentIndex = next;
}

int ModifiedLineRange::OverlapsRange(const ModifiedLineRange &other) const
{
    if (const int code = overlapCode(other))
        return code;
    // One line between the two: they are merged, and the merged range covers that line.
    if (EndOffset() + 1 == other.offset())
        return 8;
    if (other.EndOffset() + 1 == offset())
        return 9;
    return 0;
}
