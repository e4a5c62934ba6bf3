#include "text/ModifiedLineRange.h"

#include "text/RangeOverlap.h"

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

int ModifiedLineRange::OverlapsRange(const ModifiedLineRange &other) const
{
    if (const int code = rangeOverlapCode(*this, other))
        return code;
    // One line between the two: they are merged, and the merged range covers that line.
    if (EndOffset() + 1 == other.offset())
        return 8;
    if (other.EndOffset() + 1 == offset())
        return 9;
    return 0;
}
