#pragma once
// The queue of line ranges whose highlighting is out of date, worked off by the background
// highlighter newest first. An added range absorbs the queued ranges it overlaps or that lie
// one line away from it, in one forward pass, so the queue may keep overlapping leftovers.

#include "text/ModifiedLineRange.h"

#include <memory>
#include <vector>

class ModifiedLineRangeManager
{
public:
    // Queues range (grown by the merges) and returns it; a range of length 0 is refused with
    // null.
    std::shared_ptr<ModifiedLineRange> AddRange(std::shared_ptr<ModifiedLineRange> range);
    void Clear() { Ranges.clear(); }
    // Moves every queued range with a change of the line numbering (ModifiedLineRange::
    // shiftLines).
    void shiftLines(int at, int count);
    bool containsLine(int line) const;
    // The most recently added range, taken off the queue; null when the queue is empty.
    std::shared_ptr<ModifiedLineRange> NextRange();
    int RangeCount() const { return static_cast<int>(Ranges.size()); }
    const std::vector<std::shared_ptr<ModifiedLineRange>> &ranges() const { return Ranges; }

private:
    std::vector<std::shared_ptr<ModifiedLineRange>> Ranges;
};
