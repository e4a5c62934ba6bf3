#pragma once
// The edit control's highlighted character ranges, kept free of overlaps: a new range absorbs
// the ranges of its colour that it overlaps and cuts its own part out of ranges of another
// colour. Ranges that only touch stay apart.

#include "text/CharSelection.h"

#include <QList>

#include <memory>

class CharSelectionManager
{
public:
    // Stores sel itself (changed by merges) last in the list and returns it; a range of
    // length 0 is refused with null.
    std::shared_ptr<CharSelection> AddSelection(std::shared_ptr<CharSelection> sel);
    void Clear();
    QList<std::shared_ptr<CharSelection>> SelectionsForLine(int line) const;
    int SelectionCount() const { return mSelectioncount; }
    const QList<std::shared_ptr<CharSelection>> &selections() const { return Selections; }

private:
    int mSelectioncount = 0;
    QList<std::shared_ptr<CharSelection>> Selections;
};
