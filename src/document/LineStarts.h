#pragma once
// The start offsets of the lines of a text, with a pending shift: lines after stepLine start
// stepDelta later than stored. An edit moves the lines after it by shifting the step, so
// typing at one place costs O(1) however many lines follow; the step is applied to the
// stored starts only as far as the next edit elsewhere needs.

#include "text/SplitVector.h"

#include <vector>

class LineStarts
{
public:
    int count() const { return starts.size(); }
    int start(int line) const { return line > stepLine ? starts[line] + stepDelta : starts[line]; }

    // Moves every line after line by delta characters.
    void shiftAfter(int line, int delta);
    // Gives line the start offset; the other lines keep theirs.
    void set(int line, int offset) { starts[line] = line > stepLine ? offset - stepDelta : offset; }
    // Inserts lines with these starts before line at; the lines after keep their starts.
    void insert(int at, const std::vector<int> &lineStarts);
    void remove(int at, int count);
    void clear();

    // The last line that starts at or before offset; -1 when there is none.
    int findLine(int offset) const;

private:
    void applyStep(int upTo);
    void backStep(int downTo);

    SplitVector<int> starts;
    // The line the last search found: edits and caret moves mostly ask for it or a
    // neighbour again, which is checked before searching the whole table.
    mutable int lastFound = 0;
    int stepLine = -1;
    int stepDelta = 0;
};
