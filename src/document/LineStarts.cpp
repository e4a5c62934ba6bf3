/*
 * Keeps the start offset of each line so that an edit need not rewrite all later starts: entries
 * after stepLine are stored stepDelta short of their true value. shiftAfter opens, moves or
 * finishes that pending step, insert and remove keep it in place as entries come and go, and
 * findLine searches the true starts.
 */
#include "document/LineStarts.h"

#include <algorithm>

void LineStarts::applyStep(int upTo)
{
    upTo = std::min(upTo, count() - 1);
    if (stepDelta != 0) {
        const int delta = stepDelta;
        starts.forRange(stepLine + 1, upTo + 1, [delta](int &s) { s += delta; });
    }
    stepLine = std::max(stepLine, upTo);
    if (stepLine >= count() - 1)
        stepDelta = 0;
}

void LineStarts::backStep(int downTo)
{
    if (stepDelta != 0) {
        const int delta = stepDelta;
        starts.forRange(downTo + 1, stepLine + 1, [delta](int &s) { s -= delta; });
    }
    stepLine = downTo;
}

void LineStarts::shiftAfter(int line, int delta)
{
    if (delta == 0 || line >= count() - 1)
        return;
    if (stepDelta == 0) {
        stepLine = line;
        stepDelta = delta;
    } else if (line >= stepLine) {
        applyStep(line);
        stepLine = line;
        stepDelta += delta;
    } else if (line >= stepLine - count() / 10) {
        // A short way back, it is cheaper to make the entries between owe the old delta again than
        // to finish the step through the end.
        backStep(line);
        stepDelta += delta;
    } else {
        applyStep(count() - 1);
        stepLine = line;
        stepDelta = delta;
    }
}

void LineStarts::insert(int at, const std::vector<int> &lineStarts)
{
    const int k = int(lineStarts.size());
    if (k == 0)
        return;
    std::vector<int> stored(lineStarts);
    // Callers pass true starts, so entries landing after the step must be stored short like their
    // neighbours.
    if (at > stepLine) {
        for (int &s : stored)
            s -= stepDelta;
    } else {
        stepLine += k;
    }
    starts.insert(at, stored.begin(), stored.end());
}

void LineStarts::remove(int at, int k)
{
    if (k <= 0)
        return;
    // If the step's own line goes, the step falls back to the line before the gap, as the entries
    // behind it still owe stepDelta.
    if (stepLine >= at + k)
        stepLine -= k;
    else if (stepLine >= at)
        stepLine = at - 1;
    starts.erase(at, k);
    if (stepLine >= count() - 1)
        stepDelta = 0;
}

void LineStarts::clear()
{
    starts.clear();
    stepLine = -1;
    stepDelta = 0;
}

int LineStarts::findLine(int offset) const
{
    if (starts.empty())
        return -1;
    const int n = count();
    // The last line found, or the one before or after it (the lines around an edit made
    // from the end backwards or from the start forwards).
    for (const int line : {lastFound, lastFound - 1, lastFound + 1}) {
        if (line < 0 || line >= n || offset < start(line))
            continue;
        if (line + 1 < n && offset >= start(line + 1))
            continue;
        lastFound = line;
        return line;
    }
    int low = 0;
    int high = count() - 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        const int s = start(mid);
        if (offset < s) {
            high = mid - 1;
        } else if (offset == s) {
            low = mid;
            break;
        } else {
            low = mid + 1;
        }
    }
    const int found = offset < start(low) ? low - 1 : low;
    if (found >= 0)
        lastFound = found;
    return found;
}
