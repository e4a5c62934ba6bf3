// The folding half of LineManager: blocks, visibility, and rows of the screen.

#include "document/LineManager.h"

#include <algorithm>

namespace
{
bool onlyStart(const TextLine &line)
{
    return line.isBlockStart && !line.isBlockEnd;
}
bool onlyEnd(const TextLine &line)
{
    return line.isBlockEnd && !line.isBlockStart;
}

// Walks from line `from` by `step` to the line that matches it: the first line with the
// `closes` flag outside any nested block. A line with only `opens` nests one block deeper, one
// with only `closes` leaves one; a line with both nests nothing.
int matchingBlockLine(const SplitVector<std::shared_ptr<TextLine>> &lines, int from, int step,
                      bool TextLine::*opens, bool TextLine::*closes)
{
    int depth = 0;
    for (int i = from + step; i >= 0 && i < lines.size(); i += step) {
        const TextLine &l = *lines[i];
        // Tested before depth changes, so a line with both flags can close the block outside any
        // nesting.
        if (depth == 0 && l.*closes)
            return i;
        if (l.*opens && !(l.*closes))
            ++depth;
        else if (l.*closes && !(l.*opens))
            --depth;
    }
    return -1;
}
} // namespace

void LineManager::visibilityChanged()
{
    // Marks both caches stale; they are rebuilt on the next query, so any change of a visible flag
    // has to end up here.
    currentInvisibleLines = -1;
    hiddenPrefixValid = false;
}

int LineManager::calcInvisibleLines()
{
    hiddenPrefixValid = false;
    int hidden = 0;
    lines.forEach([&hidden](const std::shared_ptr<TextLine> &line) { hidden += !line->visible; });
    return hidden;
}

int LineManager::invisibleLines()
{
    if (currentInvisibleLines < 0)
        currentInvisibleLines = calcInvisibleLines();
    return currentInvisibleLines;
}

void LineManager::ensureHiddenPrefix()
{
    // The size test also catches a table whose line count changed while the flag stayed true.
    if (hiddenPrefixValid && int(hiddenBefore.size()) == Count() + 1)
        return;
    // Entry i counts the hidden lines before line i: shown, hidden, hidden, shown gives 0, 0, 1,
    // 2, 2.
    hiddenBefore.assign(size_t(Count()) + 1, 0);
    for (int i = 0; i < Count(); ++i)
        hiddenBefore[size_t(i) + 1] = hiddenBefore[size_t(i)] + (lines[i]->visible ? 0 : 1);
    hiddenPrefixValid = true;
}

// With force the start flag is not required, which lets the highlighter find the end for a folded
// line that no longer starts a block.
int LineManager::nextBlockEndLine(int line, bool force) const
{
    const auto start = getLine(line);
    if (!start || (!force && !start->isBlockStart))
        return -1;
    return matchingBlockLine(lines, line, 1, &TextLine::isBlockStart, &TextLine::isBlockEnd);
}

int LineManager::previousBlockStartLine(int line, bool force) const
{
    const auto end = getLine(line);
    if (!end || (!force && !end->isBlockEnd))
        return -1;
    return matchingBlockLine(lines, line, -1, &TextLine::isBlockEnd, &TextLine::isBlockStart);
}

int LineManager::toggleLineFolding(int line)
{
    auto target = getLine(line);
    if (!target || (!target->isBlockStart && !target->isBlockEnd))
        return -1;
    int start;
    int end;
    // A line with both flags is toggled as the start of the block below it, not as the end of the
    // one above.
    if (target->isBlockStart) {
        start = line;
        end = nextBlockEndLine(line, false);
        if (end < 0) {
            // A start without an end loses its flag, so it no longer offers a fold.
            target->isBlockStart = false;
            return -1;
        }
    } else {
        start = previousBlockStartLine(line, false);
        if (start < 0) {
            target->isBlockEnd = false;
            return -1;
        }
        end = line;
        target = lines[start];
    }
    target->folded = !target->folded;
    if (target->folded) {
        // The end line is hidden too; only the start stays on screen.
        for (int i = start + 1; i <= end; ++i)
            lines[i]->visible = false;
    } else {
        // Each nested block that is still folded keeps its own lines hidden. The base entry
        // stays, however many closing lines the walk meets.
        std::vector<bool> shown{true};
        for (int i = start + 1; i <= end; ++i) {
            TextLine &l = *lines[i];
            l.visible = shown.back();
            if (onlyStart(l))
                shown.push_back(shown.back() && !l.folded);
            else if (onlyEnd(l) && shown.size() > 1)
                shown.pop_back();
        }
    }
    // The caches are dropped before the notification, so whoever reacts to it reads fresh counts.
    visibilityChanged();
    NotifyLineCountChanged();
    return start;
}

void LineManager::foldAll()
{
    // Outer blocks fold first and nested ones fold while hidden, so unfolding an outer block later
    // shows its nested blocks still folded.
    for (int i = 0; i < Count(); ++i) {
        const TextLine &l = *lines[i];
        if (l.isBlockStart && !l.folded)
            toggleLineFolding(i);
    }
}

void LineManager::unfoldAll()
{
    // Counted before the flags change, to notify only if the number of shown lines differs
    // afterwards.
    const int shownBefore = Count() - invisibleLines();
    lines.forEach([](const std::shared_ptr<TextLine> &line) {
        line->folded = false;
        line->visible = true;
    });
    visibilityChanged();
    if (Count() - invisibleLines() != shownBefore)
        NotifyLineCountChanged();
}

void LineManager::revealLine(int line)
{
    // Goes upwards unfolding each folded line it meets, and stops at the first line that is
    // visible after that; a folded inner block opens first, then the outer one, whose unfolding
    // shows both.
    for (int i = std::min(line, Count() - 1); i >= 0; --i) {
        const TextLine &l = *lines[i];
        if (l.folded)
            toggleLineFolding(i);
        if (l.visible)
            return;
    }
}

int LineManager::nextVisibleLine(int line)
{
    if (invisibleLines() == 0)
        return line;
    for (int i = std::max(line, 0); i < Count(); ++i)
        if (lines[i]->visible)
            return i;
    // Nothing is shown from here to the end, so the nearest shown line above is taken.
    return previousVisibleLine(line);
}

int LineManager::previousVisibleLine(int line)
{
    if (invisibleLines() == 0)
        return line;
    for (int i = std::min(line, Count() - 1); i >= 0; --i)
        if (lines[i]->visible)
            return i;
    return -1;
}

int LineManager::getNumberOfVisibleLinesUpToLine(int line)
{
    if (invisibleLines() == 0)
        return line;
    ensureHiddenPrefix();
    const int clamped = std::clamp(line, -1, Count() - 1);
    return line - hiddenBefore[size_t(clamped + 1)];
}

int LineManager::getNumberOfLinesNeededToView(int row)
{
    if (invisibleLines() == 0)
        return row;
    ensureHiddenPrefix();
    // Shown lines among 0 .. L grow with L: find the first L where they exceed row.
    int low = 0;
    int high = Count();
    while (low < high) {
        const int mid = (low + high) / 2;
        const int shown = mid + 1 - hiddenBefore[size_t(mid) + 1];
        if (shown > row)
            high = mid;
        else
            low = mid + 1;
    }
    // A row past the last shown one leaves low at Count(), which is brought back to the last line.
    return std::min(low, Count() - 1);
}
