#pragma once
// A range of line indices (offset = first line, length = number of lines) with a one-pass
// iterator over its lines. ResetIndex or a change of length restarts the iteration; moving the
// offset alone does not.

#include "text/DataRange.h"

class ModifiedLineRange : public DataRange
{
public:
    ModifiedLineRange() : ModifiedLineRange(0, 0) {}
    ModifiedLineRange(int offset, int length) : DataRange(offset, length), mCurrentIndex(offset) {}

    // The next line of the iteration, -1 once it is used up. A range of length 0 or less
    // still gives its offset once.
    int CurrentIndex();
    // The line the next CurrentIndex gives, without moving on; -1 once used up.
    int peekIndex() const { return NeedsReset > 0 ? offset() : mCurrentIndex; }
    // Whether the next CurrentIndex gives a line.
    bool NextIndex() const { return mCurrentIndex >= 0 || NeedsReset > 0; }
    // 0 unrelated; 1 to 7 as for character ranges; 8 other begins one line after this range's
    // end, 9 this range begins one line after other's end.
    int OverlapsRange(const ModifiedLineRange &other) const;
    void ResetIndex() { ++NeedsReset; }
    // Follows a change of the line numbering (count lines made before line at, or removed
    // from at on when negative) so that the range keeps to the same lines; lines made inside
    // it join it. The iteration goes on with the line it would have given next.
    void shiftLines(int at, int count);
    // Moves the range and its iteration by delta lines, its length unchanged: shiftLines for a
    // change of the numbering wholly before the range.
    void moveBy(int delta)
    {
        setOffset(offset() + delta);
        if (mCurrentIndex >= 0)
            mCurrentIndex += delta;
    }

protected:
    void Event_LengthChanged() override { ++NeedsReset; }

private:
    int mCurrentIndex;
    int NeedsReset = 0;
};
