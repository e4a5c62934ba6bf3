#pragma once
// The queue of line ranges whose highlighting is out of date, worked off by the background
// highlighter newest first. An added range absorbs the queued ranges it overlaps or that lie
// one line away from it, so the queued ranges never share a line.
//
// The ranges are kept in line order, which makes adding a range and following a change of
// the line numbering cost the few ranges near the place rather than the whole queue: a bulk
// edit of scattered lines (Replace All, its Undo) queues one range per line. The ranges after
// a movable step point lag behind their true lines by one pending shift, applied as the step
// point passes them, so a run of edits moving down or up the text touches each range once.

#include "text/ModifiedLineRange.h"
#include "text/SplitVector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class ModifiedLineRangeManager
{
public:
    // Queues range (grown by the merges) and returns it; a range of length 0 is refused with
    // null.
    std::shared_ptr<ModifiedLineRange> AddRange(std::shared_ptr<ModifiedLineRange> range);
    void Clear();
    // Moves every queued range with a change of the line numbering (ModifiedLineRange::
    // shiftLines).
    void shiftLines(int at, int count);
    bool containsLine(int line) const;
    // The most recently added range, taken off the queue; null when the queue is empty.
    std::shared_ptr<ModifiedLineRange> NextRange();
    int RangeCount() const { return mByLine.size(); }
    // The queued ranges, oldest first, each at its true lines.
    std::vector<std::shared_ptr<ModifiedLineRange>> ranges() const;

private:
    struct Queued {
        std::shared_ptr<ModifiedLineRange> range;
        std::uint64_t order;
    };
    std::size_t size() const { return static_cast<std::size_t>(mByLine.size()); }
    int firstLineOf(std::size_t i) const;
    int endOf(std::size_t i) const;
    // The first index whose range starts at or after line, or ends after it.
    std::size_t firstStartingAt(int line) const;
    std::size_t firstEndingAfter(int line) const;
    // Makes the ranges before i true and those from i on lag by the pending shift.
    void moveStep(std::size_t i) const;
    void eraseAt(std::size_t i);

    // In line order, with its gap where the last range came or went: bulk edits add theirs
    // in line order, top down or bottom up. From mStep on each range's lines lie mStepDelta
    // further on than it says.
    mutable SplitVector<Queued> mByLine;
    mutable std::size_t mStep = 0;
    mutable int mStepDelta = 0;
    // The queued ranges by the order of adding, for NextRange.
    std::map<std::uint64_t, ModifiedLineRange *> mByOrder;
    std::uint64_t mNextOrder = 0;
};
