#include "text/ModifiedLineRangeManager.h"

#include <algorithm>

std::shared_ptr<ModifiedLineRange>
ModifiedLineRangeManager::AddRange(std::shared_ptr<ModifiedLineRange> range)
{
    if (!range || range->length() == 0)
        return nullptr;
    for (std::size_t i = 0; i < Ranges.size(); ++i) {
        const ModifiedLineRange &e = *Ranges[i];
        if (e.OverlapsRange(*range) == 0)
            continue;
        range->cover(e);
        Ranges.erase(Ranges.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
    }
    Ranges.push_back(range);
    return range;
}

void ModifiedLineRangeManager::shiftLines(int at, int count)
{
    for (const auto &range : Ranges)
        range->shiftLines(at, count);
}

bool ModifiedLineRangeManager::containsLine(int line) const
{
    return std::any_of(Ranges.begin(), Ranges.end(),
                       [line](const auto &r) { return r->inRange(line); });
}

std::shared_ptr<ModifiedLineRange> ModifiedLineRangeManager::NextRange()
{
    if (Ranges.empty())
        return nullptr;
    std::shared_ptr<ModifiedLineRange> last = std::move(Ranges.back());
    Ranges.pop_back();
    return last;
}
