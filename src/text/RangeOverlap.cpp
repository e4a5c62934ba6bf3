/*
 * Compares the starts and ends of two ranges and returns one overlap code.
 */
#include "text/RangeOverlap.h"

int rangeOverlapCode(const DataRange &a, const DataRange &b)
{
    const int aEnd = a.EndOffset();
    const int bEnd = b.EndOffset();
    if (a.offset() == b.offset() && a.length() == b.length())
        return 7;
    if (b.inRange(a.offset()) && aEnd == bEnd)
        return 3;
    if (a.offset() == b.offset() && b.inRange(aEnd))
        return 6;
    // Ends are exclusive, so A 0 to 5 and B 3 to 5 give 1: position 5 is outside A.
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
