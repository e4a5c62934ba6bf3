#include "text/ModifiedLineRangeManager.h"

#include <algorithm>

int ModifiedLineRangeManager::firstLineOf(std::size_t i) const
{
    return mByLine[i].range->offset() + (i >= mStep ? mStepDelta : 0);
}

int ModifiedLineRangeManager::endOf(std::size_t i) const
{
    return firstLineOf(i) + mByLine[i].range->length();
}

std::size_t ModifiedLineRangeManager::firstStartingAt(int line) const
{
    std::size_t low = 0;
    std::size_t high = size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (firstLineOf(mid) < line)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// The ranges share no line, so their ends are in line order as well.
std::size_t ModifiedLineRangeManager::firstEndingAfter(int line) const
{
    std::size_t low = 0;
    std::size_t high = size();
    while (low < high) {
        const std::size_t mid = low + (high - low) / 2;
        if (endOf(mid) <= line)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void ModifiedLineRangeManager::moveStep(std::size_t i) const
{
    i = std::min(i, size());
    if (mStepDelta != 0) {
        for (; mStep < i; ++mStep)
            mByLine[mStep].range->moveBy(mStepDelta);
        for (; mStep > i; --mStep)
            mByLine[mStep - 1].range->moveBy(-mStepDelta);
    }
    mStep = i;
    if (mStep == size())
        mStepDelta = 0;
}

void ModifiedLineRangeManager::eraseAt(std::size_t i)
{
    if (i >= mStep)
        mByLine[i].range->moveBy(mStepDelta);
    mByOrder.erase(mByLine[i].order);
    mByLine.erase(static_cast<int>(i), 1);
    if (i < mStep)
        --mStep;
    if (mStep >= size())
        mStepDelta = 0;
}

std::shared_ptr<ModifiedLineRange>
ModifiedLineRangeManager::AddRange(std::shared_ptr<ModifiedLineRange> range)
{
    if (!range || range->length() == 0)
        return nullptr;
    // The ranges that may relate to it lie from the first one reaching the line before it up
    // to the last one starting one line after its end. A merge can make a range it passed over
    // (one touching it) overlap it, so the window is walked again until nothing merges.
    for (bool merged = true; merged;) {
        merged = false;
        std::size_t kept = firstEndingAfter(range->offset() - 2);
        std::size_t i = kept;
        for (; i < size(); ++i) {
            if (i >= mStep)
                moveStep(i + 1); // only range i changes: the step is at most i
            const ModifiedLineRange &e = *mByLine[i].range;
            if (e.offset() > range->EndOffset() + 1)
                break;
            if (e.OverlapsRange(*range) != 0) {
                range->cover(e);
                mByOrder.erase(mByLine[i].order);
                merged = true;
            } else {
                if (kept != i)
                    mByLine[kept] = std::move(mByLine[i]);
                ++kept;
            }
        }
        if (i > kept) {
            mByLine.erase(static_cast<int>(kept), static_cast<int>(i - kept));
            mStep -= i - kept;
        }
    }
    const std::size_t at = firstStartingAt(range->offset());
    moveStep(at);
    const std::uint64_t order = mNextOrder++;
    const Queued queued{range, order};
    mByLine.insert(static_cast<int>(at), &queued, &queued + 1);
    mStep = at + 1;
    if (mStep == size())
        mStepDelta = 0;
    mByOrder.emplace(order, range.get());
    return range;
}

void ModifiedLineRangeManager::Clear()
{
    mByLine.clear();
    mByOrder.clear();
    mStep = 0;
    mStepDelta = 0;
}

void ModifiedLineRangeManager::shiftLines(int at, int count)
{
    if (count == 0 || mByLine.empty())
        return;
    std::size_t moved = 0;
    if (count > 0) {
        // Lines made inside a range join it; the ranges from the place on move down.
        moved = firstStartingAt(at);
        if (moved > 0 && endOf(moved - 1) > at) {
            if (moved - 1 >= mStep)
                moveStep(moved);
            mByLine[moved - 1].range->shiftLines(at, count);
        }
    } else {
        // The ranges holding removed lines shrink one by one; those after them move up.
        const std::size_t first = firstEndingAfter(at);
        moved = firstStartingAt(at - count);
        if (first < moved && moved > mStep)
            moveStep(moved);
        for (std::size_t i = first; i < moved; ++i)
            mByLine[i].range->shiftLines(at, count);
    }
    moveStep(moved);
    if (mStep < size())
        mStepDelta += count;
}

bool ModifiedLineRangeManager::containsLine(int line) const
{
    const std::size_t i = firstEndingAfter(line);
    return i < size() && firstLineOf(i) <= line;
}

std::shared_ptr<ModifiedLineRange> ModifiedLineRangeManager::NextRange()
{
    if (mByOrder.empty())
        return nullptr;
    const ModifiedLineRange *newest = std::prev(mByOrder.end())->second;
    moveStep(size());
    // Ranges of no lines may share a first line with their neighbour.
    std::size_t i = firstStartingAt(newest->offset());
    while (i < size() && mByLine[i].range.get() != newest)
        ++i;
    if (i == size()) // not where its line says: the ranges are out of line order
        for (i = 0; mByLine[i].range.get() != newest;)
            ++i;
    std::shared_ptr<ModifiedLineRange> taken = mByLine[i].range;
    eraseAt(i);
    return taken;
}

std::vector<std::shared_ptr<ModifiedLineRange>> ModifiedLineRangeManager::ranges() const
{
    moveStep(size());
    std::vector<Queued> byOrder;
    byOrder.reserve(size());
    mByLine.forEach([&byOrder](const Queued &q) { byOrder.push_back(q); });
    std::sort(byOrder.begin(), byOrder.end(),
              [](const Queued &a, const Queued &b) { return a.order < b.order; });
    std::vector<std::shared_ptr<ModifiedLineRange>> out;
    out.reserve(byOrder.size());
    for (const Queued &q : byOrder)
        out.push_back(q.range);
    return out;
}
